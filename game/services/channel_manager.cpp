/*
 * Turns two configuration tables into a channel's behaviour. Init loads the platform table, picks
 * one row, and from it loads an adjustment table and creates a platform object; these two steps
 * succeed or fail independently. ApplyChannelLink later looks an id up in the adjustment table and
 * changes one scene object, so a link that wakes before Init has loaded the table has no effect.
 * The set of ids in progress stops a template from replacing itself without end.
 */
#include "game/services/channel_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/type_registry.h"
#include "framework/plugin_sdk/vl_plugin_sdk_mgr.h"
#include "game/services/channel_link.h"
#include "game/services/channel_platform.h"

namespace {
constexpr const char* kDefaultRow = "default";

void LogChannel(const std::string& line) {
    engine::Log::Warning("ChannelManager: " + line);
}
}  // namespace

ChannelManager::ChannelManager() = default;
ChannelManager::~ChannelManager() = default;

VLChannel::ChannelPlatform* ChannelManager::Platform() {
    return SP().m_Platform.get();
}

std::string ChannelManager::ChannelName() {
    return Vela::VLPluginSDK::VLPluginSDKMgr::ChannelName();
}

void ChannelManager::Init(const std::string& platformPath) {
    // Everything is dropped first, so an early return below leaves no row, table or platform from
    // a previous call.
    m_Platforms.reset();
    m_Infos.reset();
    m_Row.reset();
    m_Platform.reset();

    auto platforms = std::make_unique<ChannerlPlatformVoCfgMgr>();
    if (!platforms->Init(engine::Resources::LoadText(platformPath))) {
        LogChannel("no channel table at \"" + platformPath + "\": no platform, no adjustments");
        return;
    }
    m_Platforms = std::move(platforms);

    std::string name = ChannelName();
    m_Row = m_Platforms->GetConfig(name);
    if (!m_Row)
        m_Row = m_Platforms->GetConfig(kDefaultRow);
    if (!m_Row) {
        LogChannel(platformPath + " has no row \"" + name + "\" and no row \"default\"");
        return;
    }

    auto infos = std::make_unique<ChannelInfoVoCfgMgr>();
    // A row without a usable table only costs the adjustments; the platform object is still looked
    // up below.
    if (m_Row->ChannelCfgPath.empty()) {
        LogChannel(platformPath + " row \"" + m_Row->Name + "\" names no adjustment table");
    } else if (infos->Init(engine::Resources::LoadText(m_Row->ChannelCfgPath))) {
        m_Infos = std::move(infos);
    } else {
        LogChannel(platformPath + " row \"" + m_Row->Name + "\": adjustment table \"" +
                   m_Row->ChannelCfgPath + "\" did not load");
    }

    m_Platform = VLChannel::ChannelPlatformRegistry::Main().Create(m_Row->ClassName);
    if (!m_Platform) {
        LogChannel(platformPath + " row \"" + m_Row->Name + "\": unknown platform class \"" +
                   m_Row->ClassName + "\"");
    }
}

std::string ChannelManager::where(int id) const {
    std::string table = m_Row ? m_Row->ChannelCfgPath : std::string("?");
    return table + " row " + std::to_string(id);
}

void ChannelManager::ApplyChannelLink(int id, engine::GameObject* data) {
    if (data == nullptr || !m_Infos)
        return;
    auto info = m_Infos->GetConfig(id);
    if (!info)
        return;
    // A template may hold a link with the id that placed it. If that link wakes during
    // Instantiate, it calls back here while the id is still in the set and stops, instead of
    // copying the template again.
    if (m_Applying.count(id) != 0) {
        LogChannel(where(id) + " applies itself again; ignored");
        return;
    }
    m_Applying.insert(id);
    switch (info->Type) {
        case ChannelInfoVo::TypeScript:
            applyScript(*info, *data);
            break;
        case ChannelInfoVo::TypeTemplate:
            applyTemplate(*info, *data);
            break;
        default:
            break;  // other kinds leave the object as it is
    }
    m_Applying.erase(id);
}

void ChannelManager::applyScript(const ChannelInfoVo& info, engine::GameObject& data) {
    if (info.Info.empty())
        return;
    const engine::TypeRegistry& registry = engine::TypeRegistry::Main();
    // Checked before AddTo so the log can tell an unknown name from a known component that could
    // not be added.
    if (registry.Find(info.Info) == nullptr) {
        LogChannel(where(info.ID) + ": unknown component \"" + info.Info + "\"");
        return;
    }
    engine::Component* added = registry.AddTo(data, info.Info);
    if (added == nullptr) {
        LogChannel(where(info.ID) + ": component \"" + info.Info + "\" could not be added");
        return;
    }
    // Others reaches only components that implement IChannelLink; the rest are just added.
    if (auto* link = dynamic_cast<VLChannel::IChannelLink*>(added))
        link->ChannelLink(info.Others);
}

void ChannelManager::applyTemplate(const ChannelInfoVo& info, engine::GameObject& data) {
    if (info.Info.empty())
        return;
    engine::Transform* parent = data.GetTransform()->Parent();
    // Read before the copy joins the same parent. With the original at index 2, the copy is moved
    // to 2 and so takes the original's place among its siblings.
    int index = data.GetTransform()->GetSiblingIndex();
    engine::GameObject* copy = engine::Instantiate(info.Info, parent);
    if (copy == nullptr) {
        LogChannel(where(info.ID) + ": template \"" + info.Info + "\" did not load; " +
                   data.Name() + " stays");
        return;
    }
    copy->GetTransform()->SetSiblingIndex(index);
    // The copy's own links of this id are already applied.
    for (auto* link : copy->GetComponentsInChildren<VLChannel::ChannelLink>(true)) {
        // Covers links whose Awake runs only after the id has left the set. Links with other ids
        // stay free to apply their own adjustment.
        if (link->ID == info.ID)
            link->MarkApplied();
    }
    // Gone at once from the player's view, destroyed at the end of the frame.
    data.SetActive(false);
    engine::Destroy(&data);
}

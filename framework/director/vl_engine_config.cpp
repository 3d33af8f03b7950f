/*
 * Turns a parsed config map into a VLEngineConfig and computes how its design resolution fits a
 * screen. Load installs Read as the reader for the type and then asks the resource system for the
 * asset. Read goes through the map by member name, using helpers that write their output only on
 * success and otherwise append an issue, so a bad member costs only itself.
 * ComputeScreenAdaptation is separate from loading and depends on nothing but its arguments.
 */
#include "framework/director/vl_engine_config.h"

#include <cmath>

#include "engine/resources/resources.h"
#include "engine/scene/scene_def.h"

namespace Vela {

namespace {

// The range message in Read spells this limit out as text, so both must change together.
constexpr float kMaxReferenceSide = 100000;

void Report(std::vector<engine::LoadIssue>& issues, const engine::FieldValue& at,
            std::string message) {
    issues.push_back({{}, at.where, std::move(message)});
}

bool ReadFloat(const engine::FieldValue& v, float& out, std::vector<engine::LoadIssue>& issues) {
    auto n = v.AsNumber();
    // NaN and infinity are refused like non-numbers.
    if (!n || !std::isfinite(*n)) {
        Report(issues, v, "expected a number, got " + std::string(v.KindName()));
        return false;
    }
    out = static_cast<float>(*n);
    return true;
}

bool ReadText(const engine::FieldValue& v, std::string& out,
              std::vector<engine::LoadIssue>& issues) {
    // An explicit null counts as empty text and is not reported.
    if (v.IsNull()) {
        out.clear();
        return true;
    }
    const std::string* s = v.AsString();
    if (!s) {
        Report(issues, v, "expected a string, got " + std::string(v.KindName()));
        return false;
    }
    out = *s;
    return true;
}

// [x, y] or {"x": .., "y": ..}
bool ReadVector2(const engine::FieldValue& v, engine::Vector2& out,
                 std::vector<engine::LoadIssue>& issues) {
    // Both parts go into a local first, so a bad y cannot leave the caller with a new x beside an
    // old y.
    engine::Vector2 r;
    if (const auto* list = v.AsList(); list && list->size() == 2) {
        if (ReadFloat((*list)[0], r.x, issues) && ReadFloat((*list)[1], r.y, issues)) {
            out = r;
            return true;
        }
        // ReadFloat has already reported the bad part, so no second issue is added.
        return false;
    }
    const engine::FieldValue* x = v.Find("x");
    const engine::FieldValue* y = v.Find("y");
    if (x && y) {
        if (ReadFloat(*x, r.x, issues) && ReadFloat(*y, r.y, issues)) {
            out = r;
            return true;
        }
        return false;
    }
    Report(issues, v, "expected [x, y] or {\"x\", \"y\"}, got " + std::string(v.KindName()));
    return false;
}

}  // namespace

// Returns false only when the value is not a map; bad or unknown members still give true and show
// up only in the issues.
bool VLEngineConfig::Read(const engine::FieldValue& map, VLEngineConfig& config,
                          std::vector<engine::LoadIssue>& issues) {
    const auto* members = map.AsMap();
    if (!members)
        return false;
    for (const auto& [name, v] : *members) {
        if (name == "m_ReferenceResolution") {
            engine::Vector2 r;
            if (ReadVector2(v, r, issues)) {
                // A design no screen can be fitted to would scale every position beyond range.
                if (r.x >= 1 && r.y >= 1 && r.x <= kMaxReferenceSide && r.y <= kMaxReferenceSide)
                    config.m_ReferenceResolution = r;
                else
                    Report(issues, v, "expected a width and height from 1 to 100000 pixels");
            }
        } else if (name == "m_ScreenAdaptationEnum") {
            // Either the exact name or the enum's number is accepted; anything else keeps the
            // current strategy.
            const std::string* text = v.AsString();
            auto number = v.AsInt();
            if ((text && *text == "FixHeight") || (number && *number == 0)) {
                config.m_ScreenAdaptationEnum = Vela::ScreenAdaptationEnum::FixHeight;
            } else if ((text && *text == "FixWidth") || (number && *number == 1)) {
                config.m_ScreenAdaptationEnum = Vela::ScreenAdaptationEnum::FixWidth;
            } else {
                Report(issues, v, "expected \"FixHeight\" or \"FixWidth\"");
            }
        } else if (name == "m_EngineEventSystem") {
            if (auto b = v.AsBool())
                config.m_EngineEventSystem = *b;
            else
                Report(issues, v, "expected a bool, got " + std::string(v.KindName()));
        } else if (name == "m_CameraFar") {
            // The result can be ignored: on failure the helper has reported the issue and left the
            // member alone.
            ReadFloat(v, config.m_CameraFar, issues);
        } else if (name == "m_AssemblyName") {
            ReadText(v, config.m_AssemblyName, issues);
        } else if (name == "m_LaunchClassName") {
            ReadText(v, config.m_LaunchClassName, issues);
        } else if (name == "CameraPosZ") {
            ReadFloat(v, config.CameraPosZ, issues);
        } else {
            Report(issues, v, "unknown member '" + name + "'");
        }
    }
    return true;
}

std::shared_ptr<const VLEngineConfig> VLEngineConfig::Load() {
    // The static's initialiser runs once, on the first call, so the reader is in place before
    // LoadConfig and is not registered again later.
    static const bool registered = [] {
        engine::Resources::RegisterConfigReader<VLEngineConfig>(&VLEngineConfig::Read);
        return true;
    }();
    (void)registered;
    return engine::Resources::LoadConfig<VLEngineConfig>(VLEngineConfigFileName);
}

VLScreenAdaptation ComputeScreenAdaptation(engine::Vector2 design, ScreenAdaptationEnum strategy,
                                           int width, int height,
                                           const VLScreenAdaptation& previous) {
    // This also keeps the divisions by width and height below away from zero.
    if (width <= 0 || height <= 0)
        return previous;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float a = h / w;
    const float rx = design.x;
    const float ry = design.y;
    // Under FixHeight, ry / a is the design width that shows when the design height fills the
    // screen; if it is below rx, the width is fitted instead. A 640 x 1136 design on 768 x 1024
    // gives 852, so height is fitted and UIScale is 1136 / 1024, about 1.11. On 1080 x 1920 it
    // gives 639, so width is fitted and UIScale is about 0.59.
    const bool fitHeight = strategy == ScreenAdaptationEnum::FixHeight ? ry / a >= rx : rx / a > ry;
    VLScreenAdaptation r;
    float visible;
    if (fitHeight) {
        r.MatchWidthOrHeight = 1;
        r.UIScale = ry / h;
        visible = ry;
    } else {
        r.MatchWidthOrHeight = 0;
        r.UIScale = rx / w;
        visible = a * rx;
    }
    // Orthographic size is half the visible height, hence twice the 100 pixels of a world unit:
    // 1136 gives 5.68.
    r.CameraSize = visible / 200.0f;
    // A zero design side can end in a scale of 0, which is rejected here.
    const bool usable = std::isfinite(r.UIScale) && r.UIScale > 0 && std::isfinite(r.CameraSize) &&
                        r.CameraSize > 0;
    return usable ? r : previous;
}

}  // namespace Vela

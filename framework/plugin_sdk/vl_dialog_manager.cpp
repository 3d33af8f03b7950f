/*
 * Shows native dialogs through the dialog service and turns each answer into one call of the
 * dialog's handler. A show call fills a VLNativeDialog, asks the service for an id, and add()
 * files the dialog under that id in _delegates. An answer enters at PostReply on any thread, is
 * queued to the main thread, reaches OnSubmit or OnCancel as a message, and reply() takes the
 * entry out before calling the handler. DissmissDialog takes the same exit with false. The table
 * is touched without a lock, so all but PostReply belongs on the main thread.
 */
#include "framework/plugin_sdk/vl_dialog_manager.h"

#include <charconv>
#include <mutex>

#include "engine/app/app.h"
#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/type_registry.h"
#include "framework/plugin_sdk/loom.h"
#include "framework/plugin_sdk/vl_dialog_plugin.h"
#include "framework/plugin_sdk/vl_plugin_sdk_mgr.h"
#include "framework/plugin_sdk/vl_system.h"

namespace Vela {
namespace {

engine::Ref<VLDialogManager> g_instance;  // main thread only

// Guards the override slot below, which both Plugin overloads access.
std::mutex g_pluginLock;
std::shared_ptr<VLPluginSDK::VLDialogPlugin>& OverridePlugin() {
    // Allocated once and never deleted, so the slot stays usable while other static objects are
    // being destroyed.
    static auto* plugin = new std::shared_ptr<VLPluginSDK::VLDialogPlugin>;
    return *plugin;
}

// A dialog id is the whole text as a decimal int; anything else is no id.
bool ParseId(const std::string& text, int& id) {
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars skips no whitespace and stops at the first character that doesn't fit. "12" gives
    // 12; "12a" leaves end before last and is refused; "99999999999" is reported as out of range.
    auto [end, error] = std::from_chars(first, last, id);
    return !text.empty() && error == std::errc() && end == last;
}

}  // namespace

void VLNativeDialog::Destroy() {
    // A dialog that never came up keeps a negative id, so there is nothing to dismiss and its
    // handler has already been answered by add().
    if (ID < 0)
        return;
    if (VLDialogManager* manager = VLDialogManager::SP())
        manager->DissmissDialog(ID);
}

void VLNativeDialog::close(bool b) {
    // The handler leaves the member before it runs, so a handler that closes or destroys this same
    // dialog again finds it empty and isn't called twice.
    VLDialogHandle handle = std::move(Handle);
    Handle.Reset();
    if (handle.Empty())
        return;
    if (!handle.Alive()) {
        engine::Log::Info("VLDialogManager: the owner of dialog " + std::to_string(ID) +
                          " is gone; its answer is dropped");
        return;
    }
    handle(b);
}

VLDialogManager* VLDialogManager::SP() {
    if (!g_instance) {
        // Without a running app no object is created, which is why callers must check the result
        // for null.
        if (!engine::App::Current())
            return nullptr;
        engine::GameObject* go = engine::GameObject::Create(ObjectName);
        go->HideInHierarchy(true);
        engine::DontDestroyOnLoad(go);
        g_instance = go->AddComponent<VLDialogManager>();
        // Replies from the dialog service come through the main-thread queue.
        Loom::Initialize();
    }
    return g_instance.Get();
}

void VLDialogManager::Awake() {
    _init();
}

void VLDialogManager::_init() {
    engine::Language language = engine::Application::SystemLanguage();
    // Every language other than these two gets the English texts.
    if (language == engine::Language::Chinese || language == engine::Language::ChineseSimplified) {
        DisLable = "您喜欢这个游戏吗？请给这款游戏评分吧！";
        OKLable = "立刻评价";
        CancelLable = "残忍拒绝";
    } else {
        DisLable = "Do you like this game？Please rate this game！";
        OKLable = "OK";
        CancelLable = "Cancel";
    }
    // Starts with an empty table; dialogs held in an earlier one would be dropped unanswered.
    _delegates = std::make_unique<std::map<int, std::shared_ptr<VLNativeDialog>>>();
}

void VLDialogManager::Destroy() {
    // Answers that arrive after this find no table and end in the "undefined id" warning; add()
    // builds a new one on the next show.
    _delegates.reset();
}

std::shared_ptr<VLPluginSDK::VLDialogPlugin> VLDialogManager::Plugin() {
    {
        // The lock covers only the override and is released before the plug-in system is asked.
        // The caller gets its own shared_ptr, so replacing the override later doesn't pull the
        // service away during a call.
        std::lock_guard lock(g_pluginLock);
        if (OverridePlugin())
            return OverridePlugin();
    }
    auto system = VLPluginSDK::VLPluginSDKMgr::System();
    return system ? system->DialogPlugin() : nullptr;
}

void VLDialogManager::Plugin(std::shared_ptr<VLPluginSDK::VLDialogPlugin> plugin) {
    std::lock_guard lock(g_pluginLock);
    OverridePlugin() = std::move(plugin);
}

std::shared_ptr<VLNativeDialog> VLDialogManager::ShowDialog(const std::string& title,
                                                            const std::string& msg,
                                                            VLDialogHandle handle) {
    auto dialog = std::make_shared<VLNativeDialog>();
    dialog->Title = title;
    dialog->Msg = msg;
    dialog->Handle = std::move(handle);
    auto plugin = Plugin();
    // A missing service is passed on as id -1 and so takes the same path as a refused dialog: the
    // handler hears false before this call returns, and the caller still gets a dialog object,
    // with ID -1 and no table entry.
    return add(dialog, plugin ? plugin->VLShowDialog(title, msg) : -1);
}

std::shared_ptr<VLNativeDialog> VLDialogManager::ShowDialogClose(const std::string& title,
                                                                 const std::string& msg,
                                                                 const std::string& close,
                                                                 VLDialogHandle handle) {
    auto dialog = std::make_shared<VLNativeDialog>();
    dialog->Title = title;
    dialog->Msg = msg;
    dialog->Close = close;
    dialog->Handle = std::move(handle);
    auto plugin = Plugin();
    return add(dialog, plugin ? plugin->VLShowDialogClose(title, msg, close) : -1);
}

std::shared_ptr<VLNativeDialog> VLDialogManager::ShowDialogOK(const std::string& title,
                                                              const std::string& msg,
                                                              const std::string& ok,
                                                              const std::string& close,
                                                              VLDialogHandle handle) {
    auto dialog = std::make_shared<VLNativeDialog>();
    dialog->Title = title;
    dialog->Msg = msg;
    dialog->Ok = ok;
    dialog->Close = close;
    dialog->Handle = std::move(handle);
    auto plugin = Plugin();
    return add(dialog, plugin ? plugin->VLShowDialogOK(title, msg, ok, close) : -1);
}

std::shared_ptr<VLNativeDialog> VLDialogManager::add(std::shared_ptr<VLNativeDialog> dialog,
                                                     int id) {
    dialog->ID = id;
    if (id < 0) {
        // No dialog came up (no service, or it refused): nobody will ever answer.
        engine::Log::Warning("VLDialogManager: no dialog shown (id " + std::to_string(id) + ")");
        dialog->close(false);
        return dialog;
    }
    if (!_delegates)
        _delegates = std::make_unique<std::map<int, std::shared_ptr<VLNativeDialog>>>();
    // try_emplace leaves an existing entry as it is, so the older dialog can still be fetched from
    // it when the id is taken.
    auto [it, fresh] = _delegates->try_emplace(id, dialog);
    if (!fresh) {
        // The service reused an open id: the older dialog can no longer be answered.
        engine::Log::Warning("VLDialogManager: dialog id " + std::to_string(id) +
                             " is already open; the older one is closed");
        // The table points to the new dialog before the older handler runs, since that handler may
        // call back into the manager. With A open as 7 and B arriving as 7, the entry becomes B
        // and then A hears false.
        std::shared_ptr<VLNativeDialog> older = std::move(it->second);
        it->second = dialog;
        older->close(false);
    }
    return dialog;
}

void VLDialogManager::DissmissDialog(int id) {
    // The service closes the dialog without replying, so the handler has to be answered here. The
    // service is asked even when the id isn't in the table.
    if (auto plugin = Plugin())
        plugin->VLDissmissDialog(id);
    std::shared_ptr<VLNativeDialog> dialog;
    if (_delegates) {
        auto it = _delegates->find(id);
        if (it != _delegates->end()) {
            dialog = std::move(it->second);
            _delegates->erase(it);
        }
    }
    // Also reached when the dialog was already answered or dismissed, as its entry went with the
    // first answer.
    if (!dialog) {
        engine::Log::Warning("undefined id:" + std::to_string(id));
        return;
    }
    dialog->close(false);
}

void VLDialogManager::OnSubmit(const std::string& idStr) {
    reply(idStr, true);
}

void VLDialogManager::OnCancel(const std::string& idStr) {
    reply(idStr, false);
}

void VLDialogManager::reply(const std::string& idStr, bool submitted) {
    int id = 0;
    std::shared_ptr<VLNativeDialog> dialog;
    // Malformed text, an unknown id and a missing table all leave dialog empty and share the
    // warning below. A repeated reply for one id ends there too.
    if (_delegates && ParseId(idStr, id)) {
        auto it = _delegates->find(id);
        if (it != _delegates->end()) {
            dialog = std::move(it->second);
            _delegates->erase(it);
        }
    }
    if (!dialog) {
        engine::Log::Warning("undefined id:" + idStr);
        return;
    }
    // Removed first, so a handler that opens a new dialog under the same id keeps it.
    dialog->close(submitted);
}

void VLDialogManager::PostReply(const std::string& method, const std::string& idText) {
    // Both strings are captured by value because the task runs later, when the caller's references
    // may no longer be valid.
    Loom::QueueOnMainThread([method, idText] {
        // The receiver is looked up at delivery and not through SP(), so a late reply doesn't
        // create a new manager.
        engine::GameObject* go = engine::GameObject::Find(ObjectName);
        if (go == nullptr || !go->SendMessage(method, idText)) {
            engine::Log::Warning("VLDialogManager: reply " + method + "(" + idText +
                                 ") has no receiver");
        }
    });
}

void VLDialogManager::RegisterType(engine::TypeRegistry& registry) {
    // Replies are delivered by method name, so these names must match the ones passed to
    // PostReply.
    registry.Register<VLDialogManager>("VLDialogManager")
        .Method("OnSubmit", &VLDialogManager::OnSubmit)
        .Method("OnCancel", &VLDialogManager::OnCancel);
}

}  // namespace Vela

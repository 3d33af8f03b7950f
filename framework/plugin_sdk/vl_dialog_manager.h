#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "framework/core/delegate.h"

namespace engine {
class TypeRegistry;
}

namespace Vela {

namespace VLPluginSDK {
class VLDialogPlugin;
}

/// The answer to a dialog: true when the user confirmed, false when it was cancelled
/// or dismissed. Bind it to a component or a lifetime so that a late answer to a
/// handler whose owner is gone is skipped.
using VLDialogHandle = VLDelegate<void(bool)>;

/// One open native dialog.
class VLNativeDialog {
public:
    int ID = -1;  ///< given by the dialog service; -1 until then
    std::string Title;
    std::string Msg;
    std::string Close;
    std::string Ok;
    VLDialogHandle Handle;

    /// Dismisses the dialog (its handler hears false) when it has an id.
    void Destroy();
    /// Calls the handler with `b` at most once.
    void close(bool b);
};

/// Shows native dialogs and routes the user's answers back to their handlers. Lives on
/// the hidden object "VLDialogManager", kept across scene loads; answers arrive as the
/// messages "OnSubmit" / "OnCancel" with the dialog id as decimal text. Main thread
/// only, except PostReply.
class VLDialogManager : public engine::Behaviour {
public:
    static constexpr const char* ObjectName = "VLDialogManager";

    /// The shared instance, made (with its object) on first use while the game runs;
    /// none when no game runs.
    static VLDialogManager* SP();
    /// Makes sure the manager exists.
    void Init() {}
    /// Forgets every open dialog without answering it; the next show starts afresh.
    void Destroy();

    std::shared_ptr<VLNativeDialog> ShowDialog(const std::string& title, const std::string& msg,
                                               VLDialogHandle handle = {});
    std::shared_ptr<VLNativeDialog> ShowDialogClose(const std::string& title,
                                                    const std::string& msg,
                                                    const std::string& close,
                                                    VLDialogHandle handle = {});
    std::shared_ptr<VLNativeDialog> ShowDialogOK(const std::string& title, const std::string& msg,
                                                 const std::string& ok, const std::string& close,
                                                 VLDialogHandle handle = {});
    /// Closes the dialog; its handler hears false.
    void DissmissDialog(int id);

    void OnSubmit(const std::string& idStr);
    void OnCancel(const std::string& idStr);

    /// The dialog service's way back: `method` "OnSubmit" or "OnCancel", `idText` the
    /// dialog id. Any thread; delivered on the main thread as a message to the manager.
    static void PostReply(const std::string& method, const std::string& idText);

    /// The dialog service in use: the one set for tests, else the plug-in system's.
    static std::shared_ptr<VLPluginSDK::VLDialogPlugin> Plugin();
    static void Plugin(std::shared_ptr<VLPluginSDK::VLDialogPlugin> plugin);

    /// Open dialogs by id; none after Destroy until the next show.
    const std::map<int, std::shared_ptr<VLNativeDialog>>* Delegates() const {
        return _delegates.get();
    }

    // Rating prompt texts, by the system language; nothing reads them yet.
    std::string DisLable;
    std::string OKLable;
    std::string CancelLable;

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Awake() override;

private:
    void _init();
    std::shared_ptr<VLNativeDialog> add(std::shared_ptr<VLNativeDialog> dialog, int id);
    void reply(const std::string& idStr, bool submitted);

    std::unique_ptr<std::map<int, std::shared_ptr<VLNativeDialog>>> _delegates;
};

}  // namespace Vela

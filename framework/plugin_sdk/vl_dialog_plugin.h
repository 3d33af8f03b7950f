#pragma once

#include <string>

namespace Vela::VLPluginSDK {

/// The native dialog service: the phone's system dialogs, or the desktop's panels.
/// Each show answers the dialog's id (negative when no dialog could be shown). The
/// user's choice comes back through VLDialogManager::PostReply, from any thread.
/// Calls come from the main thread.
class VLDialogPlugin {
public:
    virtual ~VLDialogPlugin() = default;
    virtual int VLShowDialog(const std::string& title, const std::string& message) = 0;
    virtual int VLShowDialogClose(const std::string& title, const std::string& message,
                                  const std::string& close) = 0;
    virtual int VLShowDialogOK(const std::string& title, const std::string& message,
                               const std::string& ok, const std::string& close) = 0;
    /// Closes the dialog without a reply.
    virtual void VLDissmissDialog(int id) = 0;
};

}  // namespace Vela::VLPluginSDK

#pragma once

#include <string>

namespace Vela {

/// The UI manager's event tags; each is executed through the event manager
/// with the panel id (an int) as its first argument.
struct VLUIEvent {
    static inline const std::string UICreate = "VLUICreate";            ///< [panel id]
    static inline const std::string UIShow = "VLUIShow";                ///< [panel id]
    static inline const std::string UIHide = "VLUIHide";                ///< [panel id]
    static inline const std::string UIDestory = "VLUIDestory";          ///< [panel id]
    static inline const std::string UIDestoryAll = "UIDestoryAll";      ///< no arguments used
    static inline const std::string UIAddCanvas = "VLUIAddCanvas";      ///< [view]
    static inline const std::string UIRemoveCanvas = "UIRemoveCanvas";  ///< [view]
    static inline const std::string UIUserData = "VLUIUserData";        ///< [panel id, data]
};

/// A panel's record: id, view template path, drawing order (larger on top), and
/// whether its view is a scene object linked with VLUILink (kept for the
/// game's tables; the framework does not consult it).
struct VLUIVo {
    int UIID = 0;
    std::string Url;
    int Order = 0;
    bool IsLink = false;

    static VLUIVo Create(int uiid, std::string url, int order, bool isLink) {
        return VLUIVo{uiid, std::move(url), order, isLink};
    }
};

}  // namespace Vela

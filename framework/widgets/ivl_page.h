#pragma once

namespace Vela {

/// Something that shows one of several pages on request (a page indicator's taps).
class IVLPage {
public:
    virtual ~IVLPage() = default;
    virtual void ShowPage(int index) = 0;
};

}  // namespace Vela

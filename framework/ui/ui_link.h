#pragma once

#include "engine/core/behaviour.h"

namespace Vela {

/// Makes the object it sits on the view of panel UIID when it is created (a
/// panel placed in a scene). When the controller is not registered yet (a
/// scene component registering it in its own Awake), it tries once more
/// before its first frame, then logs one line and leaves the object alone.
class VLUILink : public engine::Behaviour {
public:
    int UIID = 0;

    /// Links to the registered controller; false when none is registered.
    bool TryLink();

protected:
    void Awake() override;
    void Start() override;

private:
    bool m_linked = false;
};

}  // namespace Vela

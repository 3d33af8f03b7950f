#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
class TypeRegistry;
}  // namespace engine
namespace Vela {
class VLEventTriggerListener;
}

/// The user-agreement pop-up: shown on each launch until accepted; the plug-in
/// is told of the acceptance once per process. Refusing ends the game.
class UserXY : public engine::Behaviour {
public:
    static constexpr const char* kAcceptKey = "AcceptUserAgreement";
    /// Seconds after start before the pop-up decides.
    static constexpr float kDelay = 0.1f;

    engine::Ref<engine::GameObject> yhxy;
    engine::Ref<engine::GameObject> ysqx;
    engine::Ref<engine::GameObject> xieyiPanel;
    /// The plug-in was told of the acceptance in this process.
    static inline bool init_VLPluginSDK = false;
    /// The pop-up logic runs only while this object is active.
    engine::Ref<engine::GameObject> ShowOnLaunch;

    void delayStart(float dlt);
    void onAccept();
    void onRefuse();
    /// 1 shows the user agreement, 2 the privacy policy.
    void Click(int id);
    void Close(int id);

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Start() override;

private:
    void tellPlugin();
};

/// A viewer of the user agreement and the privacy policy.
class YhxyCtrlCom : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> yhyx_root;
    engine::Ref<engine::GameObject> yszc_root;

    void ShowYhxy(bool isYhxy);
    void HideFunc();

    static void RegisterType(engine::TypeRegistry& registry);
};

/// A button that tells one store's plug-in the user agreed and logs in.
class XiaoMiUserAgreed : public engine::Behaviour {
public:
    engine::Ref<engine::Button> m_Btn;

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Start() override;
};

/// Draws a row of "_" under its text, as wide as the text.
class TextUnderLine : public engine::Behaviour {
public:
    engine::Ref<engine::Text> txt;
    engine::Ref<Vela::VLEventTriggerListener> mEventTrigger;

    /// The copy that carries the underline, once made.
    engine::Ref<engine::Text> Underline() const { return m_line; }

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Start() override;

private:
    engine::Ref<engine::Text> m_line;
};

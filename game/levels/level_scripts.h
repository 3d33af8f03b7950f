#pragma once

// Small scripts of single levels: Level23, PWtrainWindow, PWlocalize,
// PWimageLocalize, PWchangeBGM, PWrefreshPanel and Test.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/events/event_handlers.h"

namespace engine {
class Sprite;
class SpriteRenderer;
class TypeRegistry;
}  // namespace engine
namespace Vela {
class VLEventArgs;
}

/// While enabled, hides the HUD's stage buttons when the player steps back a
/// stage ("ChangeStage" with -1).
class Level23 : public engine::Behaviour {
public:
    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnChangeStage(const std::string& tag, const Vela::VLEventArgs& args);
};

/// One picture of an endless strip: slides left by `speed` per 1/60 s of game
/// time and, once past its own width, jumps right by `num` widths.
class PWtrainWindow : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> pic;
    float speed = 0;
    int num = 0;

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Start() override;
    void Update() override;
};

/// The sprites of one picture per device language.
struct PWLanguageSprites {
    engine::Ref<engine::Sprite> ch;
    engine::Ref<engine::Sprite> en;
    engine::Ref<engine::Sprite> ko;
    engine::Ref<engine::Sprite> hk;
    engine::Ref<engine::Sprite> jp;
    /// The one for the device's language (`en` for any other).
    engine::Ref<engine::Sprite> ForDevice() const;
};

/// Shows the device language's sprite on its sprite renderer.
class PWlocalize : public engine::Behaviour, public PWLanguageSprites {
public:
    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Start() override;
};

/// Shows the device language's sprite on its UI image.
class PWimageLocalize : public engine::Behaviour, public PWLanguageSprites {
public:
    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Start() override;
};

/// Switches the background music for one level, and puts the game's music
/// back when the level goes.
class PWchangeBGM : public engine::Behaviour {
public:
    /// The game's own music, played again when this goes.
    static constexpr const char* kGameMusic = "Audio/S126bj000";

    void changeMusic(std::string name);
    void resetBGM();

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Start() override;
    void OnDestroy() override;
};

/// Marks a panel of a level scene; no behaviour.
class PWrefreshPanel : public engine::Behaviour {
public:
    static void RegisterType(engine::TypeRegistry& registry);
};

/// Logs taps on its object.
class Test : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData& eventData) override;

    static void RegisterType(engine::TypeRegistry& registry);
};

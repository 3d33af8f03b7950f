#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class TypeRegistry;
}
namespace fsm {
class Fsm;
}

/// The dodging game (on the object tagged "GameController"): after
/// startGame, every 3 s the next obstacle of `shunxu` comes ('1' `chuang` at
/// `pos1`, '2' `zhuozi` at `pos2`); 4 s after the last one the game is won,
/// unless an obstacle hit the player first. One result per startGame.
class PWTinyGameLV14 : public engine::Behaviour {
public:
    /// Templates of the two obstacles (resource paths).
    std::string chuang;
    std::string zhuozi;
    /// The obstacle order, one character per obstacle.
    std::string shunxu;
    engine::Vector3 pos1;
    engine::Vector3 pos2;
    engine::Ref<fsm::Fsm> fsm;
    std::string LoseEventName;
    std::string WinEventName;

    std::vector<char> arr;
    bool isgo = false;
    double timee = 0;
    int index = 0;

    void startGame();
    /// The player was hit: the game is lost (once).
    void overGame();
    /// Every obstacle passed: the game is won (once).
    void winGame();

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Update() override;

private:
    engine::Routine WinLater();
    void Result(const std::string& eventName);
    bool decided_ = true;  // no game running yet
};

/// One obstacle of the dodging game: slides left and is gone past x -2.5;
/// touching the player loses the game.
class PWLV14 : public engine::Behaviour {
public:
    engine::Ref<PWTinyGameLV14> controller;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Update() override;
};

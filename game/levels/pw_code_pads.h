#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Sprite;
class SpriteRenderer;
class TypeRegistry;
}  // namespace engine
namespace fsm {
class Fsm;
}

/// A digit display of up to five digits: ADD0 ... ADD9 show the digit in the
/// next slot.
class PWMMPController : public engine::Behaviour {
public:
    /// Sprites of the digits 0 to 9.
    std::vector<engine::Ref<engine::Sprite>> nums;
    /// The digit slots, left to right.
    std::vector<engine::Ref<engine::SpriteRenderer>> weis;
    /// Digits entered.
    int wei = 0;

    void clear();
    /// Whether a digit may still be entered.
    bool check() const { return wei < 5; }
    void Add(int digit);
    void ADD0() { Add(0); }
    void ADD1() { Add(1); }
    void ADD2() { Add(2); }
    void ADD3() { Add(3); }
    void ADD4() { Add(4); }
    void ADD5() { Add(5); }
    void ADD6() { Add(6); }
    void ADD7() { Add(7); }
    void ADD8() { Add(8); }
    void ADD9() { Add(9); }

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Start() override { clear(); }
};

/// A three-digit code pad: checkck sends "win" to `fSM` when the digits
/// entered are `password`, else "lose".
class PWMMPLV27 : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Sprite>> nums;
    std::vector<engine::Ref<engine::SpriteRenderer>> weis;
    int wei = 0;
    /// The answer of the puzzle (scene data).
    std::string password;
    engine::Ref<fsm::Fsm> fSM;
    /// The digits entered.
    std::string value;

    void clear();
    bool check() const { return wei < 3; }
    void Add(int digit);
    void ADD0() { Add(0); }
    void ADD1() { Add(1); }
    void ADD2() { Add(2); }
    void ADD3() { Add(3); }
    void ADD4() { Add(4); }
    void ADD5() { Add(5); }
    void ADD6() { Add(6); }
    void ADD7() { Add(7); }
    void ADD8() { Add(8); }
    void ADD9() { Add(9); }
    void checkck();

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void OnEnable() override { clear(); }
};

#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class TypeRegistry;
}
namespace fsm {
class Fsm;
}

/// A counter that lights a row of markers (each driven by its machine): a
/// jump of more than two past the value last noted loses, lighting them all
/// shows the result.
class QDLv45CkNumber : public engine::Behaviour {
public:
    /// One machine per marker, in order.
    std::vector<engine::Ref<fsm::Fsm>> FsmComponent;
    engine::Ref<fsm::Fsm> myFsm;
    engine::Ref<fsm::Fsm> monMoveFsm;
    int NowValue = 0;

    int Value() const { return _value; }
    /// Lights the markers from the current value up to `value`, then keeps it.
    void Value(int value);
    void AddInt(int va) { Value(_value + va); }
    void SetNowValue() { NowValue = _value; }
    void MomMove();

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Start() override;

private:
    void Advance(int inv, int tov);
    int _value = 0;
};

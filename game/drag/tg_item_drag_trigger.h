#pragma once

#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
class TypeRegistry;
}  // namespace engine

class BagItemVo;

/// Optional hover feedback on a drag image; the bag hands it the item's
/// record when the drag starts.
class TGItemDragTriggerBase : public engine::Behaviour {
public:
    std::shared_ptr<const BagItemVo> m_BagItemVo;

    /// Called once the record is set; the base only logs.
    virtual void StartAnimatorImg();

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void OnDestroy() override { m_BagItemVo.reset(); }
};

/// Plays `EnterAnimateName` while the finger is over a use target of the
/// item (or the image touches one of its trigger colliders) and
/// `ExitAnimateName` when it leaves them all.
class TGItemDragTriggerAnimate : public TGItemDragTriggerBase {
public:
    std::string EnterAnimateName;
    std::string ExitAnimateName;
    engine::Ref<engine::Animator> m_Animator;
    /// Hover sources holding the image in its entered look.
    int m_Count = 0;
    /// The finger is over a use target.
    bool IsExistent = false;

    /// Makes the first child's ItemClick show the item.
    void StartAnimatorImg() override;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Update() override;

private:
    void RayEnter();
    void RayExit();
    void Enter();
    void Exit();
    void PlayState(const std::string& state);
    bool IsUseTarget(const std::string& name) const;
    bool IsTrigger(const std::string& name) const;
};

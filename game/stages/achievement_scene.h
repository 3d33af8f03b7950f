#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
class TypeRegistry;
}  // namespace engine
namespace Vela {
class VLButtonScale;
class VLPageView;
}  // namespace Vela

/// One achievement of the paged screen: its picture once earned, else grayed
/// out under a mask.
class AchievementItem : public engine::Behaviour {
public:
    engine::Ref<engine::Image> m_Image;
    engine::Ref<engine::Image> m_Mask;
    engine::Color m_DisableColor{0.5f, 0.5f, 0.5f, 1};

    /// `path` is a resource path; empty shows the locked look.
    void SetAchievementImage(const std::string& path);

    static void RegisterType(engine::TypeRegistry& registry);
};

/// The paged achievement screen over the plain achievement table
/// ("Configs/PagedAchievementCfg", loaded on first use): m_Num items a page.
class AchievementScene : public engine::Behaviour {
public:
    /// Table of the paged screen: ids of the achievement table with full
    /// resource paths of their pictures.
    static constexpr const char* kTablePath = "Configs/PagedAchievementCfg";

    static inline int m_Page = 0;
    /// Template paths of a page and of an item.
    std::string m_PagePrefab;
    std::string m_ItemPrefab;
    engine::Ref<Vela::VLPageView> m_PageView;
    engine::Ref<Vela::VLButtonScale> m_PreBtn;
    engine::Ref<Vela::VLButtonScale> m_NextBtn;
    std::vector<engine::Ref<AchievementItem>> m_Items;

    int m_Num() const { return 12; }
    void ClickBack();

    /// Loads the paged table once; false (logged) when it cannot be read.
    static bool LoadTable();

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Start() override;
};

/// A minimal achievement screen: only its return button does something.
class PWachievementScene : public engine::Behaviour {
public:
    void ClickReturn();

    static void RegisterType(engine::TypeRegistry& registry);
};

#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
class TypeRegistry;
}  // namespace engine

class BagItemVo;

/// The enlarged copy of the item's icon on a drag image's first child.
class ItemClick : public engine::Behaviour {
public:
    engine::Ref<engine::Image> m_img;

    /// Shows the item's icon at its native size, scaled to 1.2.
    void CreateImgShader(const BagItemVo& item);

    static void RegisterType(engine::TypeRegistry& registry);
};

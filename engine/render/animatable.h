#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class Sprite;

/// A component whose colour an animation clip may drive (sprite renderers, UI graphics).
class IColorTarget {
public:
    virtual ~IColorTarget() = default;
    virtual Color AnimatedColor() const = 0;
    virtual void AnimatedColor(Color color) = 0;
};

/// A component whose sprite an animation clip may switch (sprite renderers, UI images).
class ISpriteTarget {
public:
    virtual ~ISpriteTarget() = default;
    virtual void AnimatedSprite(Ref<Sprite> sprite) = 0;
};

}  // namespace engine

#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/ref.h"
#include "framework/core/singleton.h"

namespace engine {
class Sprite;
}

/// A cache of sprites by resource path; a path that loads nothing is remembered as
/// none, so it is not tried again. Nothing is evicted. Main thread only.
class ResoucesManager : public Vela::Singleton<ResoucesManager> {
public:
    /// The game uses Instance(); tests may build their own.
    ResoucesManager() = default;

    /// The cached sprite for `path`, loading it on the first request; none when
    /// the path names no sprite.
    engine::Ref<engine::Sprite> LoadSprite(const std::string& path);

    /// How many times a path was loaded from resources (not served from the cache).
    int LoadCount() const { return m_loads; }

private:
    std::unordered_map<std::string, engine::Ref<engine::Sprite>> mSpriteList;
    int m_loads = 0;
};

#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "framework/core/singleton.h"

namespace engine {
class Sprite;
class SpriteAtlas;
}  // namespace engine

/// Sprite atlases by the atlas's own name (its file name), for item images looked
/// up by sprite name. Main thread only.
class TGAtlasManager : public Vela::VLSingleton<TGAtlasManager> {
public:
    /// The game uses SP(); tests may build their own.
    TGAtlasManager() = default;

    /// Loads the atlas at resource path `path` and registers it under its name. A
    /// path that loads nothing is logged and ignored; a name already registered
    /// keeps its first atlas (logged).
    void LoadAtlas(std::string_view path);
    /// Forgets the atlas that `path` loads, when it is registered.
    void RemoveAtlas(std::string_view path);
    /// The first sprite of that name in the registered atlases, asked in the order
    /// they were loaded; none when no atlas has it.
    engine::Ref<engine::Sprite> GetSprite(std::string_view spriteName) const;
    /// The sprite of that name in the named atlas, or none (also when no atlas has
    /// that name).
    engine::Ref<engine::Sprite> GetSprite(std::string_view spriteName,
                                          std::string_view atlasName) const;

    using Entry = std::pair<std::string, engine::Ref<engine::SpriteAtlas>>;
    /// Registered atlases by name, in load order; an atlas unloaded since reads as none.
    const std::vector<Entry>& Atlas() const { return m_Atlas; }

private:
    std::vector<Entry>::iterator find(std::string_view name);
    std::vector<Entry>::const_iterator find(std::string_view name) const;

    std::vector<Entry> m_Atlas;
};

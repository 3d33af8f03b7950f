#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

class Sprite;

/// A named set of sprites looked up by sprite name. An atlas file is JSON under
/// the assets ("SpriteAtlas/Items.json") and lists either sprite files,
///   {"sprites": ["Sprites/Bag/key", "Sprites/Bag/coin"]}
/// or regions of one sheet (rects in pixels from the sheet's top-left),
///   {"texture": "SpriteAtlas/items_sheet",
///    "frames": {"key": {"rect": [0, 0, 64, 64], "pivot": [0.5, 0.5], "pixelsPerUnit": 100}}}
/// or both.
class SpriteAtlas : public Object {
public:
    /// The sprite named `name` (the file name of a listed sprite), or none. A
    /// listed sprite file is decoded the first time it is asked for.
    Ref<Sprite> GetSprite(std::string_view name) const;
    int SpriteCount() const { return static_cast<int>(sprites_.size() + pending_.size()); }
    /// Sprite names in file order.
    const std::vector<std::string>& SpriteNames() const { return names_; }

    /// Adds a sprite the atlas keeps alive itself.
    void Add(const std::string& name, std::shared_ptr<Sprite> sprite);
    /// Lists the sprite file at resource path `path` under its file name, to be
    /// loaded when first asked for.
    void AddPending(const std::string& path);

    /// The atlas at resource path `path`, through Resources (kept while cached);
    /// none with a log line when the file is missing or not an atlas. Bad
    /// entries are skipped with a line each.
    static Ref<SpriteAtlas> Load(std::string_view path);
    /// Reads an atlas file (the Resources loader); `path` is for messages.
    static std::shared_ptr<SpriteAtlas> FromFile(const std::string& path, const std::string& file);

private:
    // Filled from pending_ as sprites are first asked for.
    mutable std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites_;
    mutable std::unordered_map<std::string, std::string> pending_;  // name -> sprite path
    std::vector<std::string> names_;
};

}  // namespace engine

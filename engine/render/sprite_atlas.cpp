/*
 * Builds sprite atlases from JSON and hands out their sprites by name. FromFile parses the
 * document, queues each usable entry of "sprites" as a pending path, then LoadFrames cuts the
 * entries of "frames" out of one shared sheet at once. GetSprite turns a pending path into a
 * sprite when it is first asked for. A name sits in at most one of sprites_ and pending_, which
 * lets the two sizes be added up as the sprite count.
 */
#include "engine/render/sprite_atlas.h"

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/resources/file_access.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

// Needs a `doc` whose "frames" is an object: the const lookup below may not be used on a missing
// key. A bad frame is logged and skipped, and the rest still load.
void LoadFrames(SpriteAtlas& atlas, const std::string& path, const nlohmann::json& doc) {
    auto tex = doc.find("texture");
    if (tex == doc.end() || !tex->is_string()) {
        Log::Warning(path + ": /texture: a sheet's frames need a texture path");
        return;
    }
    Ref<Sprite> sheet = SpriteStore::Load(tex->get<std::string>());
    if (!sheet)
        return;  // logged by the store
    const auto& texture = sheet->GetTexture();
    for (const auto& [name, frame] : doc["frames"].items()) {
        const std::string where = path + ": /frames/" + name;
        // A frame that is not an object, or has no "rect", becomes a null value here and is
        // reported below as a bad rect.
        const auto rect = frame.is_object() ? frame.value("rect", nlohmann::json()) : nullptr;
        // Pixel numbers beyond a sheet's size are refused before they reach an int.
        constexpr std::int64_t kMaxPixel = 1 << 24;
        bool ints = rect.is_array() && rect.size() == 4;
        for (size_t i = 0; ints && i < 4; ++i) {
            // Unsigned numbers are compared as unsigned first: one above the signed 64-bit range
            // would turn negative if read as int64 and could pass the wrong test.
            ints = rect[i].is_number_integer() &&
                   (rect[i].is_number_unsigned() ? rect[i].get<std::uint64_t>() <= kMaxPixel
                                                 : rect[i].get<std::int64_t>() >= -kMaxPixel &&
                                                       rect[i].get<std::int64_t>() <= kMaxPixel);
        }
        if (!ints) {
            Log::Warning(where + "/rect: expected [x, y, w, h] in pixels");
            continue;
        }
        PixelRect r{rect[0].get<int>(), rect[1].get<int>(), rect[2].get<int>(), rect[3].get<int>()};
        // The sums cannot overflow, since each number is at most 16777216. On a sheet 256 pixels
        // wide, x = 192 with w = 64 ends exactly at the edge and passes, while x = 193 is refused.
        if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0 || r.x + r.w > texture->Width() ||
            r.y + r.h > texture->Height()) {
            Log::Warning(where + "/rect: outside the sheet");
            continue;
        }
        float px = 0.5f, py = 0.5f;
        // A missing or malformed pivot is not an error: the frame keeps the centre, 0.5 by 0.5.
        if (auto p = frame.find("pivot"); p != frame.end() && p->is_array() && p->size() == 2 &&
                                          (*p)[0].is_number() && (*p)[1].is_number()) {
            px = (*p)[0].get<float>();
            py = (*p)[1].get<float>();
        }
        auto ppuIt = frame.find("pixelsPerUnit");
        float ppu = ppuIt != frame.end() && ppuIt->is_number() ? ppuIt->get<float>()
                                                               : kDefaultPixelsPerUnit;
        // Every frame shares ownership of the sheet's texture, so the pixels are held once however
        // many frames there are.
        auto sprite = std::make_shared<Sprite>(texture, r, px, py, ppu);
        sprite->Name(name);
        atlas.Add(name, std::move(sprite));
    }
}

}  // namespace

// Const for callers, yet it moves entries from pending_ to sprites_, so simultaneous calls on one
// atlas need outside locking.
Ref<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    const std::string key(name);
    auto it = sprites_.find(key);
    if (it != sprites_.end())
        return Ref<Sprite>(it->second.get());
    auto pending = pending_.find(key);
    if (pending == pending_.end())
        return {};
    // Decoded on first use: a large atlas costs nothing at start-up.
    const std::string path = pending->second;
    // The path was copied out first because erasing ends the life of the stored string. Erasing
    // before the load also means that a file that fails is tried once, and later calls give none
    // straight away.
    pending_.erase(pending);
    std::shared_ptr<Sprite> sprite = Resources::Load<Sprite>(path);
    if (!sprite)
        return {};
    sprites_[key] = sprite;
    return Ref<Sprite>(sprite.get());
}

void SpriteAtlas::Add(const std::string& name, std::shared_ptr<Sprite> sprite) {
    // Tested before either map changes: a name already present keeps its place in names_ and is
    // not listed twice.
    if (!sprites_.count(name) && !pending_.count(name))
        names_.push_back(name);
    pending_.erase(name);
    sprites_[name] = sprite;
}

// "Sprites/Bag/key" is listed as "key". Two paths with the same file name share one entry, and the
// later path wins.
void SpriteAtlas::AddPending(const std::string& path) {
    auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (!sprites_.count(name) && !pending_.count(name))
        names_.push_back(name);
    // GetSprite looks in sprites_ first, so a sprite left there would hide the new path.
    sprites_.erase(name);
    pending_[name] = path;
}

Ref<SpriteAtlas> SpriteAtlas::Load(std::string_view path) {
    SpriteStore::RegisterLoaders();
    return Ref<SpriteAtlas>(Resources::Load<SpriteAtlas>(path).get());
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromFile(const std::string& key,
                                                   const std::string& file) {
    auto text = FileAccess::ReadAll(file);
    // Parsing is set to throw nothing and to accept comments. Broken JSON gives a discarded value
    // and an unreadable file a null one; neither is an object, so the check below catches both.
    nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false, true) : nullptr;
    if (!doc.is_object() || (!doc.contains("sprites") && !doc.contains("frames"))) {
        Log::Warning(key +
                     ": not a sprite atlas (expected an object with \"sprites\" or \"frames\")");
        return nullptr;
    }
    auto atlas = std::make_shared<SpriteAtlas>();
    auto slash = key.find_last_of('/');
    atlas->Name(slash == std::string::npos ? key : key.substr(slash + 1));
    if (auto list = doc.find("sprites"); list != doc.end()) {
        if (!list->is_array()) {
            Log::Warning(key + ": /sprites: expected a list of sprite paths");
        } else {
            for (size_t i = 0; i < list->size(); ++i) {
                const auto& entry = (*list)[i];
                if (!entry.is_string()) {
                    Log::Warning(key + ": /sprites/" + std::to_string(i) + ": expected a path");
                    continue;
                }
                const std::string spritePath = entry.get<std::string>();
                // Only finds the file, without decoding it, so a bad path is reported when the
                // atlas loads and not at first use.
                if (!Resources::IsSafePath(spritePath) ||
                    !Resources::Resolve(spritePath, {".png", ".svg"})) {
                    Resources::Load<Sprite>(spritePath);  // refused or missing: logged there
                    continue;
                }
                atlas->AddPending(spritePath);
            }
        }
    }
    // Runs after "sprites", so a frame with the same name as a listed file replaces it.
    if (doc.contains("frames")) {
        if (doc["frames"].is_object()) {
            LoadFrames(*atlas, key, doc);
        } else {
            Log::Warning(key + ": /frames: expected an object of named frames");
        }
    }
    return atlas;
}

}  // namespace engine

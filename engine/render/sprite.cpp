#include "engine/render/sprite.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

std::unordered_map<std::string, std::unique_ptr<Sprite>>& Cache() {
    static std::unordered_map<std::string, std::unique_ptr<Sprite>> cache;
    return cache;
}

std::unique_ptr<Sprite>& PlaceholderSlot() {
    static std::unique_ptr<Sprite> sprite;
    return sprite;
}

// Reads the optional meta file beside an image. A broken meta file is reported
// and ignored: the sprite still shows with its defaults.
void ApplyMeta(Sprite& sprite, const std::string& imageFile) {
    const std::string metaFile = imageFile + ".meta";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(metaFile, ec))
        return;
    std::ifstream in(metaFile);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json meta = nlohmann::json::parse(text.str(), nullptr, false, true);
    if (!meta.is_object()) {
        Log::Error(metaFile + ": not a JSON object; sprite defaults used");
        return;
    }
    auto number = [&](const nlohmann::json& v, float fallback) {
        return v.is_number() ? v.get<float>() : fallback;
    };
    if (auto it = meta.find("pixelsPerUnit"); it != meta.end()) {
        if (it->is_number() && it->get<float>() > 0) {
            sprite.PixelsPerUnit(it->get<float>());
        } else {
            Log::Error(metaFile + ": /pixelsPerUnit: expected a positive number");
        }
    }
    if (auto it = meta.find("pivot"); it != meta.end()) {
        if (it->is_array() && it->size() == 2) {
            sprite.Pivot(number((*it)[0], 0.5f), number((*it)[1], 0.5f));
        } else {
            Log::Error(metaFile + ": /pivot: expected [x, y]");
        }
    }
    if (auto it = meta.find("border"); it != meta.end()) {
        if (it->is_array() && it->size() == 4) {
            sprite.Border({number((*it)[0], 0), number((*it)[1], 0), number((*it)[2], 0),
                           number((*it)[3], 0)});
        } else {
            Log::Error(metaFile + ": /border: expected [left, bottom, right, top]");
        }
    }
}

}  // namespace

Sprite::Sprite(std::shared_ptr<Texture> texture, PixelRect rect, float pivotX, float pivotY,
               float pixelsPerUnit)
    : texture_(std::move(texture)),
      rect_(rect),
      pivotX_(pivotX),
      pivotY_(pivotY),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit) {}

Sprite::~Sprite() = default;

bool Sprite::IsPlaceholder() const {
    return texture_ && texture_->IsPlaceholder();
}

Ref<Sprite> SpriteStore::Placeholder() {
    auto& slot = PlaceholderSlot();
    if (!slot) {
        auto texture = Texture::Placeholder();
        PixelRect rect{0, 0, texture->Width(), texture->Height()};
        slot = std::make_unique<Sprite>(std::move(texture), rect);
        slot->Name("placeholder");
    }
    return Ref<Sprite>(slot.get());
}

Ref<Sprite> SpriteStore::Load(std::string_view path) {
    std::string key(path);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end())
        return Ref<Sprite>(it->second.get());
    if (!Resources::IsSafePath(path)) {
        Log::Error("refused sprite path outside the assets: " + key);
        return {};
    }
    auto file = Resources::Resolve(path, {".png", ".svg"});
    if (!file) {
        Log::Warning("sprite not found: " + key);
        return {};
    }
    auto texture = Texture::LoadFile(*file);
    if (!texture) {
        // Decoding failed (logged): a visible stand-in instead of nothing.
        texture = Texture::Placeholder();
    }
    PixelRect rect{0, 0, texture->Width(), texture->Height()};
    auto sprite = std::make_unique<Sprite>(std::move(texture), rect);
    if (!sprite->IsPlaceholder())
        ApplyMeta(*sprite, *file);
    auto slash = key.find_last_of('/');
    sprite->Name(slash == std::string::npos ? key : key.substr(slash + 1));
    Sprite* raw = sprite.get();
    cache[key] = std::move(sprite);
    return Ref<Sprite>(raw);
}

Ref<Sprite> SpriteStore::Adopt(const std::string& key, std::unique_ptr<Sprite> sprite) {
    Sprite* raw = sprite.get();
    Cache()[key] = std::move(sprite);
    return Ref<Sprite>(raw);
}

void SpriteStore::Clear() {
    Cache().clear();
    PlaceholderSlot().reset();
}

}  // namespace engine

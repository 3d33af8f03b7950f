/*
 * Makes sprites from image files and registers the loaders of sprites, atlases and sounds with
 * Resources. Loading a sprite decodes its texture, falls back to the placeholder picture when that
 * fails, and otherwise applies the optional meta file beside the image. SpriteStore::Load
 * registers the loaders before it asks Resources, so it works without a separate set-up call. One
 * placeholder sprite is built on demand and shared until Clear drops it along with the resource
 * cache.
 */
#include "engine/render/sprite.h"

#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/texture.h"
#include "engine/resources/file_access.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

// Empty until Placeholder() first fills it, and again after Clear().
std::unique_ptr<Sprite>& PlaceholderSlot() {
    static std::unique_ptr<Sprite> sprite;
    return sprite;
}

constexpr double kMinPixelsPerUnit = 1;
constexpr double kMaxPixelsPerUnit = 100000;
constexpr double kMaxMetaNumber = 1e6;  // pivots and borders, in sprite sizes or pixels

// Reads the optional meta file beside an image. A broken meta file is reported
// and ignored: the sprite still shows with its defaults.
void ApplyMeta(Sprite& sprite, const std::string& imageFile) {
    const std::string metaFile = imageFile + ".meta";
    if (!FileAccess::Exists(metaFile))
        return;
    auto text = FileAccess::ReadAll(metaFile);
    // Unreadable and malformed files both end as a value that is no object, so one warning covers
    // them.
    nlohmann::json meta =
        text ? nlohmann::json::parse(*text, nullptr, false, true) : nlohmann::json();
    if (!meta.is_object()) {
        Log::Warning(metaFile + ": not a JSON object; sprite defaults used");
        return;
    }
    // A value that is no number or lies beyond a million either way gives way to its fallback
    // without a warning, and its neighbours still count: a pivot of ["a", 0.25] becomes (0.5,
    // 0.25).
    auto number = [&](const nlohmann::json& v, float fallback) {
        const double d = v.is_number() ? v.get<double>() : NAN;
        return std::isfinite(d) && std::fabs(d) <= kMaxMetaNumber ? static_cast<float>(d)
                                                                  : fallback;
    };
    if (auto it = meta.find("pixelsPerUnit"); it != meta.end()) {
        // Below one pixel a unit the sprite outgrows any screen many times over.
        const double ppu = it->is_number() ? it->get<double>() : NAN;
        // NaN fails both comparisons, so a value that is no number gets the warning too.
        if (ppu >= kMinPixelsPerUnit && ppu <= kMaxPixelsPerUnit) {
            sprite.PixelsPerUnit(static_cast<float>(ppu));
        } else {
            Log::Warning(metaFile + ": /pixelsPerUnit: expected a number from 1 to 100000; " +
                         std::to_string(static_cast<int>(kDefaultPixelsPerUnit)) + " used");
        }
    }
    if (auto it = meta.find("pivot"); it != meta.end()) {
        if (it->is_array() && it->size() == 2) {
            sprite.Pivot(number((*it)[0], 0.5f), number((*it)[1], 0.5f));
        } else {
            Log::Warning(metaFile + ": /pivot: expected [x, y]");
        }
    }
    if (auto it = meta.find("border"); it != meta.end()) {
        if (it->is_array() && it->size() == 4) {
            sprite.Border({number((*it)[0], 0), number((*it)[1], 0), number((*it)[2], 0),
                           number((*it)[3], 0)});
        } else {
            Log::Warning(metaFile + ": /border: expected [left, bottom, right, top]");
        }
    }
}

}  // namespace

// Zero, negative and NaN pixelsPerUnit all fail the > 0 test and become the default, so the stored
// scale is above zero.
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
        // The size must be read before the texture is moved into the sprite.
        PixelRect rect{0, 0, texture->Width(), texture->Height()};
        slot = std::make_unique<Sprite>(std::move(texture), rect);
        slot->Name("placeholder");
    }
    // The slot stays the owner; the Ref is made from its raw pointer.
    return Ref<Sprite>(slot.get());
}

namespace {

std::shared_ptr<Sprite> LoadSpriteFile(const AssetFile& asset) {
    auto texture = Texture::LoadFile(asset.file);
    // Decoding failed (logged): a visible stand-in instead of nothing.
    if (!texture)
        texture = Texture::Placeholder();
    PixelRect rect{0, 0, texture->Width(), texture->Height()};
    auto sprite = std::make_shared<Sprite>(std::move(texture), rect);
    // The meta file describes the image that failed to load, so its pivot, border and scale are
    // not put on the placeholder.
    if (!sprite->IsPlaceholder())
        ApplyMeta(*sprite, asset.file);
    // The name is the last part of the asset path: "ui/button" gives "button", and a path without
    // a slash is used whole.
    auto slash = asset.path.find_last_of('/');
    sprite->Name(slash == std::string::npos ? asset.path : asset.path.substr(slash + 1));
    return sprite;
}

}  // namespace

void SpriteStore::RegisterLoaders() {
    // Load() comes through here each time; the flag makes later calls do nothing, and Clear() does
    // not reset it.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    Resources::RegisterLoader<Sprite>("sprite", {".png", ".svg"}, LoadSpriteFile);
    Resources::RegisterLoader<SpriteAtlas>("sprite atlas", {".json"}, [](const AssetFile& a) {
        return SpriteAtlas::FromFile(a.path, a.file);
    });
    Resources::RegisterLoader<AudioClip>("sound", {".wav", ".ogg"}, [](const AssetFile& a) {
        auto bytes = FileAccess::ReadAll(a.file);
        // An unreadable file gives a null clip, unlike one that is read but cannot be decoded.
        if (!bytes) {
            Log::Warning("cannot read sound " + a.file);
            return std::shared_ptr<AudioClip>();
        }
        // One block copy: the music is close to a megabyte, and an element-wise
        // copy from char to byte cost a tenth of a headless start-up.
        std::vector<std::uint8_t> data(bytes->size());
        // data() of an empty vector may be null, which memcpy must not be given even for zero
        // bytes.
        if (!data.empty())
            std::memcpy(data.data(), bytes->data(), data.size());
        // An undecodable clip stays loaded as silence (logged once).
        return std::shared_ptr<AudioClip>(AudioClip::FromBytes(a.path, std::move(data)));
    });
}

Ref<Sprite> SpriteStore::Load(std::string_view path) {
    RegisterLoaders();
    return Ref<Sprite>(Resources::Load<Sprite>(path).get());
}

void SpriteStore::Clear() {
    // The placeholder lives outside the resource cache and needs its own reset; the next
    // Placeholder() call builds a new one.
    Resources::ClearCache();
    PlaceholderSlot().reset();
}

}  // namespace engine

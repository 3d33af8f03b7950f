/*
 * Holds images as RGBA32 surfaces and makes GPU textures from them when For is first called. An
 * SVG with a plain size keeps only its text and that size until Surface, PixelAt or GraySurface
 * calls Decode, so layout can go ahead before any pixels exist. GPU textures carry the serial of
 * the renderer they were made for, and DropGpuTextures uses it to tell whether they still exist.
 * TextureRendererAttached must therefore run before For can return a texture.
 */
#include "engine/render/texture.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/image_codec.h"
#include "engine/resources/file_access.h"

namespace engine {
namespace {

// Renderers that are alive, by serial: SDL frees a renderer's textures with it,
// so a texture made for a dead renderer must not be destroyed again.
std::uint64_t g_liveRenderer = 0;
// Starts at 1 because 0 means that no renderer is alive.
std::uint64_t g_nextSerial = 1;

}  // namespace

// A separate count from the renderer serials, starting at 1. It takes no lock.
std::uint64_t Texture::NextSerial() {
    static std::uint64_t next = 0;
    return ++next;
}

// Only the newest renderer counts as alive; attaching a second makes textures of the first stale.
std::uint64_t TextureRendererAttached() {
    return g_liveRenderer = g_nextSerial++;
}
void TextureRendererDetached(std::uint64_t serial) {
    // A late detach must not clear a newer renderer: after serials 1 and 2 attach, detaching 1
    // leaves 2 alive.
    if (g_liveRenderer == serial)
        g_liveRenderer = 0;
}

// The weights add up to 1000, so white stays 255. Pure red gives (76245 + 500) / 1000 = 76.
unsigned char GrayLevel(unsigned char r, unsigned char g, unsigned char b) {
    // Rec. 601 weights in fixed point, rounded.
    return static_cast<unsigned char>((299 * r + 587 * g + 114 * b + 500) / 1000);
}

// Takes ownership of `surface`, which is freed here if it has to be converted. The pixel code
// below relies on four bytes per pixel in RGBA order.
Texture::Texture(SDL_Surface* surface, std::string name) : name_(std::move(name)) {
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    // Reached with a null argument or after a failed conversion: a 1 by 1 blank stands in, and the
    // size follows it.
    if (!surface)
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    surface_ = surface;
    width_ = surface_ ? surface_->w : 0;
    height_ = surface_ ? surface_->h : 0;
}

// No pixels yet: a source_ that is not empty marks the picture as still to be decoded.
Texture::Texture(std::string svg, int width, int height, std::string name)
    : source_(std::move(svg)), width_(width), height_(height), name_(std::move(name)) {}

Texture::~Texture() {
    DropGpuTextures();
    if (gray_)
        SDL_FreeSurface(gray_);
    if (surface_)
        SDL_FreeSurface(surface_);
}

// False only means that the size must come from a full decode. `width` may already be written by
// then, so use the outputs only after true.
bool Texture::PlainSvgSize(std::string_view text, int& width, int& height) {
    // Only the plain form: a comment, a doctype or an entity before the root
    // could hide another size, and a size in other units or with a fraction is
    // the rasteriser's to round.
    const std::size_t root = text.find("<svg");
    if (root == std::string_view::npos || text.substr(0, root).find("<!") != std::string_view::npos)
        return false;
    const std::size_t end = text.find('>', root);
    if (end == std::string_view::npos)
        return false;
    const std::string_view tag = text.substr(root, end - root);
    auto attribute = [&](std::string_view name, int& out) {
        int found = 0;
        for (std::size_t at = tag.find(name); at != std::string_view::npos;
             at = tag.find(name, at + 1)) {
            // `at` is at least 1 because the tag starts with "<svg". Requiring white space before
            // the name passes over attributes such as "stroke-width".
            const char before = tag[at - 1];
            if (before != ' ' && before != '\n' && before != '\t' && before != '\r')
                continue;
            std::size_t i = at + name.size();
            if (i + 1 >= tag.size() || tag[i] != '=' || (tag[i + 1] != '"' && tag[i + 1] != '\''))
                return false;
            const char quote = tag[i + 1];
            i += 2;
            long value = 0;
            std::size_t digits = 0;
            // Reads at most six digits and refuses the sixth, so the largest size is 99999.
            // "640px" gives 640; "12.5" stops at the point, which is not the closing quote, and is
            // refused.
            for (; i < tag.size() && tag[i] >= '0' && tag[i] <= '9' && digits < 6; ++i, ++digits)
                value = value * 10 + (tag[i] - '0');
            if (digits == 0 || digits == 6 || value == 0)
                return false;
            if (tag.substr(i, 2) == "px")
                i += 2;
            if (i >= tag.size() || tag[i] != quote)
                return false;
            out = static_cast<int>(value);
            ++found;
        }
        // A missing attribute or a repeated one leaves the size in doubt, so exactly one match is
        // required.
        return found == 1;
    };
    return attribute("width", width) && attribute("height", height);
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& file) {
    // The extension is matched in any letter case. An SVG without a plain size falls through and
    // is decoded at once like other images.
    if (file.size() > 4 && SDL_strcasecmp(file.c_str() + file.size() - 4, ".svg") == 0) {
        if (auto text = FileAccess::ReadAll(file)) {
            int w = 0, h = 0;
            std::string svg = std::move(*text);
            if (PlainSvgSize(svg, w, h))
                return std::shared_ptr<Texture>(new Texture(std::move(svg), w, h, file));
        }
    }
    SDL_RWops* rw = FileAccess::Open(file);
    SDL_Surface* surface = ImageCodec::Load(rw);
    if (!surface) {
        Log::Warning("cannot decode image " + file + ": " + SDL_GetError());
        return nullptr;
    }
    return std::make_shared<Texture>(surface, file);
}

std::shared_ptr<Texture> Texture::LoadMemory(const void* data, int size, const std::string& name) {
    // SDL reads straight from `data` without copying it, so the buffer must stay valid until the
    // decode below is done.
    SDL_RWops* rw = SDL_RWFromConstMem(data, size);
    SDL_Surface* surface = ImageCodec::Load(rw);
    if (!surface) {
        Log::Warning("cannot decode image " + name + ": " + SDL_GetError());
        return nullptr;
    }
    return std::make_shared<Texture>(surface, name);
}

std::shared_ptr<Texture> Texture::FromPixels(int w, int h, const unsigned char* rgba,
                                             const std::string& name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (s) {
        for (int y = 0; y < h; ++y) {
            // Copied row by row because a surface row may be padded beyond 4 * w bytes, while
            // `rgba` is tightly packed and must hold 4 * w * h bytes.
            std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch, rgba + 4 * w * y, 4 * w);
        }
    }
    return std::make_shared<Texture>(s, name);
}

std::shared_ptr<Texture> Texture::Placeholder() {
    constexpr int kSize = 32;
    constexpr int kCell = 8;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (s) {
        Uint32 magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255);
        Uint32 black = SDL_MapRGBA(s->format, 0, 0, 0, 255);
        for (int y = 0; y < kSize; ++y) {
            // Rows are found through the pitch. Cells are 8 pixels wide: (0, 0) is magenta, (8, 0)
            // black and (8, 8) magenta again.
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < kSize; ++x)
                row[x] = ((x / kCell + y / kCell) % 2) ? black : magenta;
        }
    }
    auto texture = std::make_shared<Texture>(s, "placeholder");
    texture->placeholder_ = true;
    return texture;
}

void Texture::Decode() const {
    if (source_.empty())
        return;
    std::string svg;
    // Emptying source_ first makes this a single attempt, even if it fails. The local string keeps
    // the bytes alive while SDL reads them.
    svg.swap(source_);
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* decoded = ImageCodec::Load(rw);
    if (decoded && decoded->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(decoded);
        decoded = converted;
    }
    if (decoded && (decoded->w != width_ || decoded->h != height_)) {
        // The sprite was laid out at the size the root names: keep it, scaled.
        SDL_Surface* sized =
            SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
        if (sized) {
            // Without blending, the scaled copy carries the alpha over as it is instead of mixing
            // the picture into the blank target.
            SDL_SetSurfaceBlendMode(decoded, SDL_BLENDMODE_NONE);
            SDL_BlitScaled(decoded, nullptr, sized, nullptr);
        }
        SDL_FreeSurface(decoded);
        // If the target could not be made this is null, and the blank picture below takes over.
        decoded = sized;
    }
    if (!decoded) {
        Log::Warning("cannot decode image " + name_ + ": " + SDL_GetError());
        // A blank picture of the promised size: nothing laid out moves.
        decoded = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    }
    surface_ = decoded;
}

SDL_Surface* Texture::Surface() const {
    Decode();
    return surface_;
}

// Returns false and leaves `rgba` untouched for a point outside the picture.
bool Texture::PixelAt(int x, int y, unsigned char rgba[4]) const {
    Decode();
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_)
        return false;
    const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + 4 * x;
    std::memcpy(rgba, p, 4);
    return true;
}

// Made once and kept; the texture owns the result, so callers must not free it.
SDL_Surface* Texture::GraySurface() {
    Decode();
    if (gray_ || !surface_)
        return gray_;
    gray_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!gray_)
        return nullptr;
    SDL_LockSurface(surface_);
    for (int y = 0; y < height_; ++y) {
        const auto* src = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        auto* dst = static_cast<Uint8*>(gray_->pixels) + y * gray_->pitch;
        for (int x = 0; x < width_; ++x) {
            // RGBA32 is byte order R, G, B, A on every platform.
            Uint8 l = GrayLevel(src[4 * x], src[4 * x + 1], src[4 * x + 2]);
            // Only the colour becomes gray; alpha is copied, so transparent edges keep their
            // shape.
            dst[4 * x] = dst[4 * x + 1] = dst[4 * x + 2] = l;
            dst[4 * x + 3] = src[4 * x + 3];
        }
    }
    SDL_UnlockSurface(surface_);
    return gray_;
}

void Texture::DropGpuTextures() {
    // Destroys the textures only while their renderer is alive. After that SDL has already freed
    // them, so the pointers are just cleared.
    if (rendererSerial_ != 0 && rendererSerial_ == g_liveRenderer) {
        if (texture_)
            SDL_DestroyTexture(texture_);
        if (grayTexture_)
            SDL_DestroyTexture(grayTexture_);
    }
    texture_ = grayTexture_ = nullptr;
    rendererSerial_ = 0;
}

// The serial decides whether cached textures still fit, and `renderer` itself is not compared, so
// it must be the one attached last.
SDL_Texture* Texture::For(SDL_Renderer* renderer, bool gray) {
    if (!renderer || g_liveRenderer == 0)
        return nullptr;
    if (rendererSerial_ != g_liveRenderer) {
        // A texture belongs to one renderer; a new renderer (a new window) needs new ones.
        DropGpuTextures();
        rendererSerial_ = g_liveRenderer;
    }
    // A reference to the member, so the texture made below is kept for later calls. If creation
    // fails it stays null and the next call tries again.
    SDL_Texture*& slot = gray ? grayTexture_ : texture_;
    if (!slot) {
        SDL_Surface* pixels = gray ? GraySurface() : Surface();
        if (!pixels)
            return nullptr;
        slot = SDL_CreateTextureFromSurface(renderer, pixels);
        if (slot) {
            SDL_SetTextureBlendMode(slot, SDL_BLENDMODE_BLEND);
            // Sprites are drawn scaled: filter rather than pick pixels.
            SDL_SetTextureScaleMode(slot, SDL_ScaleModeLinear);
        }
    }
    return slot;
}

}  // namespace engine

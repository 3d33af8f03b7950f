#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>

#include "engine/core/log.h"
#include "engine/resources/file_access.h"

namespace engine {
namespace {

// Renderers that are alive, by serial: SDL frees a renderer's textures with it,
// so a texture made for a dead renderer must not be destroyed again.
std::uint64_t g_liveRenderer = 0;
std::uint64_t g_nextSerial = 1;

}  // namespace

std::uint64_t TextureRendererAttached() {
    return g_liveRenderer = g_nextSerial++;
}
void TextureRendererDetached(std::uint64_t serial) {
    if (g_liveRenderer == serial)
        g_liveRenderer = 0;
}

unsigned char GrayLevel(unsigned char r, unsigned char g, unsigned char b) {
    // Rec. 601 weights in fixed point, rounded.
    return static_cast<unsigned char>((299 * r + 587 * g + 114 * b + 500) / 1000);
}

Texture::Texture(SDL_Surface* surface, std::string name) : name_(std::move(name)) {
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    if (!surface)
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    surface_ = surface;
    width_ = surface_ ? surface_->w : 0;
    height_ = surface_ ? surface_->h : 0;
}

Texture::~Texture() {
    DropGpuTextures();
    if (gray_)
        SDL_FreeSurface(gray_);
    if (surface_)
        SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& file) {
    SDL_RWops* rw = FileAccess::Open(file);
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) {
        Log::Warning("cannot decode image " + file + ": " + IMG_GetError());
        return nullptr;
    }
    return std::make_shared<Texture>(surface, file);
}

std::shared_ptr<Texture> Texture::LoadMemory(const void* data, int size, const std::string& name) {
    SDL_RWops* rw = SDL_RWFromConstMem(data, size);
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) {
        Log::Warning("cannot decode image " + name + ": " + IMG_GetError());
        return nullptr;
    }
    return std::make_shared<Texture>(surface, name);
}

std::shared_ptr<Texture> Texture::FromPixels(int w, int h, const unsigned char* rgba,
                                             const std::string& name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (s) {
        for (int y = 0; y < h; ++y) {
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
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < kSize; ++x)
                row[x] = ((x / kCell + y / kCell) % 2) ? black : magenta;
        }
    }
    auto texture = std::make_shared<Texture>(s, "placeholder");
    texture->placeholder_ = true;
    return texture;
}

bool Texture::PixelAt(int x, int y, unsigned char rgba[4]) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_)
        return false;
    const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + 4 * x;
    std::memcpy(rgba, p, 4);
    return true;
}

SDL_Surface* Texture::GraySurface() {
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
            dst[4 * x] = dst[4 * x + 1] = dst[4 * x + 2] = l;
            dst[4 * x + 3] = src[4 * x + 3];
        }
    }
    SDL_UnlockSurface(surface_);
    return gray_;
}

void Texture::DropGpuTextures() {
    if (rendererSerial_ != 0 && rendererSerial_ == g_liveRenderer) {
        if (texture_)
            SDL_DestroyTexture(texture_);
        if (grayTexture_)
            SDL_DestroyTexture(grayTexture_);
    }
    texture_ = grayTexture_ = nullptr;
    rendererSerial_ = 0;
}

SDL_Texture* Texture::For(SDL_Renderer* renderer, bool gray) {
    if (!renderer || g_liveRenderer == 0)
        return nullptr;
    if (rendererSerial_ != g_liveRenderer) {
        // A texture belongs to one renderer; a new renderer (a new window) needs new ones.
        DropGpuTextures();
        rendererSerial_ = g_liveRenderer;
    }
    SDL_Texture*& slot = gray ? grayTexture_ : texture_;
    if (!slot) {
        SDL_Surface* pixels = gray ? GraySurface() : surface_;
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

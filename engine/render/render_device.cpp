/*
 * Draws a sorted list of quads through an SDL renderer that targets either a window or, headless,
 * a surface in memory. Each factory creates the target first, then its renderer, and finally takes
 * a serial that the destructor passes back on detaching. A frame runs through Clear, Draw, any
 * read-back and then Present. Read-back must come before Present, because SDL does not keep a
 * window's back buffer valid afterwards.
 */
#include "engine/render/render_device.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Clamps before scaling, so 1.5 becomes 255 instead of wrapping around; 0.5 gives 127.5, which
// rounds to 128.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Two unclipped items match whatever their clip rectangles hold, since those are unused.
bool SameClip(const DrawItem& a, const DrawItem& b) {
    if (a.clipped != b.clipped)
        return false;
    if (!a.clipped)
        return true;
    return a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.w == b.clip.w &&
           a.clip.h == b.clip.h;
}

}  // namespace

bool ScreenshotFolderExists(const std::string& file) {
    std::filesystem::path parent = std::filesystem::path(file).parent_path();
    // A bare name such as "shot.png" has no parent part and goes to the working directory.
    if (parent.empty())
        return true;
    // The error-code overload reports a failed lookup as false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_directory(parent, ec);
}

RenderDevice::~RenderDevice() {
    TextureRendererDetached(serial_);
    // The renderer goes before the surface or window it draws into. The null checks matter because
    // a factory that fails halfway also ends here with only some members set.
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (target_)
        SDL_FreeSurface(target_);
    if (window_)
        SDL_DestroyWindow(window_);
}

std::unique_ptr<RenderDevice> RenderDevice::CreateHeadless(int width, int height) {
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    // A zero or negative size is raised to 1, so 0 x 0 gives a 1 x 1 surface.
    device->target_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                     SDL_PIXELFORMAT_RGBA32);
    if (!device->target_) {
        Log::Error(std::string("cannot create the headless frame: ") + SDL_GetError());
        return nullptr;
    }
    // The renderer only borrows the surface, so the device keeps target_ and frees it itself.
    device->renderer_ = SDL_CreateSoftwareRenderer(device->target_);
    if (!device->renderer_) {
        Log::Error(std::string("cannot create the software renderer: ") + SDL_GetError());
        return nullptr;
    }
    device->serial_ = TextureRendererAttached();
    return device;
}

std::unique_ptr<RenderDevice> RenderDevice::CreateWindowed(int width, int height,
                                                           const std::string& title) {
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    device->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_RESIZABLE);
    if (!device->window_) {
        Log::Error(std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    device->renderer_ = SDL_CreateRenderer(device->window_, -1,
                                           SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without an accelerated renderer the window falls back to software, and this second attempt
    // does not ask for vsync.
    if (!device->renderer_) {
        device->renderer_ = SDL_CreateRenderer(device->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!device->renderer_) {
        Log::Error(std::string("cannot create a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(device->renderer_, SDL_BLENDMODE_BLEND);
    device->serial_ = TextureRendererAttached();
    return device;
}

int RenderDevice::Width() const {
    // These zeros are the answer while there is no renderer.
    int w = 0, h = 0;
    if (renderer_)
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int RenderDevice::Height() const {
    int w = 0, h = 0;
    if (renderer_)
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void RenderDevice::Clear(Color background) {
    // Draw assumes that no clip rectangle is active when it starts, so one left on the renderer is
    // removed here.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, ToByte(background.r), ToByte(background.g),
                           ToByte(background.b), ToByte(background.a));
    SDL_RenderClear(renderer_);
}

// Walks the list in batches. Each round takes the item at i, extends the batch over following
// items with the same texture, gray flag and clip, and submits it as one geometry call. Only
// neighbours merge, because the sorted order must survive: textures A, A, B, A take three calls,
// not two.
void RenderDevice::Draw(const DrawList& list) {
    const auto& items = list.Items();
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(64);
    indices.reserve(96);
    bool clipOn = false;
    size_t i = 0;
    while (i < items.size()) {
        const DrawItem& first = items[i];
        SDL_Texture* texture = first.texture ? first.texture->For(renderer_, first.gray) : nullptr;
        // A texture that yields nothing for this renderer drops just this item. An item with no
        // texture at all goes on and is drawn in plain vertex colours.
        if (first.texture && !texture) {
            ++i;
            continue;
        }
        if (first.clipped) {
            SDL_Rect r{first.clip.x, first.clip.y, first.clip.w, first.clip.h};
            SDL_RenderSetClipRect(renderer_, &r);
            clipOn = true;
        } else if (clipOn) {
            // Touches the renderer only when an earlier batch left a clip on.
            SDL_RenderSetClipRect(renderer_, nullptr);
            clipOn = false;
        }
        vertices.clear();
        indices.clear();
        size_t j = i;
        for (; j < items.size(); ++j) {
            const DrawItem& it = items[j];
            // The j > i test always admits the first item, so a batch is never empty and the outer
            // loop always advances.
            if (j > i &&
                (it.texture != first.texture || it.gray != first.gray || !SameClip(it, first))) {
                break;
            }
            SDL_Color c{ToByte(it.color.r), ToByte(it.color.g), ToByte(it.color.b),
                        ToByte(it.color.a)};
            // Flipping swaps the texture edges and leaves the corners alone, so the quad keeps its
            // place on screen.
            float u0 = it.flipX ? it.u1 : it.u0, u1 = it.flipX ? it.u0 : it.u1;
            float v0 = it.flipY ? it.v1 : it.v0, v1 = it.flipY ? it.v0 : it.v1;
            // Same order as the corners: top-left, top-right, bottom-right, bottom-left.
            const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            int base = static_cast<int>(vertices.size());
            for (int k = 0; k < 4; ++k) {
                vertices.push_back({{it.corners[k].x, it.corners[k].y}, c, uv[k]});
            }
            // Two triangles share the diagonal from corner 0 to corner 2. For the second quad base
            // is 4, giving 4, 5, 6 and 4, 6, 7.
            for (int k : {0, 1, 2, 0, 2, 3})
                indices.push_back(base + k);
        }
        SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        i = j;
    }
    if (clipOn)
        SDL_RenderSetClipRect(renderer_, nullptr);
}

// Ownership depends on the device: headless returns target_, which the caller must not free, while
// a window yields a new surface that the caller must free.
SDL_Surface* RenderDevice::ReadFrame() {
    if (target_) {
        // SDL may still hold queued draw commands; flushing puts them into the surface before its
        // pixels are read.
        SDL_RenderFlush(renderer_);
        return target_;
    }
    int w = Width(), h = Height();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s)
        return nullptr;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) !=
        0) {
        Log::Error(std::string("cannot read the frame back: ") + SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

bool RenderDevice::SaveFrame(const std::string& file) {
    if (!ScreenshotFolderExists(file)) {
        Log::Error("cannot write screenshot " + file + ": the folder " +
                   std::filesystem::path(file).parent_path().string() + " does not exist");
        return false;
    }
    SDL_Surface* frame = ReadFrame();
    if (!frame)
        return false;
    bool ok = IMG_SavePNG(frame, file.c_str()) == 0;
    if (!ok)
        Log::Error("cannot write screenshot " + file + ": " + IMG_GetError());
    // Only the copy made for a window is freed; target_ belongs to the device.
    if (frame != target_)
        SDL_FreeSurface(frame);
    return ok;
}

bool RenderDevice::ReadPixel(int x, int y, std::uint8_t rgba[4]) {
    // Also keeps the pointer arithmetic below inside the surface.
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return false;
    if (target_) {
        SDL_RenderFlush(renderer_);
        // Rows are pitch bytes apart and pixels 4 bytes: with a pitch of 2560, pixel (3, 2) starts
        // at byte 5132. RGBA32 stores red first in memory on either byte order.
        const auto* p = static_cast<const Uint8*>(target_->pixels) + y * target_->pitch + 4 * x;
        std::copy(p, p + 4, rgba);
        return true;
    }
    SDL_Rect r{x, y, 1, 1};
    Uint8 px[4];
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, px, 4) != 0)
        return false;
    std::copy(px, px + 4, rgba);
    return true;
}

void RenderDevice::Present() {
    if (window_)
        SDL_RenderPresent(renderer_);
}

}  // namespace engine

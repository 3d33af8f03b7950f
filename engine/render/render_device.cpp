/*
 * Turns a sorted DrawList into pixels through an SDL renderer, which sits either on an offscreen
 * surface or on a window, and reads the result back for PNG files and single-pixel checks. A frame
 * runs Clear, then Draw, then SaveFrame or ReadPixel if wanted, and Present last, because SDL
 * leaves the back buffer undefined after a present. Draw joins neighbouring items into batches,
 * asks textures for their SDL copy on this renderer, and cuts far-off quads down before it hands
 * over triangles. A device announces its renderer to the texture code and withdraws it by serial
 * number on destruction.
 */
#include "engine/render/render_device.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/image_codec.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Clamps to 0..1 and rounds to the nearest byte: 0.5 gives 127.5, which lround takes to 128, and
// 2.0 gives 255. The test is negated because comparisons with NaN are false, so NaN never reaches
// lround.
Uint8 ToByte(float v) {
    if (!(v > 0))
        return 0;  // NaN too
    return static_cast<Uint8>(std::lround(std::min(v, 1.0f) * 255.0f));
}

// Whether OpenGL here could only be Mesa's processor rasteriser: Linux with no
// render node, or software forced. A named SDL_RENDER_DRIVER is left to SDL.
bool OnlySoftwareGl() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (SDL_getenv("SDL_RENDER_DRIVER"))
        return false;
    const char* forced = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
    // A value of "0" or an empty one does not count as forced; the device nodes then decide.
    if (forced && std::strcmp(forced, "0") != 0 && *forced)
        return true;
    std::error_code ec;
    // With an error_code a missing or unreadable /dev/dri gives an end iterator instead of an
    // exception, so the loop is skipped and the answer is true.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        if (entry.path().filename().string().rfind("renderD", 0) == 0)
            return false;
    }
    return true;
#else
    return false;
#endif
}

// Two unclipped items match whatever their clip rectangles hold, so unused values there do not
// split a batch.
bool SameClip(const DrawItem& a, const DrawItem& b) {
    if (a.clipped != b.clipped)
        return false;
    if (!a.clipped)
        return true;
    return a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.w == b.clip.w &&
           a.clip.h == b.clip.h;
}

// Corners handed to the renderer stay this far around the frame at most: its software
// rasteriser works in ints and allocates a triangle's bounding box, so a quad placed
// millions of pixels away must be cut down to what can show.
constexpr float kGuardBand = 256.0f;

// A corner together with its texture coordinates, so that a cut moves both by the same share.
struct ClipVertex {
    float x, y, u, v;
};

// Keeps the part of the convex polygon in[0..n) on the inner side of one edge;
// `side` gives a point's signed distance past the edge (inside when <= 0).
template <class Side>
int ClipEdge(const ClipVertex* in, int n, ClipVertex* out, Side side) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const ClipVertex& a = in[i];
        // The modulo joins the last corner back to the first, closing the polygon.
        const ClipVertex& b = in[(i + 1) % n];
        const float da = side(a), db = side(b);
        if (da <= 0)
            out[m++] = a;
        if ((da <= 0) != (db <= 0)) {
            // Exactly one of da and db is above zero here, so the divisor cannot be zero. With da
            // = -30 and db = 10, t is -30 / -40 = 0.75: the new corner lies three quarters of the
            // way from a to b, and u and v are mixed alike to keep the picture in place.
            const float t = da / (da - db);
            out[m++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t,
                        a.v + (b.v - a.v) * t};
        }
    }
    return m;
}

// The quad cut to the rectangle [x0, x1] x [y0, y1]; each edge adds at most one corner.
int ClipQuad(const ClipVertex quad[4], float x0, float y0, float x1, float y1, ClipVertex out[8]) {
    // The passes alternate between tmp and out, since ClipEdge must not write the array it reads,
    // and the fourth ends in out. Four corners plus one for each of four edges make 8, the size of
    // both arrays. A quad wholly past one edge comes out with 0 corners and stays at 0.
    ClipVertex tmp[8];
    int n = ClipEdge(quad, 4, tmp, [x0](const ClipVertex& p) { return x0 - p.x; });
    n = ClipEdge(tmp, n, out, [x1](const ClipVertex& p) { return p.x - x1; });
    n = ClipEdge(out, n, tmp, [y0](const ClipVertex& p) { return y0 - p.y; });
    return ClipEdge(tmp, n, out, [y1](const ClipVertex& p) { return p.y - y1; });
}

}  // namespace

// A bare name such as shot.png has an empty parent path and means the working directory, so it
// passes without a look at the disk. A failed lookup counts as false and does not throw.
bool ScreenshotFolderExists(const std::string& file) {
    std::filesystem::path parent = std::filesystem::path(file).parent_path();
    if (parent.empty())
        return true;
    std::error_code ec;
    return std::filesystem::is_directory(parent, ec);
}

// The texture code is told while the renderer still exists, and the renderer goes before the
// surface or window it draws on. Each handle may be null, because a create function that fails
// halfway drops its device through here.
RenderDevice::~RenderDevice() {
    TextureRendererDetached(serial_);
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (target_)
        SDL_FreeSurface(target_);
    if (window_)
        SDL_DestroyWindow(window_);
}

std::unique_ptr<RenderDevice> RenderDevice::CreateHeadless(int width, int height) {
    // make_unique cannot reach the private constructor.
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    // Sizes below 1 become 1. RGBA32 means the bytes lie in memory as R, G, B, A on any machine,
    // which ReadPixel relies on when it copies four bytes.
    device->target_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                     SDL_PIXELFORMAT_RGBA32);
    if (!device->target_) {
        Log::Error(std::string("cannot create the headless frame: ") + SDL_GetError());
        return nullptr;
    }
    // The renderer draws into target_ without owning it, so the destructor frees both.
    // wholePixels_ stays false here, so headless corners keep their fractions.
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
    // Up to three renderers are tried, each only while renderer_ is still null: software when
    // OpenGL would be software anyway, then accelerated with vsync, then software as the last
    // resort.
    if (OnlySoftwareGl()) {
        // A plain window surface, not an OpenGL one, under SDL's software renderer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        device->renderer_ = SDL_CreateRenderer(device->window_, -1, SDL_RENDERER_SOFTWARE);
        if (device->renderer_)
            Log::Info("no graphics device: the window draws in software");
    }
    if (!device->renderer_) {
        device->renderer_ = SDL_CreateRenderer(
            device->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (!device->renderer_) {
        device->renderer_ = SDL_CreateRenderer(device->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!device->renderer_) {
        Log::Error(std::string("cannot create a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(device->renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // The flags SDL reports are used, not the ones asked for, since any of the attempts above may
    // have succeeded. If the query fails, both fields stay false.
    if (SDL_GetRendererInfo(device->renderer_, &info) == 0) {
        // The software renderer claims vsync without waiting for any display.
        device->wholePixels_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        device->vsynced_ = !device->wholePixels_ && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    device->serial_ = TextureRendererAttached();
    return device;
}

// Asked of the renderer on each call and not stored, so a resized window shows at once; 0 without
// a renderer.
int RenderDevice::Width() const {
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
    // Draw lifts only the clips it set itself, so one left on the renderer by other code has to go
    // here.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, ToByte(background.r), ToByte(background.g),
                           ToByte(background.b), ToByte(background.a));
    SDL_RenderClear(renderer_);
}

void RenderDevice::Draw(const DrawList& list) {
    const auto& items = list.Items();
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(64);
    indices.reserve(96);
    bool clipOn = false;
    const auto width = static_cast<float>(Width());
    const auto height = static_cast<float>(Height());
    // Each turn of the outer loop draws one run: i is its first item and j moves on while texture,
    // gray and clip stay the same. Only neighbours are joined, as any reordering would break the
    // sorted order: textures A, A, B, A make three calls.
    size_t i = 0;
    while (i < items.size()) {
        const DrawItem& first = items[i];
        SDL_Texture* texture = first.texture ? first.texture->For(renderer_, first.gray) : nullptr;
        // An item without a texture is drawn in plain colour. One whose texture has no copy for
        // this renderer is skipped, or it would show as a solid block.
        if (first.texture && !texture) {
            ++i;
            continue;
        }
        if (first.clipped) {
            SDL_Rect r{first.clip.x, first.clip.y, first.clip.w, first.clip.h};
            SDL_RenderSetClipRect(renderer_, &r);
            clipOn = true;
        } else if (clipOn) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            clipOn = false;
        }
        vertices.clear();
        indices.clear();
        size_t j = i;
        for (; j < items.size(); ++j) {
            const DrawItem& it = items[j];
            if (j > i &&
                (it.texture != first.texture || it.gray != first.gray || !SameClip(it, first))) {
                break;
            }
            SDL_Color c{ToByte(it.color.r), ToByte(it.color.g), ToByte(it.color.b),
                        ToByte(it.color.a)};
            // Flipping swaps texture coordinates and leaves the corners alone: with u0 = 0.25 and
            // u1 = 0.5, flipX gives corners 0 and 3 the value 0.5.
            float u0 = it.flipX ? it.u1 : it.u0, u1 = it.flipX ? it.u0 : it.u1;
            float v0 = it.flipY ? it.v1 : it.v0, v1 = it.flipY ? it.v0 : it.v1;
            const ClipVertex quad[4] = {{it.corners[0].x, it.corners[0].y, u0, v0},
                                        {it.corners[1].x, it.corners[1].y, u1, v0},
                                        {it.corners[2].x, it.corners[2].y, u1, v1},
                                        {it.corners[3].x, it.corners[3].y, u0, v1}};
            bool finite = true, inside = true;
            for (const ClipVertex& q : quad) {
                finite = finite && std::isfinite(q.x) && std::isfinite(q.y);
                inside = inside && q.x >= -kGuardBand && q.x <= width + kGuardBand &&
                         q.y >= -kGuardBand && q.y <= height + kGuardBand;
            }
            // Drops this quad alone; the run goes on with the next item. Cutting could not repair
            // it, as NaN and infinity would spread into the new corners.
            if (!finite)
                continue;
            ClipVertex cut[8];
            const ClipVertex* poly = quad;
            int n = 4;
            // On an 800 x 600 output the band spans -256 to 1056 across and -256 to 856 down. A
            // quad from x = -1000 to 100 with u from 0 to 1 is cut at x = -256, where u is 744 /
            // 1100, about 0.68.
            if (!inside) {
                n = ClipQuad(quad, -kGuardBand, -kGuardBand, width + kGuardBand,
                             height + kGuardBand, cut);
                poly = cut;
            }
            const int base = static_cast<int>(vertices.size());
            for (int k = 0; k < n; ++k) {
                SDL_FPoint at{poly[k].x, poly[k].y};
                // Rounding comes after the cut and follows one rule for all quads, so two that
                // share an edge at 10.4 both land on 10 and still meet.
                if (wholePixels_)
                    at = {std::round(at.x), std::round(at.y)};
                vertices.push_back({at, c, {poly[k].u, poly[k].v}});
            }
            // A fan around the first corner gives n - 2 triangles: with base 8 and n = 5 they are
            // 8-9-10, 8-10-11 and 8-11-12. Fewer than 3 corners give none.
            for (int k = 1; k + 1 < n; ++k) {
                indices.push_back(base);
                indices.push_back(base + k);
                indices.push_back(base + k + 1);
            }
        }
        // Empty when every quad of the run was dropped or cut away.
        if (!indices.empty()) {
            SDL_RenderGeometry(renderer_, texture, vertices.data(),
                               static_cast<int>(vertices.size()), indices.data(),
                               static_cast<int>(indices.size()));
        }
        i = j;
    }
    if (clipOn)
        SDL_RenderSetClipRect(renderer_, nullptr);
}

// Ownership differs by device: headless hands out target_ itself, which must not be freed, while a
// window gets a new surface that the caller frees. SaveFrame tells them apart by comparing with
// target_.
SDL_Surface* RenderDevice::ReadFrame() {
    if (target_) {
        // SDL queues draw commands; without the flush the surface could still lack the latest
        // ones.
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
    // A full disk shows only when the buffered data is flushed: the close is checked too.
    std::string why;
    if (SDL_RWops* out = SDL_RWFromFile(file.c_str(), "wb")) {
        if (!ImageCodec::SavePng(frame, out))
            why = SDL_GetError();
        // The first failure is the one reported, so a close error counts only if encoding went
        // well. errno is cleared so that an older value is not taken for the reason; if it stays
        // 0, SDL's text is used.
        errno = 0;
        if (SDL_RWclose(out) != 0 && why.empty())
            why = errno != 0 ? std::strerror(errno) : SDL_GetError();
        if (!why.empty()) {
            std::error_code ec;
            // Only a regular file is removed, so a device or pipe given as the target stays.
            if (std::filesystem::is_regular_file(file, ec))
                std::filesystem::remove(file, ec);  // a cut PNG is no picture
        }
    } else {
        why = SDL_GetError();
    }
    if (frame != target_)
        SDL_FreeSurface(frame);
    if (!why.empty())
        Log::Error("cannot write screenshot " + file + ": " + why);
    return why.empty();
}

bool RenderDevice::ReadPixel(int x, int y, std::uint8_t rgba[4]) {
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return false;
    if (target_) {
        SDL_RenderFlush(renderer_);
        // Rows lie pitch bytes apart, which can be more than 4 * width. With a pitch of 400, pixel
        // (3, 2) starts at byte 2 * 400 + 12 = 812.
        const auto* p = static_cast<const Uint8*>(target_->pixels) + y * target_->pitch + 4 * x;
        std::copy(p, p + 4, rgba);
        return true;
    }
    // The pitch of 4 is one row of one pixel. rgba is written only after the read succeeds.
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

/*
 * Builds the frame's draw list, draws it, and remembers what was drawn so that a caller can tell
 * whether a new frame would look different. PrepareFrame fills one shared list, DrawPrepared sends
 * it to the device and records it, and PreparedFrameChanged compares list and record, so its
 * answer is useful between those two calls. Registered draw sources add their own items to the
 * list.
 */
#include "engine/render/presentation.h"

#include <utility>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_device.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/type_registry.h"

namespace engine {
namespace {

struct Source {
    int id;
    Presentation::DrawSource draw;
};

// Built at first use, so a source can be added even while other static objects are still being
// initialised.
std::vector<Source>& Sources() {
    static std::vector<Source> sources;
    return sources;
}

int g_nextId = 1;

}  // namespace

void RegisterPresentationTypes(TypeRegistry& registry) {
    SpriteStore::RegisterLoaders();
    AnimationClip::RegisterLoader();
    // Scene fields name assets by path; Resources loads and caches them.
    registry.AssetLoader<Sprite>(
        [](std::string_view path) { return Resources::Load<Sprite>(path); });
    // Shares the store's placeholder without owning it.
    registry.MissingAsset<Sprite>([] {
        // The aliasing constructor with an empty owner gives a pointer that never deletes the
        // sprite, so it is good only while the placeholder lives.
        return std::shared_ptr<Sprite>(std::shared_ptr<Sprite>{}, SpriteStore::Placeholder().Get());
    });
    registry.AssetLoader<SpriteAtlas>(
        [](std::string_view path) { return Resources::Load<SpriteAtlas>(path); });
    registry.AssetLoader<AudioClip>(
        [](std::string_view path) { return Resources::Load<AudioClip>(path); });
    registry.AssetLoader<AnimationClip>(
        [](std::string_view path) { return Resources::Load<AnimationClip>(path); });
    Camera::RegisterType(registry);
    SpriteRenderer::RegisterType(registry);
    TextRenderer::RegisterType(registry);
    Animator::RegisterType(registry);
    AudioSource::RegisterType(registry);
}

int Presentation::AddDrawSource(DrawSource source) {
    // Removal does not free an id for reuse, so a stale id matches nothing instead of a newer
    // source.
    int id = g_nextId++;
    Sources().push_back({id, std::move(source)});
    return id;
}

void Presentation::RemoveDrawSource(int id) {
    auto& s = Sources();
    for (auto it = s.begin(); it != s.end(); ++it) {
        if (it->id == id) {
            // Erasing invalidates the iterator, so the loop has to end here. An unknown id changes
            // nothing.
            s.erase(it);
            return;
        }
    }
}

void Presentation::BuildFrame(DrawList& list, const Camera* camera) {
    list.Clear();
    if (camera) {
        SpriteRenderer::CollectAll(list, *camera);
        TextRenderer::CollectAll(list, *camera);
    }
    // Sources run without a camera too and must expect null. They must not add or remove sources
    // during the call, as that would invalidate this loop.
    for (const Source& s : Sources())
        s.draw(list, camera);
    // Sorting waits until the sources have added their items, so those are ordered together with
    // the sprites and texts.
    list.Sort();
}

namespace {

DrawList& FrameList() {
    static DrawList list;  // reused: no allocation per frame once warm
    return list;
}

}  // namespace

void Presentation::PrepareFrame(RenderDevice& device) {
    Screen::Size(device.Width(), device.Height());
    BuildFrame(FrameList(), Camera::Main());
}

namespace {

// What the last drawn frame looked like. Texture pointers are compared with
// their serials: a texture freed since may have left its address to another.
struct DrawnFrame {
    bool valid = false;
    int width = 0, height = 0;
    Color background;
    std::vector<DrawItem> items;
    std::vector<std::uint64_t> serials;
};

DrawnFrame& LastDrawn() {
    static DrawnFrame frame;
    return frame;
}

Color Background() {
    const Camera* camera = Camera::Main();
    return camera ? camera->BackgroundColor() : Color::Black();
}

bool SameColor(const Color& a, const Color& b) {
    // Exact comparison leans towards reporting a change, and a NaN counts as changed.
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool SameLook(const DrawItem& a, const DrawItem& b) {
    for (int i = 0; i < 4; ++i) {
        if (a.corners[i].x != b.corners[i].x || a.corners[i].y != b.corners[i].y)
            return false;
    }
    // The rectangles matter only when both items are clipped; values left in an unclipped item are
    // ignored.
    if (a.clipped != b.clipped || (a.clipped && (a.clip.x != b.clip.x || a.clip.y != b.clip.y ||
                                                 a.clip.w != b.clip.w || a.clip.h != b.clip.h)))
        return false;
    return a.texture == b.texture && a.u0 == b.u0 && a.v0 == b.v0 && a.u1 == b.u1 && a.v1 == b.v1 &&
           SameColor(a.color, b.color) && a.flipX == b.flipX && a.flipY == b.flipY &&
           a.gray == b.gray;
}

}  // namespace

void Presentation::DrawPrepared(RenderDevice& device) {
    const DrawList& list = FrameList();
    DrawnFrame& last = LastDrawn();
    last.background = Background();
    device.Clear(last.background);
    device.Draw(list);
    last.valid = true;
    last.width = device.Width();
    last.height = device.Height();
    // A copy, because the next PrepareFrame clears and refills the shared list.
    last.items = list.Items();
    last.serials.clear();
    for (const DrawItem& item : last.items)
        last.serials.push_back(item.texture ? item.texture->Serial() : 0);
}

bool Presentation::PreparedFrameChanged(const RenderDevice& device) {
    const DrawnFrame& last = LastDrawn();
    const auto& items = FrameList().Items();
    // Equal item counts are settled here, which keeps the indexing into last.items and
    // last.serials below in range.
    if (!last.valid || items.size() != last.items.size() || last.width != device.Width() ||
        last.height != device.Height() || !SameColor(last.background, Background()))
        return true;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The serial is read from the current item, not through the stored pointer, which may
        // dangle. If a texture with serial 7 is freed and one with serial 8 takes its address,
        // SameLook sees equal pointers, but 8 differs from 7 and the frame counts as changed.
        if (!SameLook(items[i], last.items[i]) ||
            (items[i].texture && items[i].texture->Serial() != last.serials[i]))
            return true;
    }
    return false;
}

void Presentation::DrawFrame(RenderDevice& device) {
    PrepareFrame(device);
    DrawPrepared(device);
}

}  // namespace engine

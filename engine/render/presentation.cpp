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
#include "engine/resources/resources.h"
#include "engine/scene/type_registry.h"

namespace engine {
namespace {

struct Source {
    int id;
    Presentation::DrawSource draw;
};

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
    int id = g_nextId++;
    Sources().push_back({id, std::move(source)});
    return id;
}

void Presentation::RemoveDrawSource(int id) {
    auto& s = Sources();
    for (auto it = s.begin(); it != s.end(); ++it) {
        if (it->id == id) {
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
    for (const Source& s : Sources())
        s.draw(list, camera);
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

void Presentation::DrawFrame(RenderDevice& device) {
    PrepareFrame(device);
    const Camera* camera = Camera::Main();
    device.Clear(camera ? camera->BackgroundColor() : Color::Black());
    device.Draw(FrameList());
}

}  // namespace engine

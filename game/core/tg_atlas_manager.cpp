/*
 * Keeps a list of named atlases and answers sprite lookups from it. Loading and removing both go
 * through the atlas's own name, not its path, and the list order decides which atlas wins when two
 * hold a sprite of the same name. Entries whose atlas is gone stay in place and are skipped by
 * lookups until a load refills them.
 */
#include "game/core/tg_atlas_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"

void TGAtlasManager::LoadAtlas(std::string_view path) {
    engine::Ref<engine::SpriteAtlas> atlas = engine::SpriteAtlas::Load(path);
    if (!atlas)
        return;  // the loader has logged the path
    auto it = find(atlas->Name());
    if (it == m_Atlas.end()) {
        m_Atlas.emplace_back(atlas->Name(), atlas);
    } else if (it->second) {
        engine::Log::Warning("TGAtlasManager: atlas '" + atlas->Name() +
                             "' is already loaded; keeping the first");
    } else {
        // Refilling the entry keeps its old position, so the search order does not change.
        it->second = atlas;  // the first one was unloaded since: take the new one
    }
}

void TGAtlasManager::RemoveAtlas(std::string_view path) {
    // The list holds names only, so the atlas is loaded here just to learn which name the path
    // stands for.
    engine::Ref<engine::SpriteAtlas> atlas = engine::SpriteAtlas::Load(path);
    if (!atlas)
        return;
    auto it = find(atlas->Name());
    if (it != m_Atlas.end())
        m_Atlas.erase(it);
}

engine::Ref<engine::Sprite> TGAtlasManager::GetSprite(std::string_view spriteName) const {
    for (const auto& [name, atlas] : m_Atlas) {
        if (!atlas)
            continue;
        // An atlas without the sprite does not end the search; the next one is asked.
        if (engine::Ref<engine::Sprite> sprite = atlas->GetSprite(spriteName))
            return sprite;
    }
    return {};
}

engine::Ref<engine::Sprite> TGAtlasManager::GetSprite(std::string_view spriteName,
                                                      std::string_view atlasName) const {
    auto it = find(atlasName);
    if (it == m_Atlas.end() || !it->second)
        return {};
    return it->second->GetSprite(spriteName);
}

std::vector<TGAtlasManager::Entry>::iterator TGAtlasManager::find(std::string_view name) {
    return std::find_if(m_Atlas.begin(), m_Atlas.end(),
                        [&](const Entry& e) { return e.first == name; });
}

std::vector<TGAtlasManager::Entry>::const_iterator TGAtlasManager::find(
    std::string_view name) const {
    return std::find_if(m_Atlas.begin(), m_Atlas.end(),
                        [&](const Entry& e) { return e.first == name; });
}

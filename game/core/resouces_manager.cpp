/*
 * Serves sprites from a map keyed by path, storing even an empty result so that a failed path
 * loads once.
 */
#include "game/core/resouces_manager.h"

#include "engine/render/sprite.h"

engine::Ref<engine::Sprite> ResoucesManager::LoadSprite(const std::string& path) {
    auto it = mSpriteList.find(path);
    if (it != mSpriteList.end())
        return it->second;
    ++m_loads;
    engine::Ref<engine::Sprite> sprite = engine::SpriteStore::Load(path);
    mSpriteList.emplace(path, sprite);
    return sprite;
}

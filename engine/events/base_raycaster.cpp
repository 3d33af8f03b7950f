/*
 * Keeps one shared list of enabled raycasters: OnEnable adds a raycaster, OnDisable takes it out,
 * and the event system copies the list each time it casts a pointer.
 */
#include "engine/events/base_raycaster.h"

#include <algorithm>

#include "engine/events/event_camera.h"

namespace engine {
namespace {
// A function-local static, built on the first call, so it does not depend on the order of static
// initialisation between source files.
std::vector<BaseRaycaster*>& Raycasters() {
    static std::vector<BaseRaycaster*> list;
    return list;
}
}  // namespace

BaseRaycaster::~BaseRaycaster() = default;

IEventCamera* BaseRaycaster::EventCamera() const {
    return EventCameraOf(GetGameObject(), cameraAdapter_);
}

void BaseRaycaster::OnEnable() {
    RaycasterManager::Add(this);
}
void BaseRaycaster::OnDisable() {
    RaycasterManager::Remove(this);
}

const std::vector<BaseRaycaster*>& RaycasterManager::GetRaycasters() {
    return Raycasters();
}

void RaycasterManager::Add(BaseRaycaster* raycaster) {
    auto& list = Raycasters();
    if (std::find(list.begin(), list.end(), raycaster) == list.end())
        list.push_back(raycaster);
}

void RaycasterManager::Remove(BaseRaycaster* raycaster) {
    auto& list = Raycasters();
    list.erase(std::remove(list.begin(), list.end(), raycaster), list.end());
}

}  // namespace engine

/*
 * Joins type, object, scene and problem into one line, so a warning can be traced to its place in
 * the content.
 */
#include "game/stages/stage_log.h"

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"

void StageWarning(const engine::Component& component, std::string_view type,
                  std::string_view problem) {
    std::string line(type);
    line += " on '" + component.Name() + "'";
    // Without an object the scene part is left out.
    if (const engine::GameObject* go = component.GetGameObject()) {
        const std::string scene = go->GetScene().Name();
        line += scene.empty() ? std::string(" (kept across scenes)") : " in scene '" + scene + "'";
    }
    line += ": ";
    line += problem;
    engine::Log::Warning(line);
}

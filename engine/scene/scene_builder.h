#pragma once

// Builds objects from plain definitions (a scene or template file read into a
// SceneDef), in three steps: every object and component of the file is created
// with the new roots suspended; then fields are read, so references by id or path
// resolve whatever their order in the file; then the roots resume and Awake/OnEnable
// run in hierarchy order. Anything that cannot be built is reported as a LoadIssue
// (also logged) and skipped; the rest is built.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/scene_def.h"

namespace engine {

class Component;
class GameObject;
class Transform;
class TypeRegistry;

struct BuildResult {
    std::vector<GameObject*> roots;  // valid this frame; keep Refs
    std::vector<LoadIssue> issues;
};

/// Supplies template files ("Prefabs/X") by resource path; null when missing.
using TemplateProvider = std::function<std::shared_ptr<const SceneDef>(std::string_view path)>;

struct SceneBuilder {
    /// Builds every root object of `def` under `parent` (null: the active scene's root),
    /// keeping each one's local placement.
    static BuildResult Build(const SceneDef& def, Transform* parent = nullptr);
    static BuildResult Build(const SceneDef& def, Transform* parent, const TypeRegistry& registry);

    /// Where "template" entries come from; unset (the default), Resources::LoadTemplate.
    static void Templates(TemplateProvider provider);
    static const TemplateProvider& Templates();

    /// The component of exactly `type` that another type's requirement added to
    /// `object`, which a data entry of that type then takes over instead of adding a
    /// second one; null when there is none.
    static Component* ClaimRequired(GameObject& object, std::type_index type);
};

/// A copy of a template's root object under `parent`, keeping its local placement;
/// null (with a log line) when the template is missing or empty. A template has one
/// root; of several, the first is used (with a warning).
GameObject* Instantiate(const SceneDef& templateDef, Transform* parent = nullptr);
/// A template by resource path, through the template provider.
GameObject* Instantiate(std::string_view templatePath, Transform* parent = nullptr);
/// An independent copy of an object and its subtree, under `parent` (null: at the root
/// of the active scene), keeping the original's local placement. Registered fields are
/// copied; references into the copied subtree point to the copies. Components of
/// unregistered types are left out with a log line.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

}  // namespace engine

/*
 * Turns parsed scene and template definitions into live game objects, and copies live objects.
 * Each file is built in two passes: BuildObject creates the objects and queues their components in
 * a FileScope, then ApplyFields reads the queued values, so a reference may name an object that
 * comes later in the file. A nested template goes through both passes before the file that places
 * it continues. Top-level roots stay suspended until all their fields are in, and are then
 * resumed. Cloning has the same shape: CloneTree makes the whole copy first, then the fields are
 * copied with references remapped.
 */
#include "engine/scene/scene_builder.h"

#include <cmath>
#include <exception>
#include <unordered_map>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/scene/type_registry.h"

namespace engine {
namespace {

// A template that (through others) includes itself would never end.
constexpr int kMaxTemplateDepth = 16;

// One provider shared by all builds, replaced through SceneBuilder::Templates. While it is empty,
// templates come from Resources.
TemplateProvider& TemplateSource() {
    static TemplateProvider provider;
    return provider;
}

std::shared_ptr<const SceneDef> LoadTemplateDef(std::string_view path) {
    // A provider that is set decides alone: when it answers none, Resources is not asked as well.
    if (const TemplateProvider& provider = TemplateSource())
        return provider(path);
    return Resources::LoadTemplate(path);
}

// Why a template could not be had: a file that is there but does not parse
// reads differently from one that is not there at all.
std::string TemplateProblem(std::string_view path) {
    // Meant to be called after a load has failed, so finding the file here means that its content
    // was the problem.
    if (Resources::Resolve(path, {".json"}))
        return "template '" + std::string(path) + "' could not be read";
    return "missing template '" + std::string(path) + "'";
}

// Placement read from a file stays within what can be drawn and computed with:
// beyond these nothing of the object could show, and sums of such values would
// overflow on the way to the screen.
constexpr float kMaxPlacement = 1.0e6f;  // positions and sizes, in design units
constexpr float kMaxScale = 1.0e4f;
constexpr float kMaxAnchor = 1.0e3f;  // anchors and pivots, in parent or own sizes

// The limit depends on the kind of member: a pivot of 5000 is cut to 1000, while a sizeDelta of
// 5000 stays as it is.
float PlacementLimit(std::string_view key) {
    if (key == "scale")
        return kMaxScale;
    if (key == "anchorMin" || key == "anchorMax" || key == "pivot")
        return kMaxAnchor;
    return kMaxPlacement;
}

// Used both to decide that an object needs a RectTransform and to route the member in
// ApplyTransform. A key added here also needs its own branch there, since the last branch takes
// whatever is left as sizeDelta.
bool IsRectMember(std::string_view key) {
    return key == "anchorMin" || key == "anchorMax" || key == "pivot" ||
           key == "anchoredPosition" || key == "sizeDelta";
}

// The objects and pending component fields of one file (a scene, or a template
// instantiated inside it): ids and paths resolve within their own file.
struct FileScope {
    std::string file;
    std::unordered_map<int, Ref<GameObject>> ids;
    std::vector<Ref<GameObject>> roots;
    struct Pending {
        Ref<Component> component;
        // Borrowed from the SceneDef being built, which must outlive the ApplyFields call for this
        // scope.
        const ComponentDef* def;
        Ref<GameObject> self;
    };
    std::vector<Pending> pending;
};

// Creates objects and also serves as the context that field readers call back into. scope_, self_
// and where_ describe the read in progress, so they must be set before a reader runs; they decide
// where references resolve and which place an issue names.
class Builder final : public LoadContext {
public:
    std::string_view File() const override {
        return scope_ ? std::string_view(scope_->file) : std::string_view();
    }

    Builder(const TypeRegistry& registry, BuildResult& result)
        : registry_(registry), result_(result) {}

    // Builds one entry with its children and queues its components; no component field is read
    // here. `buildRoot` marks a root of the whole build, which must be suspended, while `fileRoot`
    // marks a root of its own file, which FindInFile can start from. A template's root is always
    // the second but is the first only when the entry placing it is.
    GameObject* BuildObject(const ObjectDef& def, Transform* parent, FileScope& scope, int depth,
                            bool buildRoot, bool fileRoot) {
        GameObject* go = nullptr;
        if (!def.templatePath.empty())
            go = BuildTemplate(def, parent, scope, depth, buildRoot);
        // Also reached when a template could not be placed: a plain object takes its place, so the
        // entry's id, components and children still have something to belong to.
        if (!go) {
            go = GameObject::Create(def.name.empty() ? "GameObject" : def.name, parent,
                                    NeedsRect(def, parent));
            // Suspended before any component is added, so the object is not resumed until its
            // fields have been read. For a template entry the flag is handed down and the
            // suspension happens in the inner call.
            if (buildRoot)
                World::Get().Suspend(go);
            go->Tag(def.tag);
            go->Layer(def.layer);
            go->SetActive(def.active);
        }
        if (fileRoot)
            scope.roots.emplace_back(go);
        // Id 0 means the entry has none. On a duplicate the first object keeps the id: with two
        // entries of id 3, {"ref": 3} gives the earlier one.
        if (def.id != 0) {
            if (scope.ids.count(def.id))
                Issue(scope.file, def.where, "duplicate object id " + std::to_string(def.id));
            else
                scope.ids[def.id] = go;
        }
        // For a template entry this comes after the template's own transform, so only the members
        // the entry lists are changed.
        ApplyTransform(*go, def, scope.file);
        for (const ComponentDef& cd : def.components) {
            const TypeInfo* info = registry_.Find(cd.type);
            if (!info) {
                Issue(scope.file, cd.where, "unknown component type '" + cd.type + "'");
                continue;
            }
            if (!info->create) {
                Issue(scope.file, cd.where,
                      "component type '" + cd.type + "' cannot be added from data");
                continue;
            }
            // A component that was added only because another one requires it is taken over by its
            // own entry in the data, instead of adding a second one.
            Component* c = SceneBuilder::ClaimRequired(*go, info->type);
            if (!c)
                c = go->AddComponent(info->create());
            // Held by Ref, because the component or object may be gone by the time its fields are
            // read.
            if (c)
                scope.pending.push_back({Ref<Component>(c), &cd, Ref<GameObject>(go)});
        }
        // Children belong to this entry's file even when the parent came from a template. The
        // depth is passed on unchanged, as it counts nested templates and not levels of the
        // hierarchy.
        for (const ObjectDef& child : def.children) {
            BuildObject(child, go->GetTransform(), scope, depth, false, false);
        }
        return go;
    }

    // Second pass over a file: first the fields of each queued component, then the whole-component
    // checks. It leaves scope_ null, so a caller that still works in an outer file must set it
    // again.
    void ApplyFields(FileScope& scope) {
        scope_ = &scope;
        for (auto& p : scope.pending) {
            Component* c = p.component.Get();
            // Reading an earlier field may have run code that removed this component, so the Ref
            // is asked again for each entry.
            if (!c)
                continue;
            self_ = p.self.Get();
            where_ = p.def->where;
            const TypeInfo* info = registry_.Of(*c);
            for (const auto& [name, value] : p.def->fields) {
                // Handled here for Behaviours, ahead of the registered fields. On other components
                // the name goes through the normal lookup and is reported if unknown.
                if (name == "enabled") {
                    if (auto* b = dynamic_cast<Behaviour*>(c)) {
                        bool on = true;
                        if (fields::Read(value, on, *this))
                            b->Enabled(on);
                        continue;
                    }
                }
                const FieldInfo* f = info ? info->FindField(name) : nullptr;
                if (!f) {
                    Report(value,
                           "unknown field '" + name + "' of component type '" + p.def->type + "'");
                    continue;
                }
                // An exception costs only this one field; the remaining fields and components are
                // still read.
                try {
                    f->read(*c, value, *this);
                } catch (const std::exception& e) {
                    Report(value,
                           std::string("field '") + name + "' could not be read: " + e.what());
                }
            }
        }
        // Every component of the file has its fields now: whole-component checks.
        for (auto& p : scope.pending) {
            Component* c = p.component.Get();
            const TypeInfo* info = c ? registry_.Of(*c) : nullptr;
            // The whole-component check is optional for a type.
            if (!info || !info->read)
                continue;
            self_ = p.self.Get();
            where_ = p.def->where;
            try {
                info->read(*c, *this);
            } catch (const std::exception& e) {
                Issue(scope.file, where_,
                      "component '" + p.def->type + "' could not be checked: " + e.what());
            }
        }
        // Drops the borrowed definition pointers, so nothing in the scope refers to the SceneDef
        // after this.
        scope.pending.clear();
        scope_ = nullptr;
    }

    // LoadContext
    GameObject* ResolveObject(const FieldValue& value) override {
        // An explicit null is a valid way to say "no object" and is not reported. Otherwise "ref"
        // is looked at before "path", so it wins when both are given.
        if (value.IsNull())
            return nullptr;
        if (const FieldValue* ref = fields::Member(value, "ref")) {
            const auto* id = std::get_if<std::int64_t>(&ref->value);
            if (!id) {
                fields::Mismatch(*ref, "object id", *this);
                return nullptr;
            }
            auto it = scope_->ids.find(static_cast<int>(*id));
            if (it == scope_->ids.end() || !it->second) {
                Report(value, "no object with id " + std::to_string(*id) + " in this file");
                return nullptr;
            }
            return it->second.Get();
        }
        if (const FieldValue* path = fields::Member(value, "path")) {
            const auto* text = std::get_if<std::string>(&path->value);
            if (!text || text->empty()) {
                fields::Mismatch(*path, "object path", *this);
                return nullptr;
            }
            // The file's own roots come first, so a template finds its own "Panel/Button" even if
            // another object in the world has the same path.
            if (GameObject* go = FindInFile(*text))
                return go;
            if (GameObject* go = GameObject::Find(*text))
                return go;
            Report(value, "no object at path '" + *text + "'");
            return nullptr;
        }
        fields::Mismatch(value, "object reference {\"ref\": id} or {\"path\": \"A/B\"}", *this);
        return nullptr;
    }

    // Answers null both when the value names no component, which is not reported, and when the
    // name cannot be resolved, which is. `object` must not be null.
    Component* NamedComponent(GameObject* object, const FieldValue& value) override {
        const FieldValue* m = fields::Member(value, "component");
        if (!m)
            return nullptr;
        const auto* name = std::get_if<std::string>(&m->value);
        if (!name) {
            fields::Mismatch(*m, "component type name", *this);
            return nullptr;
        }
        const TypeInfo* info = registry_.Find(*name);
        if (!info) {
            Report(*m, "unknown component type '" + *name + "'");
            return nullptr;
        }
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            Component* c = object->ComponentAt(i);
            // The type must match exactly; a component of a derived type does not count.
            if (std::type_index(typeid(*c)) == info->type)
                return c;
        }
        Report(*m, "object '" + object->Name() + "' has no component '" + *name + "'");
        return nullptr;
    }

    std::shared_ptr<void> LoadAsset(std::type_index type, const FieldValue& value,
                                    AssetFallback fallback) override {
        const auto* path = std::get_if<std::string>(&value.value);
        if (!path) {
            fields::Mismatch(value, "asset path", *this);
            return nullptr;
        }
        if (path->empty())
            return nullptr;
        if (!Resources::IsSafePath(*path)) {
            Report(value, "refused asset path '" + *path + "'");
            return nullptr;
        }
        bool hasLoader = false;
        std::shared_ptr<void> asset = registry_.LoadAsset(type, *path, &hasLoader);
        // The fallback is only for types without a loader. If a loader exists and fails, the asset
        // counts as missing.
        if (!hasLoader && fallback)
            asset = fallback(*path);
        if (!asset) {
            Report(value, "missing asset '" + *path + "'");
            asset = registry_.MissingStandIn(type);
        }
        return asset;
    }

    GameObject* Self() override { return self_; }

    void Report(const FieldValue& at, std::string message) override {
        // A value without a location of its own is reported at the component or object being read,
        // which where_ holds.
        Issue(scope_ ? scope_->file : std::string(), at.where.empty() ? where_ : at.where,
              std::move(message));
    }

    void Report(LoadIssue issue) override {
        // An issue that already names its file keeps it.
        if (issue.file.empty() && scope_)
            issue.file = scope_->file;
        result_.issues.push_back(std::move(issue));
    }

    void Issue(const std::string& file, const std::string& where, std::string message) {
        result_.issues.push_back({file, where, std::move(message)});
    }

private:
    // Places the first object of a template and finishes its fields. Null means nothing was
    // created and the reason was reported; BuildObject then makes a plain object instead.
    GameObject* BuildTemplate(const ObjectDef& def, Transform* parent, FileScope& scope, int depth,
                              bool buildRoot) {
        // Entries at depth 0 to 15 are expanded and one at depth 16 is refused, so a template that
        // includes itself stops after 16 nested placements.
        if (depth >= kMaxTemplateDepth) {
            Issue(scope.file, def.where, "templates nest too deep at '" + def.templatePath + "'");
            return nullptr;
        }
        if (!Resources::IsSafePath(def.templatePath)) {
            Issue(scope.file, def.where, "refused template path '" + def.templatePath + "'");
            return nullptr;
        }
        // Held until the end of the function, because the inner scope's pending entries point into
        // this definition.
        std::shared_ptr<const SceneDef> tpl = LoadTemplateDef(def.templatePath);
        if (!tpl) {
            Issue(scope.file, def.where, TemplateProblem(def.templatePath));
            return nullptr;
        }
        if (tpl->objects.empty()) {
            Issue(scope.file, def.where, "template '" + def.templatePath + "' has no object");
            return nullptr;
        }
        if (tpl->objects.size() > 1) {
            Issue(scope.file, def.where,
                  "template '" + def.templatePath + "' has " + std::to_string(tpl->objects.size()) +
                      " root objects; only the first is placed");
        }
        // A fresh scope keeps ids apart: id 3 in the template and id 3 in the outer file are
        // different objects.
        FileScope inner;
        inner.file = tpl->file.empty() ? def.templatePath : tpl->file;
        GameObject* go =
            BuildObject(tpl->objects.front(), parent, inner, depth + 1, buildRoot, true);
        // Runs before the outer file's fields are read, so those start from a finished template
        // and can refer to it.
        ApplyFields(inner);
        scope_ = &scope;
        // The entry's own members override the template's root.
        if (!def.name.empty())
            go->Name(def.name);
        // "Untagged", layer 0 and active count as not given: a template root on layer 5 stays on 5
        // when the entry has layer 0, and an inactive root is not switched on by the entry.
        if (def.tag != "Untagged")
            go->Tag(def.tag);
        if (def.layer != 0)
            go->Layer(def.layer);
        if (!def.active)
            go->SetActive(false);
        return go;
    }

    // Has to be known before the object exists, since GameObject::Create takes it as an argument.
    // Being under a UI parent, having a UI-only transform member or having a component that asks
    // for it is each enough.
    bool NeedsRect(const ObjectDef& def, Transform* parent) const {
        if (parent && parent->IsRect())
            return true;
        for (const auto& [key, value] : def.transform) {
            if (IsRectMember(key))
                return true;
        }
        for (const ComponentDef& cd : def.components) {
            const TypeInfo* info = registry_.Find(cd.type);
            if (info && info->needsRect)
                return true;
        }
        return false;
    }

    // Clamps each component to the key's limit, with one located line when it had to.
    Vector3 Limited(const FieldValue& at, const std::string& key, Vector3 v) {
        const float limit = PlacementLimit(key);
        bool clamped = false;
        for (float* f : {&v.x, &v.y, &v.z}) {
            // The sign is kept: a scale of -20000 becomes -10000. An infinite value ends up at the
            // limit as well.
            if (std::fabs(*f) > limit) {
                *f = std::copysign(limit, *f);
                clamped = true;
            }
        }
        if (clamped) {
            Report(at, "'" + key + "' beyond ±" + std::to_string(static_cast<long>(limit)) +
                           " cannot be drawn; clamped");
        }
        return v;
    }
    float Limited(const FieldValue& at, const std::string& key, float v) {
        // The two zeros can never exceed a limit, so only `v` can cause a report.
        return Limited(at, key, Vector3{v, 0, 0}).x;
    }

    // Applies the members the entry lists and leaves the others as they are. Unknown or unreadable
    // members are reported and skipped.
    void ApplyTransform(GameObject& go, const ObjectDef& def, const std::string& file) {
        // Report takes the file name from scope_, which during creation can be null or belong to
        // another file. A temporary scope holding only the name stands in, and the old one is put
        // back at the end.
        FileScope* saved = scope_;
        FileScope reportScope;
        reportScope.file = file;
        scope_ = &reportScope;
        where_ = def.where;
        Transform* t = go.GetTransform();
        RectTransform* rt = go.GetRectTransform();
        const FieldValue* position = nullptr;
        for (const auto& [key, value] : def.transform) {
            if (key == "position") {
                // Only remembered here, so the result does not depend on where "position" stands
                // among the members.
                position = &value;
            } else if (key == "rotation") {
                // A single number turns around z, as in 2D: 90 sets LocalRotation(90). Anything
                // else is read as three Euler angles.
                if (value.IsNumber()) {
                    float z = 0;
                    if (fields::Read(value, z, *this))
                        t->LocalRotation(z);
                } else {
                    Vector3 e;
                    if (fields::Read(value, e, *this))
                        t->LocalEulerAngles(e);
                }
            } else if (key == "scale") {
                // A single number scales all three axes: 2 gives (2, 2, 2).
                if (value.IsNumber()) {
                    float s = 1;
                    if (fields::Read(value, s, *this)) {
                        s = Limited(value, key, s);
                        t->LocalScale({s, s, s});
                    }
                } else {
                    Vector3 s;
                    const auto* list = std::get_if<FieldValue::List>(&value.value);
                    if (fields::Read(value, s, *this)) {
                        // A list of two, such as [2, 3], becomes (2, 3, 1).
                        if (list && list->size() == 2)
                            s.z = 1;  // a 2D scale leaves depth alone
                        t->LocalScale(Limited(value, key, s));
                    }
                }
            } else if (IsRectMember(key)) {
                Vector3 v3;
                if (!rt) {
                    Report(value, "'" + key + "' needs a UI object (RectTransform)");
                } else if (fields::Read(value, v3, *this)) {
                    // Read and limited as a Vector3 like the other members, then cut down to x and
                    // y.
                    const Vector2 v = Limited(value, key, v3).XY();
                    if (key == "anchorMin")
                        rt->AnchorMin(v);
                    else if (key == "anchorMax")
                        rt->AnchorMax(v);
                    else if (key == "pivot")
                        rt->Pivot(v);
                    else if (key == "anchoredPosition")
                        rt->AnchoredPosition(v);
                    else
                        rt->SizeDelta(v);
                }
            } else {
                Report(value, "unknown transform member '" + key + "'");
            }
        }
        // Last: a UI object's position depends on its anchors and pivot.
        if (position) {
            Vector3 p;
            if (fields::Read(*position, p, *this))
                t->LocalPosition(Limited(*position, "position", p));
        }
        scope_ = saved;
    }

    // Finds an object by path among the current file's roots. "Panel/Button" is split into the
    // root name "Panel" and the rest, "Button", which is searched below that root. When several
    // roots share the name, the next one is tried if the rest is not found. Needs scope_ to be
    // set.
    GameObject* FindInFile(const std::string& path) {
        const auto slash = path.find('/');
        const std::string head = path.substr(0, slash);
        for (auto& ref : scope_->roots) {
            GameObject* root = ref.Get();
            if (!root || root->Name() != head)
                continue;
            if (slash == std::string::npos)
                return root;
            if (Transform* t =
                    root->GetTransform()->Find(std::string_view(path).substr(slash + 1))) {
                return t->GetGameObject();
            }
        }
        return nullptr;
    }

    const TypeRegistry& registry_;
    BuildResult& result_;
    FileScope* scope_ = nullptr;
    GameObject* self_ = nullptr;
    std::string where_;
};

// The common path behind Build and Instantiate: create everything, read the fields, log the
// issues, then resume the roots. `def` must stay alive throughout, because the pending entries
// point into it.
BuildResult BuildObjects(const SceneDef& def, Transform* parent, const TypeRegistry& registry,
                         bool firstOnly) {
    BuildResult result;
    Builder builder(registry, result);
    FileScope scope;
    scope.file = def.file;
    for (const ObjectDef& od : def.objects) {
        // All roots are created before any field of this file is read, so a field in the first
        // root can refer to an object in the last.
        result.roots.push_back(builder.BuildObject(od, parent, scope, 0, true, true));
        if (firstOnly)
            break;
    }
    builder.ApplyFields(scope);
    // Pieces skipped are warnings, as for every other content file.
    LogIssues(result.issues, LogLevel::Warning);
    // Resuming runs component code that may destroy objects, which would leave the raw pointers in
    // result.roots dangling, so Refs are taken first.
    std::vector<Ref<GameObject>> roots(result.roots.begin(), result.roots.end());
    for (auto& r : roots)
        World::Get().Resume(r.Get());
    // Awake may have destroyed a root at once; hand back only the living.
    result.roots.clear();
    for (auto& r : roots) {
        if (r)
            result.roots.push_back(r.Get());
    }
    return result;
}

// Maps each object of the original subtree to its copy, for references between them.
class Remapper final : public CopyContext {
public:
    // An object outside the copied subtree is not in the map and comes back unchanged, so the copy
    // refers to the same outside object as the original does. Null also stays null.
    Object* Remap(Object* original) const override {
        auto it = map.find(original);
        return it == map.end() ? original : it->second;
    }
    std::unordered_map<const Object*, Object*> map;
};

// Copies the hierarchy, placement and components but no registered fields. It fills `remap` and
// `pairs` as it goes, and the caller copies the fields once the whole tree exists. Only the top
// object is suspended.
GameObject* CloneTree(const GameObject& src, Transform* parent, bool root, Remapper& remap,
                      std::vector<std::pair<const Component*, Component*>>& pairs,
                      const TypeRegistry& registry) {
    const Transform* st = src.GetTransform();
    GameObject* go = GameObject::Create(src.Name(), parent, st->IsRect());
    if (root)
        World::Get().Suspend(go);
    go->Tag(src.Tag());
    go->Layer(src.Layer());
    go->HideInHierarchy(src.HideInHierarchy());
    go->SetActive(src.ActiveSelf());
    Transform* t = go->GetTransform();
    if (const RectTransform* sr = src.GetRectTransform()) {
        RectTransform* rt = go->GetRectTransform();
        rt->AnchorMin(sr->AnchorMin());
        rt->AnchorMax(sr->AnchorMax());
        rt->Pivot(sr->Pivot());
        rt->AnchoredPosition(sr->AnchoredPosition());
        rt->SizeDelta(sr->SizeDelta());
        // x and y are kept as the anchors and anchored position give them under the new parent,
        // which may differ in size from the old one. Those members do not set z, so z is taken
        // from the source.
        rt->LocalPosition(Vector3(rt->LocalPosition().XY(), sr->LocalPosition().z));
    } else {
        t->LocalPosition(st->LocalPosition());
    }
    t->LocalEulerAngles(st->LocalEulerAngles());
    t->LocalScale(st->LocalScale());
    // The object and its transform are mapped separately, because a field may refer to either.
    remap.map[&src] = go;
    remap.map[st] = t;
    for (std::size_t i = 0; i < src.ComponentCount(); ++i) {
        const Component* c = src.ComponentAt(i);
        // GameObject::Create has already made the transform, and its values are copied above.
        if (c == st)
            continue;
        const TypeInfo* info = registry.Of(*c);
        if (!info || !info->create) {
            Log::Warning("Instantiate: a component of '" + src.Name() +
                         "' has an unregistered type; left out");
            continue;
        }
        Component* copy = go->AddComponent(info->create());
        if (!copy)
            continue;
        // The enabled state is carried over by hand, just as ApplyFields treats it apart from the
        // registered fields. The copy was created from the source's own type, so it is a Behaviour
        // too.
        if (const auto* sb = dynamic_cast<const Behaviour*>(c))
            static_cast<Behaviour*>(copy)->Enabled(sb->Enabled());
        remap.map[c] = copy;
        pairs.emplace_back(c, copy);
    }
    for (int i = 0; i < st->ChildCount(); ++i) {
        CloneTree(*st->GetChild(i)->GetGameObject(), t, false, remap, pairs, registry);
    }
    return go;
}

}  // namespace

// Builds every object of the definition using the main type registry.
BuildResult SceneBuilder::Build(const SceneDef& def, Transform* parent) {
    return BuildObjects(def, parent, TypeRegistry::Main(), false);
}

BuildResult SceneBuilder::Build(const SceneDef& def, Transform* parent,
                                const TypeRegistry& registry) {
    return BuildObjects(def, parent, registry, false);
}

// Finds a component of exactly this type that was added only as a requirement. Clearing the mark
// means it can be claimed once: of two entries with the same type, the first takes it over and the
// second adds a new component.
Component* SceneBuilder::ClaimRequired(GameObject& object, std::type_index type) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        if (c->addedAsRequirement_ && std::type_index(typeid(*c)) == type) {
            c->addedAsRequirement_ = false;
            return c;
        }
    }
    return nullptr;
}

// Replaces the source for all later template loads; an empty provider brings back
// Resources::LoadTemplate.
void SceneBuilder::Templates(TemplateProvider provider) {
    TemplateSource() = std::move(provider);
}

const TemplateProvider& SceneBuilder::Templates() {
    return TemplateSource();
}

// Places the first object of a template definition. The result is null when the definition is
// empty, and also when the new object was destroyed while being resumed, so callers must check it.
GameObject* Instantiate(const SceneDef& templateDef, Transform* parent) {
    if (templateDef.objects.empty()) {
        Log::Warning("Instantiate: template '" + templateDef.file + "' has no object");
        return nullptr;
    }
    if (templateDef.objects.size() > 1) {
        Log::Warning("Instantiate: template '" + templateDef.file + "' has " +
                     std::to_string(templateDef.objects.size()) +
                     " root objects; only the first is used");
    }
    BuildResult result = BuildObjects(templateDef, parent, TypeRegistry::Main(), true);
    return result.roots.empty() ? nullptr : result.roots.front();
}

// Loads by path and then builds as above. A refused path is logged as an error, a missing or
// unreadable template as a warning.
GameObject* Instantiate(std::string_view templatePath, Transform* parent) {
    if (!Resources::IsSafePath(templatePath)) {
        Log::Error("Instantiate: refused template path '" + std::string(templatePath) + "'");
        return nullptr;
    }
    // Keeps the definition alive while the call below builds from it.
    std::shared_ptr<const SceneDef> def = LoadTemplateDef(templatePath);
    if (!def) {
        Log::Warning("Instantiate: " + TemplateProblem(templatePath));
        return nullptr;
    }
    return Instantiate(*def, parent);
}

// Copies a live object with everything below it. Fields are copied only after the whole tree
// exists, so a reference to an object later in the tree already has its copy in the map.
GameObject* Instantiate(const GameObject& original, Transform* parent) {
    const TypeRegistry& registry = TypeRegistry::Main();
    Remapper remap;
    std::vector<std::pair<const Component*, Component*>> pairs;
    GameObject* root = CloneTree(original, parent, true, remap, pairs, registry);
    for (auto& [from, to] : pairs) {
        const TypeInfo* info = registry.Of(*from);
        // `info` cannot be null here: CloneTree records a pair only for a component whose type it
        // found in this same registry.
        for (const FieldInfo& f : info->fields) {
            // A field without a copy function keeps the value the new component was created with.
            if (f.copy)
                f.copy(*to, *from, remap);
        }
    }
    // Taken before resuming, because the copy may be destroyed during it; the caller then gets
    // null and not a dangling pointer.
    Ref<GameObject> ref(root);
    World::Get().Resume(root);
    return ref.Get();
}

}  // namespace engine

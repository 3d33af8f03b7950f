// Registration of the FSM component with the scene type registry.

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/scene/type_registry.h"
#include "fsm/action_registry.h"
#include "fsm/field_access.h"
#include "fsm/fsm_assets.h"
#include "fsm/fsm_component.h"

namespace fsm {
namespace {

// Each name is registered below with its own read and copy callbacks; a new field of the component
// has to be listed here to reach the stored entry.
constexpr const char* kFieldNames[] = {"fsmName",   "startState", "restartOnEnable",  "events",
                                       "variables", "states",     "globalTransitions"};

// {"ref": id} or {"path": "A/B"}, optionally with "component": nothing else.
bool IsObjectReference(const engine::FieldValue::Map& map) {
    // Needs at least one of ref or path and no foreign key: {"ref": 3, "component": "X"} passes,
    // while {"component": "X"}, {"ref": 3, "speed": 1} and an empty map fail.
    bool named = false;
    for (const auto& [key, value] : map) {
        if (key == "ref" || key == "path")
            named = true;
        else if (key != "component")
            return false;
    }
    return named;
}

// Resolves every object reference inside `value` while the file's objects exist.
void CollectReferences(const engine::FieldValue& value, engine::LoadContext& ctx,
                       std::unordered_map<std::string, engine::Ref<engine::GameObject>>& out) {
    // Walks maps and lists to any depth and files each object found under its position in the
    // file, the key that Copy later matches by prefix. An unresolved reference leaves no entry,
    // and the members of a reference are not searched.
    if (const auto* map = AsMap(value)) {
        if (IsObjectReference(*map)) {
            if (engine::GameObject* go = ctx.ResolveObject(value))
                out[value.where] = go;
            return;
        }
        for (const auto& [key, member] : *map)
            CollectReferences(member, ctx, out);
    } else if (const auto* list = AsList(value)) {
        for (const auto& item : *list)
            CollectReferences(item, ctx, out);
    }
}

std::string Parent(const std::string& pointer) {
    // Cuts the last segment: "/a/1/states" gives "/a/1". Without a slash, or with just a leading
    // one, the result is empty.
    const auto slash = pointer.rfind('/');
    return slash == std::string::npos ? std::string() : pointer.substr(0, slash);
}

}  // namespace

struct FsmFields {
    static void Read(Fsm& fsm, const std::string& name, const engine::FieldValue& value,
                     engine::LoadContext& ctx) {
        // Read runs once per field, so the empty type marks the first call; the entry's position
        // is that field's parent.
        if (fsm.entry_.type.empty()) {
            fsm.entry_.type = "Fsm";
            fsm.entry_.where = Parent(value.where);
            fsm.file_ = std::string(ctx.File());
        }
        fsm.entry_.fields.emplace_back(name, value);
        if (name == "fsmName") {
            if (const std::string* text = AsString(value))
                fsm.name_ = *text;
        }
        CollectReferences(value, ctx, fsm.refs_);
    }

    // Once the whole entry is read: every fault of the definition is reported
    // with the file's other problems, whether the object starts active or not.
    static void Check(Fsm& fsm, engine::LoadContext& ctx) {
        std::vector<engine::LoadIssue> found;
        fsm.CheckDefinition(found);
        for (auto& issue : found)
            ctx.Report(std::move(issue));
    }

    static void Copy(Fsm& to, const Fsm& from, const std::string& name,
                     const engine::CopyContext& ctx) {
        const engine::FieldValue* value = Find(from.entry_.fields, name);
        if (!value)
            return;
        to.entry_.type = from.entry_.type;
        to.entry_.where = from.entry_.where;
        to.file_ = from.file_;
        to.entry_.fields.emplace_back(name, *value);
        if (name == "fsmName")
            to.name_ = from.name_;
        // The original's check covers the copy: its faults are not logged twice.
        to.reported_ = from.reported_;
        to.NameMachine();
        // References into the copied subtree point to the copies.
        for (const auto& [where, ref] : from.refs_) {
            if (where.compare(0, value->where.size(), value->where) != 0)
                continue;
            engine::Object* copy = ref ? ctx.Remap(ref.Get()) : nullptr;
            to.refs_[where] = dynamic_cast<engine::GameObject*>(copy);
        }
    }
};

void RegisterFsmTypes(engine::TypeRegistry& types) {
    RegisterFsmActions(ActionRegistry::Global());
    FsmAssetKinds::Register<engine::Sprite>("Sprite");
    FsmAssetKinds::Register<engine::AudioClip>("AudioClip");
    auto builder = types.Register<Fsm>("Fsm");
    for (const char* field : kFieldNames) {
        const std::string name = field;
        builder.Custom(
            name,
            [name](engine::Component& c, const engine::FieldValue& v, engine::LoadContext& ctx) {
                FsmFields::Read(static_cast<Fsm&>(c), name, v, ctx);
            },
            [name](engine::Component& to, const engine::Component& from,
                   const engine::CopyContext& ctx) {
                FsmFields::Copy(static_cast<Fsm&>(to), static_cast<const Fsm&>(from), name, ctx);
            });
    }
    builder.AfterRead(&FsmFields::Check);
    // So that a button's click list or an animation event can drive a machine by name.
    builder.Method("SendEvent", &Fsm::SendEventNamed);
    builder.Method("SetState", &Fsm::SetStateNamed);
}

}  // namespace fsm

#pragma once

// Scene-file helpers shared by the widgets' registrations (.cpp files only).

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/type_registry.h"

namespace engine::ui_fields {

/// Reads and copies the bound calls of a widget's event: a list of calls in the
/// file, e.g. [{"target": {"ref": 3}, "method": "StageScene.ClickNextStage"}].
template <class T, class E>
void EventField(TypeBuilder<T>& builder, const std::string& name, E& (T::*event)()) {
    builder.Custom(
        name,
        [event](Component& c, const FieldValue& v, LoadContext& ctx) {
            std::vector<PersistentCall> calls;
            if (fields::Read(v, calls, ctx))
                (static_cast<T&>(c).*event)().PersistentCalls() = std::move(calls);
        },
        [event](Component& to, const Component& from, const CopyContext& ctx) {
            auto& src = (const_cast<T&>(static_cast<const T&>(from)).*event)().PersistentCalls();
            fields::Copy((static_cast<T&>(to).*event)().PersistentCalls(), src, ctx);
        });
}

/// The same for an event held as a data member (of T or one of its bases).
template <class T, class C, class E>
void EventMemberField(TypeBuilder<T>& builder, const std::string& name, E C::*event) {
    builder.Custom(
        name,
        [event](Component& c, const FieldValue& v, LoadContext& ctx) {
            fields::Read(v, (static_cast<T&>(c).*event).PersistentCalls(), ctx);
        },
        [event](Component& to, const Component& from, const CopyContext& ctx) {
            fields::Copy((static_cast<T&>(to).*event).PersistentCalls(),
                         (static_cast<const T&>(from).*event).PersistentCalls(), ctx);
        });
}

}  // namespace engine::ui_fields

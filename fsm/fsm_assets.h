#pragma once

// Asset kinds an object parameter may be restricted to ("Sprite", "AudioClip"),
// each with how to load one by resource path. The module that owns an asset
// type registers its kind once, at start-up.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/resources/resources.h"

namespace engine {
class Object;
}

namespace fsm {

struct FsmAssetKinds {
    using Loader = std::function<std::shared_ptr<engine::Object>(std::string_view path)>;

    /// Registers (or replaces) a kind.
    static void Register(std::string kind, Loader loader);
    /// A kind loaded by the resources layer as T.
    template <class T>
    static void Register(std::string kind) {
        Register(std::move(kind), [](std::string_view path) -> std::shared_ptr<engine::Object> {
            return engine::Resources::Load<T>(path);
        });
    }
    /// The loader of a kind; null when unknown.
    static const Loader* Find(std::string_view kind);
};

}  // namespace fsm

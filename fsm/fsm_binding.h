#pragma once

// What building a machine needs from the world around it: scene objects named
// by references in the file, and assets named by resource path.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/scene/scene_def.h"

namespace fsm {

class FsmBindContext {
public:
    virtual ~FsmBindContext() = default;
    /// The scene object a reference names, or none with `error` set.
    virtual engine::Ref<engine::Object> ResolveObject(const engine::FieldValue& ref,
                                                      std::string& error) const;
    /// The asset of `kind` at `path`, or none with `error` set. By default
    /// through the loader registered for the kind (FsmAssetKinds).
    virtual std::shared_ptr<engine::Object> LoadAsset(std::string_view kind, std::string_view path,
                                                      std::string& error) const;
};

}  // namespace fsm

/*
 * Supplies the default answers for what a machine needs while it is built. Scene references are
 * refused, so a context that supports them must override ResolveObject; assets go through the
 * loader registered for their kind. A failure returns an empty result and puts the reason in
 * error.
 */
#include "fsm/fsm_binding.h"

#include "engine/core/object.h"
#include "fsm/fsm_assets.h"

namespace fsm {

engine::Ref<engine::Object> FsmBindContext::ResolveObject(const engine::FieldValue&,
                                                          std::string& error) const {
    error = "scene object references cannot be resolved here";
    return {};
}

std::shared_ptr<engine::Object> FsmBindContext::LoadAsset(std::string_view kind,
                                                          std::string_view path,
                                                          std::string& error) const {
    if (kind.empty()) {
        error = "an object needs its asset kind";
        return nullptr;
    }
    const FsmAssetKinds::Loader* loader = FsmAssetKinds::Find(kind);
    if (!loader) {
        error = "no loader for assets of kind '" + std::string(kind) + "'";
        return nullptr;
    }
    // error is written only when the loader returns null, so callers should test the result and
    // not the text.
    auto asset = (*loader)(path);
    if (!asset)
        error = "no " + std::string(kind) + " at '" + std::string(path) + "'";
    return asset;
}

}  // namespace fsm

#include "fsm/fsm_binding.h"

namespace fsm {

engine::Ref<engine::Object> FsmBindContext::ResolveObject(const engine::FieldValue&,
                                                          std::string& error) const {
    error = "scene object references cannot be resolved here";
    return {};
}

engine::Ref<engine::Object> FsmBindContext::LoadAsset(std::string_view kind, std::string_view,
                                                      std::string& error) const {
    error = "no loader for assets of kind '" + std::string(kind) + "'";
    return {};
}

}  // namespace fsm

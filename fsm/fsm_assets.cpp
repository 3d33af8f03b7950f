/*
 * Keeps asset loaders in one map shared by the whole program, written by Register and read by
 * Find.
 */
#include "fsm/fsm_assets.h"

#include <map>

#include "engine/core/object.h"

namespace fsm {
namespace {
// Built on first use, so Register also works during static initialisation. std::less<> allows
// lookup by string_view.
std::map<std::string, FsmAssetKinds::Loader, std::less<>>& Kinds() {
    static std::map<std::string, FsmAssetKinds::Loader, std::less<>> kinds;
    return kinds;
}
}  // namespace

void FsmAssetKinds::Register(std::string kind, Loader loader) {
    Kinds()[std::move(kind)] = std::move(loader);
}

const FsmAssetKinds::Loader* FsmAssetKinds::Find(std::string_view kind) {
    auto it = Kinds().find(kind);
    return it == Kinds().end() ? nullptr : &it->second;
}

}  // namespace fsm

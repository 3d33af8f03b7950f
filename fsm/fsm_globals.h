#pragma once

// The global variables every machine shares, declared in the project asset
// "FsmGlobals" (assets/FsmGlobals.json):
//   { "variables": { "int": { "TGGlobalCurStage": 0 } } }

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/scene_def.h"
#include "fsm/fsm_variables.h"

namespace fsm {

struct FsmGlobals {
    static constexpr std::string_view kAsset = "FsmGlobals";

    /// The globals; the project asset is read on first use.
    static FsmVariables& Variables();
    /// The named int global, or none.
    static std::shared_ptr<FsmVariable> Int(std::string_view name);

    /// Declares the globals of a globals file's text. A name already declared
    /// keeps its cell (and bindings) and takes the new value. False when the
    /// text is no such file; every problem goes to `issues`.
    static bool Load(std::string_view text, std::string_view file,
                     std::vector<engine::LoadIssue>& issues);
    /// Loads the project asset; false when it is missing or unreadable.
    static bool LoadAsset(std::vector<engine::LoadIssue>& issues);
};

}  // namespace fsm

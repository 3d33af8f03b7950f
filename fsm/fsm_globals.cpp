/*
 * Keeps one process-wide set of variables and fills it from the project asset the first time it is
 * asked for. Variables() starts the load, LoadAsset fetches the text, and Load parses it and
 * writes each declaration back through Variables(). When a direct Load is the first use, the
 * project asset is therefore read before the first declaration of the given text is added, so the
 * given values win.
 */
#include "fsm/fsm_globals.h"

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_reader.h"
#include "fsm/field_access.h"
#include "fsm/fsm_binding.h"
#include "fsm/fsm_def.h"
#include "fsm/variable_values.h"

namespace fsm {

FsmVariables& FsmGlobals::Variables() {
    static FsmVariables globals;
    static bool loaded = false;
    if (!loaded) {
        // The project's declarations come in on first use; problems are logged.
        loaded = true;
        // Load calls Variables() again for each declaration, so the flag must already be set here
        // or loading would recurse without end.
        std::vector<engine::LoadIssue> issues;
        LoadAsset(issues);
        for (const auto& issue : issues)
            engine::Log::Warning(issue.Text());
    }
    return globals;
}

std::shared_ptr<FsmVariable> FsmGlobals::Int(std::string_view name) {
    return Variables().Find(name, VariableType::Int);
}

bool FsmGlobals::Load(std::string_view text, std::string_view file,
                      std::vector<engine::LoadIssue>& issues) {
    auto read = engine::ReadFieldValue(text, std::string(file));
    issues.insert(issues.end(), read.issues.begin(), read.issues.end());
    if (!read.value || !AsMap(*read.value)) {
        issues.push_back({std::string(file), "", "FSM globals: not a JSON object"});
        return false;
    }
    const engine::FieldValue* block = Find(*read.value, "variables");
    if (!block) {
        issues.push_back({std::string(file), "", "FSM globals: no \"variables\" member"});
        return false;
    }
    FsmBindContext context;
    for (const VariableDef& def : ReadVariableDefs(*block, file, "FSM globals", issues)) {
        // Null means one thing here, that the name is taken by another type, which is why the
        // lookup in the message below can be dereferenced.
        auto var = Variables().Add(def.name, def.type);
        if (!var) {
            issues.push_back(
                {std::string(file), def.value.where,
                 "FSM globals: '" + def.name + "' is already declared as " +
                     std::string(VariableTypeName(Variables().Find(def.name)->Type()))});
            continue;
        }
        std::string error;
        // A rejected value just adds an issue: the variable stays declared, and Load still returns
        // true.
        if (!ApplyAuthoredValue(*var, def.value, context, error)) {
            issues.push_back(
                {std::string(file), def.value.where, "FSM globals: '" + def.name + "': " + error});
        }
    }
    return true;
}

bool FsmGlobals::LoadAsset(std::vector<engine::LoadIssue>& issues) {
    auto text = engine::Resources::LoadText(kAsset);
    if (!text)
        return false;
    return Load(*text, std::string(kAsset), issues);
}

}  // namespace fsm

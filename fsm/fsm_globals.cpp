#include "fsm/fsm_globals.h"

#include <nlohmann/json.hpp>

#include "engine/resources/resources.h"
#include "fsm/field_access.h"
#include "fsm/fsm_binding.h"
#include "fsm/fsm_def.h"
#include "fsm/variable_values.h"

namespace fsm {
namespace {

engine::FieldValue ToFieldValue(const nlohmann::ordered_json& j, const std::string& where) {
    engine::FieldValue v;
    v.where = where;
    if (j.is_boolean()) v.value = j.get<bool>();
    else if (j.is_number_integer()) v.value = j.get<std::int64_t>();
    else if (j.is_number()) v.value = j.get<double>();
    else if (j.is_string()) v.value = j.get<std::string>();
    else if (j.is_array()) {
        engine::FieldValue::List list;
        for (std::size_t i = 0; i < j.size(); ++i) {
            list.push_back(ToFieldValue(j[i], where + "/" + std::to_string(i)));
        }
        v.value = std::move(list);
    } else if (j.is_object()) {
        engine::FieldValue::Map map;
        for (const auto& [key, member] : j.items()) {
            map.emplace_back(key, ToFieldValue(member, where + "/" + key));
        }
        v.value = std::move(map);
    }
    return v;
}

}  // namespace

FsmVariables& FsmGlobals::Variables() {
    static FsmVariables globals;
    return globals;
}

std::shared_ptr<FsmVariable> FsmGlobals::Int(std::string_view name) {
    return Variables().Find(name, VariableType::Int);
}

bool FsmGlobals::Load(std::string_view text, std::string_view file,
                      std::vector<engine::LoadIssue>& issues) {
    auto json = nlohmann::ordered_json::parse(text, nullptr, false, true);
    if (json.is_discarded() || !json.is_object()) {
        issues.push_back({std::string(file), "", "FSM globals: not a JSON object"});
        return false;
    }
    engine::FieldValue root = ToFieldValue(json, "");
    const engine::FieldValue* block = Find(root, "variables");
    if (!block) {
        issues.push_back({std::string(file), "", "FSM globals: no \"variables\" member"});
        return false;
    }
    FsmBindContext context;
    for (const VariableDef& def : ReadVariableDefs(*block, file, "FSM globals", issues)) {
        auto var = Variables().Add(def.name, def.type);
        if (!var) {
            issues.push_back({std::string(file), def.value.where,
                              "FSM globals: '" + def.name + "' is already declared as " +
                                  std::string(VariableTypeName(Variables().Find(def.name)->Type()))});
            continue;
        }
        std::string error;
        if (!ApplyAuthoredValue(*var, def.value, context, error)) {
            issues.push_back(
                {std::string(file), def.value.where, "FSM globals: '" + def.name + "': " + error});
        }
    }
    return true;
}

bool FsmGlobals::LoadAsset(std::vector<engine::LoadIssue>& issues) {
    auto text = engine::Resources::LoadText(kAsset);
    if (!text) return false;
    return Load(*text, std::string(kAsset), issues);
}

}  // namespace fsm

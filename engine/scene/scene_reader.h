#pragma once

// Reads scene, template and configuration files (JSON; comments allowed) into
// the plain definitions of scene_def.h. Nothing is built here. A bad piece is
// reported as a LoadIssue and skipped; the rest of the file is still read.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_def.h"

namespace engine {

/// The definitions that could be read and everything that was wrong.
struct SceneReadResult {
    SceneDef scene;
    std::vector<LoadIssue> issues;
    bool readable = true;  // false when the text is not JSON at all
};

/// A value read from any JSON text; none when the text is not JSON.
struct ValueReadResult {
    std::optional<FieldValue> value;
    std::vector<LoadIssue> issues;
};

/// Reads a scene or template file: {"objects": [ {object entry}, ... ]}.
/// `file` names the source in messages (a resource path or file name).
SceneReadResult ReadSceneDef(std::string_view text, std::string file);

/// Reads any JSON text into a FieldValue whose `where` members are JSON pointers.
ValueReadResult ReadFieldValue(std::string_view text, std::string file);

/// Deepest nesting of arrays and objects a file may use; deeper text is refused
/// so that hostile input cannot exhaust the stack.
inline constexpr int kMaxJsonDepth = 256;

}  // namespace engine

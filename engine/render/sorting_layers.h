#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The project's sorting layers, declared in order (later draws on top) in the
/// settings asset "Settings/SortingLayers": {"layers": ["Background", "Default", ...]}.
/// "Default" is always present; without the asset it is the only layer.
struct SortingLayers {
    /// Layer names in drawing order.
    static const std::vector<std::string>& Names();
    /// Replaces the declared layers (the asset loader and tests); "Default" is added
    /// at the front when missing.
    static void Set(std::vector<std::string> names);
    /// Reads the settings asset again.
    static void Reload();

    static bool Exists(std::string_view name);
    /// Position relative to "Default": 0 for "Default", negative below it,
    /// positive above; 0 for an unknown name (like "Default").
    static int LayerValue(std::string_view name);
    /// Drawing rank of a layer: its index. An unknown name logs once and draws
    /// as "Default".
    static int Rank(std::string_view name);
};

}  // namespace engine

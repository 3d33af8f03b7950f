// Any bytes given to the scene reader must give definitions or issues, never
// a crash, a hang or a sanitizer report.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/scene/scene_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::SceneReadResult scene = engine::ReadSceneDef(text, "fuzz.json");
    for (const engine::LoadIssue& issue : scene.issues)
        (void)issue.Text();
    engine::ValueReadResult value = engine::ReadFieldValue(text, "fuzz.json");
    (void)value;
    return 0;
}

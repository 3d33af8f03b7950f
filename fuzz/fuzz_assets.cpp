// Any text in place of an asset must load with its issues reported or be
// refused, never crash: input scripts, animation clips, build settings,
// templates, sprite atlases and sprite meta files each read it.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/log.h"
#include "engine/input/input_script.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/resources/build_settings.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_reader.h"

namespace {

namespace fs = std::filesystem;

// A scratch assets folder holding one small picture, whose meta file each
// input replaces.
const char kPicture[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">)"
                        R"(<rect width="8" height="8" fill="#c33"/></svg>)";

struct Scratch {
    Scratch() {
        engine::Log::SetQuiet(true);
        root = fs::temp_directory_path() / ("escape-fuzz-assets-" + std::to_string(::getpid()));
        fs::create_directories(root / "Sprites");
        std::ofstream(root / "Sprites" / "dot.svg") << kPicture;
        engine::Resources::SetRoot(root.string());
    }
    fs::path root;
};

void Write(const fs::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scratch scratch;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::string error;
    (void)engine::InputScript::Parse(text, &error);
    (void)engine::AnimationClip::Parse(text, "fuzz.anim");
    engine::ValueReadResult value = engine::ReadFieldValue(text, "fuzz.json");
    if (value.value) {
        std::vector<engine::LoadIssue> issues;
        (void)engine::BuildSettings::Read(*value.value, issues);
    }
    // A template is read as a scene file is.
    (void)engine::ReadSceneDef(text, "fuzz.json");

    const fs::path atlas = scratch.root / "atlas.json";
    Write(atlas, text);
    (void)engine::SpriteAtlas::FromFile("SpriteAtlas/fuzz", atlas.string());

    Write(scratch.root / "Sprites" / "dot.svg.meta", text);
    (void)engine::SpriteStore::Load("Sprites/dot");
    engine::SpriteStore::Clear();
    return 0;
}

// Any bytes in the save file's place must give the player's data or a fresh
// start, never a crash: deciphering, the user-data reader and the manager's
// load (which moves a damaged file aside) all see them.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "framework/execute_manager.h"
#include "framework/save/encrypt.h"
#include "framework/schedule.h"
#include "game/core/level_vo.h"
#include "game/core/tg_execute_tag.h"
#include "game/core/user_data.h"
#include "game/core/user_data_manager.h"

namespace {

constexpr std::string_view kLevels =
    R"([{"ID":"L1","Path":"Level1","Order":0,"NextID":"L2","LockType":0},
        {"ID":"L2","Path":"Level2","Order":1,"NextID":"","LockType":0}])";

struct World {
    World() {
        engine::Log::SetQuiet(true);
        folder = std::filesystem::temp_directory_path() /
                 ("escape-fuzz-save-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        engine::Application::PersistentDataPath(folder.string());
        Vela::VLSchedule::SP(&schedule);
        Vela::VLExecuteMgr::SP().Init(TGExecuteTag::TagMaxNum);
        levels.Init(kLevels);
    }
    std::filesystem::path folder;
    Vela::VLSchedule schedule;
    LevelVoCfgMgr levels;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    // The reader on its own, so plain JSON reaches it without beating the cipher.
    if (auto read = UserData::FromJson(bytes, error)) {
        std::string again;
        if (!UserData::FromJson(read->ToJson(), again))
            std::abort();  // what was read must write out readable
    }
    const std::string key = engine::Application::Identifier();
    const auto plain = Vela::VLEncrypt::Decrypt(std::span<const std::uint8_t>(data, size), key);
    if (plain) {
        (void)UserData::FromJson(
            std::string_view(reinterpret_cast<const char*>(plain->data()), plain->size()), error);
    }

    // The whole load, from the file in its place.
    std::filesystem::remove_all(world.folder);
    std::filesystem::create_directories(world.folder);
    std::ofstream(world.folder / "UserData.vela", std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(size));
    TGUserDataManager manager;
    manager.LevelTable(&world.levels);
    manager.Init();
    (void)manager.GetLevelData("L1");
    return 0;
}

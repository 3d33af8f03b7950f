// The in-level panels as a player sees them: escape runs headless on the
// shipped assets plus one fixture level, plays a few taps and saves a
// picture, in English and in Chinese. The pictures stay in
// build/test-shots/ to be looked at.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/save/encrypt.h"
#include "game/core/user_data.h"
#include "run_escape.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Takes pictures of the game's panels by running escape on a temporary asset root. The suite setup
// builds that root once: links to the shipped assets, with real files where the fixture level
// needs its own scene, table rows and sprites. Each test then hands Shoot an input script and the
// progress to start from. Shoot writes a save, runs the level once per language and checks the
// exit code, the picture and the log. The root is shared by the whole suite, while each shot has
// its own data folder.
fs::path ShippedAssets() {
    const char* root = std::getenv("ESCAPE_ASSETS");
    return root ? fs::path(root) : fs::path("assets");
}

// Without the variable the pictures go to a folder under the temporary directory. Either way they
// lie outside root_, so the suite's cleanup leaves them in place.
fs::path ShotsFolder() {
    // ESCAPE_DATA_DIR is build/test-data: the pictures go beside it.
    const char* data = std::getenv("ESCAPE_DATA_DIR");
    fs::path folder =
        (data ? fs::path(data).parent_path() : fs::temp_directory_path()) / "test-shots";
    fs::create_directories(folder);
    return folder;
}

// A file that cannot be opened reads as an empty array, which suits the tables; a caller that
// needs an object has to check for it. Malformed JSON throws.
json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in)
        return json::array();
    // The shipped tables may carry comments.
    return json::parse(in, nullptr, true, true);
}

// Opening a path that is a symbolic link writes to the link's target. In the test root that would
// be a shipped asset, so a linked file must be removed before it is written here.
void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A table of the shipped assets with the fixture's rows added.
void AddRows(const fs::path& root, const std::string& table, const json& rows) {
    // The rows are read from the shipped table and not from the root, so this still works after
    // the table's link in the root has been removed.
    json all = ReadJson(ShippedAssets() / "Configs" / (table + ".json"));
    if (!all.is_array())
        all = json::array();
    for (const json& row : rows)
        all.push_back(row);
    WriteText(root / "Configs" / (table + ".json"), all.dump(1));
}

// The fixture level: two stages, a chest that gives an item, switches that
// win, lose and lock the touch, and two items already in the bag at the start.
const char* kScene = R"({
  "objects": [
    { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
      "components": [ { "type": "Camera", "orthographicSize": 5.68, "farClipPlane": 1010,
                        "backgroundColor": [0.49, 0.78, 0.89, 1] } ] },
    { "name": "Level", "components": [
        { "type": "LevelScene", "m_TotalStage": 2, "m_CurStage": 1 },
        { "type": "Fsm", "fsmName": "Start", "startState": "Fill",
          "states": [ { "name": "Fill", "actions": [
            { "type": "QDAddItem", "ItemID": 901 }, { "type": "QDAddItem", "ItemID": 902 },
            { "type": "QDAddItem", "ItemID": 902 } ] } ] } ] },
    { "name": "Chest", "position": [0, 0.5, 0], "scale": 2.2,
      "components": [ { "type": "SpriteRenderer", "sprite": "Sprites/UI/icon_bag" },
                      { "type": "BoxCollider2D", "size": [0.96, 0.96] },
                      { "type": "Fsm", "fsmName": "Chest", "startState": "Closed",
                        "states": [ { "name": "Closed", "actions": [
                          { "type": "TGPickUpItem", "ItemID": 903, "IsExecute": false } ] } ] } ] },
    { "name": "WinSwitch", "position": [-2, -2.2, 0],
      "components": [ { "type": "SpriteRenderer", "sprite": "Sprites/UI/icon_star" },
                      { "type": "BoxCollider2D", "size": [0.96, 0.96] },
                      { "type": "Fsm", "fsmName": "End", "startState": "Play", "events": ["END"],
                        "states": [
                          { "name": "Play", "actions": [ { "type": "TGClickEvent", "Event": "END" } ],
                            "transitions": { "END": "Over" } },
                          { "name": "Over", "actions": [ { "type": "TGGameWin" } ] } ] } ] },
    { "name": "LockSwitch", "position": [0, -3.3, 0], "scale": 0.8,
      "components": [ { "type": "SpriteRenderer", "sprite": "Sprites/UI/icon_lock" },
                      { "type": "BoxCollider2D", "size": [0.96, 0.96] },
                      { "type": "Fsm", "fsmName": "Lock", "startState": "Open", "events": ["LOCK"],
                        "states": [
                          { "name": "Open", "actions": [ { "type": "TGClickEvent", "Event": "LOCK" } ],
                            "transitions": { "LOCK": "Locked" } },
                          { "name": "Locked", "actions": [ { "type": "TGTouchBan", "IsGlobal": false,
                                                             "Ban": true } ] } ] } ] },
    { "name": "LoseSwitch", "position": [2, -2.2, 0],
      "components": [ { "type": "SpriteRenderer", "sprite": "Sprites/UI/icon_close" },
                      { "type": "BoxCollider2D", "size": [0.96, 0.96] },
                      { "type": "Fsm", "fsmName": "End", "startState": "Play", "events": ["END"],
                        "states": [
                          { "name": "Play", "actions": [ { "type": "TGClickEvent", "Event": "END" } ],
                            "transitions": { "END": "Over" } },
                          { "name": "Over", "actions": [ { "type": "TGGameLose" } ] } ] } ] }
  ]
})";

class PanelScreenshots : public testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = fs::temp_directory_path() / ("escape-panel-shots-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        // These are the entries the fixture changes. They are not linked as a whole: a file
        // written through a linked folder would land in the shipped assets.
        const std::vector<std::string> own = {"BuildSettings.json", "Configs", "Scenes",
                                              "SpriteAtlas"};
        // ShippedAssets may be the relative path "assets". A relative link target is resolved from
        // the link's own folder, so the paths are made absolute before linking.
        for (const fs::directory_entry& entry : fs::directory_iterator(ShippedAssets())) {
            const std::string name = entry.path().filename().string();
            if (std::find(own.begin(), own.end(), name) == own.end())
                fs::create_symlink(fs::absolute(entry.path()), root_ / name);
        }
        // The three folders are real and only their entries are links, so single files can be
        // replaced or added. A folder the shipped assets lack still exists here, empty.
        for (const char* folder : {"Configs", "Scenes", "SpriteAtlas"}) {
            fs::create_directories(root_ / folder);
            if (!fs::exists(ShippedAssets() / folder))
                continue;
            for (const fs::directory_entry& entry :
                 fs::directory_iterator(ShippedAssets() / folder))
                fs::create_symlink(fs::absolute(entry.path()),
                                   root_ / folder / entry.path().filename());
        }
        WriteText(root_ / "Scenes" / "PanelShots.json", kScene);

        // The scene is listed under the name of its file, PanelShots, which is also the Path of
        // the level row below. There is no fallback here: the shipped file has to exist and hold
        // an object.
        json settings = ReadJson(ShippedAssets() / "BuildSettings.json");
        settings["scenes"].push_back("PanelShots");
        WriteText(root_ / "BuildSettings.json", settings.dump(1));

        // Removing a link leaves its target alone. With the links gone, AddRows creates new files
        // in the root instead of writing through to the shipped tables.
        for (const char* table : {"LevelCfg", "TipCfg", "AnswerCfg", "BagItemCfg"})
            fs::remove(root_ / "Configs" / (std::string(table) + ".json"));
        // The numbers tie the tables together: AnswerID 901 is the LevelID of the tip row and of
        // the three answer rows. P1 is the ID that WriteSave stores and Shoot passes to --level.
        AddRows(root_, "LevelCfg",
                json::parse(R"([{"ID": "P1", "Path": "PanelShots", "Order": 11, "AnswerID": 901,
                                 "NextID": "", "LockType": 0}])"));
        AddRows(root_, "TipCfg", json::parse(R"([{"LevelID": 901, "LangTxt": {
            "en": "The chest is not locked: tap it, then try the star.",
            "zh-cn": "箱子没有上锁：点一下箱子，再试试星星。"}}])"));
        AddRows(root_, "AnswerCfg", json::parse(R"([
            {"LevelID": 901, "TipImg": "Sprites/UI/icon_bag", "LangTxt": {
              "en": "Tap the chest in the middle of the room to take the trophy.",
              "zh-cn": "点击房间中间的箱子，拿到奖杯。"}},
            {"LevelID": 901, "TipImg": "Sprites/UI/icon_star", "LangTxt": {
              "en": "Drag the trophy up out of the bag onto the star.",
              "zh-cn": "把背包里的奖杯向上拖到星星上。"}},
            {"LevelID": 901, "TipImg": "Sprites/UI/icon_trophy", "LangTxt": {
              "en": "The star opens the way out. Well done!",
              "zh-cn": "星星打开了出口。干得好！"}}])"));
        // These are the items of kScene: 901 once and 902 twice at the start, 903 from the chest.
        // Item 901 has nothing to do with LevelID 901; the two are in different tables.
        AddRows(root_, "BagItemCfg", json::parse(R"([
            {"ID": 901, "IconUrl": "icon_lock"},
            {"ID": 902, "IconUrl": "icon_star", "IsPile": true, "NumPile": 5},
            {"ID": 903, "IconUrl": "icon_trophy"}])"));

        // ReadJson gives an array when the atlas is missing, hence the switch to an object. If
        // that object has no "sprites" yet, the first push_back turns the new null value into an
        // array.
        json atlas = ReadJson(ShippedAssets() / "SpriteAtlas" / "ItemAtlas.json");
        if (!atlas.is_object())
            atlas = json::object();
        for (const char* sprite :
             {"Sprites/UI/icon_lock", "Sprites/UI/icon_star", "Sprites/UI/icon_trophy"})
            atlas["sprites"].push_back(sprite);
        // The atlas is still a link at this point, so it goes before the write, as with the
        // tables.
        fs::remove(root_ / "SpriteAtlas" / "ItemAtlas.json");
        WriteText(root_ / "SpriteAtlas" / "ItemAtlas.json", atlas.dump(1));
    }
    // remove_all deletes the links without following them, so the shipped assets stay.
    static void TearDownTestSuite() { fs::remove_all(root_); }

    // The defaults describe a player who has seen the guide but has opened neither tip nor answer.
    // Tests name just the members they change, in the order declared here.
    struct Progress {
        bool guideSeen = true;
        bool tip = false;
        bool answer = false;
    };

    // A save of a player who is past the first run.
    void WriteSave(const fs::path& data, const Progress& p) {
        UserData user;
        user.IsFirst = false;
        user.IsGuide = p.guideSeen;
        user.SoundVolume = 70;
        user.Levels["L1"] = UserLevelData{"L1", 1, false, false};
        // P1 gets an entry of its own so that a test can choose its tip and answer flags.
        user.Levels["P1"] = UserLevelData{"P1", 1, p.tip, p.answer};
        Vela::VLEncrypt::Bytes bytes = Vela::VLEncrypt::Encrypt(user.ToJson(), "com.vela.escape");
        fs::create_directories(data);
        // Encrypted bytes may contain zeros, so they are written by length and not as a C string.
        std::ofstream(data / "UserData.vela", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    // Runs the fixture level with `input` and keeps the picture as NAME_LANG.png.
    void Shoot(const std::string& name, const std::string& input, const Progress& progress,
               int frames = 150) {
        for (const char* lang : {"en", "zh-CN"}) {
            SCOPED_TRACE(name + " " + lang);
            // Name and language are both in the folder name, as in data-win-en and data-win-zh-CN,
            // so nothing saved by one run reaches the other.
            const fs::path data = root_ / ("data-" + name + "-" + lang);
            fs::remove_all(data);
            WriteSave(data, progress);
            const fs::path script = root_ / (name + ".input");
            WriteText(script, input);
            const fs::path shot = ShotsFolder() / (name + "_" + lang + ".png");
            // The pictures outlive the test program. An old one left here would let the exists
            // check pass for a run that saved nothing.
            fs::remove(shot);
            // The default 150 frames last 2.5 s at 60 a second. The longest script, the answer
            // page one, waits 2.1 s in total; a longer script needs a larger `frames`.
            RunResult run =
                RunEscape({"--headless", "--assets", root_.string(), "--data-dir", data.string(),
                           "--level", "P1", "--lang", lang, "--input", script.string(), "--frames",
                           std::to_string(frames), "--screenshot", shot.string()});
            EXPECT_EQ(run.exitCode, 0) << run.err;
            // This has to be an ASSERT, because file_size throws on a missing file. It leaves
            // Shoot at once, so a failure in English skips the Chinese run.
            ASSERT_TRUE(fs::exists(shot)) << run.err;
            // A blank frame compresses to almost nothing.
            EXPECT_GT(fs::file_size(shot), 20000u);
            // A panel can log a problem while the run still exits with 0, so the log is searched
            // as well.
            EXPECT_EQ(run.err.find("[error] GameUI"), std::string::npos) << run.err;
            EXPECT_EQ(run.err.find(": template has no"), std::string::npos) << run.err;
        }
    }

    // Static because SetUpTestSuite runs without a fixture object and googletest makes a new
    // object for each test.
    static inline fs::path root_;
};

TEST_F(PanelScreenshots, Hud) {
    Shoot("hud", "wait 1\n", {});
}

// The tap sends LOCK, which takes the switch from Open to Locked, where TGTouchBan runs with Ban
// set. The last wait leaves half a second for the HUD to show it.
TEST_F(PanelScreenshots, HudWithTouchLocked) {
    Shoot("hud_locked", "wait 0.5\npress @LockSwitch\nwait 0.1\nrelease @LockSwitch\nwait 0.5\n",
          {});
}

TEST_F(PanelScreenshots, Guide) {
    Shoot("guide", "wait 1\n", {.guideSeen = false});
}

// The tap sends END and the state Over runs TGGameWin. LoseSwitch uses the same event and state
// names, but in a state machine of its own, so one tap triggers just one ending.
TEST_F(PanelScreenshots, Win) {
    Shoot("win", "wait 0.5\npress @WinSwitch\nwait 0.1\nrelease @WinSwitch\nwait 1\n", {});
}

TEST_F(PanelScreenshots, Lose) {
    Shoot("lose", "wait 0.5\npress @LoseSwitch\nwait 0.1\nrelease @LoseSwitch\nwait 1\n", {});
}

// TipBtn is not an object of kScene; it belongs to the game's own interface, as do NextBtn and
// MenuBtn below.
TEST_F(PanelScreenshots, TipFresh) {
    Shoot("tip_fresh", "wait 0.5\npress @TipBtn\nwait 0.1\nrelease @TipBtn\nwait 1\n", {});
}

// One press of NextBtn goes from the first of the three answer rows to the second. The 0.6 s
// before it give the panel time to come up, since a script action needs its object to be there.
TEST_F(PanelScreenshots, AnswerPageTwoOfThree) {
    Shoot("answer_page2",
          "wait 0.5\npress @TipBtn\nwait 0.1\nrelease @TipBtn\nwait 0.6\n"
          "press @NextBtn\nwait 0.1\nrelease @NextBtn\nwait 0.8\n",
          {.tip = true, .answer = true});
}

TEST_F(PanelScreenshots, Settings) {
    Shoot("settings", "wait 0.5\npress @MenuBtn\nwait 0.1\nrelease @MenuBtn\nwait 1\n", {});
}

// The chest gives item 903, which is not in the bag at the start, so the picture shows a new item
// arriving.
TEST_F(PanelScreenshots, ItemPopUp) {
    Shoot("item_popup", "wait 0.5\npress @Chest\nwait 0.1\nrelease @Chest\nwait 1\n", {});
}

}  // namespace

/*
 * Feeds short JSON arrays to the config table templates and checks how records are indexed, what a
 * lookup that finds nothing returns, and what a failed load writes to the log. A record type names
 * its JSON members in Fields() and hands out its keys through GetKey1() and GetKey2(); a manager
 * type derives from a table template and passes itself as the first argument. Init() parses the
 * text, fills records through the field list and then indexes them, so it has to run before a
 * lookup can find anything. A table that already holds records refuses another Init().
 */
#include "framework/config/tab_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {

using Vela::VLField;
using Vela::VLFieldList;

struct KeyRec : Vela::ITabItemWith1Key<int> {
    int ID = 0;
    std::string Name = "unnamed";
    std::map<std::string, std::string> LangTxt;
    int GetKey1() const override { return ID; }
    static const VLFieldList<KeyRec>& Fields() {
        // Built on the first call and shared by later ones. A member that the JSON leaves out
        // keeps its initializer, so a record of {"ID": 3} still has the name "unnamed".
        static const VLFieldList<KeyRec> fields{
            {"ID", &KeyRec::ID}, {"Name", &KeyRec::Name}, {"LangTxt", &KeyRec::LangTxt}};
        return fields;
    }
};

struct TextKeyRec : Vela::ITabItemWith1Key<std::string> {
    std::string ID;
    std::string GetKey1() const override { return ID; }
    static const VLFieldList<TextKeyRec>& Fields() {
        static const VLFieldList<TextKeyRec> fields{{"ID", &TextKeyRec::ID}};
        return fields;
    }
};

struct PairRec : Vela::ITabItemWith2Key<int, std::string> {
    int Group = 0;
    std::string Item;
    int GetKey1() const override { return Group; }
    std::string GetKey2() const override { return Item; }
    static const VLFieldList<PairRec>& Fields() {
        static const VLFieldList<PairRec> fields{{"Group", &PairRec::Group},
                                                 {"Item", &PairRec::Item}};
        return fields;
    }
};

// No name is passed to the managers, yet the expected log lines contain "KeyMgr" and "PairMgr", so
// renaming these structs means changing those texts too.
struct KeyMgr : Vela::CCfg1KeyMgrTemplate<KeyMgr, int, KeyRec> {};
struct TextKeyMgr : Vela::CCfg1KeyMgrTemplate<TextKeyMgr, std::string, TextKeyRec> {};
struct GroupMgr : Vela::CCfg1GroupMgrTemplate<GroupMgr, int, KeyRec> {};
struct PairMgr : Vela::CCfg2KeyMgrTemplate<PairMgr, int, std::string, PairRec> {};
struct ListMgr : Vela::CCfgListMgrTemplate<ListMgr, KeyRec> {};

class TabManagerTest : public ::testing::Test {
protected:
    // Quiet mode is a process-wide switch, so TearDown turns it off again. It does not stop the
    // capture below, which still receives the error lines the tests look for.
    void SetUp() override { engine::Log::SetQuiet(true); }
    void TearDown() override { engine::Log::SetQuiet(false); }
    engine::LogCapture log;
};

TEST_F(TabManagerTest, KeyedTableKeepsTheFirstOfARepeatedKey) {
    KeyMgr mgr;
    // Records 0 and 2 share key 7. The load still succeeds: the later record is dropped and
    // reported as "line:2", which is its zero-based position in the array and not a line of text.
    ASSERT_TRUE(mgr.Init(R"([{"ID": 7, "Name": "first", "LangTxt": {"en": "hi", "jp": "yo"}},
                             {"ID": 3},
                             {"ID": 7, "Name": "second"}])"));
    EXPECT_EQ(mgr.ItemTable().size(), 2u);
    EXPECT_EQ(mgr.GetConfig(7)->Name, "first");
    EXPECT_EQ(mgr[7]->LangTxt.at("jp"), "yo");
    EXPECT_EQ(mgr.GetConfig(3)->Name, "unnamed") << "a missing member keeps its default";
    EXPECT_TRUE(mgr.Has(3));
    EXPECT_FALSE(mgr.Has(4));
    EXPECT_EQ(mgr.GetConfig(4), nullptr);
    EXPECT_TRUE(log.Contains("[ERROR] Failed to init TabManager:KeyMgr, multi key:7, line:2"));
}

TEST_F(TabManagerTest, SortedKeysWalkIntegersNumericallyAndTextsByCharacter) {
    KeyMgr numbers;
    ASSERT_TRUE(numbers.Init(R"([{"ID": 10}, {"ID": 2}, {"ID": -1}])"));
    std::vector<int> order;
    for (const auto& [key, rec] : numbers.ItemTable())
        order.push_back(key);
    EXPECT_EQ(order, (std::vector<int>{-1, 2, 10}));

    TextKeyMgr texts;
    ASSERT_TRUE(texts.Init(R"([{"ID": "b"}, {"ID": "2"}, {"ID": "10"}, {"ID": "B"}])"));
    std::vector<std::string> textOrder;
    for (const auto& [key, rec] : texts.ItemTable())
        textOrder.push_back(key);
    // "10" sorts before "2" because '1' is less than '2', and "B" before "b" because capitals have
    // the lower character codes.
    EXPECT_EQ(textOrder, (std::vector<std::string>{"10", "2", "B", "b"}));
}

TEST_F(TabManagerTest, GroupTableKeepsFileOrderWithinAGroup) {
    GroupMgr mgr;
    ASSERT_TRUE(mgr.Init(R"([{"ID": 3, "Name": "a"}, {"ID": 1, "Name": "b"},
                             {"ID": 3, "Name": "c"}])"));
    // Group 3 collects records 0 and 2 in array order. The groups themselves are sorted by key, so
    // group 1 comes first in the table although its record is second in the text.
    const auto* group = mgr.GetGroup(3);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->size(), 2u);
    EXPECT_EQ((*group)[0]->Name, "a");
    EXPECT_EQ((*group)[1]->Name, "c");
    EXPECT_EQ(mgr.ItemTable().begin()->first, 1);
    EXPECT_EQ(mgr[2], nullptr);
}

TEST_F(TabManagerTest, TwoKeyTableStopsAtARepeatedPair) {
    PairMgr mgr;
    // A repeated pair is a failure here, unlike a repeated key in the one-key table. Records 0 and
    // 1 are already indexed when record 2 repeats (1, x), and record 3 is not reached.
    EXPECT_FALSE(mgr.Init(R"([{"Group": 1, "Item": "x"}, {"Group": 1, "Item": "y"},
                              {"Group": 1, "Item": "x"}, {"Group": 2, "Item": "z"}])"));
    EXPECT_TRUE(log.Contains("[ERROR] Failed to init TabManager:PairMgr, multi key:1,x, line:2"));
    EXPECT_TRUE(mgr.Has(1, "x"));
    EXPECT_TRUE(mgr.Has(1, "y"));
    EXPECT_FALSE(mgr.Has(2, "z")) << "indexing stopped at the repeated pair";
    EXPECT_EQ(mgr(1, "y")->Item, "y");
    EXPECT_EQ(mgr.GetConfig(1, "nope"), nullptr);
    EXPECT_EQ(mgr.GetConfig(9, "x"), nullptr);
    EXPECT_EQ(mgr[1]->size(), 2u);

    // Even an empty array is refused, because the two records indexed by the failed load are still
    // in the table.
    EXPECT_FALSE(mgr.Init(R"([])"));
    EXPECT_TRUE(log.Contains("[ERROR] Failed to init TabManager:PairMgr, already inited"));
}

TEST_F(TabManagerTest, ListTableAndEmptyTables) {
    ListMgr list;
    // A list has no keys, so both records with ID 5 stay, and operator[] takes a position: 2 is
    // the last record and 3 is past the end, which gives null.
    ASSERT_TRUE(list.Init(R"([{"ID": 5}, {"ID": 5}, {"ID": 1}])"));
    ASSERT_EQ(list.ItemTable().size(), 3u);
    EXPECT_EQ(list[2]->ID, 1);
    EXPECT_EQ(list[3], nullptr);

    // An empty array loads and leaves the table empty, so it may be loaded again.
    KeyMgr mgr;
    EXPECT_TRUE(mgr.Init("[]"));
    EXPECT_TRUE(mgr.ItemTable().empty());
    EXPECT_TRUE(mgr.Init(R"([{"ID": 1}])"));
    EXPECT_EQ(mgr.ItemTable().size(), 1u);
}

TEST_F(TabManagerTest, BadTextsFailWithALineNamingManagerAndRecord) {
    struct Case {
        const char* name;
        std::optional<std::string_view> text;
        const char* expected;
    };
    // Each expected text is a fragment of the log line, and its line number is the record's
    // zero-based position. The value 4294967296 is 2 to the power 32, too large for a 32-bit int;
    // merely cutting it down would turn it into 0.
    const Case cases[] = {
        {"missing asset", std::nullopt, "TabManager:KeyMgr, text is null"},
        {"not JSON", "[{\"ID\": 1", "TabManager:KeyMgr, not valid JSON"},
        {"not an array", R"({"ID": 1})", "TabManager:KeyMgr, the text is not a JSON array"},
        {"record not an object", R"([{"ID": 1}, 5])", "TabManager:KeyMgr, line:1, the record"},
        {"text for an int", R"([{"ID": "1"}])", "TabManager:KeyMgr, line:0, ID: expected an int"},
        {"fraction for an int", R"([{"ID": 1.5}])", "line:0, ID: expected an int"},
        {"int out of range", R"([{"ID": 4294967296}])", "line:0, ID: expected an int"},
        {"number for a text", R"([{}, {"ID": 2, "Name": 3}])", "line:1, Name: expected a string"},
        {"bad map value", R"([{"ID": 2, "LangTxt": {"en": 1}}])",
         "line:0, LangTxt.en: expected a string"},
        {"array for a map", R"([{"ID": 2, "LangTxt": []}])", "line:0, LangTxt: expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        KeyMgr mgr;
        EXPECT_FALSE(mgr.Init(c.text));
        // In the case "record not an object" the first record is valid, yet the table must stay
        // empty: parsing has to succeed for the whole array before indexing starts.
        EXPECT_TRUE(mgr.ItemTable().empty());
        const auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        // rfind with position 0 can match at the start and nowhere else, so this checks the
        // prefix.
        EXPECT_EQ(lines[0].text.rfind("[ERROR] Failed to init TabManager:KeyMgr, ", 0), 0u)
            << lines[0].text;
        EXPECT_NE(lines[0].text.find(c.expected), std::string::npos) << lines[0].text;
    }
}

TEST_F(TabManagerTest, UnknownAndNullMembersAreIgnored) {
    KeyMgr mgr;
    // "Extra" has no entry in Fields() and is skipped, and null counts as a missing member, so the
    // name keeps its default. Neither leaves a log line.
    ASSERT_TRUE(mgr.Init(R"([{"ID": 1, "Extra": [1, 2], "Name": null}])"));
    EXPECT_EQ(mgr[1]->Name, "unnamed");
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace

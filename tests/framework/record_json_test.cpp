/*
 * Checks that records described by a field list survive the trip to JSON text and back. Inner and
 * Everything each expose a static Fields table pairing JSON names with member pointers, and the
 * tests hand an Everything to VLJsonWrite and VLJsonRead. One test pins the exact text and the
 * round trip; the other pins what a read replaces, what it refuses and how the error names the
 * place.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/config/record_fields.h"

namespace {

using Vela::VLFieldList;

struct Inner {
    std::string Id;
    int Type = 0;
    bool operator==(const Inner&) const = default;
    static const VLFieldList<Inner>& Fields() {
        static const VLFieldList<Inner> fields{{"Id", &Inner::Id}, {"Type", &Inner::Type}};
        return fields;
    }
};

// Has no field list: Everything names the inherited Version in its own.
struct Base {
    int Version = 1;
};

struct Everything : Base {
    bool IsFirst = true;
    int Count = 0;
    std::int64_t Stamp = 0;
    float Volume = 0;
    double Ratio = 0;
    std::string Name;
    std::vector<int> Ids;
    std::vector<Inner> Levels;
    std::map<std::string, std::string> Lang;
    std::map<std::string, Inner> ByName;
    Inner Current;
    // Written out because Base has no operator==, which would leave a defaulted comparison
    // deleted. A new member must be added here and in Fields, or the round trip check will miss
    // it.
    bool operator==(const Everything& o) const {
        return Version == o.Version && IsFirst == o.IsFirst && Count == o.Count &&
               Stamp == o.Stamp && Volume == o.Volume && Ratio == o.Ratio && Name == o.Name &&
               Ids == o.Ids && Levels == o.Levels && Lang == o.Lang && ByName == o.ByName &&
               Current == o.Current;
    }
    static const VLFieldList<Everything>& Fields() {
        static const VLFieldList<Everything> fields{
            {"Version", &Everything::Version}, {"IsFirst", &Everything::IsFirst},
            {"Count", &Everything::Count},     {"Stamp", &Everything::Stamp},
            {"Volume", &Everything::Volume},   {"Ratio", &Everything::Ratio},
            {"Name", &Everything::Name},       {"Ids", &Everything::Ids},
            {"Levels", &Everything::Levels},   {"Lang", &Everything::Lang},
            {"ByName", &Everything::ByName},   {"Current", &Everything::Current}};
        return fields;
    }
};

TEST(RecordJson, WritesMembersInDeclarationOrderAndReadsThemBack) {
    Everything e;
    e.Version = 3;
    e.IsFirst = false;
    e.Count = -5;
    e.Stamp = 1700000000123;
    // 0.1f widened to double is about 0.100000001, so the expected 0.1 shows the writer uses float
    // precision.
    e.Volume = 0.1f;
    e.Ratio = 0.25;
    e.Name = "名字";
    e.Ids = {3, 1};
    e.Levels = {{"L1", 2}, {"L2", 1}};
    // std::map sorts its keys, so "en" is written ahead of "zh-cn" despite this order; the vector
    // Ids keeps 3 before 1.
    e.Lang = {{"zh-cn", "中"}, {"en", "x"}};
    e.ByName = {{"k", {"L9", 0}}};
    e.Current = {"L3", 1};

    const std::string text = Vela::VLJsonWrite(e);
    EXPECT_EQ(text, R"({"Version":3,"IsFirst":false,"Count":-5,"Stamp":1700000000123,"Volume":0.1,)"
                    R"("Ratio":0.25,"Name":"名字","Ids":[3,1],"Levels":[{"Id":"L1","Type":2},)"
                    R"({"Id":"L2","Type":1}],"Lang":{"en":"x","zh-cn":"中"},)"
                    R"("ByName":{"k":{"Id":"L9","Type":0}},"Current":{"Id":"L3","Type":1}})");

    Everything back;
    Vela::VLReadError error;
    ASSERT_TRUE(Vela::VLJsonRead(text, back, error)) << error.message;
    EXPECT_EQ(back, e);
}

TEST(RecordJson, ReadingReplacesContainersAndNamesTheFaultyMember) {
    Everything e;
    e.Ids = {9, 9, 9};
    Vela::VLReadError error;
    ASSERT_TRUE(Vela::VLJsonRead(R"({"Ids": [1], "Volume": 2})", e, error));
    EXPECT_EQ(e.Ids, std::vector<int>{1}) << "a list is replaced, not appended to";
    EXPECT_EQ(e.Volume, 2.0f) << "an integer is a fine float";

    // The index counts from zero: the first level is fine, the second has the bad Type, hence
    // Levels[1].Type.
    EXPECT_FALSE(Vela::VLJsonRead(R"({"Levels": [{"Id": "a"}, {"Type": "x"}]})", e, error));
    EXPECT_EQ(error.message, "Levels[1].Type: expected an int");
    EXPECT_FALSE(Vela::VLJsonRead(R"({"Current": {"Id": 1}})", e, error));
    EXPECT_EQ(error.message, "Current.Id: expected a string");
    EXPECT_FALSE(Vela::VLJsonRead(R"([1])", e, error));
    EXPECT_FALSE(Vela::VLJsonRead("", e, error));
    EXPECT_FALSE(Vela::VLJsonRead(R"({"IsFirst": 1})", e, error));
    EXPECT_EQ(error.message, "IsFirst: expected true or false");

    // Regression: a float beyond its range read as infinity and was saved as null.
    for (const char* text : {R"({"Volume": 1e39})", R"({"Volume": -1e300})"}) {
        EXPECT_FALSE(Vela::VLJsonRead(text, e, error)) << text;
        EXPECT_EQ(error.message, "Volume: number out of range");
    }
    // The limit depends on the member's type: the largest float is about 3.4028e38, so 3.4e38 just
    // fits Volume, while 1e300 is well within the double Ratio.
    EXPECT_TRUE(Vela::VLJsonRead(R"({"Volume": 3.4e38, "Ratio": 1e300})", e, error));
}

}  // namespace

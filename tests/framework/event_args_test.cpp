/*
 * Tests the argument list handed to event handlers: values of mixed types are stored by position
 * and read back through a getter for their type. A getter that meets another type or a position
 * past the end answers none or null, and nothing is converted. Object arguments do not keep the
 * object alive.
 */
#include "framework/core/event_args.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Vela::VLEventArgs;

// Two unrelated classes, so that asking for the wrong one can be told from asking for any object.
struct Thing : engine::Object {};
struct Other : engine::Object {};
struct Record {
    int value = 0;
};

TEST(EventArgs, ReadsEachTypeBackAndGivesNoneForAnythingElse) {
    Thing thing;
    auto record = std::make_shared<Record>(Record{7});
    VLEventArgs args{3, 2.5f, true, "text", &thing, record};

    EXPECT_EQ(args.Count(), 6u);
    EXPECT_EQ(args.GetInt(0), 3);
    EXPECT_EQ(args.GetFloat(1), 2.5f);
    EXPECT_EQ(args.GetBool(2), true);
    ASSERT_NE(args.GetString(3), nullptr);
    EXPECT_EQ(*args.GetString(3), "text");
    EXPECT_EQ(args.GetObject<Thing>(4).Get(), &thing);
    EXPECT_EQ(args.GetShared<Record>(5)->value, 7);

    // Wrong type or position: none, never a crash.
    EXPECT_EQ(args.GetInt(1), std::nullopt) << "a float is not an int";
    EXPECT_EQ(args.GetFloat(0), std::nullopt);
    EXPECT_EQ(args.GetBool(0), std::nullopt);
    EXPECT_EQ(args.GetString(0), nullptr);
    EXPECT_FALSE(args.GetObject(0));
    EXPECT_FALSE(args.GetObject<Other>(4)) << "an object of another class";
    EXPECT_EQ(args.GetShared<int>(5), nullptr) << "a record of another class";
    EXPECT_EQ(args.GetShared<Record>(4), nullptr);
    // Six values sit at positions 0 to 5, so 6 is the first one past the end.
    EXPECT_EQ(args.GetInt(6), std::nullopt);
    EXPECT_EQ(args.At(99), nullptr);
    EXPECT_TRUE(VLEventArgs{}.Empty());
}

TEST(EventArgs, DestroyedObjectReadsAsNone) {
    VLEventArgs args;
    {
        // The inner scope destroys the object while the list still holds its entry.
        Thing thing;
        args.Add(&thing);
        EXPECT_TRUE(args.GetObject(0));
    }
    EXPECT_FALSE(args.GetObject(0));
    EXPECT_FALSE(args.GetObject<Thing>(0));
}

}  // namespace

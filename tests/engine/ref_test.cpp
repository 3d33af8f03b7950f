/*
 * Checks that a Ref reads as null once its object is destroyed, whether it holds the object's own
 * type or an interface.
 */
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace {

struct Thing : engine::Object {};
struct Tagged {
    virtual ~Tagged() = default;
};
struct TaggedThing : engine::Object, Tagged {};

TEST(Ref, ReadsNullOnceTheObjectIsGone) {
    engine::Ref<Thing> ref;
    {
        Thing t;
        ref = &t;
        EXPECT_EQ(ref.Get(), &t);
    }
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
}

TEST(Ref, InterfaceRefsShareTheObjectsLifetime) {
    engine::Ref<Tagged> ref;
    {
        TaggedThing t;
        ref = static_cast<Tagged*>(&t);
        engine::Ref<TaggedThing> same(&t);
        // Compares refs of two different static types that point to one object.
        EXPECT_TRUE(ref == same);
    }
    EXPECT_FALSE(ref);
}

}  // namespace

/*
 * Checks the weak callbacks, object references and singletons of the framework core. Equality has
 * to follow the identity of function and target, a dead target has to be noticed instead of
 * called, and a first use from many threads has to create one instance. The cases share the small
 * target types below and the int(int) handler alias, whose results tell which function ran, or
 * that none did.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "engine/core/object.h"
#include "framework/core/delegate.h"
#include "framework/core/object_ref.h"
#include "framework/core/singleton.h"

namespace {

using Vela::VLDelegate;
using Vela::VLObjectRef;
using Handler = VLDelegate<int(int)>;

struct Target : engine::Object {
    int Add(int v) { return v + base; }
    int Twice(int v) { return 2 * v; }
    int base = 10;
};
struct Hooked {
    virtual ~Hooked() = default;
    virtual int Hook(int v) = 0;
};
// Hooked is a second base with no tie to engine::Object, so a delegate bound through it sees only
// the interface, yet must still notice the end of the whole object.
struct HookedTarget : engine::Object, Hooked {
    int Hook(int v) override { return -v; }
};

int FreeTriple(int v) {
    return 3 * v;
}

TEST(Delegate, EqualWhenSameFunctionOnSameObject) {
    Target a, b;
    EXPECT_EQ(Handler::Bind(&a, &Target::Add), Handler::Bind(&a, &Target::Add));
    // A raw pointer and a Ref to one object must give equal delegates, so that either form finds
    // what the other registered.
    EXPECT_EQ(Handler::Bind(&a, &Target::Add),
              Handler::Bind(engine::Ref<Target>(&a), &Target::Add));
    EXPECT_NE(Handler::Bind(&a, &Target::Add), Handler::Bind(&b, &Target::Add));
    EXPECT_NE(Handler::Bind(&a, &Target::Add), Handler::Bind(&a, &Target::Twice));
    EXPECT_EQ(Handler(&FreeTriple), Handler(&FreeTriple));
    EXPECT_NE(Handler(&FreeTriple), Handler::Bind(&a, &Target::Add));
    EXPECT_EQ(Handler(), Handler());
    EXPECT_EQ(Handler::Bind(&a, &Target::Add)(1), 11);
    EXPECT_EQ(Handler(&FreeTriple)(2), 6);
}

TEST(Delegate, DeadTargetIsNeverCalled) {
    Handler onObject, onInterface, onShared;
    {
        Target t;
        HookedTarget h;
        auto plain = std::make_shared<Target>();
        onObject = Handler::Bind(&t, &Target::Add);
        onInterface = Handler::Bind(engine::Ref<Hooked>(static_cast<Hooked*>(&h)), &Hooked::Hook);
        onShared = Handler::Bind(plain, &Target::Twice);
        EXPECT_EQ(onInterface(4), -4);
        EXPECT_EQ(onShared(4), 8);
        EXPECT_TRUE(onObject.Alive());
    }
    // The targets are gone here; plain was the sole owner of its object. Live calls with 5 would
    // give 15, -5 and 10, so 0 shows that no function ran.
    for (const Handler* d : {&onObject, &onInterface, &onShared}) {
        EXPECT_FALSE(d->Alive());
        EXPECT_EQ((*d)(5), 0) << "a dead delegate does nothing";
    }
}

TEST(ObjectRef, NewObjectAtAFreedAddressIsAnotherObject) {
    // A reference made while an object lived must not match a newcomer, or a
    // registration of the newcomer would be taken for the stale one.
    // Both live in the same storage, so the newcomer has the old one's address for sure.
    alignas(Target) unsigned char storage[sizeof(Target)];
    Target* first = new (storage) Target();
    VLObjectRef old(first);
    // Ends the lifetime but keeps the storage, which placement new then reuses.
    first->~Target();
    Target* second = new (storage) Target();
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
    VLObjectRef fresh(second);
    EXPECT_FALSE(old.Alive());
    EXPECT_TRUE(fresh.Alive());
    EXPECT_NE(old, fresh);
    second->~Target();

    struct Plain {
        int v = 0;
    };
    auto p1 = std::make_shared<Plain>();
    VLObjectRef a(p1), b(p1);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.Hash(), b.Hash());
    p1.reset();
    EXPECT_FALSE(a.Alive());
    EXPECT_EQ(a, b) << "still the same (dead) object";
}

TEST(ObjectRef, LifetimeTokenExpiresWithItsOwner) {
    struct Owner {
        Vela::VLLifetime life;
        int Get(int v) { return v; }
    };
    Handler h;
    {
        Owner o;
        h = Handler::Bind(o.life.Of(&o), &Owner::Get);
        EXPECT_EQ(h(7), 7);
        // A copied owner must get a token of its own, or references to the copy would pass for
        // references to the original.
        Owner copy = o;
        EXPECT_NE(VLObjectRef(copy.life.Of(&copy)), VLObjectRef(o.life.Of(&o)));
    }
    EXPECT_FALSE(h.Alive());
}

struct Counted : Vela::VLSingleton<Counted> {
    Counted() { ++made; }
    static inline std::atomic<int> made{0};
};
struct PlainCounted : Vela::Singleton<PlainCounted> {
    PlainCounted() { ++made; }
    static inline std::atomic<int> made{0};
};

TEST(Singleton, ConcurrentFirstReadsCreateOneInstance) {
    std::vector<std::thread> threads;
    std::atomic<bool> go{false};
    std::vector<const void*> seen(16), seenPlain(16);
    // The threads spin until go is set so that their first reads overlap. Each writes only its own
    // slot, and the vectors are read after the joins, so they need no lock.
    for (int i = 0; i < 16; ++i) {
        threads.emplace_back([&, i] {
            while (!go)
                std::this_thread::yield();
            seen[i] = &Counted::SP();
            seenPlain[i] = &PlainCounted::Instance();
        });
    }
    go = true;
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(Counted::made, 1);
    EXPECT_EQ(PlainCounted::made, 1);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(seen[i], &Counted::SP());
        EXPECT_EQ(seenPlain[i], &PlainCounted::Instance());
    }
}

}  // namespace

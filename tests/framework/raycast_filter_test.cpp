/*
 * Casts rays through stacked boxes and checks which objects the raycaster still reports once the
 * filter components on them have been asked. Most tests read the result through `HitNames`, which
 * gives the surviving names front first; one sends real touches through whole frames, so that the
 * effect on event delivery is seen too. An object without filters is kept, and one with filters is
 * kept if at least one of them says yes. Dropping an object leaves those behind it in the result.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <string>
#include <vector>

#include "framework/input/ivl_raycast_filter.h"
#include "framework/widgets/vl_event_trigger_listener.h"
#include "input_fixture.h"

namespace input_test {
namespace {

/// A filter with a fixed answer that counts how often it was asked.
class FixedFilter : public Component, public Vela::IVLRaycastFilter {
public:
    bool answer = true;
    int asked = 0;
    bool IsRaycastValid() override {
        ++asked;
        return answer;
    }
};

using RaycastFilters = InputFixture;

// Sorting comes after the cast, so the expected lists can be written front to back whatever order
// the physics query used. A result without an object appears as "?" rather than being dropped,
// which keeps the count honest.
std::vector<std::string> HitNames(Vela::VL2DRaycaster& raycaster, Vector2 screen) {
    PointerEventData data;
    data.position = screen;
    std::vector<RaycastResult> results;
    raycaster.Raycast(data, results);
    SortRaycastResults(results);
    std::vector<std::string> names;
    for (const RaycastResult& r : results)
        names.push_back(r.gameObject ? r.gameObject->Name() : "?");
    return names;
}

struct FilterCase {
    const char* name;
    std::vector<bool> filters;  // answers of the front object's filters, in order
    bool frontHit;
};

// Printed by its name, so that test names stay the same from build to build.
void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.name;
}

class FrontObjectFilters : public InputFixture, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(FrontObjectFilters, FrontIsHitOnlyWhileOneFilterSaysSoAndTheBackIsAlwaysKept) {
    Box("Back", 0, 0, 2, 1);
    GameObject* front = Box("Front", 0, 0, 1, 5);
    // The filters are added in the order of the list, so {false, true} means that the first one
    // refuses and the second one rescues the hit.
    for (bool answer : GetParam().filters)
        front->AddComponent<FixedFilter>()->answer = answer;
    std::vector<std::string> expected = GetParam().frontHit
                                            ? std::vector<std::string>{"Front", "Back"}
                                            : std::vector<std::string>{"Back"};
    EXPECT_EQ(HitNames(*raycaster, At(0, 0)), expected);
}

INSTANTIATE_TEST_SUITE_P(RaycastFilters, FrontObjectFilters,
                         ::testing::Values(FilterCase{"NoFilter", {}, true},
                                           FilterCase{"Valid", {true}, true},
                                           FilterCase{"Invalid", {false}, false},
                                           FilterCase{"InvalidThenValid", {false, true}, true},
                                           FilterCase{"ValidThenInvalid", {true, false}, true},
                                           FilterCase{"AllInvalid", {false, false}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both filters keep their default answer of true, so the first one settles the matter: the counts
// are 1 and 0, where asking them all would give 1 and 1.
TEST_F(RaycastFilters, AskingStopsAtTheFirstFilterThatSaysYes) {
    GameObject* go = Box("A", 0, 0);
    auto* first = go->AddComponent<FixedFilter>();
    auto* second = go->AddComponent<FixedFilter>();
    HitNames(*raycaster, At(0, 0));
    EXPECT_EQ(first->asked, 1);
    EXPECT_EQ(second->asked, 0);
}

TEST_F(RaycastFilters, OnlyTheHitObjectsOwnFiltersCount) {
    GameObject* parent = Box("Parent", 5, 5);  // off the ray
    parent->AddComponent<FixedFilter>()->answer = false;
    GameObject* child = GameObject::Create("Child", parent->GetTransform());
    // The parent stands at (5, 5), so the child is placed explicitly at the origin to lie on the
    // ray.
    child->GetTransform()->Position({0, 0, 0});
    child->AddComponent<BoxCollider2D>()->Size({1, 1});
    EXPECT_EQ(HitNames(*raycaster, At(0, 0)), (std::vector<std::string>{"Child"}));
}

TEST_F(RaycastFilters, DisarmedListenerLetsTheTapReachTheObjectBehind) {
    Record(Box("Back", 0, 0, 2, 1));
    GameObject* front = Box("Front", 0, 0, 1, 5);
    auto* listener = Vela::VLEventTriggerListener::Get(front);
    // The handler has no capture and so cannot reach the log; renaming the object is how its call
    // becomes visible.
    listener->OnDown.Add(Vela::VLEventTriggerListener::VoidDelegate1(
        +[](GameObject* go, PointerEventData&) { go->Name("FrontPressed"); }));
    listener->RaycasetValid = false;
    Frame(0.016f, [](InputState& s) { s.TouchDown(0, At(0, 0)); });
    Frame(0.016f, [](InputState& s) { s.TouchUp(0, At(0, 0)); });
    EXPECT_EQ(front->Name(), "Front") << "a disarmed listener hears nothing";
    EXPECT_EQ(log, (std::vector<std::string>{"Back:enter", "Back:down", "Back:up", "Back:click",
                                             "Back:exit"}));
    listener->RaycasetValid = true;
    Frame(0.016f, [](InputState& s) { s.TouchDown(0, At(0, 0)); });
    EXPECT_EQ(front->Name(), "FrontPressed");
}

TEST_F(RaycastFilters, OnlyTheFirst32IntersectionsAreConsidered) {
    // 40 stacked colliders; the physics query reports at most 32 of them, and
    // those that filters drop are not made up for by the ones beyond.
    for (int i = 0; i < 40; ++i) {
        GameObject* go = Box("Box" + std::to_string(i), 0, 0, 1, i);
        go->AddComponent<FixedFilter>()->answer = i % 2 == 0;
    }
    PointerEventData data;
    data.position = At(0, 0);
    std::vector<RaycastResult> all;
    // The qualified call bypasses the override and with it the filters, which gives the raw hits
    // to compare with.
    raycaster->Physics2DRaycaster::Raycast(data, all);
    ASSERT_EQ(all.size(), 32u);
    int armedAmongFirst = 0;
    for (const RaycastResult& r : all) {
        armedAmongFirst += r.gameObject->GetComponent<FixedFilter>()->answer ? 1 : 0;
    }
    // If the 32 were Box0 to Box31, 16 armed ones would be expected; filtering before the limit
    // would report all 20 armed boxes instead.
    EXPECT_EQ(HitNames(*raycaster, At(0, 0)).size(), static_cast<std::size_t>(armedAmongFirst));
}

}  // namespace
}  // namespace input_test

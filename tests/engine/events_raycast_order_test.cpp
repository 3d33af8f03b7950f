/*
 * Checks the sorting of raycast results without a scene: each case builds results from a short
 * list of hits, sorts them and compares the name of the first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/raycast_result.h"

namespace {

using engine::RaycastResult;

TEST(RaycastOrder, TopmostResultComesFirst) {
    // The braces in the cases follow this order of fields. In {"far", 0, 0, 2, 0, 7} the sorting
    // order is 2 and the distance 7.
    struct Hit {
        std::string name;
        int module;  // 0: scene physics raycaster, 1: UI canvas raycaster
        int layer, order, depth;
        float distance;
    };
    struct Case {
        const char* what;
        std::vector<Hit> hits;
        const char* expectedFirst;
    };
    const Case cases[] = {
        {"UI above a sprite of a higher order",
         {{"sprite", 0, 5, 100, 0, 1}, {"button", 1, 0, 0, 0, 0}},
         "button"},
        {"higher sorting layer first", {{"low", 0, 0, 50, 0, 1}, {"high", 0, 1, 0, 0, 9}}, "high"},
        {"higher sorting order first",
         {{"back", 0, 0, 1, 0, 1}, {"front", 0, 0, 3, 0, 9}},
         "front"},
        {"nearer first at equal order", {{"far", 0, 0, 2, 0, 7}, {"near", 0, 0, 2, 0, 3}}, "near"},
        {"deeper graphic first in one canvas",
         {{"panel", 1, 0, 0, 1, 0}, {"label", 1, 0, 0, 4, 0}},
         "label"},
        {"equal results keep the raycaster's order",
         {{"first", 0, 0, 0, 0, 1}, {"second", 0, 0, 0, 0, 1}},
         "first"},
    };

    for (const auto& c : cases) {
        std::vector<RaycastResult> results;
        std::vector<std::string> names;
        for (const auto& h : c.hits) {
            RaycastResult r;
            // This priority outranks the other keys, so a button on layer 0 comes before a sprite
            // on layer 5 with order 100.
            r.sortOrderPriority = h.module == 1 ? 1000 : 0;
            r.sortingLayer = h.layer;
            r.sortingOrder = h.order;
            r.depth = h.depth;
            r.distance = h.distance;
            // The position in the list settles full ties: "first" has 0 and "second" has 1.
            r.index = static_cast<float>(results.size());
            // Sorting moves the results about, so each one carries its slot in `names` in a field
            // that serves no other purpose here.
            r.screenPosition.x = static_cast<float>(names.size());  // remembers the name
            results.push_back(r);
            names.push_back(h.name);
        }
        engine::SortRaycastResults(results);
        EXPECT_EQ(names[static_cast<std::size_t>(results[0].screenPosition.x)], c.expectedFirst)
            << c.what;
    }
}

}  // namespace

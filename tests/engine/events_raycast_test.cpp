/*
 * Checks what lies under a point and in which order it is reported. Small builders make sprites
 * with colliders, canvases and graphics; `HitsAt` then sends a world point through the event
 * system's raycasters and returns the names in sorted order. No frames are ticked, so a test that
 * moves an object or changes its layer runs a physics step before it asks again. Further tests
 * call the raycaster directly or use the engine's own camera and sprite renderer.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "events_test_support.h"

namespace events_test {
namespace {

class Raycasting : public EventsFixture {
protected:
    /// The names of every hit under the world point, topmost first.
    std::vector<std::string> HitsAt(float x, float y) {
        PointerEventData data{Ref<EventSystem>(system)};
        data.position = TestCamera::ToScreen(x, y);
        std::vector<RaycastResult> results;
        system->RaycastAll(data, results);
        std::vector<std::string> names;
        for (const auto& r : results)
            names.push_back(r.gameObject->Name());
        return names;
    }
    // Makes a collider of 2 x 2 units that carries its own sorting values. It reaches 1 unit to
    // each side, so sprites set half a unit apart still overlap at the origin.
    GameObject* Sprite(const std::string& name, float x, float y, int order, int layer = 0,
                       float z = 0) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->Position({x, y, z});
        auto* s = go->AddComponent<TestSorting>();
        s->order = order;
        s->layer = layer;
        go->AddComponent<BoxCollider2D>()->Size({2, 2});
        return go;
    }
    // The canvas object holds the sorting order and the raycaster; graphics are added to it
    // afterwards with `Graphic`.
    GameObject* Canvas(const std::string& name, int order) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<TestSorting>()->order = order;
        go->AddComponent<GraphicRaycaster>();
        return go;
    }
    GameObject* Graphic(GameObject* canvas, const std::string& name, Rect rect, int depth,
                        bool target = true) {
        GameObject* go = GameObject::Create(name, canvas->GetTransform(), true);
        // TestGraphic registers with `canvas` when enabled and unregisters from it when disabled.
        // The field must therefore change only while the component is off, or the two calls would
        // name different canvases.
        auto* g = go->AddComponent<TestGraphic>();
        g->Enabled(false);  // register once the canvas is known
        g->canvas = canvas;
        g->rect = rect;
        g->depth = depth;
        g->target = target;
        g->Enabled(true);
        return go;
    }
};

TEST_F(Raycasting, ResultsAreSortedUiFirstThenSortingLayerOrderAndDistance) {
    Sprite("Back", 0, 0, 1);
    Sprite("Front", 0.5f, 0, 5);
    Sprite("OtherLayerLowOrder", -0.5f, 0, -3, 1);
    Sprite("NearTie", 0, 0.5f, 1, 0, -1);  // same order as Back, nearer the camera
    GameObject* canvas = Canvas("Canvas", 0);
    Rect all{0, 0, 400, 400};
    Graphic(canvas, "Panel", all, 1);
    Graphic(canvas, "Label", all, 2);
    Graphic(canvas, "NotATarget", all, 3, false);

    // Label (depth 2) covers Panel (depth 1), and the graphic that is no target is left out. Among
    // the sprites layer 1 beats layer 0 despite its order of -3, then order 5 beats 1, and NearTie
    // at z = -1 beats Back at z = 0.
    EXPECT_EQ(HitsAt(0, 0), (std::vector<std::string>{"Label", "Panel", "OtherLayerLowOrder",
                                                      "Front", "NearTie", "Back"}));
}

TEST_F(Raycasting, CoveredColliderIsReportedBehindTheOneOnTop) {
    Sprite("Table", 0, 0, 0);
    Sprite("Key", 0, 0, 2);
    auto hits = HitsAt(0.2f, 0.2f);
    EXPECT_EQ(hits, (std::vector<std::string>{"Key", "Table"}));

    // On the layer rays ignore, the key lets the pointer through.
    GameObject::Find("Key")->Layer(Physics2D::kIgnoreRaycastLayer);
    // A step of zero length lets physics take up the new layer without moving time on.
    Physics2D::Step(0);
    EXPECT_EQ(HitsAt(0.2f, 0.2f), (std::vector<std::string>{"Table"}));
    // The mask belongs to the raycaster and is read at the query, so the key is found again
    // without another step.
    raycaster->EventMask(Physics2D::kAllLayers);
    EXPECT_EQ(HitsAt(0.2f, 0.2f), (std::vector<std::string>{"Key", "Table"}));

    // With the key switched off, the table is on top.
    GameObject::Find("Key")->SetActive(false);
    // Switching an object off also shows at once, with no step in between.
    EXPECT_EQ(HitsAt(0.2f, 0.2f), (std::vector<std::string>{"Table"}));
}

TEST_F(Raycasting, HigherCanvasOrderWinsAndCanvasesBeatSprites) {
    Sprite("Sprite", 0, 0, 1000);
    Graphic(Canvas("Low", 0), "LowButton", {0, 0, 400, 400}, 10);
    // Depth counts only within one canvas: this button has depth 0 against 10, but its canvas has
    // order 5 against 0.
    Graphic(Canvas("High", 5), "HighButton", {0, 0, 400, 400}, 0);
    EXPECT_EQ(HitsAt(0, 0), (std::vector<std::string>{"HighButton", "LowButton", "Sprite"}));
}

TEST_F(Raycasting, MaxRayIntersectionsKeepsTheNearestOnly) {
    // 40 colliders stacked under the pointer, the nearest at the highest z index.
    for (int i = 0; i < 40; ++i) {
        GameObject* go = GameObject::Create("C" + std::to_string(i));
        // C0 lies at z = 40 and C39 at z = 1. The nearest are created last, so keeping the first
        // 32 in order of creation would give the wrong set.
        go->GetTransform()->Position({0, 0, static_cast<float>(40 - i)});
        go->AddComponent<BoxCollider2D>();
    }
    raycaster->MaxRayIntersections(32);
    auto hits = HitsAt(0, 0);
    ASSERT_EQ(hits.size(), 32u);
    EXPECT_EQ(hits.front(), "C39");  // z = 1, the nearest
    // The 32 nearest run from C39 back to C8, which lies at z = 32.
    EXPECT_EQ(hits.back(), "C8");

    // Zero means no limit, so all 40 come back.
    raycaster->MaxRayIntersections(0);
    EXPECT_EQ(HitsAt(0, 0).size(), 40u);
}

TEST_F(Raycasting, RayResultCarriesDistanceWorldPointAndSorting) {
    Sprite("Drawer", 1, 1, 7, 2, 0.5f);
    PointerEventData data{Ref<EventSystem>(system)};
    // The point is inside the box but off its centre at (1, 1), so the checks below can tell the
    // hit point from the object's position.
    data.position = TestCamera::ToScreen(1.25f, 0.75f);
    std::vector<RaycastResult> results;
    // Asking the raycaster itself, not the event system, shows what it fills in before any
    // sorting.
    raycaster->Raycast(data, results);
    ASSERT_EQ(results.size(), 1u);
    const RaycastResult& r = results[0];
    EXPECT_EQ(r.gameObject->Name(), "Drawer");
    EXPECT_TRUE(r.module == Ref<BaseRaycaster>(raycaster));
    // The camera is at z = -10 and the object at z = 0.5, which is 10.5 apart; the near clip of
    // 0.3 leaves 10.2.
    EXPECT_NEAR(r.distance, 10.5f - 0.3f, 1e-4);  // from the near plane at z = -9.7
    EXPECT_NEAR(r.worldPosition.x, 1.25f, 1e-4);
    EXPECT_NEAR(r.worldPosition.y, 0.75f, 1e-4);
    EXPECT_NEAR(r.worldPosition.z, 0.5f, 1e-4);
    EXPECT_EQ(r.sortingLayer, 2);
    EXPECT_EQ(r.sortingOrder, 7);
}

TEST_F(Raycasting, ShapesHitWhereTheirOutlineIs) {
    GameObject* ring = GameObject::Create("Circle");
    ring->GetTransform()->Position({-1, 0, 0});
    ring->GetTransform()->LocalScale({2, 2, 1});
    ring->AddComponent<CircleCollider2D>()->Radius(0.5f);  // radius 1 after scale

    GameObject* ell = GameObject::Create("L");
    ell->GetTransform()->Position({1, 0, 0});
    // A concave L: the notch at the top right is empty.
    ell->AddComponent<PolygonCollider2D>()->Points(
        {{0, 0}, {1, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 1}});

    GameObject* offset = GameObject::Create("Offset");
    offset->GetTransform()->Position({0, -2, 0});
    auto* box = offset->AddComponent<BoxCollider2D>();
    // The box is now centred on (1, -2), so its object's own position, (0, -2), must miss.
    box->Offset({1, 0});

    struct Case {
        float x, y;
        const char* hit;  // nullptr: nothing
    };
    // Several misses lie inside the bounding box of a shape, so a test of bounds alone would fail.
    // (-1.8, 0.8) is 0.8 from the circle's centre on both axes, about 1.13 away, beyond the radius
    // of 1.
    const Case cases[] = {
        {-1.9f, 0, "Circle"},   {-1.8f, 0.8f, nullptr},   // beyond the circle's edge
        {1.25f, 0.25f, "L"},    {1.75f, 0.75f, nullptr},  // the notch
        {1.75f, 0.25f, "L"},    {1.25f, 0.75f, "L"},     {1.1f, 0.9f, "L"},
        {2.1f, 0.25f, nullptr}, {1, -2, "Offset"},       {0, -2, nullptr},
    };
    for (const auto& c : cases) {
        auto hits = HitsAt(c.x, c.y);
        if (c.hit) {
            ASSERT_EQ(hits.size(), 1u) << c.x << "," << c.y;
            EXPECT_EQ(hits[0], c.hit);
        } else {
            // The message is built only when the check fails, and then there is at least one hit
            // to name.
            EXPECT_TRUE(hits.empty()) << c.x << "," << c.y << " hit " << hits[0];
        }
    }
}

}  // namespace
}  // namespace events_test

namespace events_test {
namespace {

TEST_F(Raycasting, SceneCameraAndSpriteRenderersOrderTheHits) {
    raycaster->Enabled(false);  // the fixture's stand-in camera steps aside
    Screen::Size(400, 400);
    GameObject* cam = GameObject::Create("Scene Camera");
    cam->GetTransform()->Position({1, 0, -10});
    // The size is half the height of the view, so 10 units fill the 400 pixels.
    cam->AddComponent<Camera>()->OrthographicSize(5);  // 40 pixels per unit
    cam->AddComponent<Physics2DRaycaster>();
    for (auto [name, order] : {std::pair{"Under", 1}, std::pair{"Over", 4}}) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->Position({1, 0, 0});
        // Here the order comes from the real renderer instead of the TestSorting used above.
        go->AddComponent<SpriteRenderer>()->SortingOrder(order);
        go->AddComponent<BoxCollider2D>();
    }
    PointerEventData data{Ref<EventSystem>(system)};
    // Ten pixels are 0.25 units, and the camera stands at x = 1, which gives x = 1.25. The same
    // step down gives y = -0.25.
    data.position = {200 + 10, 200 - 10};  // world (1.25, -0.25)
    std::vector<RaycastResult> results;
    system->RaycastAll(data, results);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].gameObject->Name(), "Over");
    EXPECT_EQ(results[0].sortingOrder, 4);
    EXPECT_NEAR(results[0].worldPosition.x, 1.25f, 1e-4);
    EXPECT_NEAR(results[0].worldPosition.y, -0.25f, 1e-4);

    data.position = {450, 200};  // off the screen
    // The list still holds the two earlier hits, so this also shows that RaycastAll empties it
    // first.
    system->RaycastAll(data, results);
    EXPECT_TRUE(results.empty());
}

}  // namespace
}  // namespace events_test

namespace events_test {
namespace {

TEST_F(Raycasting, DepthDecidesAmongEqualOrdersAndWhatIsBehindTheCameraIsMissed) {
    // The camera's ray starts at z = -9.7 and looks along +z.
    for (auto [name, z] : {std::pair{"Behind", -12.0f}, std::pair{"Near", -9.0f},
                           std::pair{"Mid", 0.5f}, std::pair{"Far", 7.25f}}) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->Position({0, 0, z});
        // These objects have no sorting component, so they tie on layer and order, and distance
        // alone decides: 0.7 for Near, 10.2 for Mid and 16.95 for Far.
        go->AddComponent<BoxCollider2D>();
    }
    EXPECT_EQ(HitsAt(0, 0), (std::vector<std::string>{"Near", "Mid", "Far"}));

    raycaster->MaxRayIntersections(1);
    EXPECT_EQ(HitsAt(0, 0), (std::vector<std::string>{"Near"}));

    // Moved deeper by the scene, it is found where it went after the next step.
    GameObject::Find("Near")->GetTransform()->Position({0, 0, 9});
    // Near now lies at z = 9, behind Far at 7.25. With the limit still at one hit, Mid takes its
    // place.
    Physics2D::Step(0);
    EXPECT_EQ(HitsAt(0, 0), (std::vector<std::string>{"Mid"}));
    raycaster->MaxRayIntersections(0);
    EXPECT_EQ(HitsAt(0, 0), (std::vector<std::string>{"Mid", "Far", "Near"}));
}

}  // namespace
}  // namespace events_test

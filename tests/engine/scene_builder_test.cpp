/*
 * Builds scene definitions assembled in memory and checks the live objects, the reported issues
 * and the log lines that come out. The fixture registers two component types and an asset loader
 * under the names the definitions use, then each test hands a definition to SceneBuilder::Build or
 * creates objects directly. Later tests copy objects with Instantiate and call component methods
 * by name with SendMessage. The type registry, the log's quiet flag, the resource root, the
 * template source and the world are shared process state, so tests that change the root or the
 * template source put them back at their end.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/type_registry.h"
#include "support/app_fixture.h"
#include "support/defs.h"
#include "temp_folder.h"

namespace engine {
namespace {

using testing::At;
using testing::Comp;
using testing::List;
using testing::Map;
using testing::Obj;
using testing::PathTo;
using testing::RefTo;
using testing::V;

// Smallest useful asset type: it remembers the path it was loaded with, so a test can tell which
// request produced the pointer.
struct Clip {
    std::string path;
};

// Definitions spell these values as text. The mapping is the name list passed to Enum in SetUp, so
// a new enumerator needs an entry there before scene data can use it.
enum class Mode { Off, Slow, Fast };

class Sprite : public Behaviour {
public:
    // Registered as "sortingOrder", so the name in scene data differs from the member name.
    // Definitions that say "order" would not match this registration.
    int order = 0;
    std::string sprite;
};

// One component that carries many kinds of field, from plain numbers to references, assets and
// call lists, next to methods with different argument types. Reading, copying and calling by name
// can therefore all be checked on the same class.
class Everything : public Behaviour {
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string text;
    Vector2 size;
    Vector3 offset;
    Color tint;
    Mode mode = Mode::Off;
    std::vector<int> numbers;
    std::map<std::string, std::string> labels;
    Ref<GameObject> target;
    Ref<Sprite> sprite;
    std::vector<Ref<GameObject>> others;
    std::shared_ptr<const Clip> clip;
    std::vector<PersistentCall> onClick;
    // Holds the definition's value as it was given instead of converting it to a C++ type, which
    // is why the test looks inside it with fields::Member.
    FieldValue raw;

    // Starts at -1, a value the tests never send, so a later 4 or 5 can only come from a call that
    // ran.
    int received = -1;
    std::string said;
    GameObject* touched = nullptr;
    void Receive(int n) { received = n; }
    void Say(const std::string& s) { said = s; }
    void Touch(GameObject* go) { touched = go; }
    // Takes no argument and changes received relative to its last value. After Receive(4) a Ping
    // must leave 5, which shows that the call went through once.
    void Ping() { ++received; }
    // Const and with a return value, unlike the other methods here. The message test expects a
    // call by name to accept this shape too.
    int Count() const { return received; }
    // Needs a Ref<Sprite>, while the message test sends a Ref<Object>. The call has to narrow the
    // reference and refuse an object that is not a Sprite.
    void Follow(Ref<Sprite> s) { followed = s; }
    // The view is copied into a string because the characters it points to need not outlive the
    // call.
    void Label(std::string_view s) { said = std::string(s); }
    float scaled = 0;
    bool flagged = false;
    void Scale(float f) { scaled = f; }
    void Flag(bool b) { flagged = b; }
    Ref<Sprite> followed;
};

// Fixture for the tests in this file. GoogleTest makes a fresh instance and runs SetUp before each
// test, so the registrations below are repeated and have to give the same result every time.
class Builder : public testing::AppFixture {
public:
    void SetUp() override {
        AppFixture::SetUp();
        // This is the shared registry, taken by reference. The tests pass no registry to Build or
        // Instantiate, so types must be registered here to be found by name.
        TypeRegistry& r = TypeRegistry::Main();
        r.Register<Sprite>("Sprite")
            .Field("sortingOrder", &Sprite::order)
            .Field("sprite", &Sprite::sprite);
        // The strings are the keys scene data uses, and the member pointers give the types that
        // values are checked against. "enabled" is not in this list, yet RichScene sets it on this
        // component and expects it to work, so it does not depend on these registrations.
        r.Register<Everything>("Everything")
            .Field("count", &Everything::count)
            .Field("speed", &Everything::speed)
            .Field("flag", &Everything::flag)
            .Field("text", &Everything::text)
            .Field("size", &Everything::size)
            .Field("offset", &Everything::offset)
            .Field("tint", &Everything::tint)
            .Enum("mode", &Everything::mode,
                  {{"Off", Mode::Off}, {"Slow", Mode::Slow}, {"Fast", Mode::Fast}})
            .Field("numbers", &Everything::numbers)
            .Field("labels", &Everything::labels)
            .Field("target", &Everything::target)
            .Field("sprite", &Everything::sprite)
            .Field("others", &Everything::others)
            .Field("clip", &Everything::clip)
            .Field("onClick", &Everything::onClick)
            .Field("raw", &Everything::raw)
            .Method("Receive", &Everything::Receive)
            .Method("Say", &Everything::Say)
            .Method("Touch", &Everything::Touch)
            .Method("Ping", &Everything::Ping)
            .Method("Count", &Everything::Count)
            .Method("Follow", &Everything::Follow)
            .Method("Label", &Everything::Label)
            .Method("Scale", &Everything::Scale)
            .Method("Flag", &Everything::Flag);
        // Knows exactly one path. A null result means there is no such asset, which the bad input
        // test expects to see reported as "missing asset 'Audio/none'".
        r.AssetLoader<Clip>([](std::string_view path) -> std::shared_ptr<Clip> {
            if (path != "Audio/click")
                return nullptr;
            return std::make_shared<Clip>(Clip{std::string(path)});
        });
        // Many tests feed in bad data on purpose, so the expected complaints are kept quiet. The
        // LogCapture objects in the tests still see those lines.
        Log::SetQuiet(true);
    }
    void TearDown() override {
        Log::SetQuiet(false);
        AppFixture::TearDown();
    }
};

// A scene whose first object refers forward to objects defined after it.
SceneDef RichScene() {
    // The ids are Holder 1, Canvas 2 and Panel 3. Several tests depend on the order of the roots,
    // Holder first and Canvas second, and on the values set here.
    SceneDef def;
    def.file = "Scenes/Rich";
    ObjectDef holder = Obj("Holder", 1);
    // Covers the short forms: two numbers for a position leave z at 0, and the single scale number
    // 2 is expected to become (2, 2, 2).
    holder.transform = {{"position", List({V(1.5), V(-2)})}, {"rotation", V(30)}, {"scale", V(2)}};
    // The references use three forms: an id, a path to an object, and a path together with a
    // component type. Those to id 2 and to "Canvas" name an object that comes later in the list,
    // while RefTo(1) inside "others" points back to Holder itself.
    holder.components.push_back(Comp(
        "Everything", {{"count", V(7)},
                       {"speed", V(2)},
                       {"flag", V(true)},
                       {"text", V("hello")},
                       {"size", List({V(3), V(4)})},
                       {"offset", Map({{"x", V(1)}, {"y", V(2)}, {"z", V(3)}})},
                       {"tint", V("#FF000080")},
                       {"mode", V("Fast")},
                       {"numbers", List({V(1), V(2), V(3)})},
                       {"labels", Map({{"en", V("Hi")}, {"zh-cn", V("你好")}})},
                       {"target", RefTo(2)},
                       {"sprite", Map({{"path", V("Canvas/Panel")}, {"component", V("Sprite")}})},
                       {"others", List({RefTo(1), PathTo("Canvas")})},
                       {"clip", V("Audio/click")},
                       {"onClick", List({Map({{"target", RefTo(2)},
                                              {"method", V("Everything.Receive")},
                                              {"argument", V(5)}})})},
                       {"raw", Map({{"states", List({V("Closed")})}})},
                       {"enabled", V(false)}}));
    // The definition is copied into the list, so holder must be complete by now. For the same
    // reason panel goes into canvas before canvas goes into def.
    def.objects.push_back(holder);
    ObjectDef canvas = Obj("Canvas", 2);
    // Giving sizeDelta is expected to yield an object with a RectTransform, which the first test
    // checks.
    canvas.transform = {{"sizeDelta", List({V(200), V(100)})}};
    // This second Everything receives the click call: the entry in Holder's onClick names id 2 and
    // the method Everything.Receive.
    canvas.components.push_back(Comp("Everything"));
    ObjectDef panel = Obj("Panel", 3);
    // Anchors from (0, 0) to (1, 1) stretch the panel over its parent. No sizeDelta is given, so
    // the default size is added on top: 200 x 100 plus 100 x 100 gives the 300 x 200 expected
    // below.
    panel.transform = {{"anchorMin", List({V(0), V(0)})}, {"anchorMax", List({V(1), V(1)})}};
    panel.components.push_back(Comp("Sprite", {{"sortingOrder", V(3)}}));
    canvas.children.push_back(panel);
    def.objects.push_back(canvas);
    return def;
}

// Holder is built from the first entry but refers to objects in the second, so references can only
// be settled once the later objects exist. An empty issue list shows that none was given up too
// early.
TEST_F(Builder, ReadsEveryFieldKindAndResolvesReferencesInAnyOrder) {
    BuildResult result = SceneBuilder::Build(RichScene());
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(result.issues.empty()) << result.issues.front().message;
    ASSERT_EQ(result.roots.size(), 2u);
    GameObject* holder = result.roots[0];
    GameObject* canvas = result.roots[1];
    auto* e = holder->GetComponent<Everything>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->count, 7);
    EXPECT_FLOAT_EQ(e->speed, 2);
    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->text, "hello");
    EXPECT_EQ(e->size, Vector2(3, 4));
    EXPECT_EQ(e->offset, Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(e->tint.r, 1);
    // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502. The
    // comparison has a tolerance because that fraction is not exact in a float.
    EXPECT_NEAR(e->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(e->mode, Mode::Fast);
    EXPECT_EQ(e->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(e->labels.at("zh-cn"), "你好");
    EXPECT_EQ(e->target.Get(), canvas);
    // A path with a component type must resolve to the Sprite on Panel, not to the Panel object
    // that carries it.
    EXPECT_EQ(e->sprite.Get(),
              canvas->GetTransform()->Find("Panel")->GetGameObject()->GetComponent<Sprite>());
    ASSERT_EQ(e->others.size(), 2u);
    EXPECT_EQ(e->others[0].Get(), holder);
    EXPECT_EQ(e->others[1].Get(), canvas);
    ASSERT_TRUE(e->clip);
    EXPECT_EQ(e->clip->path, "Audio/click");
    EXPECT_FALSE(e->Enabled());
    EXPECT_NE(fields::Member(e->raw, "states"), nullptr);

    // Placement, UI objects, and the RectTransform chosen for children of UI objects.
    EXPECT_EQ(holder->GetTransform()->LocalPosition(), Vector3(1.5f, -2, 0));
    EXPECT_FLOAT_EQ(holder->GetTransform()->LocalRotation(), 30);
    EXPECT_EQ(holder->GetTransform()->LocalScale(), Vector3(2, 2, 2));
    ASSERT_NE(canvas->GetRectTransform(), nullptr);
    RectTransform* panel =
        canvas->GetTransform()->Find("Panel")->GetGameObject()->GetRectTransform();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetRect().Size(), Vector2(300, 200))
        << "stretched over 200 x 100, plus the default size";

    // The click list calls the named method with its argument.
    ASSERT_EQ(e->onClick.size(), 1u);
    // Runs the stored call for real: the target is Canvas, the argument is 5, and received on
    // Canvas goes from -1 to 5.
    EXPECT_TRUE(e->onClick[0].Invoke());
    EXPECT_EQ(canvas->GetComponent<Everything>()->received, 5);
}

// One row of the table below. The name labels failures, spoil damages an otherwise good scene in
// one spot, message is a part of the expected text, and where must match exactly.
struct BadCase {
    const char* what;
    std::function<void(SceneDef&)> spoil;
    const char* message;
    const char* where;
};

// Each case must give exactly one issue and still leave a usable Holder, so a single mistake
// neither hides the rest of the scene nor sets off further complaints.
TEST_F(Builder, BadInputIsReportedWithFileAndPlaceAndTheRestIsBuilt) {
    // Makes a spoiler that appends one field to Holder's only component and stamps the value with
    // its place. The inner lambda captures by value because it runs long after this call has
    // returned. Holder already has a "count" of 3, so the "count" cases add a second, bad entry
    // after the good one.
    auto field = [](const char* name, FieldValue v) {
        return [name, v](SceneDef& d) {
            d.objects[0].components[0].fields.push_back(
                {name, At(v, std::string("/objects/0/components/0/") + name)});
        };
    };
    const std::vector<BadCase> cases = {
        {"unknown component type",
         [](SceneDef& d) {
             // These definitions do not come from a reader, so the place has to be filled in by
             // hand. It is what the issue is expected to repeat.
             d.objects[0].components.push_back(Comp("Nope", {}, "/objects/0/components/1"));
         },
         "unknown component type 'Nope'", "/objects/0/components/1"},
        {"unknown field", field("colour", V(1)),
         "unknown field 'colour' of component type 'Everything'", "/objects/0/components/0/colour"},
        {"wrong kind", field("count", V("seven")), "expected int, got string",
         "/objects/0/components/0/count"},
        {"fractional int", field("count", V(2.5)), "expected int, got number",
         "/objects/0/components/0/count"},
        {"short vector", field("size", List({V(1)})), "expected [x, y], got list",
         "/objects/0/components/0/size"},
        {"unknown enum name", field("mode", V("Warp")), "unknown enum value 'Warp'",
         "/objects/0/components/0/mode"},
        {"missing object id", field("target", RefTo(42)), "no object with id 42 in this file",
         "/objects/0/components/0/target"},
        {"missing object path", field("target", PathTo("Canvas/Nope")),
         "no object at path 'Canvas/Nope'", "/objects/0/components/0/target"},
        {"referenced object lacks the component", field("sprite", RefTo(1)),
         "has no component of the referenced type", "/objects/0/components/0/sprite"},
        {"missing asset", field("clip", V("Audio/none")), "missing asset 'Audio/none'",
         "/objects/0/components/0/clip"},
        {"asset path outside the assets", field("clip", V("../secret")), "refused asset path",
         "/objects/0/components/0/clip"},
        {"call without a method",
         field("onClick",
               List({At(Map({{"target", RefTo(1)}}), "/objects/0/components/0/onClick/0")})),
         "a call needs", "/objects/0/components/0/onClick/0"},
        {"unknown transform member",
         [](SceneDef& d) {
             d.objects[0].transform.push_back({"skew", At(V(1), "/objects/0/skew")});
         },
         "unknown transform member 'skew'", "/objects/0/skew"},
        {"scale of the wrong kind",
         [](SceneDef& d) {
             // A second object is added so that the fault lies at index 1, and Holder at index 0
             // stays intact for the checks at the end of the loop.
             d.objects.push_back(Obj("plain"));
             d.objects[1].transform.push_back({"scale", At(V("big"), "/objects/1/scale")});
         },
         "expected [x, y] or [x, y, z], got string", "/objects/1/scale"},
        {"position beyond the drawable range",
         [](SceneDef& d) {
             d.objects.push_back(Obj("far"));
             // 2147483648 is 2 to the power 31, one more than a 32-bit signed integer can hold and
             // far outside the ±1000000 named in the message.
             d.objects[1].transform.push_back(
                 {"position", At(List({V(2147483648.0), V(0)}), "/objects/1/position")});
         },
         "'position' beyond ±1000000 cannot be drawn; clamped", "/objects/1/position"},
        {"scale beyond the drawable range",
         [](SceneDef& d) {
             d.objects.push_back(Obj("huge"));
             d.objects[1].transform.push_back({"scale", At(V(-1e9), "/objects/1/scale")});
         },
         "'scale' beyond ±10000", "/objects/1/scale"},
        {"number beyond the float range", field("speed", V(1e300)), "number beyond the float range",
         "/objects/0/components/0/speed"},
        {"vector beyond the float range", field("size", List({V(1), V(-1e300)})),
         "expected [x, y], got list", "/objects/0/components/0/size"},
        {"duplicate id",
         [](SceneDef& d) {
             // Reuses Holder's id 1. The later object is the one reported, so the expected place
             // is /objects/1.
             d.objects.push_back(Obj("twin", 1));
             d.objects[1].where = "/objects/1";
         },
         "duplicate object id 1", "/objects/1"},
        {"missing template",
         [](SceneDef& d) {
             ObjectDef o = Obj("t");
             o.templatePath = "Prefabs/None";
             o.where = "/objects/1";
             d.objects.push_back(o);
         },
         "missing template 'Prefabs/None'", "/objects/1"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases run inside one test body, so objects from the previous case would otherwise
        // still be in the world.
        World::Get().Clear();
        SceneDef def;
        def.file = "Scenes/Bad";
        ObjectDef o = Obj("Holder", 1);
        o.components.push_back(Comp("Everything", {{"count", V(3)}}, "/objects/0/components/0"));
        def.objects.push_back(o);
        // Must come after Holder has been added, because the spoilers index objects[0] and its
        // first component.
        c.spoil(def);
        // Created before Build so that the lines logged during the build are captured.
        LogCapture capture;
        BuildResult result = SceneBuilder::Build(def);
        // A failed ASSERT ends the whole test, not just this case. The second issue is printed
        // because it is usually the unexpected one.
        ASSERT_EQ(result.issues.size(), 1u)
            << (result.issues.size() > 1 ? result.issues[1].message : "none");
        EXPECT_EQ(result.issues[0].file, "Scenes/Bad");
        EXPECT_EQ(result.issues[0].where, c.where);
        EXPECT_NE(result.issues[0].message.find(c.message), std::string::npos)
            << result.issues[0].message;
        EXPECT_TRUE(capture.Contains(std::string("Scenes/Bad: ") + c.where + ": "));
        // The rest of the object is built and its good fields applied.
        ASSERT_FALSE(result.roots.empty());
        auto* e = result.roots[0]->GetComponent<Everything>();
        ASSERT_NE(e, nullptr);
        // Holds for the "count" cases as well: 3 is applied first, then "seven" or 2.5 is refused
        // without resetting the field to 0.
        EXPECT_EQ(e->count, 3) << "a bad value leaves the field as it was";
    }
}

// A designer told "missing" looks for a file that is right there.
TEST_F(Builder, ATemplateThatDoesNotParseIsNotCalledMissing) {
    engine::testing_io::TempFolder assets;
    // The text stops in the middle of an object, so the file exists but cannot be parsed.
    // Prefabs/None is never written, which gives the other half of the comparison.
    assets.Write("Prefabs/Broken.json", "{\"objects\": [ {\"name\": ");
    const std::string savedRoot = engine::Resources::Root();
    // Templates are now looked up in the temporary folder. The old root is saved first and set
    // again after the loop, since later tests share it.
    engine::Resources::SetRoot(assets.Path());
    struct Case {
        const char* path;
        const char* message;
    };
    for (const Case& c : {Case{"Prefabs/Broken", "template 'Prefabs/Broken' could not be read"},
                          Case{"Prefabs/None", "missing template 'Prefabs/None'"}}) {
        SceneDef def;
        def.file = "Scenes/Room";
        ObjectDef o = Obj("Shelf");
        o.templatePath = c.path;
        o.where = "/objects/0";
        def.objects.push_back(o);
        LogCapture capture;
        // Needed in every pass, because the call after Build turns quiet off again.
        Log::SetQuiet(true);
        BuildResult result = SceneBuilder::Build(def);
        Log::SetQuiet(false);
        ASSERT_EQ(result.issues.size(), 1u) << c.path;
        // Compares the complete line, file and place included, so the two cases can only pass with
        // different wording for a broken and an absent template.
        EXPECT_EQ(result.issues[0].Text(), std::string("Scenes/Room: /objects/0: ") + c.message);
    }
    engine::Resources::SetRoot(savedRoot);
}

// The returned issues and the log follow different rules: the caller gets all 500, while the log
// gets the first few and a total.
TEST_F(Builder, ManyBadFieldsLogAFewLinesAndOneSummary) {
    SceneDef def;
    def.file = "Scenes/Noisy";
    ObjectDef o = Obj("Holder");
    FieldValue::Map fields;
    for (int i = 0; i < 500; ++i)
        fields.push_back({"junk" + std::to_string(i), V(i)});
    o.components.push_back(Comp("Everything", fields, "/objects/0/components/0"));
    def.objects.push_back(o);
    LogCapture capture;
    BuildResult result = SceneBuilder::Build(def);
    EXPECT_EQ(result.issues.size(), 500u) << "every problem is still handed back";
    EXPECT_EQ(capture.Count("unknown field 'junk"), static_cast<int>(kIssueLinesPerFile));
    // 490 is 500 less the lines written one by one, so kIssueLinesPerFile is taken to be 10 here.
    // Changing that constant means changing this text.
    EXPECT_EQ(capture.Count("Scenes/Noisy: and 490 more problems in this file"), 1);
}

// Limits apply to each axis on its own, so a good value next to a bad one survives. Position and
// size stop at 1000000, scale at 10000.
TEST_F(Builder, PlacementBeyondTheLimitsIsClampedToThem) {
    SceneDef def;
    def.file = "Scenes/Far";
    ObjectDef ui = Obj("Strip");
    ui.transform.push_back({"anchoredPosition", List({V(2147483648.0), V(-5)})});
    // Clamping keeps the sign: -1e12 becomes -1e6, and the 30 beside it is untouched.
    ui.transform.push_back({"sizeDelta", List({V(-1e12), V(30)})});
    ui.transform.push_back({"scale", List({V(2e5), V(1)})});
    def.objects.push_back(ui);
    LogCapture capture;
    BuildResult result = SceneBuilder::Build(def);
    ASSERT_EQ(result.roots.size(), 1u);
    // One issue for each of the three members, not one for each axis.
    EXPECT_EQ(result.issues.size(), 3u);
    RectTransform* rt = result.roots[0]->GetRectTransform();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->AnchoredPosition(), Vector2(1e6f, -5));
    EXPECT_EQ(rt->SizeDelta(), Vector2(-1e6f, 30));
    EXPECT_EQ(rt->LocalScale(), Vector3(1e4f, 1, 1));
}

// The entry in the scene wins over the template for name and position, while its components are
// added to those of the template.
TEST_F(Builder, TemplatesInstantiateInPlaceWithTheEntryOverrides) {
    SceneDef button;
    button.file = "Prefabs/Button";
    ObjectDef root = Obj("Button", 1);
    // Id 2 exists only inside the template, and the scene entry has id 1 just like this root. The
    // test passes only if each definition keeps its own set of ids.
    root.components.push_back(Comp("Everything", {{"target", RefTo(2)}}));
    ObjectDef label = Obj("Label", 2);
    label.transform = {{"position", List({V(0), V(1)})}};
    root.children.push_back(label);
    button.objects.push_back(root);
    button.objects.push_back(Obj("Stray"));  // a template has one root; this one is reported
    // The lambda refers to the local variable button, so it must not stay installed after this
    // test. The call with nullptr after Build removes it.
    SceneBuilder::Templates([&](std::string_view path) -> std::shared_ptr<const SceneDef> {
        if (path == "Prefabs/Button")
            return std::make_shared<const SceneDef>(button);
        // This template names itself, so placing it would never end by itself. The builder is
        // expected to stop at a depth limit and report "nest too deep".
        if (path == "Prefabs/Loop") {
            SceneDef loop;
            ObjectDef self = Obj("Loop");
            self.templatePath = "Prefabs/Loop";
            loop.objects.push_back(self);
            return std::make_shared<const SceneDef>(loop);
        }
        return nullptr;
    });

    SceneDef scene;
    scene.file = "Scenes/S";
    // Named "OK" although the template root is "Button", and moved to (5, 5). Both are checked on
    // the built object.
    ObjectDef use = Obj("OK", 1);
    use.templatePath = "Prefabs/Button";
    use.transform = {{"position", List({V(5), V(5)})}};
    use.components.push_back(Comp("Sprite"));
    scene.objects.push_back(use);
    ObjectDef loop = Obj("L");
    loop.templatePath = "Prefabs/Loop";
    scene.objects.push_back(loop);
    BuildResult result = SceneBuilder::Build(scene);
    SceneBuilder::Templates(nullptr);

    // The looping entry still yields a root, so a failed template does not shift the positions of
    // the others in the list.
    ASSERT_EQ(result.roots.size(), 2u);
    GameObject* ok = result.roots[0];
    EXPECT_EQ(ok->Name(), "OK");
    EXPECT_EQ(ok->GetTransform()->LocalPosition(), Vector3(5, 5, 0));
    EXPECT_NE(ok->GetComponent<Sprite>(), nullptr);
    auto* e = ok->GetComponent<Everything>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->target.Get(), ok->GetTransform()->Find("Label")->GetGameObject())
        << "ids resolve in the template";
    // Issues follow the order of the entries: the extra root of the button template first, then
    // the loop.
    ASSERT_EQ(result.issues.size(), 2u);
    EXPECT_NE(result.issues[0].message.find("2 root objects; only the first is placed"),
              std::string::npos);
    EXPECT_NE(result.issues[1].message.find("nest too deep"), std::string::npos);
    EXPECT_EQ(GameObject::Find("Stray"), nullptr);
}

// Changes are made to the original after copying, and the copy must not show them. References are
// the subtle part: those leading outside the copied subtree stay, those leading into it move to
// the copy.
TEST_F(Builder, AnInstantiatedCopyIsIndependentOfItsOriginal) {
    BuildResult result = SceneBuilder::Build(RichScene());
    GameObject* canvas = result.roots[1];
    GameObject* holder = result.roots[0];
    auto* original = holder->GetComponent<Everything>();
    // The list was Holder, Canvas and becomes Holder, Canvas, Holder. Its last element now points
    // into the subtree about to be copied.
    original->others.push_back(Ref<GameObject>(holder));
    GameObject* parent = GameObject::Create("parent");
    // The offset of 100 separates local from world placement: the copy must keep the local
    // position (1.5, -2, 0) under its new parent.
    parent->GetTransform()->LocalPosition({100, 0, 0});

    GameObject* copy = Instantiate(*holder, parent->GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTransform()->LocalPosition(), holder->GetTransform()->LocalPosition());
    EXPECT_EQ(copy->GetTransform()->Parent(), parent->GetTransform());
    auto* e = copy->GetComponent<Everything>();
    ASSERT_NE(e, nullptr);
    EXPECT_NE(e, original);
    EXPECT_EQ(e->count, 7);
    EXPECT_EQ(e->labels, original->labels);
    EXPECT_FALSE(e->Enabled());
    EXPECT_EQ(e->target.Get(), canvas) << "outside references stay";
    EXPECT_EQ(e->others.back().Get(), copy)
        << "references into the copied subtree point to the copy";
    // A target inside a call list follows the same rule as a plain reference field. Canvas lies
    // outside Holder's subtree, so the copy still calls the original Canvas.
    EXPECT_EQ(e->onClick[0].target.Get(), canvas);

    original->count = 99;
    original->numbers.push_back(4);
    holder->GetTransform()->LocalPosition({0, 0, 0});
    EXPECT_EQ(e->count, 7);
    EXPECT_EQ(e->numbers.size(), 3u);
    EXPECT_EQ(copy->GetTransform()->LocalPosition(), Vector3(1.5f, -2, 0));

    // A copy of a UI subtree keeps its anchors.
    GameObject* canvasCopy = Instantiate(*canvas);
    RectTransform* panel =
        canvasCopy->GetTransform()->Find("Panel")->GetGameObject()->GetRectTransform();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->AnchorMax(), Vector2(1, 1));
    EXPECT_EQ(panel->GetGameObject()->GetComponent<Sprite>()->order, 3);
}

// Same rule for references to components, which need the matching component on the copied child
// and not just the matching object.
TEST_F(Builder, ACopysComponentReferencesIntoItsSubtreePointToTheCopies) {
    BuildResult result = SceneBuilder::Build(RichScene());
    GameObject* holder = result.roots[0];
    GameObject* child = GameObject::Create("Child", holder->GetTransform());
    auto* childSprite = child->AddComponent<Sprite>();
    childSprite->order = 5;
    auto* original = holder->GetComponent<Everything>();
    // Until now the field pointed to the Sprite on Panel, outside Holder. Aiming it at the child's
    // Sprite makes it an inside reference.
    original->sprite = Ref<Sprite>(childSprite);

    GameObject* copy = Instantiate(*holder);
    ASSERT_NE(copy, nullptr);
    Transform* childCopy = copy->GetTransform()->Find("Child");
    ASSERT_NE(childCopy, nullptr);
    auto* spriteCopy = childCopy->GetGameObject()->GetComponent<Sprite>();
    ASSERT_NE(spriteCopy, nullptr);
    EXPECT_NE(spriteCopy, childSprite);
    EXPECT_EQ(copy->GetComponent<Everything>()->sprite.Get(), spriteCopy)
        << "the copy's field points at the copied component, not the original's";
    EXPECT_EQ(original->sprite.Get(), childSprite);
}

// Deliberately absent from the registrations in SetUp, so a copy has no registered description to
// work from.
class Unregistered : public Behaviour {};

TEST_F(Builder, ACopyLeavesOutComponentsOfUnregisteredTypesWithAWarning) {
    GameObject* original = GameObject::Create("a");
    original->AddComponent<Unregistered>();
    original->AddComponent<Sprite>()->order = 4;
    LogCapture capture;
    GameObject* copy = Instantiate(*original);
    EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
    // The Sprite was added after the unregistered component, so this also shows that skipping one
    // component does not end the copy.
    EXPECT_EQ(copy->GetComponent<Sprite>()->order, 4);
    EXPECT_TRUE(capture.Contains("unregistered type; left out"));
}

// Arguments must fit the method's parameter type. A call that fits returns true and runs, a misfit
// returns false, logs a warning and leaves the component unchanged.
TEST_F(Builder, MessagesByNameReachEveryComponentWithTheMethod) {
    GameObject* go = GameObject::Create("a");
    auto* e = go->AddComponent<Everything>();
    GameObject* other = GameObject::Create("b");
    EXPECT_TRUE(go->SendMessage("Receive", 4));
    EXPECT_EQ(e->received, 4);
    EXPECT_TRUE(go->SendMessage("Ping"));
    EXPECT_EQ(e->received, 5);
    EXPECT_TRUE(go->SendMessage("Say", std::string("hi")));
    EXPECT_EQ(e->said, "hi");
    // The reference is sent as a general Ref<Object> and has to arrive as the GameObject pointer
    // that Touch takes.
    EXPECT_TRUE(go->SendMessage("Touch", Ref<Object>(other)));
    EXPECT_EQ(e->touched, other);
    EXPECT_TRUE(go->SendMessage("Count"));
    EXPECT_TRUE(go->SendMessage("Label", std::string("label")));
    EXPECT_EQ(e->said, "label");
    auto* sprite = other->AddComponent<Sprite>();
    EXPECT_TRUE(go->SendMessage("Follow", Ref<Object>(sprite)));
    EXPECT_EQ(e->followed.Get(), sprite);
    LogCapture capture;
    // The object does carry a Sprite component by now, but the object itself is not one. The call
    // is refused and no component is looked up in its place.
    EXPECT_FALSE(go->SendMessage("Follow", Ref<Object>(other))) << "an object that is no Sprite";
    EXPECT_FALSE(go->SendMessage("Receive", std::string("four"))) << "argument does not fit";
    EXPECT_TRUE(go->SendMessage("Scale", 2.5f));
    EXPECT_EQ(e->scaled, 2.5f);
    EXPECT_TRUE(go->SendMessage("Scale", 3)) << "a whole number fits a float";
    EXPECT_EQ(e->scaled, 3.0f);
    EXPECT_FALSE(go->SendMessage("Receive", 2.5f)) << "a fraction does not fit an int";
    // Still the 5 from Ping: neither "four" nor 2.5 was rounded, parsed or stored.
    EXPECT_EQ(e->received, 5);
    EXPECT_TRUE(go->SendMessage("Flag", true));
    EXPECT_TRUE(e->flagged);
    EXPECT_FALSE(go->SendMessage("Flag", std::string("yes")));
    EXPECT_TRUE(e->flagged);
    EXPECT_TRUE(capture.Contains("does not take the given argument"));
    // With the last argument set to true, a name that no component answers to is also logged, not
    // just answered with false.
    EXPECT_FALSE(go->SendMessage("Missing", {}, true));
    EXPECT_TRUE(capture.Contains("has no receiver"));
}

}  // namespace
}  // namespace engine

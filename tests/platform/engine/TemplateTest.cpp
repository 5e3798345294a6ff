/*
 * Checks that a Template, described once as a Node tree or as a function, can be instantiated
 * later and repeatedly, and that a built tree wakes as one unit. Components append to a shared
 * Log, and the tests of waking order compare it with the whole expected sequence, so a missing,
 * extra or misplaced call fails. Those tests declare the log before the Application, so it
 * outlives the components that refer to it. Frames pass only where a test calls RunFrame.
 */
#include "Recorder.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

using namespace platform::engine;
using engine_test::Log;
using engine_test::Recorder;

namespace {

// A controller that, like the game's, finds its parts by child name when created.
class PanelController : public Component {
public:
    // Keeps a reference, so a Node has to be given std::ref(log); a plain argument would be copied
    // into the template and the entries would go to the copy.
    explicit PanelController(Log& log) : log(log) {}
    // Shows up in the log if Awake runs before the node's configure callback has set the real
    // title.
    std::string title = "unset";
    Ref<Recorder> titleLabel;
    Ref<GameObject> hiddenPart;

    void Awake() override
    {
        // The child and its Recorder must exist by now, which holds only if the whole tree is
        // built before any part wakes.
        titleLabel = GetGameObject().Find("Content/Title")->GetComponent<Recorder>();
        // This part is inactive in the test, so the lookup has to reach inactive children too.
        hiddenPart = GetGameObject().Find("Hidden");
        log.push_back("panel.Awake title=" + title + (titleLabel ? " label" : " no-label"));
    }
    void Start() override { log.push_back("panel.Start"); }
    void Update() override { log.push_back("panel.Update"); }

private:
    Log& log;
};

struct RowSettings {
    std::string title;
    int count = 0;
};

// Keeps what it was built from, the way components keep their configuration.
class Row : public Component {
public:
    // Both arguments are copied into members, so a row needs nothing from its template after
    // construction.
    Row(const std::string& name, const RowSettings& settings) : name(name), settings(settings) {}
    std::string name;
    RowSettings settings;
};

// The arguments are locals, by reference, gone before the template is used.
Template RowTemplate()
{
    // Too long for the usual small-string storage, so a kept reference would point at freed memory
    // instead of passing by luck.
    std::string name = "a name long enough to live on the heap";
    RowSettings settings{"a title long enough to live on the heap", 3};
    return Node("Rows",
        {
            Node("Plain").Add<Row>(name, settings),
            Node("Configured").Add<Row>([](Row& row) { row.settings.count += 1; }, name, settings),
        });
}

} // namespace

TEST(Template, NodeArgumentsAreCopiedAndOutliveTheirLocals)
{
    Application app;
    const Template rows = RowTemplate();
    // Two copies from one const template: had the configure callback changed the stored settings
    // and not the new row, the second "Configured" count would be 5.
    for (int copy = 0; copy < 2; ++copy) {
        SCOPED_TRACE(copy);
        Ref<GameObject> root = Instantiate(rows);
        // "Plain" keeps the 3 it was given; "Configured" gets 3 + 1 = 4 from its callback.
        for (const auto& [part, count] : {std::pair{"Plain", 3}, std::pair{"Configured", 4}}) {
            Ref<Row> row = root->Find(part)->GetComponent<Row>();
            ASSERT_TRUE(row) << part;
            EXPECT_EQ(row->name, "a name long enough to live on the heap");
            EXPECT_EQ(row->settings.title, "a title long enough to live on the heap");
            EXPECT_EQ(row->settings.count, count);
        }
    }
}

TEST(Template, InstantiateWakesTheWholeBuiltTreeAtOnceAndStartsBeforeTheNextUpdate)
{
    Log log;
    Application app;
    // The returned handle is dropped at once; the object lives on without it.
    GameObject& canvas = *GameObject::Create("Canvas");
    Template panel = Node("Panel",
        {
            Node("Content",
                {Node("Title").Add<Recorder>([](Recorder& r) { r.logFrames = false; }, std::ref(log), "title")}),
            Node("Hidden").Inactive().Add<Recorder>(std::ref(log), "hidden"),
        })
                         .Add<PanelController>([](PanelController& c) { c.title = "Squad"; }, std::ref(log));

    Ref<GameObject> instance = Instantiate(panel, canvas);
    // Separates what Instantiate did before returning from what waited for the frame.
    log.push_back("returned");
    app.RunFrame(1.0f / 60.0f);

    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->Parent().Get(), &canvas);
    EXPECT_EQ(instance->Name(), "Panel");
    // The parent wakes before its child, and each OnEnable follows its own Awake. Both Starts come
    // before the first Update. "hidden" logs nothing because its object is inactive, and "title"
    // logs no Update because its logFrames is off.
    EXPECT_EQ(log,
        (Log{"panel.Awake title=Squad label", "title.Awake", "title.OnEnable", "returned", "panel.Start", "title.Start",
            "panel.Update"}));
    auto controller = instance->GetComponent<PanelController>();
    EXPECT_TRUE(controller->titleLabel);
    EXPECT_FALSE(controller->hiddenPart->ActiveSelf());
}

TEST(Template, SceneBuildersAndNestedTemplatesWakeOnlyAfterTheOuterBuild)
{
    Log log;
    Application app;
    Template row = Node("Row").Add<Recorder>([](Recorder& r) { r.logFrames = false; }, std::ref(log), "row");
    // Captures by reference, so the scene must be built while row and log are in scope.
    app.GetSceneManager().RegisterScene("List", [&](Scene& scene) {
        GameObject& list = scene.CreateRoot("List");
        // Can be set after AddComponent because nothing wakes, let alone updates, during the
        // build.
        list.AddComponent<Recorder>(log, "list").logFrames = false;
        // A nested Instantiate must not wake its own tree here, or "row.Awake" would come before
        // "built".
        Instantiate(row, list);
        log.push_back("built");
    });
    EXPECT_TRUE(app.GetSceneManager().LoadScene("List"));
    app.RunFrame(1.0f / 60.0f);
    // The whole scene wakes parent first, and only then do the Starts run in the same order.
    EXPECT_EQ(
        log, (Log{"built", "list.Awake", "list.OnEnable", "row.Awake", "row.OnEnable", "list.Start", "row.Start"}));
}

TEST(Template, InstantiateWithoutParentMakesARootOfTheActiveScene)
{
    Log log;
    Application app;
    app.GetSceneManager().RegisterScene("Main", [](Scene&) {});
    EXPECT_TRUE(app.GetSceneManager().LoadScene("Main"));
    // Gives the loaded scene a frame, so that it is the active one when the popup is made.
    app.RunFrame(1.0f / 60.0f);
    // A template can also be a plain function that fills in the root it is handed.
    Ref<GameObject> popup = Instantiate(Template([](GameObject& root) { root.SetName("Popup"); }));
    EXPECT_EQ(popup->GetScene()->Name(), "Main");
    EXPECT_FALSE(popup->Parent());
}

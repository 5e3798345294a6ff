/*
 * Pins down the order in which components receive their lifecycle callbacks and what lookups and
 * references report around them. Components append "tag.callback" lines to one shared log, frames
 * are run by hand through World, and the finished log is compared with an exact list. Because a
 * frame marker is written before each frame, a list also shows whether a callback ran directly
 * inside a call such as SetActive or waited for the next frame. Later tests use hooks on Recorder
 * to create or destroy objects in the middle of a callback.
 */
#include "Recorder.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Ref.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform::engine;
using engine_test::Log;
using engine_test::Recorder;

namespace {

// One application with its log, built anew for each case so that no objects or log lines carry
// over.
struct World {
    Log log; // outlives the app, whose teardown still writes to it
    Application app;

    void Frame()
    {
        // Written before the frame runs, so entries ahead of the marker came from direct calls and
        // entries behind it from the frame.
        log.push_back("--");
        app.RunFrame(1.0f / 60.0f);
    }
    // The reference stays usable after the temporary returned by Create is gone, since the tests
    // go on using such objects across frames.
    GameObject& Object(const char* name) { return *GameObject::Create(name); }
};

// Components with only some of the frame callbacks, to see which ones a pass visits.
class UpdateOnly : public Component {
public:
    UpdateOnly(Log& log, std::string tag) : log(log), tag(std::move(tag)) {}

protected:
    // Has no other callback, so it should be counted in the update pass and left out of the late
    // one.
    void Update() override { log.push_back(tag + ".Update"); }

    Log& log;
    std::string tag;
};

class LateOnly : public Component {
public:
    LateOnly(Log& log, std::string tag) : log(log), tag(std::move(tag)) {}

protected:
    void LateUpdate() override { log.push_back(tag + ".LateUpdate"); }

private:
    Log& log;
    std::string tag;
};

// Overrides through a base of its own, which it calls.
class UpdateTwice : public UpdateOnly {
public:
    using UpdateOnly::UpdateOnly;

protected:
    void Update() override
    {
        // The base writes first, so one Update call leaves two lines, "t.Update" then "t.again".
        // The pass must still count this component once.
        UpdateOnly::Update();
        log.push_back(tag + ".again");
    }
};

// Has neither Update nor LateUpdate, so it must not appear in those passes although it counts as
// enabled. It ignores the pause argument and logs the same text both ways.
class Plain : public Component {
public:
    explicit Plain(Log& log) : log(log) {}

protected:
    void OnApplicationPause(bool) override { log.push_back("plain.Pause"); }

private:
    Log& log;
};

struct LifecycleCase {
    const char* name;
    // Performs the steps on a fresh World. It gets the world by reference because the log is read
    // after it returns.
    std::function<void(World&)> run;
    Log expected;
};

} // namespace

TEST(Lifecycle, CallbackOrder)
{
    const LifecycleCase cases[] = {
        {"component on a live object wakes at once, starts before its first frame",
            [](World& w) {
                // Awake and OnEnable come from AddComponent itself, ahead of the first marker.
                // Start belongs to the first frame, and the second frame shows that it isn't
                // repeated.
                w.Object("A").AddComponent<Recorder>(w.log, "a");
                w.Frame();
                w.Frame();
            },
            {"a.Awake", "a.OnEnable", "--", "a.Start", "a.Update", "a.LateUpdate", "--", "a.Update", "a.LateUpdate"}},
        {"inactive object wakes and starts only once activated",
            [](World& w) {
                GameObject& object = w.Object("A");
                // Switched off before the component is added, so AddComponent writes nothing. The
                // first frame then leaves just its marker, and Awake comes from the later
                // SetActive(true).
                object.SetActive(false);
                object.AddComponent<Recorder>(w.log, "a");
                w.Frame();
                object.SetActive(true);
                w.Frame();
            },
            {"--", "a.Awake", "a.OnEnable", "--", "a.Start", "a.Update", "a.LateUpdate"}},
        {"deactivation disables, reactivation enables without a second Awake or Start",
            [](World& w) {
                GameObject& object = w.Object("A");
                object.AddComponent<Recorder>(w.log, "a");
                w.Frame();
                // OnDisable is logged inside this call, before the next marker, and the frame that
                // follows passes the object by.
                object.SetActive(false);
                w.Frame();
                object.SetActive(true);
                w.Frame();
            },
            {"a.Awake", "a.OnEnable", "--", "a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "--", "a.OnEnable",
                "--", "a.Update", "a.LateUpdate"}},
        {"a component disabled before its first frame starts when enabled again",
            [](World& w) {
                auto& recorder = w.Object("A").AddComponent<Recorder>(w.log, "a");
                // Disabling before the first frame leaves Start pending rather than lost: it runs
                // in the second frame, the first one that finds the component enabled.
                recorder.SetEnabled(false);
                w.Frame();
                recorder.SetEnabled(true);
                w.Frame();
            },
            {"a.Awake", "a.OnEnable", "a.OnDisable", "--", "a.OnEnable", "--", "a.Start", "a.Update", "a.LateUpdate"}},
        {"deactivating a parent disables its children; children of an inactive parent stay asleep",
            [](World& w) {
                GameObject& parent = w.Object("P");
                parent.AddComponent<Recorder>(w.log, "p");
                GameObject& child = parent.CreateChild("C");
                child.AddComponent<Recorder>(w.log, "c");
                parent.SetActive(false);
                // The child is already disabled through its parent, so this adds no second
                // OnDisable. It does record the child's own flag, which is why reactivating the
                // parent logs p.OnEnable alone and c.OnEnable waits for the child's own
                // SetActive(true).
                child.SetActive(false);
                parent.SetActive(true);
                child.SetActive(true);
            },
            {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "p.OnDisable", "c.OnDisable", "p.OnEnable",
                "c.OnEnable"}},
        {"destruction waits for the end of the frame: disabled then destroyed for the whole tree",
            [](World& w) {
                GameObject& parent = w.Object("P");
                parent.AddComponent<Recorder>(w.log, "p");
                parent.CreateChild("C").AddComponent<Recorder>(w.log, "c");
                w.Frame();
                // Nothing is logged until the next frame ends, but the doomed objects get no
                // Update in that frame either. Teardown goes through the tree in two rounds:
                // OnDisable for parent and child, then OnDestroy for both.
                Object::Destroy(parent);
                w.log.push_back("requested");
                w.Frame();
            },
            {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "--", "p.Start", "c.Start", "p.Update", "c.Update",
                "p.LateUpdate", "c.LateUpdate", "requested", "--", "p.OnDisable", "c.OnDisable", "p.OnDestroy",
                "c.OnDestroy"}},
        {"a destroyed component of an inactive object only gets OnDestroy; a never-woken one nothing",
            [](World& w) {
                GameObject& object = w.Object("A");
                object.AddComponent<Recorder>(w.log, "a");
                // Gives this component its OnDisable now, so that its destruction later adds
                // OnDestroy alone.
                object.SetActive(false);
                GameObject& asleep = w.Object("B");
                asleep.SetActive(false);
                // Never woken, so it has no Awake to balance and its destruction leaves no trace
                // in the log.
                asleep.AddComponent<Recorder>(w.log, "b");
                Object::Destroy(object);
                Object::Destroy(asleep);
                w.Frame();
            },
            {"a.Awake", "a.OnEnable", "a.OnDisable", "--", "a.OnDestroy"}},
        {"destroying only a component leaves its object running",
            [](World& w) {
                GameObject& object = w.Object("A");
                auto& doomed = object.AddComponent<Recorder>(w.log, "a");
                object.AddComponent<Recorder>(w.log, "b");
                w.Frame();
                // In the next frame "a" is already skipped by both passes while "b" runs as
                // before. The OnDisable and OnDestroy of "a" follow after b.LateUpdate.
                Object::Destroy(doomed);
                w.Frame();
            },
            {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "--", "a.Start", "b.Start", "a.Update", "b.Update",
                "a.LateUpdate", "b.LateUpdate", "--", "b.Update", "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}},
        {"reparenting under an inactive object disables",
            [](World& w) {
                GameObject& hidden = w.Object("Hidden");
                hidden.SetActive(false);
                GameObject& object = w.Object("A");
                object.AddComponent<Recorder>(w.log, "a");
                // The object's own flag isn't touched. What changes is whether its ancestors are
                // active, and moving it back to the top level enables it again without a second
                // Awake.
                object.SetParent(&hidden);
                object.SetParent(nullptr);
            },
            {"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Constructed inside the loop so that every case starts from an empty log and an
        // application without objects.
        World world;
        c.run(world);
        // Compared while the world still exists, so lines written during the application's
        // teardown aren't part of the result.
        EXPECT_EQ(world.log, c.expected);
    }
}

TEST(Lifecycle, PassesVisitOnlyComponentsWithTheirCallbackInEnableOrder)
{
    World w;
    GameObject& object = w.Object("A");
    object.AddComponent<Plain>(w.log);
    auto& update = object.AddComponent<UpdateOnly>(w.log, "u");
    object.AddComponent<Plain>(w.log);
    object.AddComponent<LateOnly>(w.log, "l");
    object.AddComponent<UpdateTwice>(w.log, "t");
    object.AddComponent<Recorder>(w.log, "r");
    w.Frame();
    // All six components count as enabled. Update is overridden by "u", "t" and "r", and
    // LateUpdate by "l" and "r", which gives 3 and 2.
    EXPECT_EQ(w.app.GetLifecycle().EnabledCount(), 6u);
    EXPECT_EQ(w.app.GetLifecycle().UpdatedCount(), 3u);
    EXPECT_EQ(w.app.GetLifecycle().LateUpdatedCount(), 2u);

    // Enabled again, a component goes to the end of the passes it takes part in, and only those.
    w.log.clear();
    update.SetEnabled(false);
    update.SetEnabled(true);
    // Of the two Plain components, lookup returns the one added first. Switching it off and on
    // moves it behind "r" in the pause order, hence plain, r, plain in the expected log.
    auto& plain = *object.GetComponent<Plain>();
    plain.SetEnabled(false);
    plain.SetEnabled(true);
    w.Frame();
    // Pause callbacks are delivered inside this call, with no frame needed, and follow the order
    // of enabling.
    w.app.SetPaused(true);
    EXPECT_EQ(w.log,
        (Log{"--", "t.Update", "t.again", "r.Update", "u.Update", "l.LateUpdate", "r.LateUpdate", "plain.Pause",
            "r.Pause", "plain.Pause"}));
    // Going off and on again must neither drop an entry nor leave a duplicate, so the counts equal
    // those before.
    EXPECT_EQ(w.app.GetLifecycle().UpdatedCount(), 3u);
    EXPECT_EQ(w.app.GetLifecycle().LateUpdatedCount(), 2u);
}

TEST(Lifecycle, ComponentsAddedDuringAFrameStartNextFrame)
{
    World w;
    GameObject& spawner = w.Object("Spawner");
    auto& recorder = spawner.AddComponent<Recorder>(w.log, "s");
    // Keeps the spawner's own frame callbacks out of the log, leaving just its Awake, OnEnable and
    // Start beside the spawned component's lines.
    recorder.logFrames = false;
    recorder.onUpdate = [&](Recorder& self) {
        // Makes the hook run once; otherwise the second frame would spawn another child.
        self.onUpdate = nullptr;
        // Awake and OnEnable happen at once in the middle of the update pass, but Start, Update
        // and LateUpdate wait for the next frame, so the new component doesn't join a frame that
        // is already under way.
        spawner.CreateChild("Spawned").AddComponent<Recorder>(w.log, "n");
    };
    w.Frame();
    w.Frame();
    EXPECT_EQ(w.log,
        (Log{"s.Awake", "s.OnEnable", "--", "s.Start", "n.Awake", "n.OnEnable", "--", "n.Start", "n.Update",
            "n.LateUpdate"}));
}

TEST(Lifecycle, DestroyedReferencesReadEmptyWithinTheFrame)
{
    World w;
    GameObject& parent = w.Object("P");
    Ref<GameObject> parentRef(parent);
    Ref<GameObject> childRef(parent.CreateChild("C"));
    Ref<Recorder> componentRef(childRef->AddComponent<Recorder>(w.log, "c"));
    // A reference converted to the base type must turn empty together with the one it was made
    // from.
    Ref<Component> asBase = componentRef;

    bool seenEmptyInFrame = false;
    auto& killer = w.Object("Killer").AddComponent<Recorder>(w.log, "k");
    killer.onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        // Destroys the parent alone. The child and the child's component have to read as gone too,
        // although their removal waits for the end of the frame.
        Object::Destroy(parentRef);
        // Evaluated inside the hook because only here is the frame still running. Path and
        // component searches must agree with the references, even the search that includes
        // inactive objects.
        seenEmptyInFrame = !parentRef && !childRef && !componentRef && !asBase && componentRef == nullptr
            && !parent.Find("C") && parent.GetComponentInChildren<Recorder>(true) == nullptr;
    };
    // Rules out references that were empty from the start, which would let the later checks pass
    // for no reason.
    ASSERT_TRUE(componentRef);
    w.Frame();
    EXPECT_TRUE(seenEmptyInFrame);
    EXPECT_EQ(w.app.GetTime().FrameCount(), 1u);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(childRef.Get(), nullptr);
}

TEST(Lifecycle, DestroyInAwakeStopsTheRestOfTheObject)
{
    World w;
    GameObject& object = w.Object("Copy");
    object.SetActive(false); // fields set while asleep are in place before Awake
    auto& first = object.AddComponent<Recorder>(w.log, "a");
    // Destroys the whole object during the first component's Awake, while SetActive is still
    // waking the others.
    first.onAwake = [&](Recorder& self) { Object::Destroy(self.GetGameObject()); };
    object.AddComponent<Recorder>(w.log, "b");
    object.SetActive(true);
    // Reads empty as soon as SetActive returns, before any frame has run.
    EXPECT_FALSE(Ref<GameObject>(object));
    w.Frame();
    // "b" was never woken, so it gets nothing. "a" was woken but not enabled, so its OnDestroy
    // comes without an OnDisable.
    EXPECT_EQ(w.log, (Log{"a.Awake", "--", "a.OnDestroy"}));
}

TEST(Lifecycle, FindsComponentsAndChildren)
{
    World w;
    GameObject& root = w.Object("Root");
    GameObject& a = root.CreateChild("A");
    GameObject& b = a.CreateChild("B");
    GameObject& c = b.CreateChild("C");
    auto& deep = c.AddComponent<Recorder>(w.log, "deep");
    auto& top = root.AddComponent<Recorder>(w.log, "top");
    // Makes B and, through it, C inactive. "deep" sits on C, so searches that skip inactive
    // objects can't see it, while "top" on the root stays visible.
    b.SetActive(false);

    EXPECT_EQ(root.Find("A/B/C").Get(), &c);
    EXPECT_EQ(root.Find("A").Get(), &a);
    // Paths start at the children of the object that is asked, and inactive objects on the way
    // don't stop the walk.
    EXPECT_EQ(a.Find("B/C").Get(), &c);
    EXPECT_FALSE(root.Find("A/X/C"));
    // B is a grandchild of the root, so its bare name isn't found: each part of a path matches
    // direct children and nothing deeper.
    EXPECT_FALSE(root.Find("B"));
    EXPECT_FALSE(root.Find(""));

    EXPECT_EQ(root.GetComponentInChildren<Recorder>().Get(), &top);
    EXPECT_EQ(a.GetComponentInChildren<Recorder>().Get(), nullptr);
    EXPECT_EQ(a.GetComponentInChildren<Recorder>(true).Get(), &deep);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 2u);
    // The upward search begins with the object itself, and being inactive doesn't exclude its
    // component here.
    EXPECT_EQ(c.GetComponentInParent<Recorder>().Get(), &deep);
    // B and A have no Recorder, so the search climbs two levels to the root.
    EXPECT_EQ(b.GetComponentInParent<Recorder>().Get(), &top);
    EXPECT_EQ(c.GetComponent<Component>().Get(), &deep);
    EXPECT_EQ(deep.GetComponent<Recorder>().Get(), &deep);
}

/*
 * Drives a headless world frame by frame and checks what happens in which order: references dying,
 * callbacks, cloning, scene loads, delayed calls, fixed steps, tweens and the time until something
 * falls due. Probe components write "object.callback" lines into a journal the fixture owns, and
 * the tests compare that journal after a given number of frames of 1/60 s. The pacing cases build
 * a fresh world each, and the last two tests use the main-thread dispatcher without a world.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "platform/backends/headless/headless_world.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene_registry.h"
#include "platform/world.h"

using namespace tracery::platform;

namespace {

// Records the callbacks it receives into a shared journal.
struct Probe final : ComponentOf<Probe> {
  static constexpr std::string_view typeName = "Probe";
  static void describe(TypeBuilder<Probe>& t) {
    t.field("other", &Probe::other).field("child", &Probe::child).op("ping", &Probe::ping).op("add", &Probe::add);
  }
  // Static, so probes made by cloning report to the same journal without being told of it. Null
  // means record nothing, which is the case in the pacing test, where probes are used without the
  // fixture.
  static inline std::vector<std::string>* journal = nullptr;
  void note(const std::string& what) {
    if (journal) journal->push_back(gameObject().name() + "." + what);
  }
  void awake() override { note("awake"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  // Kept out of the journal: the tests compare whole journals, and fixed steps would add lines to
  // them. The delta is taken inside the step, where it should read as the fixed step and not as
  // the frame's length.
  void fixedUpdate() override { fixedSteps++; lastFixedDelta = world().deltaTime(); }
  void ping() { note("ping"); }
  int add(int a, int b) { return a + b; }
  int fixedSteps = 0;
  float lastFixedDelta = 0;
  Ref<GameObject> other;
  Ref<GameObject> child;
};

// The journal is declared before the world and so outlives it, and TearDown clears the probes'
// pointer before either is destroyed. No probe can write to a journal that is gone.
struct WorldTest : ::testing::Test {
  void SetUp() override { Probe::journal = &journal; }
  void TearDown() override { Probe::journal = nullptr; }
  std::vector<std::string> journal;
  HeadlessWorld hw;
  World& w = hw.world();
};

TEST_F(WorldTest, RefsDieAtOnceWhenDestroyed) {
  GameObject& o = w.createObject("a");
  Probe& p = o.addComponent<Probe>();
  Ref<GameObject> ro(o);
  Ref<Probe> rp(p);
  EXPECT_TRUE(ro && rp);
  // Destroying a component ends the references to it at once, with no frame in between, and leaves
  // its object alive.
  w.destroy(p);
  EXPECT_TRUE(ro);
  EXPECT_FALSE(rp);
  w.destroy(o);
  EXPECT_FALSE(ro);
  hw.frames(1);
  GameObject& again = w.createObject("b");  // slot reuse must not revive old refs
  EXPECT_FALSE(ro);
  EXPECT_TRUE(Ref<GameObject>(again));
}

TEST_F(WorldTest, StartRunsOnceBeforeFirstUpdateNeverInsideTheCreatingCall) {
  GameObject& o = w.createObject("a");
  o.addComponent<Probe>();
  // awake runs inside addComponent, while start waits for the next frame. A caller can therefore
  // still set up the component's members before start sees them.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.awake"}));
  hw.frames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.awake", "a.start", "a.update", "a.update"}));
}

TEST_F(WorldTest, InactiveObjectsGetNoCallbacksAndStartWhenActivated) {
  GameObject& parent = w.createObject("p");
  GameObject& o = w.createObject("a", &parent);
  o.addComponent<Probe>();
  // The object itself stays switched on; its inactive parent is what holds back start and update.
  // awake has already run, as the parent was active when the probe was added.
  parent.setActive(false);
  hw.frames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.awake"}));
  // find passes over an object that is inactive through its parent.
  EXPECT_EQ(w.find("a"), nullptr);
  parent.setActive(true);
  hw.frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.awake", "a.start", "a.update"}));
}

TEST_F(WorldTest, InstantiateCopiesHierarchyAndRemapsInternalRefs) {
  GameObject& outside = w.createObject("outside");
  GameObject& tmpl = w.createObject("tmpl");
  tmpl.transform().setLocalPosition({1, 2, -1});
  GameObject& arrow = w.createObject("arrow", &tmpl);
  Probe& p = tmpl.addComponent<Probe>();
  p.child = Ref<GameObject>(arrow);
  p.other = Ref<GameObject>(outside);
  // Done after the probe's awake, so that the clone is made from an inactive template that has
  // already been woken.
  tmpl.setActive(false);

  GameObject& clone = w.instantiate(tmpl);
  EXPECT_FALSE(clone.activeSelf());
  EXPECT_EQ(clone.transform().position(), (Vec3{1, 2, -1}));
  auto* cp = clone.getComponent<Probe>();
  ASSERT_NE(cp, nullptr);
  ASSERT_EQ(clone.children().size(), 1u);
  EXPECT_EQ(cp->child.get(), clone.children()[0]);  // its own arrow
  EXPECT_EQ(cp->other.get(), &outside);             // refs out of the hierarchy stay
  // One awake comes from adding the probe to the template and one from the clone, which keeps the
  // template's name and is woken although it is inactive.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "tmpl.awake"), 2);
}

TEST_F(WorldTest, SceneLoadHappensAtFrameEndAndKeepsSurvivors) {
  SceneRegistry::addScene("TestA", [](World& world) { world.createObject("inA"); });
  SceneRegistry::addScene("TestB", [](World& world) { world.createObject("inB"); });
  GameObject& keeper = w.createObject("keeper");
  w.dontDestroyOnLoad(keeper);
  // Only asks for the load: the scene's objects do not exist until the frame has run.
  w.loadScene("TestA");
  EXPECT_EQ(w.find("inA"), nullptr);
  hw.frames(1);
  EXPECT_NE(w.find("inA"), nullptr);
  w.loadScene("TestB");
  hw.frames(1);
  EXPECT_EQ(w.find("inA"), nullptr);
  EXPECT_NE(w.find("inB"), nullptr);
  EXPECT_NE(w.find("keeper"), nullptr);
  EXPECT_EQ(w.sceneName(), "TestB");
}

TEST_F(WorldTest, UnknownSceneIsLoggedAndIgnored) {
  // The log is shared by the whole process, so lines of earlier tests have to go before exactly
  // one line can be expected.
  Log::get().clear();
  w.loadScene("Nowhere");
  hw.frames(1);
  EXPECT_EQ(w.sceneName(), "");
  auto lines = Log::get().lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Nowhere"), std::string::npos);
}

TEST_F(WorldTest, DelayedCallsRunAfterTheirDelayAndDieWithTheComponent) {
  GameObject& a = w.createObject("a");
  GameObject& b = w.createObject("b");
  w.invoke(a.addComponent<Probe>(), "ping", 0.5f);
  w.invoke(b.addComponent<Probe>(), "ping", 0.5f);
  // Destroyed while its call is still waiting; the call has to be dropped instead of reaching a
  // dead component.
  w.destroy(b);
  // 29 frames make about 0.483 s, just short of the half second.
  hw.frames(29);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.ping"), 0);
  hw.frames(1);  // 30 frames of 1/60 s: half a second
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.ping"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.ping"), 0);
}

TEST_F(WorldTest, FixedStepsCatchUpAndReportTheFixedStep) {
  Probe& p = w.createObject("a").addComponent<Probe>();
  // A step is 0.02 s and a frame about 0.0167 s, so steps and frames do not pair up: some frames
  // run no step. Over one second the banked time still adds up to 1 / 0.02 = 50 steps.
  hw.frames(60);  // one second of 1/60 s frames
  EXPECT_EQ(p.fixedSteps, 50);
  EXPECT_FLOAT_EQ(p.lastFixedDelta, 0.02f);
}

TEST_F(WorldTest, OperationsAreCallableByName) {
  Probe& p = w.createObject("a").addComponent<Probe>();
  const TypeInfo* t = TypeInfo::find("Probe");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->operation("add")->call(&p, {Value(2), Value(3)}).get<int>(), 5);
  // One argument for an operation of two is refused, not filled in with a default.
  EXPECT_THROW(t->operation("add")->call(&p, {Value(2)}), CallError);
}

TEST_F(WorldTest, TweenLandsExactlyOnTarget) {
  GameObject& o = w.createObject("a");
  o.transform().setLocalScale({0, 0, 1});
  w.tweens().scale(o, {73.125f, 73.125f, 1}, 0.3f);
  hw.wait(0.3);
  // Compared exactly, not nearly: the tween's last step has to set the target itself, since adding
  // up small changes could miss it by a rounding error.
  EXPECT_EQ(o.transform().localScale(), (Vec3{73.125f, 73.125f, 1}));
}

// A component that says when it next changes by itself.
struct DueProbe final : ComponentOf<DueProbe> {
  static constexpr std::string_view typeName = "DueProbe";
  double secondsUntilDue() const override { return due; }
  // With this default the component asks for nothing, so a case has to set a time to be noticed.
  double due = kNeverDue;
};

// The one pacing query: each thing that can fall due, alone in an otherwise calm world, after
// one frame of 1/60 s has started what was made.
TEST(WorldPacing, SecondsUntilDueIsTheSoonestThingThatFallsDue) {
  // What the frame itself would use up, such as a queued sample, a scene load or a handed-over
  // action, has to be made in then. What needs a frame to settle, such as a component's start,
  // belongs in arrange.
  struct Case {
    const char* what;
    std::function<void(World&)> arrange;  // before the frame
    std::function<void(World&)> then;     // after it
    double due;
  };
  const auto none = [](World&) {};
  const Case cases[] = {
      {"nothing", none, none, kNeverDue},
      {"a delayed call, made before the frame",
       [](World& world) { world.invoke(world.createObject("a").addComponent<Probe>(), "ping", 0.5f); }, none, 0.5 - 1.0 / 60},
      {"a component's own time", [](World& world) { world.createObject("a").addComponent<DueProbe>().due = 0.25; }, none,
       0.25},
      {"the sooner of two",
       [](World& world) {
         // The call has 0.3 - 1/60, about 0.283 s, left after the frame and beats 0.75. A
         // DueProbe's time does not run down, because it returns the same number at each query.
         world.createObject("a").addComponent<DueProbe>().due = 0.75;
         world.invoke(world.createObject("b").addComponent<Probe>(), "ping", 0.3f);
       },
       none, 0.3 - 1.0 / 60},
      {"a disabled component's time",
       [](World& world) {
         DueProbe& p = world.createObject("a").addComponent<DueProbe>();
         p.due = 0.25;
         p.enabled = false;
       },
       none, kNeverDue},
      {"an inactive object's component",
       [](World& world) { world.createObject("a").addComponent<DueProbe>().due = 0.25; },
       [](World& world) { world.find("a")->setActive(false); }, kNeverDue},
      {"a due source", none, [](World& world) { world.addDueSource({[](const void*) { return 2.0; }}); }, 2.0},
      {"a removed due source", none,
       [](World& world) { world.removeDueSource(world.addDueSource({[](const void*) { return 2.0; }})); },
       kNeverDue},
      {"a running tween", none, [](World& world) { world.tweens().scale(world.createObject("a"), {2, 2, 1}, 1); }, 0},
      {"a pointer held down", [](World& world) { world.input().push({PointerSample::Phase::Down, {1, 1}}); }, none, 0},
      {"a sample queued", none, [](World& world) { world.input().push({PointerSample::Phase::Down, {1, 1}}); }, 0},
      {"a scene to load", none, [](World& world) { world.loadScene("Empty"); }, 0},
      {"an action handed over", none, [](World& world) { world.dispatcher().enqueue([] {}); }, 0},
  };
  // The case of a scene to load needs a name the registry knows, as an unknown one is ignored.
  SceneRegistry::addScene("Empty", [](World&) {});
  for (const Case& c : cases) {
    // A world per case, so that nothing left over from one case is due in the next.
    HeadlessWorld fresh;
    c.arrange(fresh.world());
    fresh.frames(1);
    c.then(fresh.world());
    const double due = fresh.world().secondsUntilDue();
    // kNeverDue is a marker and has to come back exactly; the other times are the result of float
    // arithmetic and get a tolerance.
    if (c.due == kNeverDue) {
      EXPECT_EQ(due, kNeverDue) << c.what;
    } else {
      EXPECT_NEAR(due, c.due, 1e-6) << c.what;
    }
  }
}

TEST_F(WorldTest, AComponentNotYetStartedIsDueAtOnceUnlessItWaitsForActivation) {
  GameObject& parent = w.createObject("p");
  w.createObject("a", &parent).addComponent<Probe>();
  // The probe's start is still to come, which needs a frame now, hence 0.
  EXPECT_EQ(w.secondsUntilDue(), 0);
  parent.setActive(false);
  EXPECT_EQ(w.secondsUntilDue(), kNeverDue) << "it starts when its object is activated, not in time";
}

TEST_F(WorldTest, FixedStepsFallDueWithTheTimeBankedTowardsThem) {
  EXPECT_NEAR(w.secondsUntilFixedSteps(1), 0.02, 1e-6);
  w.frame(0.015f);
  EXPECT_NEAR(w.secondsUntilFixedSteps(1), 0.005, 1e-6);
  // 50 steps need 50 x 0.02 = 1 s, of which 0.015 is already banked, leaving 0.985. The frame
  // below supplies just that, so the bank is empty again and the next step is a full 0.02 away.
  EXPECT_NEAR(w.secondsUntilFixedSteps(50), 0.985, 1e-6);
  w.frame(static_cast<float>(w.secondsUntilFixedSteps(50)));
  EXPECT_NEAR(w.secondsUntilFixedSteps(1), 0.02, 1e-6) << "a frame of exactly that long runs them all";
}

TEST(MainThreadDispatcherTest, WakesItsHookOnEveryEnqueueFromAnyThread) {
  MainThreadDispatcher d;
  std::atomic<int> wakes{0};
  d.setWakeHook([&] { ++wakes; });
  d.enqueue([] {});
  // The hook runs for this thread's enqueue as well, hence the atomic count; joining makes sure
  // the wake has been counted before it is compared.
  std::thread other([&] { d.enqueue([] {}); });
  other.join();
  EXPECT_EQ(wakes.load(), 2);
  d.setWakeHook(nullptr);
  // Without a hook an action is still accepted, it just wakes nobody.
  d.enqueue([] {});
  EXPECT_EQ(wakes.load(), 2);
}

TEST(MainThreadDispatcherTest, RunsActionsInOrderOnDrain) {
  MainThreadDispatcher d;
  std::vector<int> seen;
  d.enqueue([&] { seen.push_back(1); });
  // A drain runs what was queued when it began, so an action that queues another cannot keep the
  // drain going for ever.
  d.enqueue([&] {
    seen.push_back(2);
    d.enqueue([&] { seen.push_back(3); });  // waits for the next drain
  });
  d.drain();
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  d.drain();
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

}  // namespace

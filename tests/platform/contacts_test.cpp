// Swept trigger contacts driven through the real pointer path: a press on a grip, drags that
// move a tip collider with the pointer, and the contact step in the fixed update.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backends/headless/headless_world.h"
#include "platform/camera.h"
#include "platform/collider_2d.h"
#include "platform/game_object.h"
#include "platform/world.h"

using namespace tracery::platform;

namespace {

// Writes "<name>" of every collider its object starts touching.
struct ContactLog final : ComponentOf<ContactLog> {
  static constexpr std::string_view typeName = "ContactLog";
  static inline std::vector<std::string>* journal = nullptr;
  void onTriggerEnter2D(Collider2D& other) override {
    if (journal) journal->push_back(other.gameObject().name());
  }
};

// On every drag of its object, puts `tip` under the pointer.
struct MoveTip final : ComponentOf<MoveTip> {
  static constexpr std::string_view typeName = "MoveTip";
  static void describe(TypeBuilder<MoveTip>& t) { t.field("tip", &MoveTip::tip); }
  void onPointerDrag() override {
    const Vec2 s = world().input().position();
    const Vec3 w = world().mainCamera()->screenToWorldPoint({s.x, s.y, 0});
    if (GameObject* t = tip.get()) t->transform().setPosition({w.x, w.y, t->transform().position().z});
  }
  Ref<GameObject> tip;
};

// Switches its object off when it starts touching "b".
struct Stopper final : ComponentOf<Stopper> {
  static constexpr std::string_view typeName = "Stopper";
  void onTriggerEnter2D(Collider2D& other) override {
    if (other.gameObject().name() == "b") gameObject().setActive(false);
  }
};

// Writes its object's name when a press lands on it.
struct PressLog final : ComponentOf<PressLog> {
  static constexpr std::string_view typeName = "PressLog";
  static inline std::vector<std::string>* journal = nullptr;
  void onPointerDown() override { journal->push_back(gameObject().name()); }
};

struct ContactsTest : ::testing::Test {
  void SetUp() override {
    ContactLog::journal = &journal;
    GameObject& cam = w.createObject("camera");
    cam.transform().setPosition({0, 0, -10});
    cam.addComponent<Camera>();
    tip = &w.createObject("tip");
    tip->transform().setPosition({-2, -3, 0});
    auto& c = tip->addComponent<CircleCollider2D>();
    c.radius = 0.1f;
    c.reportsContacts = true;
    tip->addComponent<ContactLog>();
  }
  void TearDown() override {
    ContactLog::journal = nullptr;
    PressLog::journal = nullptr;
  }

  GameObject& target(const std::string& name, Vec2 at, float radius = 0.05f) {
    GameObject& o = w.createObject(name);
    o.transform().setPosition({at.x, at.y, -1});
    o.addComponent<CircleCollider2D>().radius = radius;
    return o;
  }
  // A pressable object whose drags move the tip.
  GameObject& grip(Vec2 at) {
    GameObject& g = target("grip", at, 0.3f);
    g.addComponent<MoveTip>().tip = Ref<GameObject>(*tip);
    return g;
  }
  Vec2 screen(Vec2 p) const { return hw.worldToScreen({p.x, p.y, 0}); }

  std::vector<std::string> journal;
  HeadlessWorld hw;
  World& w = hw.world();
  GameObject* tip = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(ContactsTest, ASwipeWithinOneFrameReportsEveryColliderCrossedInPathOrder) {
  grip({2, 0});
  target("a", {-1, 0});
  target("b", {0, 0});
  target("c", {1, 0});
  hw.pointerDown(screen({2, 0}));
  hw.frames(2);  // a frame may hold no fixed step: the contact step comes by the next
  journal.clear();  // the tip landed on the grip
  hw.pointerMove(screen({-2, 0}));  // one sample across all three, right to left
  hw.frames(2);
  EXPECT_EQ(journal, (Names{"c", "b", "a"}));
}

TEST_F(ContactsTest, LeavingAndReenteringWithinOneStepIsReportedAgain) {
  grip({2, 0});
  target("b", {0, 0});
  target("c", {1, 0});
  hw.pointerDown(screen({2, 0}));
  hw.frames(2);  // a frame may hold no fixed step: the contact step comes by the next
  journal.clear();  // the tip landed on the grip
  // Three samples in one frame: across c to the left of b, then back over b to its right.
  hw.pointerMove(screen({1.6f, 0}));
  hw.pointerMove(screen({-0.5f, 0}));
  hw.pointerMove(screen({0.5f, 0}));
  hw.frames(3);
  EXPECT_EQ(journal, (Names{"c", "b", "b"}));
}

TEST_F(ContactsTest, TheFirstDragAfterAPressFromFarAwayTouchesNothingOnTheWay) {
  tip->transform().setPosition({-2, 0, 0});
  hw.frames(2);
  grip({2, 0});
  target("a", {-1, 0});
  target("b", {0, 0});
  target("c", {1, 0});
  hw.frames(2);
  ASSERT_TRUE(journal.empty());
  hw.pointerDown(screen({2, 0}));  // the tip jumps from (-2, 0) to the grip
  hw.frames(3);
  EXPECT_EQ(journal, (Names{"grip"}));
}

TEST_F(ContactsTest, MovesByCodeAreTestedOnlyWhereTheyLand) {
  target("a", {-1, 0});
  target("b", {1, 0});
  hw.frames(2);
  tip->transform().setPosition({0, 0, 0});  // a code move from (-2, -3) crossing nothing
  tip->transform().setPosition({1.05f, 0, 0});  // then lands on b
  hw.frames(3);
  EXPECT_EQ(journal, (Names{"b"}));
}

TEST_F(ContactsTest, AContactIsReportedOnceUntilTheTwoSeparate) {
  grip({2, 0});
  target("b", {0, 0});
  hw.pointerDown(screen({2, 0}));
  hw.frames(2);  // a frame may hold no fixed step: the contact step comes by the next
  journal.clear();  // the tip landed on the grip
  for (float x : {0.0f, 0.05f, -0.05f, 0.1f, 0.0f}) {  // wandering inside b
    hw.pointerMove(screen({x, 0}));
    hw.frames(2);
  }
  EXPECT_EQ(journal, (Names{"b"}));
  hw.pointerMove(screen({0.5f, 0}));  // out
  hw.frames(2);
  hw.pointerMove(screen({0.0f, 0}));  // and back
  hw.frames(2);
  EXPECT_EQ(journal, (Names{"b", "b"}));
  EXPECT_TRUE(w.physics().touching(*tip->getComponent<Collider2D>(), *w.find("b")->getComponent<Collider2D>()));
}

TEST_F(ContactsTest, DeactivationEndsContacts) {
  target("b", {0, 0});
  tip->transform().setPosition({0, 0, 0});
  hw.frames(3);
  ASSERT_EQ(journal, (Names{"b"}));
  tip->setActive(false);
  hw.frames(3);
  EXPECT_EQ(w.physics().contactCount(), 0u);
  tip->setActive(true);  // back where it was: a new contact
  hw.frames(3);
  EXPECT_EQ(journal, (Names{"b", "b"}));

  w.find("b")->getComponent<Collider2D>()->enabled = false;  // the other side switched off
  hw.frames(3);
  EXPECT_EQ(w.physics().contactCount(), 0u);
  w.find("b")->getComponent<Collider2D>()->enabled = true;
  hw.frames(3);
  EXPECT_EQ(journal, (Names{"b", "b", "b"}));
}

TEST_F(ContactsTest, ACollidingMoverDeactivatedByAContactReportsNothingAfterwards) {
  // A callback that switches the mover off stops the rest of its sweep.
  tip->addComponent<Stopper>();
  grip({2, 0});
  target("a", {-1, 0});
  target("b", {0, 0});
  target("c", {1, 0});
  hw.pointerDown(screen({2, 0}));
  hw.frames(1);
  hw.pointerMove(screen({-2, 0}));
  hw.frames(3);
  EXPECT_EQ(journal, (Names{"grip", "c", "b"}));
  EXPECT_EQ(w.physics().contactCount(), 0u);
}

TEST_F(ContactsTest, PressGoesToTheNearestToTheCameraThenToTheNearestCentre) {
  PressLog::journal = &journal;
  GameObject& far = target("far", {0, 0}, 0.5f);
  far.transform().setPosition({0, 0, 0});
  target("left", {-0.2f, 0}, 0.5f).addComponent<PressLog>();
  target("right", {0.2f, 0}, 0.5f).addComponent<PressLog>();
  far.addComponent<PressLog>();
  hw.pointerDown(screen({0.05f, 0}));  // over all three; far is behind (z 0 > -1)
  hw.pointerUp(screen({0.05f, 0}));
  hw.pointerDown(screen({-0.05f, 0}));
  hw.pointerUp(screen({-0.05f, 0}));
  hw.frames(1);
  EXPECT_EQ(journal, (Names{"right", "left"}));
}

}  // namespace

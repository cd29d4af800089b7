// The frame driver that every frontend runs: window samples (y down) through the one letterbox
// to the world or the adverts, a camera that moves picture and input alike, and pictures drawn
// only when they change. Driven as a frontend drives it: samples, then frames.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/house_network.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/camera.h"
#include "platform/collider_2d.h"
#include "platform/draw_list.h"
#include "platform/frame_fit.h"
#include "platform/scene_registry.h"
#include "platform/text_label.h"
#include "scenes/frame_driver.h"
#include "scenes/game_frame.h"
#include "screen_fixture.h"

namespace tracery::testing {
namespace {

using platform::Vec2;
using Phase = platform::PointerSample::Phase;
namespace ads = platform::ads;

// A canvas that keeps the last picture drawn into it and counts the pictures.
class RecordingCanvas final : public platform::Canvas {
 public:
  void begin(platform::Color background) override {
    ++pictures;
    last.begin(background);
  }
  void line(Vec2 p0, Vec2 p1, float width, platform::Color c0, platform::Color c1) override {
    last.line(p0, p1, width, c0, c1);
  }
  void disc(Vec2 centre, float radius, platform::Color color) override { last.disc(centre, radius, color); }
  void ring(Vec2 centre, float radius, float width, platform::Color color) override {
    last.ring(centre, radius, width, color);
  }
  void polygon(std::span<const Vec2> points, platform::Color color) override { last.polygon(points, color); }
  void text(const std::string& t, Vec2 at, float size, platform::Color color, platform::TextAlign align) override {
    last.text(t, at, size, color, align);
  }
  void boldText(const std::string& t, Vec2 at, float size, platform::Color color, platform::TextAlign align) override {
    last.boldText(t, at, size, color, align);
  }
  void end() override {}
  void reserveBottom(float share) override { last.reserveBottom(share); }
  void setClipToFrame(bool enabled) override { last.setClipToFrame(enabled); }

  platform::DrawList last;
  int pictures = 0;
};

class FrameDriverTest : public ScreenTest {
 protected:
  // Frames of 1/60 s through the driver, as a frontend ticks it.
  void frames(int n) {
    for (int i = 0; i < n; ++i) driver.frame(1.0 / 60);
  }
  void open(const std::string& scene) {
    hw.world().loadScene(scene);
    frames(2);
  }
  // Where a canvas of the window's size draws frame point `p`: window units, y down.
  Vec2 drawnAt(Vec2 p) const { return platform::worldToSurface(platform::fitFrame(window), p); }
  // A press and release at window position `at`, then frames for what it starts.
  void tapWindow(Vec2 at) {
    const platform::WindowPointerSample down{Phase::Down, at}, up{Phase::Up, at};
    driver.pointers({&down, 1});
    frames(1);
    driver.pointers({&up, 1});
    frames(3);
  }

  RecordingCanvas canvas;
  Vec2 window{480, 800};
  FrameDriver driver{hw.world(), canvas};
};

// The press lands where the canvas draws Play, whatever the window's shape: one letterbox for
// drawing and input, and window y (down) turned once into the world's screen y (up).
TEST_F(FrameDriverTest, APressWherePlayIsDrawnPlaysInEveryWindowShape) {
  const Vec2 windows[] = {{480, 800}, {1200, 800}, {450, 1000}, {481, 799}, {412.5f, 915.25f}};
  for (const Vec2 size : windows) {
    window = size;
    driver.resize(size);
    open("MainMenu");
    const platform::Vec3 play = object("Play").transform().position();
    tapWindow(drawnAt({play.x, play.y}));
    EXPECT_EQ(hw.world().sceneName(), "GameScene") << size.x << " x " << size.y;
  }
}

TEST_F(FrameDriverTest, APressOnALetterboxBarTakesNothing) {
  window = {1200, 800};  // bars of 360 units left and right of the frame
  driver.resize(window);
  open("MainMenu");
  const platform::Vec3 play = object("Play").transform().position();
  const Vec2 onPlay = drawnAt({play.x, play.y});
  tapWindow({10, onPlay.y});
  EXPECT_EQ(hw.world().sceneName(), "MainMenu");
}

// A probe that counts the presses its collider takes.
struct PressProbe final : platform::ComponentOf<PressProbe> {
  static constexpr std::string_view typeName = "PressProbe";
  void onPointerDown() override { ++presses; }
  int presses = 0;
};

// A camera moved and zoomed in: the label is drawn where its camera shows it, larger, and a
// press where it is drawn reaches its collider.
TEST_F(FrameDriverTest, AMovedCameraMovesThePictureAndTheInputAlike) {
  platform::SceneRegistry::addScene("Zoomed", [](platform::World& w) {
    platform::GameObject& cam = w.createObject("Main Camera");
    cam.transform().setPosition({1, 0.5f, -10});
    cam.addComponent<platform::Camera>().orthographicSize = 2;  // twice the design frame's zoom
    platform::GameObject& target = w.createObject("target");
    target.transform().setPosition({1.5f, 1.5f, 0});
    auto& label = target.addComponent<platform::TextLabel>();
    label.text = "here";
    label.fontSize = 20;
    target.addComponent<platform::CircleCollider2D>().radius = 0.1f;
    target.addComponent<PressProbe>();
  });
  window = {600, 800};
  driver.resize(window);
  open("Zoomed");
  const platform::DrawCommand* text = nullptr;
  for (const platform::DrawCommand& c : canvas.last.commands()) {
    if (c.kind == platform::DrawCommand::Kind::Text && c.text == "here") text = &c;
  }
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->p0, (Vec2{1, 2})) << "(1.5, 1.5) seen from (1, 0.5), twice as large";
  EXPECT_FLOAT_EQ(text->size, 0.4f);
  tapWindow(drawnAt(text->p0));
  EXPECT_EQ(required(hw.world().find("target"), "target").getComponent<PressProbe>()->presses, 1);
}

// While a full-screen advert shows, every press is the advert's: the game underneath never
// sees one, and the advert's close control answers once its delay (moved on by the driver's
// frames, the network being pumped) has passed.
TEST_F(FrameDriverTest, AFullScreenAdvertTakesThePressesUntilClosed) {
  auto house =
      platform::makeCounted<ads::HouseNetwork>(ads::HouseNetworkSettings{0.1, 1.0, 1}, ads::HouseNetwork::Mode::Pumped);
  FrameDriver withAdverts(hw.world(), canvas, house.get());
  auto tick = [&](int n) {
    for (int i = 0; i < n; ++i) withAdverts.frame(1.0 / 60);
  };
  auto tap = [&](Vec2 at) {
    const platform::WindowPointerSample s[] = {{Phase::Down, at}, {Phase::Up, at}};
    withAdverts.pointers(s);
    tick(3);
  };
  hw.world().loadScene("MainMenu");
  tick(2);
  ads::InterstitialAd interstitial("interstitial", house);
  interstitial.loadAd(ads::AdRequest::Builder().build());
  tick(12);  // the load's 0.1 s latency
  ASSERT_TRUE(interstitial.isLoaded());
  interstitial.show();
  tick(1);
  const auto overlay = house->overlay();
  ASSERT_TRUE(overlay);

  const platform::Vec3 play = object("Play").transform().position();
  tap(drawnAt({play.x, play.y}));
  EXPECT_EQ(hw.world().sceneName(), "MainMenu") << "the press was the advert's";
  const auto& r = overlay->closeControl;
  const Vec2 close{static_cast<float>(r.x + r.width / 2) * window.x, static_cast<float>(r.y + r.height / 2) * window.y};
  tap(close);
  EXPECT_TRUE(house->overlay()) << "the close control waits its delay";
  tick(static_cast<int>(ads::HouseNetwork::kInterstitialCloseDelay * 60) + 1);
  tap(close);
  EXPECT_FALSE(house->overlay());
  tap(drawnAt({play.x, play.y}));
  EXPECT_EQ(hw.world().sceneName(), "GameScene");
}

// A bottom banner takes the screen's bottom edge, the whole width: the frame is fitted above
// it, presses land where the picture is drawn, and a press on the strip is the banner's.
TEST_F(FrameDriverTest, ABottomBannerKeepsTheBottomEdgeAndTheFrameSitsAboveIt) {
  auto house =
      platform::makeCounted<ads::HouseNetwork>(ads::HouseNetworkSettings{0.1, 1.0, 1}, ads::HouseNetwork::Mode::Pumped);
  FrameDriver withAdverts(hw.world(), canvas, house.get());
  window = {412, 915};
  withAdverts.resize(window);
  auto tick = [&](int n) {
    for (int i = 0; i < n; ++i) withAdverts.frame(1.0 / 60);
  };
  hw.world().loadScene("MainMenu");
  ads::BannerView banner("banner", ads::AdSize::fullWidth(), ads::AdPosition::Bottom, house);
  banner.loadAd(ads::AdRequest::Builder().build());
  banner.show();
  tick(12);
  ASSERT_TRUE(house->banner().visible);
  const float share = static_cast<float>(ads::HouseNetwork::kBannerHeight);
  EXPECT_FLOAT_EQ(canvas.last.reservedBottom(), share);
  EXPECT_FLOAT_EQ(hw.world().reservedBottom(), share);
  const platform::FrameFit fit = platform::fitFrame(window, share);
  EXPECT_LE(fit.top + fit.height, window.y * (1 - share) + 1e-3f) << "nothing of the frame under the banner";
  ASSERT_FALSE(canvas.last.clipSwitches().empty()) << "the banner is drawn outside the frame";

  auto tap = [&](Vec2 at) {
    const platform::WindowPointerSample s[] = {{Phase::Down, at}, {Phase::Up, at}};
    withAdverts.pointers(s);
    tick(3);
  };
  tap({window.x / 2, window.y - 5});
  EXPECT_EQ(hw.world().sceneName(), "MainMenu") << "the strip is the banner's";
  const platform::Vec3 play = object("Play").transform().position();
  tap(platform::worldToSurface(fit, {play.x, play.y}));
  EXPECT_EQ(hw.world().sceneName(), "GameScene");
}

// A phone's browser held sideways asks to be turned upright: the game stands still and takes
// no press until it is upright again. A window wider than tall elsewhere plays (the desktop).
TEST_F(FrameDriverTest, SidewaysAPhoneAsksToTurnAndTakesNothing) {
  driver.setPortraitOnly(true);
  open("MainMenu");
  const platform::Vec3 play = object("Play").transform().position();
  window = {844, 390};
  driver.resize(window);
  EXPECT_TRUE(driver.sideways());
  frames(2);
  bool asks = false;
  for (const platform::DrawCommand& c : canvas.last.commands()) {
    asks = asks || (c.kind == platform::DrawCommand::Kind::Text && c.text == "Turn your phone upright");
  }
  EXPECT_TRUE(asks);
  const double time = hw.world().time();
  tapWindow(drawnAt({play.x, play.y}));
  EXPECT_EQ(hw.world().sceneName(), "MainMenu");
  EXPECT_EQ(hw.world().time(), time) << "the game stands still";

  window = {390, 844};
  driver.resize(window);
  EXPECT_FALSE(driver.sideways());
  tapWindow(drawnAt({play.x, play.y}));
  EXPECT_EQ(hw.world().sceneName(), "GameScene");

  driver.setPortraitOnly(false);
  window = {844, 390};
  driver.resize(window);
  EXPECT_FALSE(driver.sideways());
}

// Back (Escape, the browser's back) acts as the screen's Back button; the main menu has none.
TEST_F(FrameDriverTest, BackActsAsTheScreensBackButton) {
  const std::pair<const char*, const char*> cases[] = {
      {"MainMenu", "MainMenu"}, {"Settings", "MainMenu"}, {"LevelSelect", "MainMenu"}, {"GameScene", "LevelSelect"}};
  for (const auto& [from, to] : cases) {
    open(from);
    played();
    driver.back();
    frames(3);
    EXPECT_EQ(hw.world().sceneName(), to) << from;
  }
  open("LevelSelect");
  played();
  driver.back();
  frames(3);
  EXPECT_EQ(played(), std::vector<std::string>{"click"}) << "as its button does";
}

// A picture equal to the one on screen is not drawn again, unless the window asks for it.
TEST_F(FrameDriverTest, OnlyAChangedPictureOrARedrawIsDrawn) {
  open("Settings");
  frames(30);  // the switches' opening moves have settled
  const int settled = canvas.pictures;
  frames(10);
  EXPECT_EQ(canvas.pictures, settled);
  EXPECT_GE(driver.stillFrames(), 10);

  driver.redraw();
  frames(2);
  EXPECT_EQ(canvas.pictures, settled + 1) << "one redraw, once";
  driver.resize({500, 800});
  frames(1);
  EXPECT_EQ(canvas.pictures, settled + 2) << "a resized window is drawn at once";
  EXPECT_EQ(driver.stillFrames(), 0);

  const platform::Vec3 back = object("Back").transform().position();
  window = {500, 800};
  tapWindow(drawnAt({back.x, back.y}));
  EXPECT_GT(canvas.pictures, settled + 2) << "a new scene is a new picture";
  EXPECT_EQ(canvas.last, driver.shown());
}

// After a planned sleep the frame takes the whole sleep (the game's time is not lost to
// sleeping), and at most kMaxStep more (a stall beyond the plan is not leapt).
TEST(FrameDriverStep, AFrameTakesAtMostTheLongestStepBeyondThePlannedSleep) {
  struct Case {
    double elapsed, planned, step;
  };
  const Case cases[] = {{1.0 / 60, 0, 1.0 / 60},   {0, 0, 0},           {-1, 0, 0},
                        {5, 0, FrameDriver::kMaxStep}, {std::nan(""), 0, 0}, {INFINITY, 0, 0},
                        {1.0, 1.0, 1.0},           {0.3, 1.0, 0.3},     {5, 1.0, 1.0 + FrameDriver::kMaxStep},
                        {5, INFINITY, FrameDriver::kMaxStep}, {5, std::nan(""), FrameDriver::kMaxStep}};
  for (const Case& c : cases) EXPECT_EQ(FrameDriver::step(c.elapsed, c.planned), c.step) << c.elapsed << " " << c.planned;
}

// The pacing of every frontend, with the house network (pumped) behind the adverts: a loop that
// sleeps for nextFrameDue() between frames.
class FrameDriverPacingTest : public ScreenTest {
 protected:
  explicit FrameDriverPacingTest(ads::HouseNetworkSettings settings = {})
      : house(platform::makeCounted<ads::HouseNetwork>(settings, ads::HouseNetwork::Mode::Pumped)) {}

  void SetUp() override {
    ScreenTest::SetUp();
    platform::ads::MobileAds::setNetwork(house);
  }
  // Frames as the sleeping loops run them for `seconds` of game time: a display frame while
  // something moves, else one frame a whole sleep long. Returns the frames run.
  int sleepThrough(double seconds) {
    int frames = 0;
    for (double t = 0; t < seconds; ++frames) {
      const double due = driver.nextFrameDue();
      const double sleep = due > 0 ? std::min(due, seconds - t + 1e-3) : 1.0 / 60;
      driver.frame(sleep);
      t += driver.lastStep();
    }
    return frames;
  }
  // What a loop sleeping until the due time could miss: frames of 1/60 s that end short of a
  // due time must find the picture unchanged, but for the last two fixed steps before it (the
  // clock's hand may tick that much before its label, and shows with it). Walks `seconds` of
  // game time.
  void expectNothingChangesBeforeItIsDue(double seconds, const std::string& where) {
    constexpr double kShownLate = 0.04;
    for (double t = 0; t < seconds;) {
      const double due = driver.nextFrameDue();
      if (due == 0) {
        driver.frame(1.0 / 60);
        t += 1.0 / 60;
        continue;
      }
      double left = due;  // kNeverDue: nothing may change for the rest of the walk
      for (; left > 1.0 / 60 && t < seconds; left -= 1.0 / 60, t += 1.0 / 60) {
        const bool changed = driver.run(1.0 / 60);
        EXPECT_TRUE(!changed || left - 1.0 / 60 <= kShownLate)
            << where << ": the picture changed " << left - 1.0 / 60 << " s before it was due, at " << t << " s";
        if (changed) driver.draw();
      }
      if (t >= seconds) return;
      driver.frame(left + 1e-6);
      t += left;
    }
  }

  platform::Counted<ads::HouseNetwork> house;
  RecordingCanvas canvas;
  FrameDriver driver{hw.world(), canvas, house.get()};
};

TEST_F(FrameDriverPacingTest, NoScreenChangesBetweenTheTimesItSaysAreDue) {
  for (const char* scene : {"MainMenu", "LevelSelect", "Settings", "GameScene"}) {
    hw.world().loadScene(scene);
    expectNothingChangesBeforeItIsDue(3.5, scene);  // the adverts load and show meanwhile
  }
  // A full-screen advert's countdowns: the close control's seconds, then its cross.
  AdsManager::Instance().ShowInterstitialAds();
  driver.frame(1.0 / 60);
  ASSERT_TRUE(house->overlay());
  expectNothingChangesBeforeItIsDue(2.5, "interstitial");
}

// The level scene's help and lessons, and the level select's padlock, say when they move: a
// lesson's card, level 1's hand, a hint, a dead end's halo, a shaking padlock.
TEST_F(FrameDriverPacingTest, HelpLessonsAndThePadlockSayWhenTheyMove) {
  // Presses where the driver draws an object: the frame lies above the banner's strip.
  const platform::FrameFit fit = platform::fitFrame(hw.world().screenSize(), GameFrame::reservedBottom(house.get()));
  auto tap = [&](const std::string& path) {
    const platform::Vec3 p = object(path).transform().position();
    const Vec2 at = platform::worldToSurface(fit, {p.x, p.y});
    const platform::WindowPointerSample s[] = {{Phase::Down, at}, {Phase::Up, at}};
    driver.pointers(s);
    for (int i = 0; i < 3; ++i) driver.frame(1.0 / 60);
  };
  hw.prefs().setInt("CurrentLevel", 18);
  hw.world().loadScene("GameScene");
  expectNothingChangesBeforeItIsDue(1.5, "the card of double lines");
  tap("introCard");
  hw.prefs().setInt("CurrentLevel", 0);
  hw.world().loadScene("GameScene");
  expectNothingChangesBeforeItIsDue(3, "level 1's hand");
  hw.prefs().setInt("CurrentLevel", 1);
  hw.world().loadScene("GameScene");
  driver.frame(1.0 / 60);
  tap("Hint");
  expectNothingChangesBeforeItIsDue(1.5, "a hint");
  tap("point1");  // a start the level cannot be finished from
  const platform::Vec3 from = object("point1").transform().position(), to = object("point2").transform().position();
  const platform::WindowPointerSample stroke[] = {{Phase::Down, platform::worldToSurface(fit, {from.x, from.y})},
                                                  {Phase::Move, platform::worldToSurface(fit, {to.x, to.y})},
                                                  {Phase::Up, platform::worldToSurface(fit, {to.x, to.y})}};
  driver.pointers(stroke);
  for (int i = 0; i < 3; ++i) driver.frame(1.0 / 60);
  ASSERT_NE(hw.world().find("deadEndMessage"), nullptr);
  expectNothingChangesBeforeItIsDue(1.5, "a dead end");
  hw.world().loadScene("LevelSelect");
  driver.frame(1.0 / 60);
  tap("pages/stage1/Level5");
  expectNothingChangesBeforeItIsDue(1, "a padlock");
}

TEST_F(FrameDriverPacingTest, AnIdleMenuSleepsUntilInputAndAnIdleLevelWakesOnceASecond) {
  hw.world().loadScene("MainMenu");
  sleepThrough(2);  // the adverts' first loads answer
  EXPECT_EQ(driver.nextFrameDue(), platform::kNeverDue);

  hw.prefs().setInt("CurrentLevel", 3);  // level 1 shows a waiting player its hand, moving
  hw.world().loadScene("GameScene");
  sleepThrough(1);
  const int frames = sleepThrough(10);
  EXPECT_LE(frames, 20) << "at most two a second";
  EXPECT_EQ(object("GameClock/textTime").getComponent<platform::TextLabel>()->text, "00 : 11")
      << "no time is lost to sleeping";
}

// A network that fills nothing (a phone offline): the ads manager's retries wait on the
// network's timer, and a game asleep on the main menu wakes for each when it is due, and
// otherwise sleeps.
class FrameDriverOfflinePacingTest : public FrameDriverPacingTest {
 protected:
  FrameDriverOfflinePacingTest() : FrameDriverPacingTest(ads::HouseNetworkSettings{0.8, 0.0, 1}) {}
};

TEST_F(FrameDriverOfflinePacingTest, ASleepingGameWakesForEachScheduledRetryAndOnlyThen) {
  // The loop as the frontends run it: a display frame while something moves, else one sleep
  // as long as the driver says (never forever: a retry is always scheduled or loading).
  double now = 0;
  std::vector<double> requests, wakes;
  platform::Log::get().setSink([&](const std::string& line) {
    if (line == "Requesting Rewarded Ad.") requests.push_back(now);
  });
  hw.world().loadScene("MainMenu");
  while (now < 130) {
    const double due = driver.nextFrameDue();
    ASSERT_NE(due, platform::kNeverDue) << "asleep for good at " << now << " s with a retry to come";
    const double sleep = due > 0 ? due : 1.0 / 60;
    now += sleep;  // what the frame lands at, and the time its requests are made
    driver.frame(sleep);
    ASSERT_NEAR(driver.lastStep(), sleep, 1e-12);
    wakes.push_back(now);
  }
  platform::Log::get().setSink(nullptr);

  // Each load fails after the latency; the first retry comes at once, then after 1, 2, 4, 8,
  // 16, 32 and 60 s.
  const double latency = 0.8;
  const double waits[] = {0, 1, 2, 4, 8, 16, 32, 60};
  ASSERT_EQ(requests.size(), std::size(waits) + 1);
  for (std::size_t i = 0; i < std::size(waits); ++i) {
    EXPECT_NEAR(requests[i + 1] - requests[i], latency + waits[i], 1e-6) << "retry " << i + 1;
  }
  // No busy loop: across the 8 s wait (from the failure to the retry) the game slept once,
  // and after the first seconds every wake-up is an answer or a retry of one of the two
  // formats (and the frame after each that runs what it handed to the main thread).
  const double failed = requests[4] + latency;
  EXPECT_EQ(std::count_if(wakes.begin(), wakes.end(), [&](double t) { return t > failed + 1e-6 && t < requests[5] - 1e-6; }), 0);
  const auto later = std::count_if(wakes.begin(), wakes.end(), [](double t) { return t > 20; });
  EXPECT_LE(later, 4 * 2 * 4) << "four attempts of each format after 20 s, a few wake-ups each";
}

}  // namespace
}  // namespace tracery::testing

#include <climits>
#include <string>
#include <vector>

#include "audio/checkbox.h"
#include "audio/sound_manager.h"
#include "platform/collider_2d.h"
#include "platform/platform_info.h"
#include "platform/sprite_renderer.h"
#include "scenes/links.h"
#include "screen_fixture.h"

namespace tracery::testing {
namespace {

using platform::OsFamily;
using platform::PlatformInfo;

// Restores the build's own OS family after a test that pretends to run elsewhere.
struct OsFamilyGuard {
  ~OsFamilyGuard() { PlatformInfo::setOsFamily(PlatformInfo::builtFor()); }
};

struct StoreCase {
  OsFamily family;
  const char* opened;
};

class LinkInput : public ScreenTest, public ::testing::WithParamInterface<StoreCase> {};

// The store link opens the iOS store page on an iPhone or iPad, the Android one everywhere
// else; the privacy link opens its one address on every platform; each press opens again.
TEST_P(LinkInput, EachPressOpensThePlatformsAddress) {
  OsFamilyGuard guard;
  PlatformInfo::setOsFamily(GetParam().family);
  open("MainMenu");
  tap("Rate");
  tap("Privacy");
  tap("Rate");
  EXPECT_EQ(hw.urls().opened,
            (std::vector<std::string>{GetParam().opened, links::kPrivacyNotice, GetParam().opened}));
  EXPECT_EQ(hw.world().sceneName(), "MainMenu");
}

INSTANTIATE_TEST_SUITE_P(Platforms, LinkInput,
                         ::testing::Values(StoreCase{OsFamily::Android, links::kStorePageAndroid},
                                           StoreCase{OsFamily::IOS, links::kStorePageIOS},
                                           StoreCase{OsFamily::Desktop, links::kStorePageAndroid},
                                           StoreCase{OsFamily::Web, links::kStorePageAndroid}));

TEST(PlatformInfo, ANativeDesktopBuildIsDesktopUntilTold) {
  OsFamilyGuard guard;
  EXPECT_EQ(PlatformInfo::builtFor(), OsFamily::Desktop);
  EXPECT_EQ(PlatformInfo::osFamily(), OsFamily::Desktop);
  PlatformInfo::setOsFamily(OsFamily::IOS);
  EXPECT_EQ(PlatformInfo::osFamily(), OsFamily::IOS);
  EXPECT_STREQ(PlatformInfo::name(OsFamily::IOS), "iOS");
}

class SwitchInput : public ScreenTest {
 protected:
  // Presses the switch at `path` (the press alone flips it) and lifts the finger.
  void press(const std::string& path) {
    const platform::Vec2 at = hw.worldToScreen(object(path).transform().position());
    hw.pointerDown(at);
    hw.frames(1);
    hw.pointerUp(at);
    hw.frames(1);
  }
};

// A switch on an object with another name stores under that name; the sound manager's refresh
// still runs and leaves effects and music as they were.
TEST_F(SwitchInput, ASwitchOnAnotherObjectStoresUnderItsNameAndChangesNoSound) {
  open("MainMenu");
  open("Settings");
  platform::GameObject& other = hw.world().createObject("Vibration");
  other.transform().setPosition({0, -2.2f, -2});
  other.addComponent<platform::SpriteRenderer>();
  other.addComponent<platform::CircleCollider2D>().radius = 0.4f;
  platform::GameObject& off = hw.world().createObject("off", &other);
  other.addComponent<Checkbox>().offCheckBoxState = platform::Ref<platform::GameObject>(off);
  hw.frames(1);
  EXPECT_EQ(played(), (std::vector<std::string>{"music", "click", "click", "click"}));
  EXPECT_FALSE(off.activeSelf());

  press("Vibration");
  EXPECT_EQ(pref("Vibration"), -1);
  EXPECT_TRUE(off.activeSelf());
  EXPECT_FALSE(hasKey("Sound"));
  EXPECT_FALSE(hasKey("BgMusic"));
  EXPECT_TRUE(SoundManager::Instance().bgMusic->isPlaying());
  EXPECT_EQ(played(), std::vector<std::string>{"click"});
  SoundManager::Instance().audioTouchPlay();
  EXPECT_EQ(played(), std::vector<std::string>{"touch"});
}

// The one stored value whose negation does not fit saturates instead of overflowing; the
// switch stays off.
TEST_F(SwitchInput, TheSmallestStoredValueFlipsWithoutOverflow) {
  hw.prefs().setInt("BgMusic", INT_MIN);
  open("MainMenu");
  open("Settings");
  press("BgMusic");
  EXPECT_EQ(pref("BgMusic"), INT_MAX);
  EXPECT_TRUE(object("BgMusic/off").activeSelf());
  EXPECT_FALSE(SoundManager::Instance().bgMusic->isPlaying());
}

}  // namespace
}  // namespace tracery::testing

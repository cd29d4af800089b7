#pragma once
// The level scene's buttons (back, replay, next, skip, share), and what the scene does when it
// opens: keep an interstitial loading and show the banner. While the play session plays a
// figure, back, next and skip leave it (to the main menu, or to the editor for its own figure).

#include <string_view>

#include "platform/component.h"

namespace tracery {

class GameMenuButtons final : public platform::ComponentOf<GameMenuButtons> {
 public:
  static constexpr std::string_view typeName = "GameMenuButtons";
  static void describe(platform::TypeBuilder<GameMenuButtons>& t);

  // Opening step: loads an interstitial unless one is ready, then shows the banner.
  void start() override;

  // "Back": the level-select screen (or out of a figure), then the click.
  void BackBottonClick();
  // "Replay" and "Retry": the same level again, then the error sound.
  void ReloadLevelButtonClick();
  // "Next": the next level (or level select after the last; or out of a figure), silently.
  void NextLevelButton();
  // "Skip": through a rewarded advert when one can show now; otherwise an interstitial if one
  // is loaded, and the skip at once. Every press does one or the other. Out of a figure, at once.
  void skipButton();
  // "Share" on the finish panel of a daily or shared figure: the click, then its code to the
  // platform (the page's address with #f=CODE in a browser, the code on the desktop).
  void ShareButtonClick();
};

}  // namespace tracery

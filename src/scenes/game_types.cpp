/*
 * Makes the game's component classes and line colour names known to the platform, so that both can
 * be used in calls by name. One function does it all: it asks for the TypeInfo of each class in
 * turn, then walks the colour table. No component is created here; the scene builders do that
 * later.
 */
#include "scenes/game_types.h"

#include "ads/ads_manager.h"
#include "audio/checkbox.h"
#include "audio/sound_manager.h"
#include "board/camera_aspect.h"
#include "editor/design_entry.h"
#include "editor/figure_editor.h"
#include "board/demo_hand.h"
#include "board/intro_card.h"
#include "board/drag.h"
#include "board/finish_records.h"
#include "board/game_clock.h"
#include "board/level_controller.h"
#include "board/line.h"
#include "board/line_colors.h"
#include "board/main_point.h"
#include "board/point.h"
#include "board/stroke_help.h"
#include "links/open_url_on_click.h"
#include "links/open_url_on_click_multiplatform.h"
#include "platform/type_info.h"
#include "progress/game_manager.h"
#include "progress/game_menu_buttons.h"
#include "progress/level_select_button.h"
#include "progress/level_select_menu_buttons.h"
#include "progress/main_menu_buttons.h"
#include "progress/page_indicator.h"
#include "progress/play_session.h"
#include "progress/page_swipe.h"
#include "progress/settings_scene_buttons.h"
#include "progress/stage.h"
#include "progress/wiggle.h"

namespace tracery {

// registerScenes runs this ahead of the scene builders, and gameScenes runs it again on each call,
// so whatever is added here must tolerate repetition. The TypeInfo results are dropped, as the
// calls are made for their effect. The colours come from kLineColorNames, so a colour added to
// that table needs no change here.
void registerGameTypes() {
  using platform::TypeInfo;
  // One line per class; add new game components here.
  TypeInfo::of<GameManager>();
  TypeInfo::of<SoundManager>();
  TypeInfo::of<AdsManager>();
  TypeInfo::of<LevelController>();
  TypeInfo::of<Line>();
  TypeInfo::of<MainPoint>();
  TypeInfo::of<Point>();
  // StrokeHelp, DemoHand and IntroCard get their instances from addStrokeHelp and addLessons, so
  // their names are needed here before a level scene has been built.
  TypeInfo::of<StrokeHelp>();
  TypeInfo::of<DemoHand>();
  TypeInfo::of<IntroCard>();
  TypeInfo::of<Drag>();
  TypeInfo::of<GameClock>();
  TypeInfo::of<CameraAspect>();
  TypeInfo::of<MainMenuButtons>();
  TypeInfo::of<GameMenuButtons>();
  TypeInfo::of<SettingsSceneButtons>();
  TypeInfo::of<LevelSelectMenuButtons>();
  TypeInfo::of<Stage>();
  TypeInfo::of<LevelSelectButton>();
  TypeInfo::of<PageIndicator>();
  TypeInfo::of<PageSwipe>();
  TypeInfo::of<Wiggle>();
  TypeInfo::of<Checkbox>();
  TypeInfo::of<OpenUrlOnClick>();
  TypeInfo::of<OpenUrlOnClickMultiplatform>();
  TypeInfo::of<PlaySession>();
  TypeInfo::of<FinishRecords>();
  TypeInfo::of<FigureEditor>();
  TypeInfo::of<DesignEntry>();
  // Calls by name may write the line colours as words.
  for (const NamedLineColor& c : kLineColorNames) platform::nameColor(c.name, c.color);
}

}  // namespace tracery

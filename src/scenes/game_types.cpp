#include "scenes/game_types.h"

#include "ads/ads_manager.h"
#include "audio/sound_manager.h"
#include "board/camera_aspect.h"
#include "board/drag.h"
#include "board/game_clock.h"
#include "board/level_controller.h"
#include "board/line.h"
#include "board/main_point.h"
#include "board/point.h"
#include "platform/type_info.h"
#include "progress/game_manager.h"

namespace tracery {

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
  TypeInfo::of<Drag>();
  TypeInfo::of<GameClock>();
  TypeInfo::of<CameraAspect>();
}

}  // namespace tracery

#include "scenes/game_types.h"

#include "ads/ads_manager.h"
#include "audio/sound_manager.h"
#include "platform/type_info.h"
#include "progress/game_manager.h"

namespace tracery {

void registerGameTypes() {
  using platform::TypeInfo;
  // One line per class; add new game components here.
  TypeInfo::of<GameManager>();
  TypeInfo::of<SoundManager>();
  TypeInfo::of<AdsManager>();
}

}  // namespace tracery

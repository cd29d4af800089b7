#include "audio/sound_manager.h"
#include "platform/audio_source.h"
#include "platform/game_object.h"
#include "platform/world.h"
#include "scenes/scene_builders.h"

namespace tracery {

platform::GameObject& buildAudioManagerTemplate(platform::World& world) {
  // Five sources, one per sound; their clips are set where the clips are synthesized.
  platform::GameObject& root = world.createObject("AudioManager");
  auto source = [&](const char* name, bool loop) {
    platform::GameObject& child = world.createObject(name, &root);
    auto& s = child.addComponent<platform::AudioSource>();
    s.loop = loop;
    return platform::Ref<platform::AudioSource>(s);
  };
  SoundManager& manager = root.addComponent<SoundManager>();
  manager.bgMusic = source("bgMusic", true);
  manager.audioClick = source("audioClick", false);
  manager.audioError = source("audioError", false);
  manager.audioTouch = source("audioTouch", false);
  manager.audioPerfect = source("audioPerfect", false);
  return root;
}

}  // namespace tracery

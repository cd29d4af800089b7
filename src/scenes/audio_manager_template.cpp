/*
 * Builds one object that holds the SoundManager, with a child AudioSource for each sound, and
 * gives the manager a reference to each source. The clips come from soundClips(), so nothing is
 * loaded here.
 */
#include "audio/sound_manager.h"
#include "platform/audio_source.h"
#include "platform/game_object.h"
#include "platform/world.h"
#include "scenes/scene_builders.h"
#include "scenes/sound_clips.h"
#include "scenes/ui_kit.h"

namespace tracery {

platform::GameObject& buildAudioManagerTemplate(platform::World& world) {
  // Five sources, one per sound, each with its synthesized clip.
  platform::GameObject& root = ui::addObject(world, "AudioManager");
  auto source = [&](const char* name, const platform::AudioClip& clip, bool loop) {
    platform::GameObject& child = ui::addObject(world, name, &root);
    auto& s = child.addComponent<platform::AudioSource>();
    // The source keeps the clip's address, so the clip has to outlive it.
    s.clip = &clip;
    s.loop = loop;
    return platform::Ref<platform::AudioSource>(s);
  };
  SoundManager& manager = root.addComponent<SoundManager>();
  const SoundClips& clips = soundClips();
  // Only the music loops; the four effects play through once per start.
  manager.bgMusic = source("bgMusic", clips.music, true);
  manager.audioClick = source("audioClick", clips.click, false);
  manager.audioError = source("audioError", clips.error, false);
  manager.audioTouch = source("audioTouch", clips.touch, false);
  manager.audioPerfect = source("audioPerfect", clips.perfect, false);
  return root;
}

}  // namespace tracery

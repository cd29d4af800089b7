/*
 * Keeps a single audio object alive across scenes and gates its sounds by two stored preferences.
 * Instance() finds or builds that object and brings it in line with the preferences before handing
 * it out. updateAudioState() copies the effects preference into a flag that the effects and the
 * vibration test, while the music preference is acted on at once by starting or stopping the
 * source. A changed preference therefore has no effect here until updateAudioState() runs again.
 */
#include "audio/sound_manager.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/vibrator.h"
#include "platform/world.h"
#include "progress/game_manager.h"

namespace tracery {

using platform::World;

void SoundManager::describe(platform::TypeBuilder<SoundManager>& t) {
  t.accessor(&SoundManager::Instance);
  t.field("bgMusic", &SoundManager::bgMusic)
      .field("audioClick", &SoundManager::audioClick)
      .field("audioError", &SoundManager::audioError)
      .field("audioTouch", &SoundManager::audioTouch)
      .field("audioPerfect", &SoundManager::audioPerfect)
      .op("updateAudioState", &SoundManager::updateAudioState)
      .op("audioClickPlay", &SoundManager::audioClickPlay)
      .op("audioErrorPlay", &SoundManager::audioErrorPlay)
      .op("audioTouchPlay", &SoundManager::audioTouchPlay)
      .op("audioPerfectPlay", &SoundManager::audioPerfectPlay)
      .op("audioBgMusicPlay", &SoundManager::audioBgMusicPlay)
      .op("vibrate", &SoundManager::vibrate);
}

SoundManager& SoundManager::Instance() {
  if (SoundManager* live = instance.get()) return *live;
  World& world = World::current();
  platform::GameObject* tmpl = world.loadResource("AudioManager");
  SoundManager* made = nullptr;
  if (tmpl) {
    platform::GameObject& clone = world.instantiate(*tmpl);
    clone.setName("_AudioManager");
    world.dontDestroyOnLoad(clone);
    made = clone.getComponent<SoundManager>();
  }
  // Also reached when the template loads but its clone carries no SoundManager, since getComponent
  // then leaves `made` null.
  if (!made) {
    // A build without the template still runs, silently: an empty manager stands in.
    platform::logLine("AudioManager template is missing or has no SoundManager; sound is off");
    platform::GameObject& holder = world.createObject("_AudioManager");
    world.dontDestroyOnLoad(holder);
    made = &holder.addComponent<SoundManager>();
  }
  instance = platform::Ref<SoundManager>(made);
  made->updateAudioState();
  return *made;
}

// Only a stored 1 counts as on, and a missing preference defaults to 1. Checkbox stores -1 for
// off, which fails the test. It also plays its click before calling this, so that click still
// follows the old flag.
void SoundManager::updateAudioState() {
  isSoundPlaying = GameManager::Instance().getPreferenceInt(prefNaimSound, 1) == 1;
  if (GameManager::Instance().getPreferenceInt(prefNameBgMusic, 1) == 1) {
    audioBgMusicPlay();
  } else if (auto* music = bgMusic.get()) {
    music->stop();
  }
}

void SoundManager::playEffect(const platform::Ref<platform::AudioSource>& source) {
  if (!isSoundPlaying) return;
  if (auto* s = source.get()) {
    s->setVolume(0.5f);
    s->play();
  }
}

void SoundManager::audioClickPlay() { playEffect(audioClick); }
void SoundManager::audioErrorPlay() { playEffect(audioError); }
void SoundManager::audioTouchPlay() { playEffect(audioTouch); }
void SoundManager::audioPerfectPlay() { playEffect(audioPerfect); }

void SoundManager::vibrate(int milliseconds) {
  if (!isSoundPlaying) return;
  if (platform::Vibrator* v = world().vibrator()) v->vibrate(milliseconds);
}

void SoundManager::audioBgMusicPlay() {
  auto* music = bgMusic.get();
  // Leaves running music alone, so repeated refreshes, such as one after each switch press, don't
  // restart the track.
  if (!music || music->isPlaying()) return;
  music->setVolume(0.5f);
  music->play();
}

}  // namespace tracery

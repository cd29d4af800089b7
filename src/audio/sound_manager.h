#pragma once
// Background music and the four sound effects, following the "Sound" and "BgMusic" switches.

#include <string>
#include <string_view>

#include "platform/audio_source.h"
#include "platform/component.h"
#include "platform/ref.h"

namespace tracery {

class SoundManager final : public platform::ComponentOf<SoundManager> {
 public:
  static constexpr std::string_view typeName = "SoundManager";
  static void describe(platform::TypeBuilder<SoundManager>& t);

  // The live manager: cloned from the packaged template "AudioManager" on first use.
  static SoundManager& Instance();

  // Re-reads both switches; starts or stops the music.
  void updateAudioState();
  // Plays the click when effects are on.
  void audioClickPlay();
  // Plays the error sound when effects are on.
  void audioErrorPlay();
  // Plays the touch sound when effects are on.
  void audioTouchPlay();
  // Plays the success sound when effects are on.
  void audioPerfectPlay();
  // Starts the music unless it is already playing.
  void audioBgMusicPlay();
  // A short buzz of `milliseconds` when effects are on and the device can (an effect felt
  // rather than heard).
  void vibrate(int milliseconds);

  platform::Ref<platform::AudioSource> bgMusic;
  platform::Ref<platform::AudioSource> audioClick;
  platform::Ref<platform::AudioSource> audioError;
  platform::Ref<platform::AudioSource> audioTouch;
  platform::Ref<platform::AudioSource> audioPerfect;

 private:
  void playEffect(const platform::Ref<platform::AudioSource>& source);

  static inline platform::Ref<SoundManager> instance;
  static constexpr const char* prefNaimSound = "Sound";
  static constexpr const char* prefNameBgMusic = "BgMusic";
  bool isSoundPlaying = false;
};

}  // namespace tracery

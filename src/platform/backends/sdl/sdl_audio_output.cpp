#include "platform/backends/sdl/sdl_audio_output.h"

#include <algorithm>
#include <cmath>

#if TRACERY_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace tracery::platform {

namespace {

#if TRACERY_HAVE_ALSA
// ALSA writes its own failures to stderr, several lines for one missing sound card; the
// output reports the outcome in one line instead (problem()). Set before SDL first loads ALSA
// (the same library, so the same handler).
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}
void silenceAlsaErrors() { snd_lib_error_set_handler(&quietAlsa); }
#else
void silenceAlsaErrors() {}
#endif

// Frames per callback: about 23 ms at 22050 Hz, short enough that a touch sounds at once.
constexpr Uint16 kBufferFrames = 512;
// Silent mode never mixes more than this much at once (a long stall is not caught up).
constexpr double kMaxPumpSeconds = 0.25;
}  // namespace

SdlAudioOutput::SdlAudioOutput(AudioMixer& mixer) : mixer_(mixer) {
  silenceAlsaErrors();
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      problem_ = std::string("no audio: ") + SDL_GetError();
      return;
    }
    startedSubsystem_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = mixer_.sampleRate();
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kBufferFrames;
  want.callback = &SdlAudioOutput::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware wants.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    problem_ = std::string("no audio device: ") + SDL_GetError();
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (startedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::callback(void* self, Uint8* stream, int bytes) {
  auto* out = static_cast<SdlAudioOutput*>(self);
  out->mixer_.mix(reinterpret_cast<std::int16_t*>(stream), bytes / static_cast<int>(sizeof(std::int16_t)));
}

void SdlAudioOutput::pump(double seconds) {
  if (device_ != 0 || !std::isfinite(seconds) || seconds <= 0) return;
  owed_ += std::min(seconds, kMaxPumpSeconds) * mixer_.sampleRate();
  const auto frames = static_cast<int>(owed_);
  if (frames <= 0) return;
  owed_ -= frames;
  if (scratch_.size() < static_cast<std::size_t>(frames)) scratch_.resize(static_cast<std::size_t>(frames));
  mixer_.mix(scratch_.data(), frames);
}

}  // namespace tracery::platform

#pragma once
// The game's five sounds, synthesized at start: no audio files are shipped or read.
//
// Every clip is mono 16-bit PCM at kSoundSampleRate. The effects start and end at silence,
// have no DC offset and are normalized to one loudness (the loudest 50 ms window); the music
// is an exactly periodic loop, quieter than the effects.

#include <string_view>

#include "platform/audio_clip.h"

namespace tracery {

// Sample rate of every synthesized clip; the audio output should open at this rate.
inline constexpr int kSoundSampleRate = 22050;

// Loudness targets, as RMS in full-scale units: effects over their loudest 50 ms, music over
// the whole loop.
inline constexpr double kEffectLoudness = 0.125;  // about -18 dBFS
inline constexpr double kMusicLoudness = 0.056;   // about -25 dBFS

struct SoundClips {
  platform::AudioClip click;    // "click": soft click of buttons and toggles
  platform::AudioClip error;    // "error": low double buzz
  platform::AudioClip touch;    // "touch": bright short blip when the tracer reaches a point
  platform::AudioClip perfect;  // "perfect": rising chime of a completed level
  platform::AudioClip music;    // "music": calm background loop, seamless when looped
};

// Builds the five clips from scratch; the result is the same on every call.
SoundClips buildSoundClips();

// Builds one clip each, for callers that need only one.
platform::AudioClip makeClickClip();
platform::AudioClip makeErrorClip();
platform::AudioClip makeTouchClip();
platform::AudioClip makePerfectClip();
platform::AudioClip makeMusicClip();

// The process's clips, built once on first use (safe from any thread); they live until exit,
// so voices may keep references to them.
const SoundClips& soundClips();

// The process's clip called `name` ("click", "error", "touch", "perfect", "music"), or null
// for any other name.
const platform::AudioClip* clipByName(std::string_view name);

}  // namespace tracery

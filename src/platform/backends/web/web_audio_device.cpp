#include "platform/backends/web/web_audio_device.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

// web/runtime.js keeps the context (trAudio), buffers by clip, and voices by number. Browsers
// refuse to start audio before the player interacts with the page, so the context is made on
// the first touch, click or key; until then a voice is only remembered (a one-shot "plays" for
// its length, silently), and the voices still alive then start, the music among them. A hidden
// page suspends the context and a visible one resumes it.

EM_JS(void, tr_audio_init, (), {
  var Ctx = window.AudioContext || window.webkitAudioContext;
  var events = [ "pointerdown", "pointerup", "touchend", "click", "keydown" ];
  var listen = (on) => events.forEach((e) => on(e, unlock, true));
  var unlock = () => {
    if (trAudio) return;
    try {
      trAudio = new Ctx();
    } catch (err) {
      return;
    }
    listen(removeEventListener);
    trAudio.resume().catch(trIgnore);
    var now = performance.now();
    trWaiting.forEach((w, voice) => w.until > now && trStart(voice, w));
    trWaiting.clear();
  };
  if (!Ctx) return;
  listen(addEventListener);
  trStart = (voice, w) => {
    try {
      var buffer = trBuffers.get(w.key);
      if (!buffer) {
        buffer = trAudio.createBuffer(1, w.count, w.rate);
        var data = buffer.getChannelData(0), at = w.samples >> 1;
        for (var i = 0; i < w.count; i++) data[i] = HEAP16[at + i] / 32768;
        trBuffers.set(w.key, buffer);
      }
      var source = trAudio.createBufferSource(), gain = trAudio.createGain(), v = {source : source, gain : gain};
      source.buffer = buffer;
      source.loop = w.loop;
      gain.gain.value = w.volume;
      source.connect(gain);
      gain.connect(trAudio.destination);
      source.onended = () => {
        if (trVoices.get(voice) == v) trVoices.delete(voice);
        gain.disconnect();
      };
      trVoices.set(voice, v);
      source.start();
      return 1;
    } catch (err) {
      return 0;
    }
  };
});

// A voice of a clip's samples: started when there is a context, else remembered (a one-shot
// until its length has passed).
EM_JS(int, tr_audio_play, (unsigned voice, const void* clip, const short* samples, int count, int rate, float volume,
                           int loop),
      {
        var w = {key : clip + ":" + samples + ":" + count + ":" + rate, samples : samples, count : count, rate : rate,
                 volume : volume, loop : !!loop, until : loop ? Infinity : performance.now() + 1000 * count / rate};
        if (!trStart) return 0;
        if (trAudio) return trStart(voice, w);
        trWaiting.set(voice, w);
        return 1;
      });

EM_JS(void, tr_audio_stop, (unsigned voice), {
  var v = trVoices.get(voice);
  trWaiting.delete(voice);
  if (!v) return;
  trVoices.delete(voice);
  try {
    v.source.stop();
  } catch (err) {
  }
  v.gain.disconnect();
});

EM_JS(int, tr_audio_playing, (unsigned voice), {
  var w = trWaiting.get(voice);
  if (w && w.until <= performance.now()) {
    trWaiting.delete(voice);
    w = 0;
  }
  return trVoices.has(voice) || !!w;
});

EM_JS(void, tr_audio_volume, (unsigned voice, float volume), {
  var w = trWaiting.get(voice), v = trVoices.get(voice);
  if (w) w.volume = volume;
  if (v) v.gain.gain.value = volume;
});

namespace tracery::platform {

namespace {
float clampVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
}  // namespace

WebAudioDevice::WebAudioDevice() { tr_audio_init(); }

AudioDevice::Voice WebAudioDevice::play(const AudioClip& clip, float volume, bool loop) {
  if (clip.samples.empty() || clip.sampleRate <= 0) return 0;
  const Voice voice = next_++;
  if (next_ == 0) next_ = 1;  // 0 is never a voice
  const int ok = tr_audio_play(voice, &clip, clip.samples.data(), static_cast<int>(clip.samples.size()),
                               clip.sampleRate, clampVolume(volume), loop ? 1 : 0);
  return ok ? voice : 0;
}

void WebAudioDevice::stop(Voice voice) { tr_audio_stop(voice); }

bool WebAudioDevice::isPlaying(Voice voice) { return voice != 0 && tr_audio_playing(voice) != 0; }

void WebAudioDevice::setVolume(Voice voice, float volume) { tr_audio_volume(voice, clampVolume(volume)); }

}  // namespace tracery::platform

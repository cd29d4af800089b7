#include "platform/backends/web/web_audio_device.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

// Module.tra: the context, buffers by clip, and voices by number. Browsers refuse to start
// audio before the player interacts with the page, so the context is made on the first touch,
// click or key; until then a voice is only remembered (a one-shot "plays" for its length,
// silently), and the voices still alive then start, the music among them. A hidden page
// suspends the context and a visible one resumes it.

EM_JS(void, tr_audio_init, (), {
  var tra = {ctx : null, buffers : new Map(), voices : new Map(), waiting : new Map()};
  Module.tra = tra;
  var Ctx = window.AudioContext || window.webkitAudioContext;
  if (!Ctx) return;
  var events = [ "pointerdown", "pointerup", "touchend", "click", "keydown" ];
  var unlock = function() {
    if (tra.ctx) return;
    try {
      tra.ctx = new Ctx();
    } catch (err) {
      return;
    }
    for (var i = 0; i < events.length; i++) window.removeEventListener(events[i], unlock, true);
    tra.ctx.resume().catch(function() {});
    var now = performance.now();
    tra.waiting.forEach(function(w, voice) {
      if (w.until > now) tra.start(voice, w.key, w.samples, w.count, w.rate, w.volume, w.loop);
    });
    tra.waiting.clear();
  };
  for (var i = 0; i < events.length; i++) window.addEventListener(events[i], unlock, true);
  document.addEventListener("visibilitychange", function() {
    if (!tra.ctx) return;
    if (document.hidden) {
      tra.ctx.suspend().catch(function() {});
    } else {
      tra.ctx.resume().catch(function() {});
    }
  });
  tra.start = function(voice, key, samples, count, rate, volume, loop) {
    try {
      var buffer = tra.buffers.get(key);
      if (buffer === undefined) {
        buffer = tra.ctx.createBuffer(1, count, rate);
        var data = buffer.getChannelData(0);
        var at = samples >> 1;
        for (var i = 0; i < count; i++) data[i] = HEAP16[at + i] / 32768;
        tra.buffers.set(key, buffer);
      }
      var source = tra.ctx.createBufferSource();
      source.buffer = buffer;
      source.loop = loop;
      var gain = tra.ctx.createGain();
      gain.gain.value = volume;
      source.connect(gain);
      gain.connect(tra.ctx.destination);
      source.onended = function() {
        if (tra.voices.get(voice) === v) tra.voices.delete(voice);
        gain.disconnect();
      };
      var v = {source : source, gain : gain};
      tra.voices.set(voice, v);
      source.start();
      return true;
    } catch (err) {
      return false;
    }
  };
});

EM_JS(int, tr_audio_play, (unsigned voice, const void* clip, const short* samples, int count, int rate, float volume,
                           int loop),
      {
        var tra = Module.tra;
        var key = clip + ":" + samples + ":" + count + ":" + rate;
        if (!tra.start) return 0;
        if (tra.ctx) return tra.start(voice, key, samples, count, rate, volume, !!loop) ? 1 : 0;
        tra.waiting.set(voice, {
          key : key,
          samples : samples,
          count : count,
          rate : rate,
          volume : volume,
          loop : !!loop,
          until : loop ? Infinity : performance.now() + 1000 * count / rate
        });
        return 1;
      });

EM_JS(void, tr_audio_stop, (unsigned voice), {
  var tra = Module.tra;
  tra.waiting.delete(voice);
  var v = tra.voices.get(voice);
  if (!v) return;
  tra.voices.delete(voice);
  try {
    v.source.stop();
  } catch (err) {
  }
  v.gain.disconnect();
});

EM_JS(int, tr_audio_playing, (unsigned voice), {
  var tra = Module.tra;
  var w = tra.waiting.get(voice);
  if (w && w.until <= performance.now()) {
    tra.waiting.delete(voice);
    w = undefined;
  }
  return tra.voices.has(voice) || w ? 1 : 0;
});

EM_JS(void, tr_audio_volume, (unsigned voice, float volume), {
  var tra = Module.tra;
  var w = tra.waiting.get(voice);
  if (w) w.volume = volume;
  var v = tra.voices.get(voice);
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

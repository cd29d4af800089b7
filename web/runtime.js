// What the game's EM_JS functions share, at the top of tracery.js (ahead of emscripten's minimal
// runtime, which fetches tracery.wasm beside the page and runs main). State lives in plain
// variables here rather than on an object: terser shortens every name of the script to a letter
// or two, and nothing outside reaches in (the page and the tests use window.tracery).

// Heap texts: the UTF-8 text at address `p` (NUL-terminated), "" for 0; and `s` written at
// `out` in at most `capacity` bytes with its NUL (cut short when longer, nothing at all in no
// room), returning its whole length in bytes so that the caller can tell whether it fitted.
var trDecoder = new TextDecoder(), trEncoder = new TextEncoder();
function trText(p) {
  return p ? trDecoder.decode(HEAPU8.subarray(p, HEAPU8.indexOf(0, p))) : "";
}
function trPut(s, out, capacity) {
  var bytes = trEncoder.encode(s), n = Math.min(bytes.length, capacity - 1);
  if (n >= 0) {
    HEAPU8.set(bytes.subarray(0, n), out);
    HEAPU8[out + n] = 0;
  }
  return bytes.length;
}
var trIgnore = () => {};
// What was written to stdout and stderr since their last line break (web/library.js).
var trOutput = {};

// The loop's wake-up (tr_start_loop sets it; until then there is nothing to wake), and the
// address the player last shared (for window.tracery.lastShared).
var trWake = trIgnore, trShared = null;

// The canvas element, its 2D context, the font last set, whether the element may have changed
// size, and whether a clip is pushed.
var trCanvas, trContext, trFont = "", trDirty = 1, trClipped = 0;
// The CSS colour of a packed 0xRRGGBBAA colour: the same bytes in hex.
function trStyle(c) {
  return "#" + (c >>> 0).toString(16).padStart(8, 0);
}
// Pops the frame's clip, pushes a new one when `clip` is set, and sets the drawing state a
// restore may have reset.
function trClip(clip, x, y, w, h) {
  var cx = trContext;
  if (trClipped) cx.restore();
  trClipped = clip;
  if (clip) {
    cx.save();
    cx.beginPath();
    cx.rect(x, y, w, h);
    cx.clip();
  }
  cx.lineCap = cx.lineJoin = "round";
  cx.textBaseline = "alphabetic";
  trFont = "";
}
// Starts a path of one circle, for a fill or a stroke.
function trCircle(x, y, r, style) {
  trContext.beginPath();
  trContext.arc(x, y, r, 0, 2 * Math.PI);
  return style;
}

// Pointer samples as flat triples (phase 0 down, 1 move, 2 up; x, y), the one pointer followed,
// and the Backs asked for since the frame last took them.
var trQueue = [], trPointer = null, trBacks = 0;

// The audio context (made on the first touch, click or key), buffers by clip, playing voices
// by number, the voices asked for before there was a context, and what starts a voice (none
// where the browser has no Web Audio).
var trAudio = null, trBuffers = new Map(), trVoices = new Map(), trWaiting = new Map(), trStart = null;

// A hidden page sleeps: its audio is suspended and the progress kept in memory is written (the
// last moment a phone's browser promises to run anything); shown again, the loop wakes.
function trSave() {
  if (_tracery_prefs_save) _tracery_prefs_save();
}
document.addEventListener("visibilitychange", () => {
  trWake();
  if (document.hidden) trSave();
  if (trAudio) (document.hidden ? trAudio.suspend() : trAudio.resume()).catch(trIgnore);
});
addEventListener("pagehide", trSave);

#include "platform/backends/web/web_input.h"

#include <emscripten/emscripten.h>

// web/runtime.js holds the queue (trQueue) as flat triples (phase, x, y), phase 0 down, 1 move,
// 2 up, in CSS pixels from the canvas's top-left corner; samples wait there until the frame
// takes them, and each one wakes the page's loop should it be asleep.

// The page's style sheet keeps the browser's own touch gestures off the canvas (touch-action).
EM_JS(void, tr_input_install, (), {
  var cv = trCanvas, mine = {tracery : 1};
  var stop = (e) => e.preventDefault();
  if (!history.state || !history.state.tracery) history.pushState(mine, "");
  var back = () => {
    trBacks++;
    trWake();
  };
  addEventListener("popstate", () => {
    back();
    history.pushState(mine, "");
  });
  addEventListener("keydown", (e) => {
    if (e.key == "Escape") back();
  });
  var add = (phase, e) => {
    var r = cv.getBoundingClientRect();
    trQueue.push(phase, e.clientX - r.left, e.clientY - r.top);
    trWake();
  };
  var end = (e) => {
    if (e.pointerId !== trPointer) return;
    add(2, e);
    trPointer = null;
  };
  cv.addEventListener("pointerdown", (e) => {
    if (trPointer !== null || (e.pointerType == "mouse" && e.button)) return;
    trPointer = e.pointerId;
    try {
      cv.setPointerCapture(trPointer);
    } catch (err) {
    }
    add(0, e);
    stop(e);
  });
  cv.addEventListener("pointermove", (e) => {
    if (e.pointerId !== trPointer) return;
    var list = e.getCoalescedEvents ? e.getCoalescedEvents() : [];
    (list.length ? list : [e]).forEach((m) => add(1, m));
    stop(e);
  });
  cv.addEventListener("pointerup", end);
  cv.addEventListener("pointercancel", end);
  cv.addEventListener("lostpointercapture", end);
  cv.addEventListener("contextmenu", stop);
  cv.addEventListener("touchstart", stop, {passive : false});
  document.addEventListener("gesturestart", stop);
});

EM_JS(int, tr_input_take_backs, (), {
  var n = trBacks;
  trBacks = 0;
  return n;
});

EM_JS(int, tr_input_take, (float* out, int capacity), {
  var n = Math.min(trQueue.length / 3, capacity);
  HEAPF32.set(trQueue.splice(0, 3 * n), out >> 2);
  return n;
});

namespace tracery::platform {

namespace {
constexpr int kBatch = 256;
}

WebInput::WebInput() : buffer_(3 * kBatch) { tr_input_install(); }

bool WebInput::takeBack() { return tr_input_take_backs() > 0; }

void WebInput::take(std::vector<WindowPointerSample>& out) {
  for (;;) {
    const int n = tr_input_take(buffer_.data(), kBatch);
    for (int i = 0; i < n; ++i) {
      const float phase = buffer_[3 * i];
      WindowPointerSample s;
      s.phase = phase == 0 ? PointerSample::Phase::Down
                           : phase == 1 ? PointerSample::Phase::Move : PointerSample::Phase::Up;
      s.window = {buffer_[3 * i + 1], buffer_[3 * i + 2]};
      out.push_back(s);
    }
    if (n < kBatch) return;
  }
}

}  // namespace tracery::platform

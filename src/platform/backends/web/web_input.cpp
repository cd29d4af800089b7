#include "platform/backends/web/web_input.h"

#include <emscripten/emscripten.h>

// Module.tri holds the queue as flat triples (phase, x, y), phase 0 down, 1 move, 2 up, in CSS
// pixels from the canvas's top-left corner; samples wait there until the frame takes them, and
// each one wakes the page's loop (Module.trWake) should it be asleep.

EM_JS(void, tr_input_install, (), {
  var cv = Module.trc.cv;
  var tri = {queue : [], active : null, backs : 0};
  Module.tri = tri;
  var mine = {tracery : 1};
  if (!history.state || !history.state.tracery) history.pushState(mine, "");
  var back = function() {
    tri.backs++;
    if (Module.trWake) Module.trWake();
  };
  window.addEventListener("popstate", function() {
    back();
    history.pushState(mine, "");
  });
  window.addEventListener("keydown", function(e) {
    if (e.key === "Escape") back();
  });
  cv.style.touchAction = "none";
  var add = function(phase, e) {
    var r = cv.getBoundingClientRect();
    tri.queue.push(phase, e.clientX - r.left, e.clientY - r.top);
    if (Module.trWake) Module.trWake();
  };
  var end = function(e) {
    if (tri.active === null || e.pointerId !== tri.active) return;
    add(2, e);
    tri.active = null;
  };
  cv.addEventListener("pointerdown", function(e) {
    if (tri.active !== null) return;
    if (e.pointerType === "mouse" && e.button !== 0) return;
    tri.active = e.pointerId;
    try {
      cv.setPointerCapture(e.pointerId);
    } catch (err) {
    }
    add(0, e);
    e.preventDefault();
  });
  cv.addEventListener("pointermove", function(e) {
    if (tri.active === null || e.pointerId !== tri.active) return;
    var list = e.getCoalescedEvents ? e.getCoalescedEvents() : null;
    if (!list || list.length === 0) list = [e];
    for (var i = 0; i < list.length; i++) add(1, list[i]);
    e.preventDefault();
  });
  cv.addEventListener("pointerup", end);
  cv.addEventListener("pointercancel", end);
  cv.addEventListener("lostpointercapture", end);
  cv.addEventListener("contextmenu", function(e) { e.preventDefault(); });
  cv.addEventListener("touchstart", function(e) { e.preventDefault(); }, {passive : false});
  document.addEventListener("gesturestart", function(e) { e.preventDefault(); });
});

EM_JS(int, tr_input_take_backs, (), {
  var n = Module.tri.backs;
  Module.tri.backs = 0;
  return n;
});

EM_JS(int, tr_input_take, (float* out, int capacity), {
  var q = Module.tri.queue;
  var n = Math.min(q.length / 3, capacity);
  var at = out >> 2;
  for (var i = 0; i < 3 * n; i++) HEAPF32[at + i] = q[i];
  q.splice(0, 3 * n);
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

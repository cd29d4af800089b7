#pragma once
// Pointer Events of the page's canvas (touch, pen and mouse alike) as engine pointer samples.
// One pointer at a time: a second finger is ignored until the first one lifts. Every
// coalesced sample of a move is kept (getCoalescedEvents where the browser has it), so a fast
// stroke keeps its whole path. Positions are the canvas's CSS pixels from its top-left
// corner, y down, as the page gives them; the frame driver converts them for the world.
// The browser's back (a phone's back gesture) and Escape are the game's Back: the page keeps
// an entry of its own in the history, so going back stays in the game.

#include <vector>

#include "platform/pointer_input.h"

namespace tracery::platform {

class WebInput {
 public:
  // Listens on the canvas set up by WebCanvas (which must exist), and stops the browser's own
  // touch gestures (scroll, zoom, long-press menu) on it.
  WebInput();
  // Moves every sample that arrived since the last call to `out` (appended), oldest first.
  void take(std::vector<WindowPointerSample>& out);
  // Whether Back was asked for (history back or Escape) since the last call.
  bool takeBack();

 private:
  std::vector<float> buffer_;
};

}  // namespace tracery::platform

#pragma once
// Pointer input: the backend's samples become press, drag and release events routed to
// the object under the pointer at the press.

#include <vector>

#include "platform/math.h"
#include "platform/ref.h"

namespace tracery::platform {

class World;
class GameObject;

// One sample for the world, in screen pixels (origin bottom-left, y up).
struct PointerSample {
  enum class Phase { Down, Move, Up };
  Phase phase = Phase::Move;
  Vec2 screen;
};

// One sample as a window or page reports it: window units from the top-left corner, y down.
// Frontends hand these to the frame driver, which turns them into PointerSamples.
struct WindowPointerSample {
  PointerSample::Phase phase = PointerSample::Phase::Move;
  Vec2 window;
  friend bool operator==(const WindowPointerSample&, const WindowPointerSample&) = default;
};

class PointerInput {
 public:
  // Queues a sample (backend, main thread).
  void push(PointerSample sample) { queue_.push_back(sample); }
  // The pointer's screen position (of the sample being handled while events run).
  Vec2 position() const { return position_; }
  // Whether the pointer is down.
  bool isDown() const { return down_; }
  // The object that took the current press, if any.
  GameObject* pressedObject() const;
  // Where the current (or last) press went down, in screen pixels.
  Vec2 pressPosition() const { return pressPosition_; }
  // The farthest the pointer has been from pressPosition() during the current (or last)
  // press, in screen pixels.
  float travel() const { return travel_; }
  // Presses and releases handled so far (a gesture reads them to see one begin and end).
  long presses() const { return presses_; }
  long releases() const { return releases_; }
  // Handles the queued samples: hit test on press and a first drag at the press position
  // (a jump, tested where it lands), then a drag event per move sample (swept) and at least
  // one per frame while down, release at the end (world frame, step 1).
  void process(World& world);
  // Samples waiting.
  std::size_t pending() const { return queue_.size() - next_; }

 private:
  void press(World& world);
  void drag(World& world);
  void release(World& world);
  void noteTravel();

  // Samples in arrival order; those before next_ are handled (a vector and an index: a handler
  // may queue more while the queue is walked, and it is emptied once walked through).
  std::vector<PointerSample> queue_;
  std::size_t next_ = 0;
  Vec2 position_;
  Vec2 pressPosition_;
  float travel_ = 0;
  long presses_ = 0, releases_ = 0;
  bool down_ = false;
  bool draggedThisFrame_ = false;
  bool firstDrag_ = false;
  Ref<GameObject> pressed_;
};

}  // namespace tracery::platform

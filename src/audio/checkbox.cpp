#include "audio/checkbox.h"

#include <cstdint>
#include <limits>

#include "audio/sound_manager.h"
#include "platform/game_object.h"
#include "platform/sprite_renderer.h"
#include "progress/game_manager.h"

namespace tracery {

namespace {

// The negation of a stored value; the one 32-bit value without a negation saturates.
int negated(int value) {
  if (value == std::numeric_limits<int>::min()) return std::numeric_limits<int>::max();
  return -value;
}

}  // namespace

void Checkbox::describe(platform::TypeBuilder<Checkbox>& t) {
  t.field("offCheckBoxState", &Checkbox::offCheckBoxState)
      .op("revertCheckBoxState", &Checkbox::revertCheckBoxState).op("updateCheckboxState", &Checkbox::updateCheckboxState);
}

void Checkbox::start() { updateCheckboxState(GameManager::Instance().getPreferenceInt(gameObject().name(), 1)); }

void Checkbox::onPointerDown() { revertCheckBoxState(); }

void Checkbox::revertCheckBoxState() {
  GameManager& gm = GameManager::Instance();
  const int flipped = negated(gm.getPreferenceInt(gameObject().name(), 1));
  // Written before the redraw, so the sound manager's refresh reads the new value.
  gm.setPreferenceInt(gameObject().name(), flipped);
  updateCheckboxState(flipped);
}

void Checkbox::updateCheckboxState(int state) {
  SoundManager::Instance().audioClickPlay();
  const bool on = state == 1;
  if (auto* sprite = gameObject().getComponent<platform::SpriteRenderer>()) sprite->enabled = on;
  if (platform::GameObject* off = offCheckBoxState.get()) off->setActive(!on);
  SoundManager::Instance().updateAudioState();
}

}  // namespace tracery

#include "platform/physics_2d.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/collider_2d.h"
#include "platform/drop_if.h"
#include "platform/game_object.h"
#include "platform/ref.h"
#include "platform/stable_sort.h"
#include "platform/world.h"

namespace tracery::platform {

namespace {

std::uint64_t key(Handle h) { return (std::uint64_t(h.index) << 32) | h.generation; }

Collider2D* colliderOf(std::uint64_t k) {
  const Handle h{std::uint32_t(k >> 32), std::uint32_t(k)};
  return static_cast<Collider2D*>(HandleTable::get().resolve(h));
}

float radiusOf(const Collider2D& c) {
  if (auto* circle = componentCast<CircleCollider2D>(&c)) return circle->radius;
  return 0;
}

// Whether a collider takes part in contacts now.
bool usable(const Collider2D* c) {
  return c && !c->isDestroyed() && c->enabled && c->gameObject().activeInHierarchy();
}

bool same(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }

float dist2(Vec2 a, Vec2 b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// The part [t0, t1] of the segment s + t (e - s), t in [0, 1], that lies within r of c;
// false when the segment stays outside.
bool overlapInterval(Vec2 s, Vec2 e, Vec2 c, float r, float& t0, float& t1) {
  const float fx = s.x - c.x, fy = s.y - c.y;
  const float dx = e.x - s.x, dy = e.y - s.y;
  const float a = dx * dx + dy * dy;
  const float c0 = fx * fx + fy * fy - r * r;
  if (a == 0) {
    if (c0 > 0) return false;
    t0 = 0;
    t1 = 1;
    return true;
  }
  const float b = 2 * (fx * dx + fy * dy);
  const float disc = b * b - 4 * a * c0;
  if (disc < 0) return false;
  const float root = std::sqrt(disc);
  float lo = (-b - root) / (2 * a), hi = (-b + root) / (2 * a);
  // Rounding must not contradict the plain distance test at the ends.
  if (c0 <= 0) lo = std::min(lo, 0.0f);
  if (dist2(e, c) <= r * r) hi = std::max(hi, 1.0f);
  if (hi < 0 || lo > 1) return false;
  t0 = std::max(lo, 0.0f);
  t1 = std::min(hi, 1.0f);
  return true;
}

std::vector<Collider2D*> usableColliders(World& world) {
  std::vector<Collider2D*> out = world.findObjectsOfType<Collider2D>();
  dropIf(out, [](const Collider2D* c) { return !c->enabled; });
  return out;
}

// Notes a move of `c` to where it stands now, unless it already stands there.
void track(Collider2D& c, bool jump) {
  const Vec2 now = c.centre();
  if (!c.hasLastPosition) {
    c.hasLastPosition = true;
    c.lastPosition = now;
    c.path.clear();
    c.path.push_back({now, true});  // a collider that appears is tested where it is
    return;
  }
  const Vec2 last = c.path.empty() ? c.lastPosition : c.path.back().at;
  if (!same(now, last)) c.path.push_back({now, jump});
}

// Tells the enabled components of `collider`'s object that it began touching `other`.
void triggerEnter(Collider2D& collider, Collider2D& other) {
  for (Component* c : collider.gameObject().components()) {
    if (c->enabled) c->onTriggerEnter2D(other);
  }
}

// A change of contact between the mover and one other collider at path time `t` (segment
// index plus the fraction along it).
struct Event {
  float t;
  bool enter;
  float closeness;  // squared distance to the other's centre where it happens: ties, nearest first
  Ref<Collider2D> other;
};

}  // namespace

Physics2D::Pair Physics2D::pairOf(const Collider2D& a, const Collider2D& b) {
  const std::uint64_t ka = key(a.handle()), kb = key(b.handle());
  return ka < kb ? Pair{ka, kb} : Pair{kb, ka};
}

bool Physics2D::touching(const Collider2D& a, const Collider2D& b) const {
  return std::find(contacts_.begin(), contacts_.end(), pairOf(a, b)) != contacts_.end();
}

void Physics2D::recordMotion(World& world, bool swept) {
  for (Collider2D* c : usableColliders(world)) track(*c, !swept);
}

void Physics2D::sweep(Collider2D& mover, const std::vector<Collider2D*>& colliders) {
  // The path as segments: segment i runs from where the mover stood before path point i to
  // that point. A mover that stood still is still tested where it stands (radii or colliders
  // may change): one segment from there to there.
  const std::size_t segmentCount = mover.path.empty() ? 1 : mover.path.size();
  const auto segmentStart = [&](std::size_t i) { return i == 0 ? mover.lastPosition : mover.path[i - 1].at; };
  const auto segmentEnd = [&](std::size_t i) { return mover.path.empty() ? mover.lastPosition : mover.path[i].at; };

  std::vector<Event> events;
  const float rm = radiusOf(mover);
  for (Collider2D* other : colliders) {
    if (other == &mover || !usable(other)) continue;
    const float r = rm + radiusOf(*other);
    const Vec2 c = other->centre();
    bool inside = touching(mover, *other);
    auto change = [&](float t, bool enter, Vec2 at) {
      events.push_back({t, enter, dist2(at, c), Ref<Collider2D>(other)});
      inside = enter;
    };
    for (std::size_t i = 0; i < segmentCount; ++i) {
      const Vec2 from = segmentStart(i), to = segmentEnd(i);
      const float base = static_cast<float>(i);
      if (!mover.path.empty() && mover.path[i].jump) {
        const bool lands = dist2(to, c) <= r * r;
        if (lands != inside) change(base + 1, lands, to);
        continue;
      }
      float t0 = 0, t1 = 0;
      const bool crosses = overlapInterval(from, to, c, r, t0, t1);
      const bool atStart = dist2(from, c) <= r * r;  // then `crosses` holds, with t0 = 0
      if (atStart != inside) change(base, atStart, from);
      if (!crosses) continue;
      auto at = [&](float t) { return Vec2{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}; };
      if (!atStart) change(base + t0, true, at(t0));
      if (t1 < 1) change(base + t1, false, at(t1));
    }
  }
  // Path order; at one instant a separation before a contact, then the nearest first.
  const std::vector<std::size_t> order =
      stableOrder(events.size(), {&events, [](const void* list, std::size_t i, std::size_t j) {
                                    const Event& a = (*static_cast<const std::vector<Event>*>(list))[i];
                                    const Event& b = (*static_cast<const std::vector<Event>*>(list))[j];
                                    if (a.t != b.t) return a.t < b.t;
                                    if (a.enter != b.enter) return !a.enter;
                                    return a.closeness < b.closeness;
                                  }});

  const Ref<Collider2D> self(&mover);
  for (const std::size_t index : order) {
    const Event& e = events[index];
    Collider2D* m = self.get();
    if (!usable(m)) break;
    Collider2D* o = e.other.get();
    if (!o) continue;
    const Pair pair = pairOf(*m, *o);
    if (!e.enter) {
      dropIf(contacts_, [&](const Pair& p) { return p == pair; });
      continue;
    }
    if (!usable(o) || touching(*m, *o)) continue;
    contacts_.push_back(pair);
    triggerEnter(*m, *o);
    if (!usable(e.other.get()) || !usable(self.get())) continue;
    triggerEnter(*o, *m);
  }

  Collider2D* m = self.get();
  if (!m) return;
  // Deactivating (or disabling) the mover ends its contacts; contacts that a callback undid (a
  // radius shrunk, a collider moved) end where the mover stands.
  const bool moverGone = !usable(m);
  const std::uint64_t km = key(m->handle());
  dropIf(contacts_, [&](const Pair& p) {
    if (p.first != km && p.second != km) return false;
    if (moverGone) return true;
    Collider2D* o = colliderOf(p.first == km ? p.second : p.first);
    if (!usable(o)) return true;
    const float r = radiusOf(*m) + radiusOf(*o);
    return dist2(m->centre(), o->centre()) > r * r;
  });
}

void Physics2D::step(World& world) {
  // Colliders that are switched off forget their path: when they come back they are tested
  // where they stand, not swept from where they were.
  for (Collider2D* c : world.findObjectsOfType<Collider2D>(true)) {
    if (!usable(c)) {
      c->path.clear();
      c->hasLastPosition = false;
    }
  }
  std::vector<Collider2D*> colliders = usableColliders(world);
  // Moves made outside drags (by code) are jumps: tested where they land.
  for (Collider2D* c : colliders) track(*c, true);
  dropIf(contacts_, [](const Pair& p) { return !usable(colliderOf(p.first)) || !usable(colliderOf(p.second)); });

  for (Collider2D* mover : colliders) {
    if (mover->reportsContacts && usable(mover)) sweep(*mover, colliders);
  }
  for (Collider2D* c : usableColliders(world)) {
    c->path.clear();
    c->lastPosition = c->centre();
  }
}

}  // namespace tracery::platform

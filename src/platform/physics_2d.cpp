#include "platform/physics_2d.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/collider_2d.h"
#include "platform/game_object.h"
#include "platform/world.h"

namespace tracery::platform {

namespace {

std::uint64_t key(Handle h) { return (std::uint64_t(h.index) << 32) | h.generation; }

float radiusOf(const Collider2D& c) {
  if (auto* circle = dynamic_cast<const CircleCollider2D*>(&c)) return circle->radius;
  return 0;
}

bool same(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }

// The first t in [0, 1] at which s + t (e - s) lies within r of c, or -1.
float firstEntry(Vec2 s, Vec2 e, Vec2 c, float r) {
  const float fx = s.x - c.x, fy = s.y - c.y;
  const float c0 = fx * fx + fy * fy - r * r;
  if (c0 <= 0) return 0;
  const float dx = e.x - s.x, dy = e.y - s.y;
  const float a = dx * dx + dy * dy;
  if (a == 0) return -1;
  const float b = 2 * (fx * dx + fy * dy);
  const float disc = b * b - 4 * a * c0;
  if (disc < 0) return -1;
  const float t = (-b - std::sqrt(disc)) / (2 * a);
  return t >= 0 && t <= 1 ? t : -1;
}

bool overlaps(Vec2 p, const Collider2D& other, float r) {
  const Vec2 c = other.centre();
  const float dx = p.x - c.x, dy = p.y - c.y;
  return dx * dx + dy * dy <= r * r;
}

std::vector<Collider2D*> activeColliders(World& world) {
  std::vector<Collider2D*> out;
  for (auto* c : world.findObjectsOfType<Collider2D>()) {
    if (c->enabled) out.push_back(c);
  }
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

}  // namespace

void Physics2D::recordMotion(World& world, bool swept) {
  for (Collider2D* c : activeColliders(world)) track(*c, !swept);
}

void Physics2D::step(World& world) {
  std::vector<Collider2D*> colliders = activeColliders(world);
  // Moves made outside drags (by code) are jumps: tested where they land.
  for (Collider2D* c : colliders) track(*c, true);

  // Contacts of colliders that are gone or inactive have ended.
  std::erase_if(contacts_, [](const auto& pair) {
    auto alive = [](std::uint64_t k) {
      Handle h{std::uint32_t(k >> 32), std::uint32_t(k)};
      auto* c = static_cast<Collider2D*>(HandleTable::get().resolve(h));
      return c && c->enabled && c->gameObject().activeInHierarchy();
    };
    return !alive(pair.first) || !alive(pair.second);
  });

  for (Collider2D* mover : colliders) {
    if (!mover->reportsContacts || mover->path.empty()) continue;
    struct Event {
      float t;
      Ref<Collider2D> other;
    };
    std::vector<Event> events;
    const float rm = radiusOf(*mover);
    Vec2 from = mover->lastPosition;
    for (std::size_t i = 0; i < mover->path.size(); ++i) {
      const auto& step = mover->path[i];
      for (Collider2D* other : colliders) {
        if (other == mover) continue;
        const float r = rm + radiusOf(*other);
        float t = -1;
        if (step.jump) {
          if (overlaps(step.at, *other, r)) t = 1;
        } else {
          t = firstEntry(from, step.at, other->centre(), r);
        }
        if (t >= 0) events.push_back({float(i) + t, Ref<Collider2D>(other)});
      }
      from = step.at;
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.t < b.t; });
    const Ref<Collider2D> self(mover);
    for (const Event& e : events) {
      Collider2D* m = self.get();
      Collider2D* o = e.other.get();
      if (!m || !o || !m->enabled || !m->gameObject().activeInHierarchy()) break;
      if (!o->enabled || !o->gameObject().activeInHierarchy()) continue;
      auto pair = std::make_pair(key(m->handle()), key(o->handle()));
      if (!contacts_.insert(pair).second) continue;  // already touching: reported once
      for (Component* c : m->gameObject().components()) {
        if (c->enabled) c->onTriggerEnter2D(*o);
      }
      if (!e.other.get()) continue;
      for (Component* c : o->gameObject().components()) {
        if (c->enabled) c->onTriggerEnter2D(*m);
      }
    }
    // Pairs that no longer overlap where the mover ended have separated.
    if (Collider2D* m = self.get()) {
      const Vec2 end = m->centre();
      std::erase_if(contacts_, [&](const auto& pair) {
        if (pair.first != key(m->handle())) return false;
        Handle h{std::uint32_t(pair.second >> 32), std::uint32_t(pair.second)};
        auto* o = static_cast<Collider2D*>(HandleTable::get().resolve(h));
        return !o || !overlaps(end, *o, radiusOf(*m) + radiusOf(*o));
      });
    }
  }
  for (Collider2D* c : activeColliders(world)) {
    c->path.clear();
    c->lastPosition = c->centre();
  }
}

}  // namespace tracery::platform

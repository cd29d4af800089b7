#include "platform/world.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "platform/assert.h"
#include "platform/audio_device.h"
#include "platform/calendar.h"
#include "platform/camera.h"
#include "platform/collider_2d.h"
#include "platform/drop_if.h"
#include "platform/figure_links.h"
#include "platform/log.h"
#include "platform/memory_string_store.h"
#include "platform/ref_census.h"
#include "platform/scene_registry.h"
#include "platform/stable_sort.h"

namespace tracery::platform {

namespace {

World* g_current = nullptr;

// Drops the handles whose objects are gone (the null handle among them), keeping the order.
void dropDead(std::vector<Handle>& handles) {
  dropIf(handles, [](Handle h) { return HandleTable::get().resolve(h) == nullptr; });
}
// Every world alive, in creation order (main thread only).
std::vector<World*> g_live;

// A device that plays nothing: the world's sound until a backend provides one.
class SilentAudioDevice final : public AudioDevice {
 public:
  Voice play(const AudioClip&, float, bool) override { return 0; }
  void stop(Voice) override {}
  bool isPlaying(Voice) override { return false; }
  void setVolume(Voice, float) override {}
};

// A copy of `original` for cloning. With assertions on, the copy is made with a census open
// and every Ref it made must be one its class's table walks (ref_census.h): a Ref missing from
// the table would not be remapped, and the clone would act for its template.
std::unique_ptr<Component> copyOf(const Component& original) {
#ifdef NDEBUG
  return original.clone();
#else
  RefCensus census;
  std::unique_ptr<Component> copy = original.clone();
  const TypeInfo& type = copy->typeInfo();
  if (const std::vector<const Handle*> missing = type.unlistedRefs(*copy, census); !missing.empty()) {
    const auto base = reinterpret_cast<std::uintptr_t>(copy.get());
    const auto at = reinterpret_cast<std::uintptr_t>(missing.front());
    const std::string where = at >= base && at - base < type.size ? "at byte " + std::to_string(at - base)
                                                                    : std::string("outside the object (in a list?)");
    const std::string message = type.name + " has " + std::to_string(missing.size()) +
                                " Ref(s) its describe() does not list, the first " + where +
                                "; a clone would keep pointing at the original's objects";
    detail::assertFailed("every Ref of a component is in its table", message.c_str(), __FILE__, __LINE__);
  }
  return copy;
#endif
}

}  // namespace

World::World(PreferenceStore& prefs)
    : prefs_(&prefs),
      silentAudio_(std::make_unique<SilentAudioDevice>()),
      memoryStrings_(std::make_unique<MemoryStringStore>()),
      systemCalendar_(std::make_unique<SystemCalendar>()),
      noFigureLinks_(std::make_unique<NoFigureLinks>()),
      previous_(g_current) {
  strings_ = memoryStrings_.get();
  calendar_ = systemCalendar_.get();
  figureLinks_ = noFigureLinks_.get();
  // The first world of a run (or the first after every world ended) decides which thread
  // is the main thread: the one its objects and refs belong to.
  if (g_live.empty()) HandleTable::get().adoptThisThread();
  g_live.push_back(this);
  audio_ = silentAudio_.get();
  g_current = this;
}

World::~World() {
  // Refs held anywhere (static accessors, other worlds' tests) must read dead from now on.
  for (auto& o : objects_) {
    for (auto& c : o->components_) HandleTable::get().release(c->handle());
    HandleTable::get().release(o->handle());
  }
  objects_.clear();
  std::erase(g_live, this);
  // Worlds made after this one go back to the world before it when they end, so nothing is
  // ever handed back a world that has gone.
  for (World* w : g_live) {
    if (w->previous_ == this) w->previous_ = previous_;
  }
  if (g_current == this) g_current = previous_;
}

World& World::current() {
  if (g_current == nullptr) {
    // Checked in every build: a manager's Instance() reached here before any world was made
    // (or after the last one ended), and there is no world to create it in.
    detail::assertFailed("World::hasCurrent()", "World::current() called with no world alive: make a World first",
                         __FILE__, __LINE__);
  }
  return *g_current;
}
bool World::hasCurrent() { return g_current != nullptr; }

void World::setAudio(AudioDevice* device) { audio_ = device ? device : silentAudio_.get(); }
void World::setStrings(StringStore* store) { strings_ = store ? store : memoryStrings_.get(); }
void World::setCalendar(Calendar* calendar) { calendar_ = calendar ? calendar : systemCalendar_.get(); }
void World::setFigureLinks(FigureLinks* links) { figureLinks_ = links ? links : noFigureLinks_.get(); }

// ---------------------------------------------------------------- objects

GameObject& World::createObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>();
  GameObject& o = *object;
  o.world_ = this;
  o.name_ = std::move(name);
  o.transform_.owner_ = &o;
  o.asset_ = buildingAssets_;
  o.handle_ = HandleTable::get().add(&o);
  objects_.push_back(std::move(object));
  if (parent) o.setParent(parent);
  return o;
}

void World::registerComponent(Component& c) {
  (void)c.typeInfo();  // a class is known by name from its first instance on
  c.handle_ = HandleTable::get().add(&c);
  components_.push_back(c.handle_);
  ++componentsVersion_;
  if (!c.gameObject().asset_) {
    c.startQueued_ = true;
    pendingStarts_.push_back(c.handle_);
  }
}

GameObject& World::cloneTree(const GameObject& original, GameObject* parent,
                             std::vector<std::pair<Handle, Handle>>& map, std::vector<Component*>& made) {
  GameObject& copy = createObject(original.name_, parent);
  copy.asset_ = buildingAssets_;
  copy.active_ = original.active_;
  copy.transform_.localPosition_ = original.transform_.localPosition_;
  copy.transform_.localEuler_ = original.transform_.localEuler_;
  copy.transform_.localScale_ = original.transform_.localScale_;
  map.emplace_back(original.handle(), copy.handle());
  for (auto& c : original.components_) {
    if (c->isDestroyed()) continue;
    std::unique_ptr<Component> cc = copyOf(*c);
    Component& ref = *cc;
    ref.gameObject_ = &copy;
    ref.awoken_ = ref.started_ = ref.startQueued_ = false;
    copy.components_.push_back(std::move(cc));
    registerComponent(ref);
    map.emplace_back(c->handle(), ref.handle());
    made.push_back(&ref);
  }
  for (auto* child : original.children_) {
    if (!child->isDestroyed()) cloneTree(*child, &copy, map, made);
  }
  return copy;
}

GameObject& World::instantiate(const GameObject& original) {
  std::vector<std::pair<Handle, Handle>> map;
  std::vector<Component*> made;
  GameObject& clone = cloneTree(original, nullptr, map, made);
  // The clone is a root: give it the original's world placement.
  clone.transform_.localPosition_ = original.transform().position();
  clone.transform_.localEuler_ = original.transform().eulerAngles();
  clone.transform_.localScale_ = original.transform().lossyScale();
  // References into the copied hierarchy now point at the copies.
  for (Component* c : made) {
    c->typeInfo().forEachRef(*c, [&](Handle& h) {
      for (auto& [from, to] : map) {
        if (from == h) {
          h = to;
          return;
        }
      }
    });
  }
  if (!clone.asset_) {
    for (Component* c : made) {
      if (!c->isDestroyed() && !c->awoken_) {
        c->awoken_ = true;
        c->awake();
      }
    }
  }
  return clone;
}

void World::markDestroyed(GameObject& object) {
  if (object.destroyed_) return;
  object.destroyed_ = true;
  for (auto& c : object.components_) {
    if (!c->destroyed_) {
      c->destroyed_ = true;
      HandleTable::get().release(c->handle_);
    }
  }
  HandleTable::get().release(object.handle_);
  for (auto* child : object.children_) markDestroyed(*child);
  dirty_ = true;
}

void World::destroy(GameObject& object) { markDestroyed(object); }

void World::destroy(Component& component) {
  if (component.destroyed_) return;
  component.destroyed_ = true;
  HandleTable::get().release(component.handle_);
  dirty_ = true;
}

void World::dontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->parent_) root = root->parent_;
  root->persistent_ = true;
}

std::vector<GameObject*> World::roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_) {
    if (!o->destroyed_ && !o->asset_ && !o->parent_) out.push_back(o.get());
  }
  return out;
}

std::vector<GameObject*> World::findAll(std::string_view name) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_) {
    if (!o->destroyed_ && !o->asset_ && o->name_ == name && o->activeInHierarchy()) out.push_back(o.get());
  }
  return out;
}

GameObject* World::find(std::string_view path) const {
  const auto slash = path.find('/');
  if (slash == std::string_view::npos) {
    auto all = findAll(path);
    return all.empty() ? nullptr : all.front();
  }
  const std::string_view head = path.substr(0, slash);
  for (auto& o : objects_) {
    if (o->destroyed_ || o->asset_ || o->parent_ || o->name_ != head) continue;
    if (GameObject* g = o->findChild(path.substr(slash + 1)); g && g->activeInHierarchy()) return g;
  }
  return nullptr;
}

std::vector<Component*> World::liveComponents() const {
  std::vector<Component*> out;
  out.reserve(components_.size());
  for (Handle h : components_) {
    auto* c = static_cast<Component*>(HandleTable::get().resolve(h));
    if (c && !c->gameObject().asset_ && !c->gameObject().destroyed_) out.push_back(c);
  }
  return out;
}

const std::vector<Handle>& World::handlesOfType(ClassKey type) const {
  TypeCache& cache = typeCache_[type];
  if (cache.version != componentsVersion_) {
    cache.handles.clear();
    for (Component* c : liveComponents()) {
      if (c->isA(type)) cache.handles.push_back(c->handle());
    }
    cache.version = componentsVersion_;
  }
  return cache.handles;
}

Component* World::firstOfType(ClassKey type) const {
  for (Handle h : handlesOfType(type)) {
    auto* c = static_cast<Component*>(HandleTable::get().resolve(h));
    if (c && !c->gameObject().isDestroyed() && c->gameObject().activeInHierarchy()) return c;
  }
  return nullptr;
}

std::vector<Component*> World::allOfType(ClassKey type, bool includeInactive) const {
  std::vector<Component*> out;
  for (Handle h : handlesOfType(type)) {
    auto* c = static_cast<Component*>(HandleTable::get().resolve(h));
    if (c && !c->gameObject().isDestroyed() && (includeInactive || c->gameObject().activeInHierarchy())) {
      out.push_back(c);
    }
  }
  return out;
}

Camera* World::mainCamera() const {
  for (Component* c : liveComponents()) {
    if (auto* cam = componentCast<Camera>(c); cam && cam->enabled && c->gameObject().activeInHierarchy()) return cam;
  }
  return nullptr;
}

// ---------------------------------------------------------------- scenes and resources

void World::loadScene(const std::string& name) {
  if (!SceneRegistry::scene(name)) {
    logLine("Scene '" + name + "' couldn't be loaded because it is not registered");
    return;
  }
  pendingScene_ = name;
}

void World::doLoadScene(const std::string& name) {
  for (auto& o : objects_) {
    if (!o->parent_ && !o->persistent_ && !o->asset_) markDestroyed(*o);
  }
  purge();
  physics_.reset();
  sceneName_ = name;
  (*SceneRegistry::scene(name))(*this);
  if (onSceneLoaded) onSceneLoaded(name);
}

void World::buildAsAssets(FunctionRef<void()> fn) {
  const bool was = buildingAssets_;
  buildingAssets_ = true;
  fn();
  buildingAssets_ = was;
}

GameObject* World::loadResource(const std::string& name) {
  for (auto& [n, o] : resources_) {
    if (n == name && !o->destroyed_) return o;
  }
  const SceneRegistry::ResourceBuilder* builder = SceneRegistry::resource(name);
  if (!builder) {
    logLine("Resource '" + name + "' is not packaged");
    return nullptr;
  }
  GameObject* made = nullptr;
  buildAsAssets([&] { made = &(*builder)(*this); });
  resources_.emplace_back(name, made);
  bool counted = false;
  for (auto& [n, count] : resourceBuilds_) {
    if (n == name) {
      ++count;
      counted = true;
    }
  }
  if (!counted) resourceBuilds_.emplace_back(name, 1);
  return made;
}

int World::resourceBuildCount(const std::string& name) const {
  for (auto& [n, count] : resourceBuilds_) {
    if (n == name) return count;
  }
  return 0;
}

// ---------------------------------------------------------------- the frame

void World::runStarts() {
  // Components created by a start run in the same pass, after the creating call returned.
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    auto* c = static_cast<Component*>(HandleTable::get().resolve(pendingStarts_[i]));
    if (!c) {
      pendingStarts_[i] = {};
      continue;
    }
    if (!c->enabled || !c->gameObject().activeInHierarchy()) continue;  // waits until active
    pendingStarts_[i] = {};
    c->startQueued_ = false;
    c->started_ = true;
    c->start();
  }
  dropDead(pendingStarts_);  // started ones were cleared to the null handle, which is dead
}

void World::forEachActive(void (*each)(Component&)) {
  const std::vector<Handle> snapshot = components_;
  for (Handle h : snapshot) {
    auto* c = static_cast<Component*>(HandleTable::get().resolve(h));
    if (!c || !c->started_ || !c->enabled) continue;
    GameObject& o = c->gameObject();
    if (o.asset_ || !o.activeInHierarchy()) continue;
    each(*c);
  }
}

void World::invoke(Component& component, const std::string& operation, float delay) {
  invocations_.push_back({time_ + delay, invocationOrder_++, component.handle(), operation});
}

// ---------------------------------------------------------------- pacing

double World::secondsUntilDue() const {
  if (!pendingScene_.empty() || tweens_.running() > 0 || input_.isDown() || input_.pending() > 0 ||
      dispatcher_.pending() > 0) {
    return 0;
  }
  // Components created but not started; those on inactive objects wait for activation, not time.
  for (Handle h : pendingStarts_) {
    const auto* c = static_cast<const Component*>(HandleTable::get().resolve(h));
    if (c && c->enabled && c->gameObject().activeInHierarchy()) return 0;
  }
  double due = kNeverDue;
  for (const Invocation& inv : invocations_) due = std::min(due, inv.due - time_);
  for (Handle h : components_) {
    const auto* c = static_cast<const Component*>(HandleTable::get().resolve(h));
    if (!c || !c->started_ || !c->enabled) continue;
    const GameObject& o = c->gameObject();
    if (o.asset_ || o.destroyed_ || !o.activeInHierarchy()) continue;
    due = std::min(due, c->secondsUntilDue());
  }
  for (const auto& [id, source] : dueSources_) due = std::min(due, source());
  return std::max(due, 0.0);
}

double World::secondsUntilFixedSteps(int steps) const {
  // The steps run once the banked time reaches them (with the frame loop's own tolerance).
  return std::max(0.0, steps * static_cast<double>(fixedDeltaTime_) - fixedAccumulator_ - 1e-7);
}

int World::addDueSource(DueSource source) {
  TRACERY_ASSERT(source, "a due source must be callable");
  dueSources_.emplace_back(nextDueSource_, std::move(source));
  return nextDueSource_++;
}

void World::removeDueSource(int id) {
  std::erase_if(dueSources_, [id](const auto& entry) { return entry.first == id; });
}

void World::runDueInvokes() {
  std::vector<Invocation> due;
  dropIf(invocations_, [&](Invocation& inv) {
    if (inv.due > time_ + 1e-9) return false;
    due.push_back(std::move(inv));
    return true;
  });
  // Every call has its own order number, so the order is total and a stable sort gives it.
  const std::vector<std::size_t> order =
      stableOrder(due.size(), {&due, [](const void* list, std::size_t i, std::size_t j) {
                                 const Invocation& a = (*static_cast<const std::vector<Invocation>*>(list))[i];
                                 const Invocation& b = (*static_cast<const std::vector<Invocation>*>(list))[j];
                                 return a.due != b.due ? a.due < b.due : a.order < b.order;
                               }});
  for (const std::size_t index : order) {
    const Invocation& inv = due[index];
    auto* c = static_cast<Component*>(HandleTable::get().resolve(inv.component));
    if (!c) continue;  // the component died meanwhile: the call is dropped
    const TypeInfo& type = c->typeInfo();
    const OperationInfo* op = type.operation(inv.operation);
    if (!op) {
      logLine("Trying to invoke method " + type.name + "." + inv.operation + " couldn't be called.");
      continue;
    }
    op->call(c, {});
  }
}

void World::frame(float dt) {
  ++frameCount_;
  deltaTime_ = dt;
  runStarts();
  input_.process(*this);
  fixedAccumulator_ += dt;
  while (fixedAccumulator_ + 1e-7 >= fixedDeltaTime_) {
    fixedAccumulator_ -= fixedDeltaTime_;
    inFixedStep_ = true;
    forEachActive([](Component& c) { c.fixedUpdate(); });
    physics_.step(*this);
    inFixedStep_ = false;
  }
  runStarts();
  forEachActive([](Component& c) { c.update(); });
  tweens_.update(dt);
  time_ += dt;
  runDueInvokes();
  dispatcher_.drain();
  endOfFrame();
}

void World::purge() {
  if (!dirty_) return;
  dirty_ = false;
  // Detach destroyed children from live parents, then free destroyed objects and components.
  for (auto& o : objects_) {
    if (o->destroyed_) continue;
    dropIf(o->children_, [](GameObject* c) { return c->destroyed_; });
    dropIf(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
  }
  dropIf(resources_, [](const auto& r) { return r.second->destroyed_; });
  dropIf(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
  dropDead(components_);
}

void World::endOfFrame() {
  purge();
  if (!pendingScene_.empty()) {
    std::string name;
    name.swap(pendingScene_);
    doLoadScene(name);
  }
}

}  // namespace tracery::platform

#pragma once
// World: owns every game object, runs the frame, loads scenes, schedules delayed calls.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/due_time.h"
#include "platform/frame_fit.h"
#include "platform/function_ref.h"
#include "platform/game_object.h"
#include "platform/main_thread_dispatcher.h"
#include "platform/physics_2d.h"
#include "platform/pointer_input.h"
#include "platform/preference_store.h"
#include "platform/ref.h"
#include "platform/tweener.h"

namespace tracery::platform {

class AudioDevice;
class UrlOpener;
class Vibrator;
class Camera;
class StringStore;
class Calendar;
class FigureLinks;

class World {
 public:
  // A world on this preference store; it becomes the current world.
  explicit World(PreferenceStore& prefs);
  // Destroys every object; the world that was current before this one becomes current
  // again if it is still alive, otherwise none is.
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world being run: static accessors of managers reach the engine through it. With no
  // world alive the program stops with a message saying so, in every build.
  static World& current();
  // Whether a world exists.
  static bool hasCurrent();

  // ---- objects ----
  // Creates an empty active object (a root when `parent` is null) in the loaded scene.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // Deep-copies `original`, its children and components; refs into the copied hierarchy
  // are remapped to the copies. The clone is a root at the original's world placement,
  // with its active flag, and is awoken before this returns.
  GameObject& instantiate(const GameObject& original);
  // Destroys an object and its children: refs die now, memory goes at frame end.
  void destroy(GameObject& object);
  // Destroys one component.
  void destroy(Component& component);
  // Marks a root object (and so its children) to survive scene loads.
  void dontDestroyOnLoad(GameObject& object);

  // Root objects of the scene and the surviving ones, in creation order (no templates).
  std::vector<GameObject*> roots() const;
  // Active objects (scene and surviving) whose name is `name`.
  std::vector<GameObject*> findAll(std::string_view name) const;
  // An active object by name or by path from a root ("stage1/Level3"); null when none.
  GameObject* find(std::string_view pathOrName) const;
  // The first live component of type T on an active object, in creation order.
  template <class T>
  T* findObjectOfType() const {
    return static_cast<T*>(firstOfType(classKey<T>()));
  }
  // Every live component of type T (on active objects unless `includeInactive`), in creation order.
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : allOfType(classKey<T>(), includeInactive)) out.push_back(static_cast<T*>(c));
    return out;
  }
  // Every live component of the scene and surviving objects (templates excluded).
  std::vector<Component*> liveComponents() const;

  // ---- scenes and packaged resources ----
  // Requests scene `name`; it is loaded at the end of the frame. Unknown names are logged.
  void loadScene(const std::string& name);
  // The name of the loaded scene ("" before the first load).
  const std::string& sceneName() const { return sceneName_; }
  // Whether a scene load waits for the end of the frame.
  bool sceneLoadPending() const { return !pendingScene_.empty(); }
  // The packaged template `name`, built on first load; null (and a log line) when unknown.
  GameObject* loadResource(const std::string& name);
  // How many times template `name` has been built in this world.
  int resourceBuildCount(const std::string& name) const;
  // Called after every scene load with the scene's name.
  std::function<void(const std::string&)> onSceneLoaded;

  // ---- time ----
  // Runs one frame of `dt` seconds of game time.
  void frame(float dt);
  // The frame time; inside a fixed-step update, the fixed step.
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  // The length of a fixed step.
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  // Game time since the world began.
  double time() const { return time_; }
  // Frames run so far.
  long frameCount() const { return frameCount_; }

  // Runs operation `operation` (registered by name on the component's class) once after
  // `delay` seconds of game time, on the main thread; dropped if the component is dead.
  void invoke(Component& component, const std::string& operation, float delay);

  // ---- pacing ----
  // Seconds of game time until the next thing falls due, so a loop may sleep that long when
  // no input comes: 0 while something moves or waits for the next frame (a running tween, a
  // pointer held down or samples queued, components to start, a scene to load, actions handed
  // to the main thread); else the soonest of the delayed calls, the components' own due times
  // (Component::secondsUntilDue) and the due sources; kNeverDue when nothing waits.
  double secondsUntilDue() const;
  // Game time until the `steps`-th fixed step from now runs (1: the next one).
  double secondsUntilFixedSteps(int steps) const;
  // Adds a due source beyond the world's objects (a service); returns its id for removal.
  int addDueSource(DueSource source);
  // Removes the due source `id` (no effect when it is not there).
  void removeDueSource(int id);

  // ---- services ----
  MainThreadDispatcher& dispatcher() { return dispatcher_; }
  Tweener& tweens() { return tweens_; }
  PointerInput& input() { return input_; }
  Physics2D& physics() { return physics_; }
  PreferenceStore& prefs() { return *prefs_; }
  // The sound output; a silent device until a backend sets one.
  AudioDevice& audio() { return *audio_; }
  void setAudio(AudioDevice* device);
  // The link opener, or null when the platform has none.
  UrlOpener* urlOpener() const { return urlOpener_; }
  void setUrlOpener(UrlOpener* opener) { urlOpener_ = opener; }
  // The store of texts beside the preferences; one in memory until a backend sets one.
  StringStore& strings() { return *strings_; }
  void setStrings(StringStore* store);
  // The local calendar; the system's until a backend or a test sets another.
  Calendar& calendar() { return *calendar_; }
  void setCalendar(Calendar* calendar);
  // How share codes leave and enter the game; nowhere until a backend sets its own.
  FigureLinks& figureLinks() { return *figureLinks_; }
  void setFigureLinks(FigureLinks* links);
  // The device's vibration, or null when the platform has none.
  Vibrator* vibrator() const { return vibrator_; }
  void setVibrator(Vibrator* vibrator) { vibrator_ = vibrator; }
  // The main camera: the first active, enabled camera; null when none.
  Camera* mainCamera() const;
  // The size of the screen the cameras render to, in pixels (y up from the bottom).
  Vec2 screenSize() const { return screenSize_; }
  void setScreenSize(Vec2 size) { screenSize_ = size; }
  // The share of the screen's height kept free at its bottom (a banner's strip): the design
  // frame is fitted above it.
  float reservedBottom() const { return reservedBottom_; }
  void setReservedBottom(float share) { reservedBottom_ = share; }
  // Where the design frame lies on the screen: the one letterbox every camera maps through.
  FrameFit screenFit() const { return fitFrame(screenSize_, reservedBottom_); }

  // Creates objects as packaged templates while `fn` runs (used by resource builders).
  void buildAsAssets(FunctionRef<void()> fn);

 private:
  friend class GameObject;
  void registerComponent(Component& component);
  // Handles of the components (scene and surviving, no templates) that are of one type, in
  // creation order; found with Component::isA once per type until a component is added, since
  // testing every component's type on every lookup dominates a frame (the contact step looks
  // up the colliders several times a step). Entries may have died since: check on use.
  const std::vector<Handle>& handlesOfType(ClassKey type) const;
  // The untyped cores of findObjectOfType and findObjectsOfType: one loop for every class.
  Component* firstOfType(ClassKey type) const;
  std::vector<Component*> allOfType(ClassKey type, bool includeInactive) const;
  void runStarts();
  void forEachActive(void (*each)(Component&));
  void runDueInvokes();
  void endOfFrame();
  void purge();
  void markDestroyed(GameObject& object);
  void doLoadScene(const std::string& name);
  GameObject& cloneTree(const GameObject& original, GameObject* parent, std::vector<std::pair<Handle, Handle>>& map,
                        std::vector<Component*>& made);

  PreferenceStore* prefs_;
  AudioDevice* audio_;
  std::unique_ptr<AudioDevice> silentAudio_;
  UrlOpener* urlOpener_ = nullptr;
  StringStore* strings_;
  std::unique_ptr<StringStore> memoryStrings_;
  Calendar* calendar_;
  std::unique_ptr<Calendar> systemCalendar_;
  FigureLinks* figureLinks_;
  std::unique_ptr<FigureLinks> noFigureLinks_;
  Vibrator* vibrator_ = nullptr;
  World* previous_ = nullptr;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Handle> components_;
  struct TypeCache {
    std::uint64_t version = 0;
    std::vector<Handle> handles;
  };
  mutable std::map<ClassKey, TypeCache> typeCache_;  // looked up, never walked: no order is needed
  std::uint64_t componentsVersion_ = 1;  // bumped whenever a component is added
  std::vector<Handle> pendingStarts_;
  bool dirty_ = false;  // something was destroyed: purge at frame end
  bool buildingAssets_ = false;
  std::vector<std::pair<std::string, GameObject*>> resources_;
  std::vector<std::pair<std::string, int>> resourceBuilds_;

  std::string sceneName_;
  std::string pendingScene_;

  struct Invocation {
    double due;
    long order;
    Handle component;
    std::string operation;
  };
  std::vector<Invocation> invocations_;
  long invocationOrder_ = 0;
  std::vector<std::pair<int, DueSource>> dueSources_;
  int nextDueSource_ = 1;

  MainThreadDispatcher dispatcher_;
  Tweener tweens_;
  PointerInput input_;
  Physics2D physics_;

  float deltaTime_ = 0;
  float fixedDeltaTime_ = 0.02f;
  double fixedAccumulator_ = 0;
  double time_ = 0;
  long frameCount_ = 0;
  bool inFixedStep_ = false;
  Vec2 screenSize_{480, 800};
  float reservedBottom_ = 0;
};

}  // namespace tracery::platform

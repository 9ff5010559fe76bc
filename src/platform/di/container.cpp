/*
 * Runs one scope's life: installers add bindings, lookups turn a type and id into instances, and
 * End takes everything down. Build must come once: it installs, makes the non-lazy bindings,
 * injects the hierarchy, then initializes and hooks up the ticking instances. Lookups go through
 * an index rebuilt after bindings are added and end in Produce, which calls the binding's provider
 * and records what it made. Scopes form a tree: a single lookup climbs to the nearest scope with a
 * match, and ending a parent ends its children first. A template instance with installers gets a
 * child scope of its own.
 */
#include "platform/di/container.h"

#include <algorithm>

#include "platform/di/content_source.h"
#include "platform/di/installer.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"

namespace pv::di {

namespace {

// Holds the scope of one template instance; the scope ends when the instance is torn down.
class InstanceScope : public Component {
 public:
  std::unique_ptr<DiContainer> scope;

 protected:
  // Destroying the scope calls End. If the parent scope ended it already, that second End returns
  // at once.
  void OnDestroy() override { scope.reset(); }
};

bool HasContract(const detail::Binding& binding, std::type_index type) {
  return std::any_of(binding.contracts.begin(), binding.contracts.end(), [&](auto& c) { return c.type == type; });
}

// Returns nullptr when the binding lacks the contract, which CollectHooks uses as its test for
// IInitializable.
void* CastTo(const detail::Binding& binding, std::type_index type, void* instance) {
  for (auto& c : binding.contracts) {
    if (c.type == type) return c.cast(instance);
  }
  return nullptr;
}

}  // namespace

DiContainer::DiContainer(std::string name, DiContainer* parent) : name_(std::move(name)), parent_(parent) {
  if (parent_) {
    if (parent_->ended_) throw std::logic_error("DiContainer::DiContainer(): the parent scope '" + parent_->name_ + "' has ended");
    // A plain pointer, not ownership: End of the child takes it out again, and End of the parent
    // ends the child.
    parent_->children_.push_back(this);
  }
}

DiContainer::~DiContainer() { End(); }

void DiContainer::SetHierarchy(Scene& scene) {
  scene_ = scene.handle();
  root_.reset();
  // Stays true after the scene or root is gone, so homeScene() throws then instead of quietly
  // using the parent's scene.
  hasHierarchy_ = true;
}

void DiContainer::SetHierarchy(SceneObject& root) {
  root_ = root.handle();
  scene_.reset();
  hasHierarchy_ = true;
}

// The returned reference stays valid as more bindings are added, because the vector holds pointers
// to them. Finish the binder's chain before anything is resolved here: a contract changed after a
// lookup is not seen until the index is next rebuilt.
detail::Binding& DiContainer::AddBinding(std::unique_ptr<detail::Binding> binding) {
  RequireLive("DiContainer::Bind()");
  bindings_.push_back(std::move(binding));
  indexDirty_ = true;  // the binder may still change the contracts
  return *bindings_.back();
}

void DiContainer::Install(Installer& installer) { installer.InstallBindings(*this); }

void DiContainer::Build(std::span<Installer* const> installers) {
  if (built_) throw std::logic_error("DiContainer::Build(): the scope '" + name_ + "' is already built");
  RequireLive("DiContainer::Build()");
  // Set before the installers run, so a second Build throws even if the first one failed halfway.
  built_ = true;
  for (Installer* installer : installers) Install(*installer);
  std::vector<void*> made;
  // Goes by index and rereads the size, since making an instance may add bindings and move the
  // vector's storage; bindings added meanwhile are reached too.
  for (size_t i = 0; i < bindings_.size(); ++i) {
    if (bindings_[i]->nonLazy) Produce(*bindings_[i], made);
  }
  // Injection waits until all installers have run, so components can ask for anything they bound.
  if (hasHierarchy_) {
    for (SceneObject* root : hierarchyRoots("DiContainer::Build()")) InjectSceneObject(*root);
  }
  CollectHooks();
}

void DiContainer::CollectHooks() {
  // In binding order; a binding not made yet (lazy) is made here, a made one (non-lazy, even a
  // transient) keeps the instances it has.
  std::vector<void*> made;
  for (size_t i = 0; i < bindings_.size(); ++i) {
    detail::Binding& binding = *bindings_[i];
    bool hooked = std::any_of(binding.contracts.begin(), binding.contracts.end(), [](auto& c) {
      return c.type == typeid(ITickable) || c.type == typeid(IFixedTickable) || c.type == typeid(ILateTickable) ||
             c.type == typeid(IInitializable);
    });
    if (!hooked) continue;
    if (!binding.made) Produce(binding, made);
    // Initialize may resolve transients of this binding, so the instances are copied first.
    std::vector<void*> instances = binding.instances;
    std::vector<Handle<Component>> components = binding.components;
    for (size_t n = 0; n < instances.size(); ++n) {
      // The component list is either empty or matches the instances index for index, so n fits
      // both.
      const Handle<Component>* component = components.empty() ? nullptr : &components[n];
      for (auto& contract : binding.contracts) {
        // Each contract needs its own cast: with several bases, the ITickable part of an object
        // may lie at another address than the object itself.
        void* p = contract.cast(instances[n]);
        if (contract.type == typeid(ITickable)) tickables_.Add(p, component);
        if (contract.type == typeid(IFixedTickable)) fixedTickables_.Add(p, component);
        if (contract.type == typeid(ILateTickable)) lateTickables_.Add(p, component);
      }
      if (auto* initializable = static_cast<IInitializable*>(CastTo(binding, typeid(IInitializable), instances[n]))) {
        initializable->Initialize();
      }
    }
  }

  // Hooks are added only after the last Initialize, so no tick of this scope runs before all its
  // instances are initialized. Without an engine they are still initialized, but nothing ticks.
  engine_ = Engine::TryCurrent();
  if (!engine_) return;
  if (!tickables_.targets.empty()) {
    hookIds_.push_back(engine_->AddHook(FramePhase::Update, [this] { tickables_.Run(&ITickable::Tick); }));
  }
  if (!fixedTickables_.targets.empty()) {
    hookIds_.push_back(
        engine_->AddHook(FramePhase::BeforePhysicsStep, [this] { fixedTickables_.Run(&IFixedTickable::FixedTick); }));
  }
  if (!lateTickables_.targets.empty()) {
    hookIds_.push_back(engine_->AddHook(FramePhase::LateUpdate, [this] { lateTickables_.Run(&ILateTickable::LateTick); }));
  }
}

// Takes the scope down in dependency order: children, frame hooks, Dispose from the last binding
// to the first, then the bindings, then the owned objects. Calling it again does nothing.
void DiContainer::End() {
  if (ended_) return;
  // Set first, so a Dispose that tries to resolve from this scope gets an exception, and a nested
  // End returns.
  ended_ = true;
  while (!children_.empty()) children_.back()->End();
  // This removal also shortens the parent's list, which is what lets the parent's loop over its
  // children finish.
  if (parent_) std::erase(parent_->children_, this);
  parent_ = nullptr;  // an ended scope may outlive its parent (a template instance's scope)
  if (Engine::TryCurrent() == engine_) {  // a scope that outlives its engine has no hooks left to remove
    for (int id : hookIds_) engine_->RemoveHook(id);
  }
  hookIds_.clear();
  tickables_.targets.clear();
  fixedTickables_.targets.clear();
  lateTickables_.targets.clear();

  for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it) {
    detail::Binding& binding = **it;
    if (!HasContract(binding, typeid(IDisposable))) continue;
    for (size_t i = binding.instances.size(); i-- > 0;) {
      // Components are watched one for one with their instances; a destroyed one is skipped.
      if (!binding.components.empty() && !binding.components[i]) continue;
      // One failing Dispose must not keep the others from running.
      try {
        static_cast<IDisposable*>(CastTo(binding, typeid(IDisposable), binding.instances[i]))->Dispose();
      } catch (const std::exception& e) {
        log::Error("DiContainer::End(): Dispose() of " + TypeName(binding.concrete) + " in scope '" + name_ +
                   "' failed: " + e.what());
      }
    }
  }
  // Bindings hold plain pointers to their instances, so they go before the owned objects. Their
  // keepAlive references are released here.
  bindings_.clear();
  index_.clear();
  while (!owned_.empty()) owned_.pop_back();  // newest first
}

// A binding with two contracts gets an entry under each. Entries keep binding order, which fixes
// the order of collections.
void DiContainer::Reindex() {
  index_.clear();
  for (auto& binding : bindings_) {
    for (auto& contract : binding->contracts) index_[contract.type].push_back({binding.get(), contract.cast});
  }
  indexDirty_ = false;
}

// Ids must match exactly, so an empty id finds only bindings without one. `count` tells the caller
// whether the match is unique. The returned entry points into the index and is valid only until
// the next rebuild.
const DiContainer::Entry* DiContainer::FindLocal(std::type_index type, std::string_view id, int& count) {
  if (indexDirty_) Reindex();
  count = 0;
  auto it = index_.find(type);
  if (it == index_.end()) return nullptr;
  const Entry* first = nullptr;
  for (const Entry& entry : it->second) {
    if (entry.binding->id != id) continue;
    if (!first) first = &entry;
    ++count;
  }
  return first;
}

// Appends the binding's instances to `out` as pointers to the concrete type; callers cast them to
// the contract. Singles already made are handed out again, otherwise the provider runs.
void DiContainer::Produce(detail::Binding& binding, std::vector<void*>& out) {
  auto fail = [&](const std::string& what) -> std::logic_error {
    return std::logic_error("DiContainer::Resolve(): " + TypeName(binding.concrete) + " in scope '" + name_ + "' " + what);
  };
  if (binding.single() && binding.made) {
    for (auto& component : binding.components) {
      // A destroyed component leaves its stored pointer dangling, so this throws before the
      // pointer is handed out.
      if (!component) throw fail("was destroyed");
    }
    out.insert(out.end(), binding.instances.begin(), binding.instances.end());
    return;
  }
  if (!binding.provide) throw fail("has no source: bind an interface To<>() a class, a component From...()");
  // If A needs B and B needs A, the second request for A arrives while the first is still making
  // it, and stops here instead of recursing forever.
  if (binding.making) throw fail("depends on itself");
  binding.making = true;
  // Marks where the new instances start: for a transient made twice before, first is 2, the
  // provider adds index 2, and only that one goes to the caller.
  size_t first = binding.instances.size();
  try {
    binding.provide(*this, binding, binding.instances);
  } catch (...) {
    binding.making = false;
    // Drops what the provider appended before it failed, so End does not dispose it and a later
    // request can try again.
    binding.instances.resize(first);
    throw;
  }
  binding.making = false;
  binding.made = true;
  // Transients: the scope keeps every one it made, for Dispose; the caller gets the new ones.
  out.insert(out.end(), binding.instances.begin() + std::ptrdiff_t(first), binding.instances.end());
}

void DiContainer::RequireLive(const char* caller) const {
  if (ended_) throw std::logic_error(std::string(caller) + ": the scope '" + name_ + "' has ended");
}

// The nearest scope with a match decides, even when it has several and so throws; its parents are
// not asked then. The instance is made in the scope that holds the binding, so its dependencies
// come from there, not from the scope that asked.
void* DiContainer::ResolveOne(std::type_index type, std::string_view id) {
  RequireLive("DiContainer::Resolve()");
  for (DiContainer* scope = this; scope; scope = scope->parent_) {
    int count = 0;
    const Entry* entry = scope->FindLocal(type, id, count);
    if (!entry) continue;
    if (count > 1) {
      throw std::logic_error("DiContainer::Resolve(): " + TypeName(type) + " has " + std::to_string(count) +
                             " bindings in scope '" + scope->name_ + "'; resolve them as a collection");
    }
    detail::Binding& binding = *entry->binding;
    auto cast = entry->cast;  // making the instance may rebuild the index
    // Shortcut for a single that is already made. Components are left to Produce, which checks
    // that they still exist.
    if (binding.made && binding.single() && binding.instances.size() == 1 && binding.components.empty()) {
      return cast(binding.instances.front());
    }
    std::vector<void*> instances;
    scope->Produce(binding, instances);
    // One binding can still give none or several, as a search of the hierarchy for all components
    // does.
    if (instances.size() != 1) {
      throw std::logic_error("DiContainer::Resolve(): " + TypeName(type) + " has " + std::to_string(instances.size()) +
                             " instances in scope '" + scope->name_ + "'; resolve them as a collection");
    }
    return cast(instances.front());
  }
  ThrowNotBound(type, id);
}

// Returns nullptr only when no scope has a match. Ambiguous bindings and failing providers still
// throw, through ResolveOne.
void* DiContainer::TryResolveOne(std::type_index type, std::string_view id) {
  RequireLive("DiContainer::Resolve()");
  int count = 0;
  for (DiContainer* scope = this; scope; scope = scope->parent_) {
    if (scope->FindLocal(type, id, count)) return ResolveOne(type, id);
  }
  return nullptr;
}

void DiContainer::ResolveAllInto(std::type_index type, std::string_view id, std::vector<void*>& out) {
  RequireLive("DiContainer::ResolveAll()");
  // Parents go first: if the parent gives P1 and P2 and this scope C1, the result is P1, P2, C1.
  if (parent_) parent_->ResolveAllInto(type, id, out);
  if (indexDirty_) Reindex();
  auto it = index_.find(type);
  if (it == index_.end()) return;
  // Produce may add bindings (a template instance's scope), so the entries are copied first.
  std::vector<Entry> entries = it->second;
  for (const Entry& entry : entries) {
    if (entry.binding->id != id) continue;
    size_t first = out.size();
    Produce(*entry.binding, out);
    // Casts only what this entry added; earlier elements are already cast, and casting them twice
    // would give wrong addresses.
    for (size_t i = first; i < out.size(); ++i) out[i] = entry.cast(out[i]);
  }
}

// Lists the scopes searched, innermost first: for scope 'menu' inside 'app' the message ends in
// 'menu' < 'app'.
void DiContainer::ThrowNotBound(std::type_index type, std::string_view id) const {
  std::string scopes = "'" + name_ + "'";
  for (DiContainer* scope = parent_; scope; scope = scope->parent_) scopes += " < '" + scope->name_ + "'";
  std::string named = id.empty() ? "" : " with the id '" + std::string(id) + "'";
  throw std::logic_error("DiContainer::Resolve(): nothing is bound to " + TypeName(type) + named + " in scope " + scopes);
}

// Injects an object's components before its children. Handles are collected first because
// injection may add or destroy objects; those gone by their turn are skipped.
void DiContainer::InjectSceneObject(SceneObject& object) {
  std::vector<Handle<Component>> components;
  for (auto& component : object.components()) components.push_back(component->handle());
  for (auto& handle : components) {
    if (auto* target = dynamic_cast<Injectable*>(handle.get())) target->InjectFrom(*this);
  }
  std::vector<Handle<SceneObject>> children;
  for (Transform* child : object.transform().children()) children.push_back(child->sceneObject().handle());
  for (auto& child : children) {
    if (child) InjectSceneObject(*child);
  }
}

// Without installers on the instance, this scope injects it. With them, a child scope named after
// the path is built over the instance, so its own bindings are found before this scope's.
SceneObject& DiContainer::InstantiateTemplate(std::string_view path, Transform* parent) {
  Scene& scene = parent ? *parent->sceneObject().scene() : homeScene();
  Handle<SceneObject> made;
  auto prepare = [&](SceneObject& instance) {
    made = instance.handle();
    std::vector<InstallerComponent*> installers = instance.GetComponents<InstallerComponent>();
    if (installers.empty()) {
      InjectSceneObject(instance);
      return;
    }
    auto scope = std::make_unique<DiContainer>(std::string(path), this);
    // Must come before Build, which injects the hierarchy set here.
    scope->SetHierarchy(instance);
    std::vector<Installer*> list(installers.begin(), installers.end());
    scope->Build(list);
    // An inactive root never wakes, so then its scope ends when the object is freed, not at teardown.
    instance.AddComponent<InstanceScope>().scope = std::move(scope);
  };
  try {
    return content().Instantiate(path, scene, parent ? parent : homeParent(), prepare);
  } catch (...) {
    // No half-injected instance stays behind.
    if (made) scene.engine().DestroyImmediate(*made);
    throw;
  }
}

ContentSource& DiContainer::content() const {
  Engine* engine = Engine::TryCurrent();
  ContentSource* source = engine ? engine->FindSubsystem<ContentSource>() : nullptr;
  if (!source) throw std::logic_error("DiContainer: no content source is running (scope '" + name_ + "')");
  return *source;
}

// Returns nullptr for a scope set to a whole scene, so new objects get no parent there. A scope
// without a hierarchy of its own uses its parent's place.
Transform* DiContainer::homeParent() const {
  if (root_) return &root_->transform();
  if (hasHierarchy_ || !parent_) return nullptr;
  return parent_->homeParent();
}

Scene& DiContainer::homeScene() const {
  if (SceneObject* root = root_.get()) return *root->scene();
  if (Scene* scene = scene_.get()) return *scene;
  if (hasHierarchy_) throw std::logic_error("DiContainer: the hierarchy of scope '" + name_ + "' is gone");
  if (parent_) return parent_->homeScene();
  // No scope up the chain has a hierarchy, so new objects go to the persistent scene.
  return Engine::Current().scenes().persistentScene();
}

// Unlike homeScene(), this has no persistent scene to fall back on: searching or injecting needs a
// hierarchy in this scope or one it inherits.
std::vector<SceneObject*> DiContainer::hierarchyRoots(std::string_view caller) const {
  if (SceneObject* root = root_.get()) return {root};
  if (Scene* scene = scene_.get()) return scene->GetRootObjects();
  if (!hasHierarchy_ && parent_) return parent_->hierarchyRoots(caller);
  throw std::logic_error(std::string(caller) + ": the scope '" + name_ + "' has no hierarchy");
}

namespace detail {

std::shared_ptr<void> LoadResource(DiContainer& c, const std::string& path, std::type_index type) {
  return c.content().LoadResource(path, type);
}

std::string TemplateResource(DiContainer& c, const std::string& path) { return c.content().TemplateResource(path); }

SceneObject& NewObject(DiContainer& c, std::string name) {
  return c.homeScene().CreateObject(std::move(name), c.homeParent());
}

}  // namespace detail

}  // namespace pv::di

/*
 * Turns calls on a component into requests to the runtime and the frame-change tracker, keeping a
 * few flags of its own. Watched fields report through Tell to OnWatchedChange, which picks how
 * much of the next frame to redo. MarkEnabled and MarkDisabled keep enabledCalled_ and the
 * runtime's lists in step, and run just before the matching hook. Coroutines and timed calls are
 * checked here, then handed to the runtime with this component as their owner.
 */
#include "engine/core/objects/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/FrameChanges.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

// Fields not named here take their in-class defaults, so a copy of a listed component still starts
// with both slots at -1.
Component::Component(const Component& original) : Object(original), enabled_(original.enabled_) {}

Component::~Component() {
    if ((updateSlot_ >= 0 || lateUpdateSlot_ >= 0) && Runtime::Exists()) Runtime::Current().Delist(*this);
}

void Tell(ChangeListener* owner, Change kind) {
    if (owner) {
        owner->OnWatchedChange(kind);
    } else if (kind == Change::Placement || kind == Change::Picture) {
        // No size or text changed: every kept shape is made again, but nothing needs laying out.
        FrameChanges::Reshape();
    } else {
        FrameChanges::Layout();
    }
}

void Component::Update() {
    noUpdate_ = true;
}

void Component::LateUpdate() {
    noLateUpdate_ = true;
}

// Placement and Picture share the last branch, which names no object. Layout and Structure name
// the object once there is one.
void Component::OnWatchedChange(Change kind) {
    if (kind == Change::Layout) {
        if (gameObject_) {
            FrameChanges::Layout(*gameObject_);
        } else {
            FrameChanges::Layout();
        }
    } else if (kind == Change::Structure) {
        if (gameObject_) {
            FrameChanges::Structure(*gameObject_);
        } else {
            FrameChanges::Structure();
        }
    } else {
        FrameChanges::Picture();
    }
}

// The flag is set before the hook runs, so an OnEnable that calls SetEnabled(false) gets its
// OnDisable at once instead of being passed over.
void Component::MarkEnabled() {
    enabledCalled_ = true;
    Runtime::Current().Enlist(*this);
}

void Component::MarkDisabled() {
    enabledCalled_ = false;
    Runtime::Current().Delist(*this);
}

const std::string& Component::name() const {
    return gameObject_->name();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject_) {
        FrameChanges::Arrangement(*gameObject_);
    } else {
        FrameChanges::Arrangement();
    }
    // In these states only the flag is stored; NotifyActivated reads it when the object becomes
    // active.
    if (destroyed_ || !awakened_ || Runtime::Current().constructing()) return;
    if (!gameObject_->activeInHierarchy()) return;
    // Testing enabledCalled_ as well keeps the hooks paired: no second OnEnable without an
    // OnDisable between.
    if (enabled && !enabledCalled_) {
        MarkEnabled();
        OnEnable();
    } else if (!enabled && enabledCalled_) {
        MarkDisabled();
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates its result with malloc, so it has to be released with free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string full = (status == 0 && demangled) ? demangled.get() : mangled;
    // Searching back from the first '<' leaves qualifiers inside template arguments alone: in
    // "engine::Slot<engine::Item>" the '<' is at 12 and the "::" before it at 6, giving
    // "Slot<engine::Item>".
    const auto template_start = full.find('<');
    const auto colon = full.rfind("::", template_start);
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

Coroutine Component::StartCoroutine(Routine routine) {
    return StartCoroutine(std::string(), std::move(routine));
}

// An invalid routine gives an empty Coroutine silently; a destroyed component or inactive object
// also logs. Passing this as owner is what lets NotifyDeactivated stop the routine later.
Coroutine Component::StartCoroutine(std::string name, Routine routine) {
    if (!routine.valid()) return {};
    if (destroyed_ || !gameObject_->activeInHierarchy()) {
        Log::Warning("routine '" + name + "' could not start: '" + gameObject_->name() + "' is inactive");
        return {};
    }
    return Coroutine(Runtime::Current().StartRoutine(this, std::move(routine), std::move(name)));
}

void Component::StopCoroutine(const Coroutine& routine) {
    Runtime::Current().StopRoutine(routine.task());
}

void Component::StopCoroutine(std::string_view name) {
    Runtime::Current().StopRoutines(this, name);
}

void Component::StopAllCoroutines() {
    Runtime::Current().StopRoutines(this);
}

// Registering a name again replaces the earlier function.
void Component::RegisterMethod(std::string name, std::function<void()> method) {
    if (!methods_) methods_ = std::make_unique<std::map<std::string, std::function<void()>, std::less<>>>();
    (*methods_)[std::move(name)] = std::move(method);
}

bool Component::HasMethod(std::string_view name) const {
    return methods_ && methods_->find(name) != methods_->end();
}

bool Component::CallMethod(std::string_view name) {
    if (!HasMethod(name)) {
        Log::Warning("no method '" + std::string(name) + "' on " + TypeName());
        return false;
    }
    auto method = methods_->find(name)->second;  // the call may register or remove methods
    method();
    return true;
}

void Component::Invoke(std::string_view name, float delay) {
    if (!HasMethod(name)) {
        Log::Warning("Invoke: no method '" + std::string(name) + "' on " + TypeName());
        return;
    }
    Runtime::Current().ScheduleInvoke(*this, name, delay, 0, false);
}

void Component::InvokeRepeating(std::string_view name, float delay, float rate) {
    if (!HasMethod(name)) {
        Log::Warning("InvokeRepeating: no method '" + std::string(name) + "' on " + TypeName());
        return;
    }
    if (rate <= 0) {
        Log::Warning("InvokeRepeating: '" + std::string(name) + "' needs a rate above zero");
        return;
    }
    Runtime::Current().ScheduleInvoke(*this, name, delay, rate, true);
}

void Component::CancelInvoke() {
    Runtime::Current().CancelInvokes(this);
}

void Component::CancelInvoke(std::string_view name) {
    // An empty name cancels nothing; cancelling everything is the overload without a name.
    if (!name.empty()) Runtime::Current().CancelInvokes(this, name);
}

bool Component::IsInvoking() const {
    return Runtime::Current().IsInvoking(this);
}

bool Component::IsInvoking(std::string_view name) const {
    return !name.empty() && Runtime::Current().IsInvoking(this, name);
}

}  // namespace engine

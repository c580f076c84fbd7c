#pragma once
// One instance of an engine service (tweens, input, drawing, triggers) per live Runtime. Tests make a fresh
// Runtime for every case; the service notices and starts over instead of carrying stale objects along.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"

namespace engine {

template <class T>
class RuntimeService {
public:
    static T& Get() {
        Slot& slot = TheSlot();
        Runtime& runtime = Runtime::Current();
        if (!slot.service || slot.alive.expired() || slot.runtime != &runtime) {
            slot.service.reset();
            auto token = std::make_shared<char>(0);
            slot.alive = token;
            slot.runtime = &runtime;
            // The hook holds the token; when the runtime goes, its hooks go and the token expires.
            slot.watch = runtime.AddFrameHook(FramePhase::EndOfFrame, [token] {});
            slot.service = std::make_unique<T>();
        }
        return *slot.service;
    }
    // The instance of the live runtime, or null when none was made yet.
    static T* Find() {
        Slot& slot = TheSlot();
        if (!slot.service || slot.alive.expired() || slot.runtime != &Runtime::Current()) return nullptr;
        return slot.service.get();
    }

private:
    struct Slot {
        std::unique_ptr<T> service;
        std::weak_ptr<char> alive;
        Runtime* runtime = nullptr;
        Subscription watch;
    };
    static Slot& TheSlot() {
        static Slot slot;
        return slot;
    }
};

}  // namespace engine

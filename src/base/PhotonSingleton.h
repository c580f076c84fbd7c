#pragma once
// Single instances of the two managers of an online match. They keep their object across scene loads
// and rename it after their type when they wake; the object made on demand keeps its default name and
// stays visible.

#include <string>

#include "base/Singleton.h"
#include "engine/core/objects/GameObject.h"

namespace game {

template <class T>
class PhotonSingleton : public engine::Component {
public:
    static T& Instance() { return FindOrCreateInstance(instance_, "New Game Object", false); }

    static bool Exists() { return static_cast<bool>(instance_); }

    std::string GetComponentName() const { return TypeName(); }

    void Awake() override {
        engine::DontDestroyOnLoad(gameObject());
        gameObject().SetName(GetComponentName());
        if (!instance_) {
            instance_ = static_cast<T*>(this);
        } else if (instance_.get() != this) {
            engine::Destroy(gameObject());
        }
    }

protected:
    static inline engine::Handle<T> instance_;
};

}  // namespace game

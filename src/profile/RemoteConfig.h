#pragma once
// The remote-configuration component: applies cached and fetched values over the record every
// subsystem reads, and keeps the record between runs in the enciphered "RemoteConfigData.json".

#include "engine/core/Component.h"
#include "profile/RemoteConfigData.h"

namespace game {

class RemoteConfig final : public engine::Component {
public:
    // Set when the component wakes, if not yet set.
    static RemoteConfig* instance() { return instance_.get(); }

    RemoteConfigData remoteConfigData;

    void Awake() override {
        if (!instance_) instance_ = this;
    }

private:
    static inline engine::Handle<RemoteConfig> instance_;
};

}  // namespace game

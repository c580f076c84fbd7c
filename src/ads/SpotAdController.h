#pragma once
// The house ads: the maker's own apps promoted on the menu's round icon and the more-games screens.
// Until the catalogue download exists nothing is ever ready, so the icon stays hidden.

#include "engine/core/Event.h"
#include "engine/core/objects/Component.h"

namespace game {

class SpotAdController final : public engine::Component {
public:
    // Set when it wakes; null when the scene holds none.
    static SpotAdController* instance() { return instance_.get(); }
    // Raised when the house-ad icons are ready to show.
    static inline engine::Event<> SpotAdStart;

    bool IsSpotAdShow = false;       // the icons are ready
    bool IsSpotAdAvailable = false;  // the downloaded catalogue is there

    void Awake() override { instance_ = this; }

private:
    static inline engine::Handle<SpotAdController> instance_;
};

}  // namespace game

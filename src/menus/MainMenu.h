#pragma once
// The bottom screen of the stack. It pushes itself when it starts; the back action never removes it.

#include "base/Screen.h"

namespace game {

class MainMenu final : public Screen {
public:
    static MainMenu* Instance() { return instance_.get(); }

    void Awake() override;
    void Start() override;

private:
    // Asks for consent on the first launch; afterwards settles the personalised-ads answer.
    void RouteConsent();
    // The game's name over the menu while the menu has nothing else to show.
    void AddPlaceholderTitle();

    static inline engine::Handle<MainMenu> instance_;
};

}  // namespace game

#pragma once
// On each icon slot of the more-games screen: while the slot is shown it answers the screen's call for
// a game id by taking the selection frame, whatever the letter case of the id.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/objects/Component.h"

namespace game {

class GameSelection final : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    void SelectionPopupSet(const std::string& GameId, const std::string& SelectedSectionName);

private:
    engine::Subscription selection_;
};

}  // namespace game

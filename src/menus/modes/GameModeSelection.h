#pragma once
// The mode selection screen ("ModeSelection"): the classic, enemy and multiplayer buttons with their
// highlights and help buttons. Its mode buttons only forward to the main menu, whose rules decide what
// happens. The same component sits on the main menu to carry the play button that opens the screen.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/objects/Component.h"

namespace game {

class GameModeSelection final : public engine::Component {
public:
    // The highlighted buttons; the first one's parent is what the screen's help tip points at.
    std::vector<engine::Handle<engine::GameObject>> ButtonanimatorList;
    std::vector<int> rndNo = {0, 1};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnModePlayButtonPressed();
    void OnClassicButtonPressed();
    void OnExpertButtonPressed();
    void OnMultiPlayerButtonPressed();
    void OnClassicModeHelpClicked();
    void OnExpertModeHelpClicked();
    void OnBackButtonPressed();

private:
    bool IsScreenInstance() const;
    void SetExpertLook(bool pictures);
    void OnLocalChanged();
    void OnDisplayHelpTips();
    void OpenClassicHelp();
    void OpenExpertHelp();
    void PressHelp(const char* method);
    engine::Routine ButtonAnim();

    bool setUp_ = false;
    engine::Subscription localeChanged_;
};

}  // namespace game

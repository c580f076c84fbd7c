#pragma once
// The short notice that the other modes have opened, naming one of them; it removes itself once its
// animation has played. Its once-per-installation key is written only when it has played, so a notice
// cut short (the app closed, the popup gone) shows again at the next chance.

#include <string_view>

#include "base/ProfileEnums.h"
#include "engine/core/objects/Component.h"

namespace game {

class ModeUnlockNotification final : public engine::Component {
public:
    static constexpr std::string_view kShownKey = "ModeUnlockedNotified";
    // The screen-space size of the notice; its template anchors it at a point, so it needs a size.
    static constexpr float kWidth = 520;
    static constexpr float kHeight = 96;

    void Awake() override;
    void Start() override;
    // Bound to the end of the notice's animation.
    void OnComplete();

    // The text id of the mode the notice names after a completion in `mode`: that mode itself where it
    // is one of those that opened, else the first of them on the menu.
    static const char* NamedModeTextId(GameModes mode);

private:
    void RemoveNotice();
};

}  // namespace game

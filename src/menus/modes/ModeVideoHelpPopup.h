#pragma once
// How a mode plays, with one layout for each orientation.

#include "base/Screen.h"
#include "engine/core/Event.h"

namespace game {

class ModeVideoHelpPopup final : public Screen {
public:
    engine::Handle<engine::GameObject> potrailHelpObj;
    engine::Handle<engine::GameObject> landscapeHelpObj;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnVideoHelpOkClicked();

private:
    void ShowForOrientation();
    void OnVideoHelpOk();

    engine::Subscription orientationChanged_;
};

}  // namespace game

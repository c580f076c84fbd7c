#pragma once
// The spotlight tip shown over a menu screen the first time the player meets it: the screen behind is
// dimmed, one control is raised above the dimming, a hand points at it and, for some tips, a panel
// explains it. Tapping the control does its own job and closes the tip; the tip's done key keeps it
// from showing again.

#include <string>
#include <vector>

#include "base/Screen.h"
#include "engine/core/Event.h"
#include "engine/platform/Screen.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// A raised object with what is needed to put it back.
struct OtherObject {
    bool hadCanvas = false;
    int preLayer = -1;
    engine::Handle<engine::GameObject> transfromRef;
};

class HelpTipsPopup final : public Screen {
public:
    // The last one created; null once it is gone.
    static HelpTipsPopup* Instance() { return instance_.get(); }
    static void RegisterTemplate();
    // Tips and their done keys.
    static constexpr int kMainMenuTip = 1;
    static constexpr int kCustomiseTip = 7;
    static constexpr int kClassicEpisodeTip = 101;

    int currentHelp = 0;
    engine::Handle<engine::Image> swapImage;
    engine::Handle<engine::Image> revealImage;
    engine::Handle<engine::Image> deleteImage;
    engine::Handle<engine::GameObject> swapInfo;
    engine::Handle<engine::GameObject> handObj;
    engine::Handle<engine::GameObject> infoParent;
    std::vector<OtherObject> extraObjects;
    bool infoChanged = false;
    bool isButtonClicked = false;
    engine::Handle<engine::GameObject> currentTargetObject;
    bool hadCanvas = false;
    int preLayer = -1;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnPlayHelpTip(int helpNo, engine::GameObject* targetObject = nullptr,
                       const std::vector<engine::GameObject*>& otherHighlights = {},
                       const std::string& textHelp = {}, engine::GameObject* extraOnlyObj = nullptr);
    void OnTargetClicked();
    void OnCloseButton();
    void OnSkipButtonPressed();
    void OnSkipButton();
    bool OnBackButton() override;
    void OnTappedScreen() {}
    void OrientationChange(engine::ScreenOrientation orientation);
    void EnableInfoPanel();

    // The key a tip writes when it closes; empty for a tip no screen asks for.
    static const char* DoneKey(int helpNo);

private:
    void RaiseTarget(engine::GameObject& target);
    void RestoreTarget();
    void PointHandAt(engine::GameObject& target);
    void SetInfoText(const char* txtID);

    engine::Subscription orientationChanged_;
    int targetListener_ = -1;
    static inline engine::Handle<HelpTipsPopup> instance_;
};

// The info panel's place by tip and orientation.
class HelpInfoPanel final : public engine::Component {
public:
    engine::Handle<engine::RectTransform> thisRect;

    void OnEnable() override;
    void OnDisable() override;
    void OnOrientationChanged(engine::ScreenOrientation orientation);

private:
    engine::Subscription orientationChanged_;
};

}  // namespace game

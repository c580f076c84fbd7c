#pragma once
// The popup of one level category, with its unlock, play and free-video buttons. Nothing opens it
// yet; its unlock leaves the coins alone, since it has nothing to unlock until categories are played.

#include "ads/AdPlacement.h"
#include "base/Screen.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "menus/categories/CategoryRecord.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class CategoryPopup final : public Screen {
public:
    engine::GameObject* UnlockedCategory = nullptr;
    engine::GameObject* LockedCategory = nullptr;
    engine::GameObject* VIPCategory = nullptr;
    engine::GameObject* MainContent = nullptr;
    engine::Text* headerText = nullptr;
    engine::Text* lockText = nullptr;
    engine::Text* unlockText = nullptr;
    engine::Text* coinText = nullptr;
    engine::Image* lockImage = nullptr;
    engine::Image* unlockImage = nullptr;
    MainCategoryDownloadedDataList MC;
    int coinValue = 20;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void LockedOnUnlockNowPressed();
    void UnlockOnPlayButtonPressed();
    void OnFreeVideoButtonPressed();
    void OnCloseButtonPressed();

    void OnUnlockNow();
    void OnPlayButton() {}
    void OpenGamePlay() {}
    void OnFreeVideoButton();
    void OnCloseButton();
    void OnVideoAdCompleted() {}

private:
    void AdMobAds_OnAdVideoCompleted(AdPlacement placement);
    engine::Routine AfterVideo();

    engine::Subscription completed_;
    engine::Subscription failed_;
};

}  // namespace game

#pragma once
// The picture peek over the board: for coins or a rewarded video it shows the level's picture under a
// copy of the board for a few seconds and then closes. Which offers it carries is an A/B choice.

#include <vector>

#include "ads/AdPlacement.h"
#include "base/Screen.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/objects/GameObject.h"

namespace engine {
class RawImage;
class Text;
}  // namespace engine

namespace game {

// Which option group the A/B value shows, and whether the first group shows its second option too.
struct BoostLayout {
    int group = 1;
    bool secondOption = false;
};
BoostLayout BoostLayoutFor(int abValue);

class BoostScreen final : public Screen {
public:
    using ObjectRef = engine::Handle<engine::GameObject>;

    static void RegisterTemplate();
    // The part of a picture of `textureAspect` (width over height) that covers an area of `areaAspect`.
    static engine::Rect CoverUv(float textureAspect, float areaAspect);

    // "OptionGroup1" holds "btnCoin" and "btnVideo" (its second option); "OptionGroup2" only
    // "btnVideo"; "OptionGroup3" both, the video first.
    std::vector<ObjectRef> optionGroups;
    ObjectRef MainContent, ImageDisplay;
    engine::Handle<engine::RawImage> PictureImage;
    // The board's drawn outline and walls, copied over the level's picture.
    std::vector<engine::Handle<engine::RawImage>> BoardCopy;
    std::vector<engine::Handle<engine::Text>> coinValueTexts;
    engine::Handle<engine::Text> descText;
    int coinValue = 75;
    int displaySeconds = 5;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnCoinButtonPressed();
    void OnVideoButtonPressed();
    void OnCloseButtonPressed();

    bool isPeeking() const { return peeking_; }

private:
    void ApplyLayout();
    void OnCoinButton();
    void OnVideoButton();
    void OnCloseButton();
    void OnAdVideoCompleted(AdPlacement placement);
    void OnAdVideoFailed(AdPlacement placement);
    // True while there is a board with a picture to show and no peek runs yet.
    bool CanPeek() const;
    void StartPeek();
    engine::Routine Peek();
    void ShowPicture();
    void CopyBoard();
    void Close();

    bool peeking_ = false;
    bool videoAsked_ = false;
    engine::Subscription completed_, failed_;
};

}  // namespace game

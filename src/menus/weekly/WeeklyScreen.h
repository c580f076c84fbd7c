#pragma once
// The weekly challenge screen: seven day tiles over a progress bar, the picture board with the won
// days' groups, a preview of the day on offer and the button that plays it (free, after a video or
// for coins); once the week is won, the whole picture and the wait for the next puzzle. Two layouts,
// portrait and landscape, carry the same objects; every change goes to both.

#include <memory>
#include <string>

#include "ads/AdPlacement.h"
#include "base/Screen.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/platform/Screen.h"
#include "engine/render/sprites/Sprite.h"
#include "engine/time/DateTime.h"
#include "menus/weekly/WeeklyDayTiles.h"

namespace engine {
class Text;
}

namespace game {

class HexaPictureBoard;


class WeeklyScreen final : public Screen {
public:
    static void RegisterTemplate();

    engine::Handle<engine::GameObject> potraitContainer;
    engine::Handle<engine::GameObject> landscapeContainer;
    engine::Handle<HexaPictureBoard> board;
    bool isFromAllComplete = false;
    engine::DateTime oldDate;
    engine::Handle<engine::Text> txt_timer;
    engine::Handle<engine::Text> txt_timer_L;
    int currentDay = 1;
    bool isNewAvailable = false;
    std::shared_ptr<engine::Sprite> weekPicture;  // the week's picture, when there is one
    std::string puzzlePath;  // set by the template from the week's locator; tests point it elsewhere

    // The coins the coin route costs, read from the remote configuration when the screen opens.
    int weeklyPlayCoins = 0;
    // The last plan the tiles were drawn from, for the play routes and for tests.
    WeeklyTilesPlan plan;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool OnBackButton() override { return true; }

    void OnBackBtnPressed();
    void OnPlayBtnPressed();
    void OnPlayWithVideoButtonPressed();
    void OnPlayWithCoinButtonPressed();

    void WeeklyChallengeUIManage();
    void StartTimer();
    void DP24HoursTimer();

private:
    void onOkBtn();
    void OnVideoButton();
    void OnCoinButton();
    void StartPlay();
    engine::Routine LoadHexaPuzzle();
    engine::Routine OnPlayBtn();
    void ShowWeekComplete();
    void ApplyOrientation(engine::ScreenOrientation orientation);
    void DrawTiles(engine::GameObject& layout);
    void OnVideoCompleted(AdPlacement placement);
    void OnVideoFailed(AdPlacement placement);

    engine::Subscription videoDone_;
    engine::Subscription videoFailed_;
    engine::Subscription orientation_;
};

}  // namespace game

#include "menus/online/WinnerScreen.h"

#include "base/ScreenNames.h"
#include "base/localisation/LocalizationExtention.h"
#include "engine/core/Log.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/StackManager.h"
#include "online/GamePlayContoller.h"
#include "profile/UserProfile.h"

namespace game {

const char* WinnerScreen::ResultTextID(int result) {
    if (result == 1) return "txtYouWin";
    if (result == -1) return "txtYouLose";
    return "txtMatchTied";
}

void WinnerScreen::Awake() {
    RegisterMethod("OnHomeButton", &WinnerScreen::OnHomeButton);
}

void WinnerScreen::OnEnable() {
    // The board's controller still stands until the end of the frame that opened this screen.
    shownResult = GamePlayContoller::lastIMWinner;
    if (txtResult) txtResult->text = LocalizationExtention::GetTextFromID(ResultTextID(shownResult));
    if (const UserProfile* profile = UserProfile::Instance(); profile && txtOpponent)
        txtOpponent->text = profile->otherPlayerProfileData.nikName;
    engine::Log::Info(std::string("winner screen: ") + (shownResult == 1    ? "win"
                                                        : shownResult == -1 ? "loss"
                                                                            : "tie"));
}

void WinnerScreen::OnHomeButtonPressed() {
    PressButton(*this, "OnHomeButton");
}

void WinnerScreen::OnHomeButton() {
    StackManager* stack = StackManager::Instance();
    if (!stack) return;
    if (engine::GameObject* top = stack->PopScreeen()) engine::Destroy(*top);
    stack->SpawnUIScreen(screen_names::kMainMenu);
}

}  // namespace game

#pragma once
// The screen after every two-player match: the result and the rounds, the spent life back on a win, the
// two-player gift bar, emoji, and the ways on: a rematch with the same opponent (a handshake with a
// person, a drawn answer from the computer), a new opponent, or home.

#include <functional>
#include <vector>

#include "base/Screen.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

class WinnerScreen final : public Screen {
public:
    static WinnerScreen* Instance() { return instance_.get(); }
    static constexpr char kGiftFillKey[] = "multiplayer_GiftfillValue";
    static constexpr char kRematchCapKey[] = "AIRematchCap";

    int IWon = 0;  // 1 win, 0 tie, -1 loss
    bool doLeaveRoom = true;
    bool gotRematchStatus = false;
    bool isAICanRematch = false;
    bool isRematchBtnPressed = false;
    std::vector<int> EmojiIdWin = {1, 2, 4, 5, 8, 11};
    std::vector<int> EmojiIdLos = {3, 5, 7};
    std::vector<int> EmojiIdTied = {1, 2, 4, 5, 7, 8};

    engine::Handle<engine::Text> resultText, uWinText, txtPlayerResponse, txtOtherPlayerResponse, txtOpponent;
    engine::Handle<engine::GameObject> RematchButton, PlayButton, BackButton, ChatButton, btnShare;
    engine::Handle<engine::GameObject> EmojiContainer, Emoji_UserLeft, Emoji_UserRight;
    engine::Handle<engine::GameObject> LeftCrown, RightCrown, EenrgyPlusAnim, confeti, confetiOpponent;
    engine::Handle<engine::Image> GiftFillImg;
    bool startedRematch = false;  // StartGameAgain ran

    static const char* ResultTextID(int result);
    // The bar after one more win: a fill above 0.91 counts as full, so rounding never leaves it short.
    static float NextGiftFill(float current, int winsToFill);
    // Whether the computer takes (or asks for) a rematch this time; keeps the cap count in the prefs.
    // `draw(lo, hi)` gives a whole number in [lo, hi); without the mode unlocked the computer never rematches.
    static bool DecideAIRematch(const std::vector<int>& frequency, const std::vector<int>& capRange,
                                bool modeUnlocked, const std::function<int(int, int)>& draw);
    static bool ModeUnlocked();
    // Whether a rematch or a new search may go on without unlocking the mode first.
    static bool ModeGateOpen();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool OnBackButton() override;

    void OnRematchBtnPressed();
    void OnNewOpponentBtnPressed();
    void OnEmojiBtnPressed();
    void OnEmojiSelection(int id);
    void onCloseBtnPressed();
    void onLeagueInfoBtnPressed();
    void onGiftboxInfoBtnPressed();
    void OnShareBtnPressed();
    void OnHomeButtonPressed() { onCloseBtnPressed(); }

    // A rematch ask of the other side (a person's message or the computer's).
    void GameController_OnRematchMessageReceived(const std::string& text);
    void GameController_OnChatMessageReceived(const std::string& text);

private:
    engine::Routine ResultRoutine();
    engine::Routine GiftBarRoutine();
    engine::Routine StartGameAgain();
    engine::Routine NewOpponent();
    engine::Routine OnEmoji(int id);
    void callEnableInput();
    void OnAIRematchBtnPressed();
    void aiRematchManag();
    void OnRematch_CantPlay();
    void onRematchTimeIsUp();
    void onRematchTimeIsUpMe();
    void OnPlayerRoomLeft();
    void AIEmojiSend();
    void OnRematchBtn();
    void OnNewOpponentBtn();
    void onCloseBtn();
    void onLeagueInfoBtn();
    void onGiftboxInfoBtn();
    void OnShareBtn();
    // Leaving without a rematch gives the interstitial pacing its chance.
    void ShowLeavingInterstitial();
    void ShowBubble(engine::Text* bubble, const std::string& text);
    void Refused();
    void ShowNewOpponentIfLife();
    bool EmojiPanelOpen() const;
    void LeaveRoom();
    bool HasLife() const;

    static inline engine::Handle<WinnerScreen> instance_;
    engine::Subscription chat_, rematch_, responses_;
    int pendingEmoji_ = 0;
};

}  // namespace game

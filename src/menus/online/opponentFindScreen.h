#pragma once
// The entry of every two-player match: spends a life, draws a person or the computer opponent, spins
// the avatars while it searches, fills the opponent's record, fixes a person's match start time, and
// hands over to the match loading. It also runs the search half of a rematch and offers the not-found
// popup when nobody comes in time.

#include "base/Screen.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/objects/GameObject.h"
#include "online/PhotonResponses.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
class InputField;
class Animator;
class Button;
class Text;
}  // namespace engine

namespace game {

struct RemoteConfigData;

class opponentFindScreen final : public Screen {
public:
    static opponentFindScreen* instance() { return instance_.get(); }

    int joinPlayerType = 1;  // 0 the computer opponent, else a person
    bool doShowConnectionAlert = true;
    bool RotationEffectCalled = false;
    float animSpeed = 0;  // the spinning avatars' speed

    engine::Handle<engine::GameObject> Playbutton, HandContent, LifeImg, DisLifeImg, energy_use,
        DeveloperPanel;
    engine::Handle<engine::Button> backButton;
    engine::Handle<engine::Text> txtSearching;
    engine::Handle<engine::Animator> opponentSearchAnimator;
    engine::Handle<engine::AudioSource> thisAudioSource;  // the search loop
    // The developer panel for the computer opponent's tuning: the level picked (0 Easy, 1 Medium,
    // 2 Hard) and its IQ, minimum and maximum think time.
    std::vector<engine::Handle<engine::Button>> m_Dropdown;
    engine::Handle<engine::InputField> iqTxt, minTxt, maxTxt;

    bool doLeaveRoom() const { return doLeaveRoom_; }
    void doLeaveRoom(bool value) { doLeaveRoom_ = value; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool OnBackButton() override { return doLeaveRoom_; }

    void OnPlayButtonClick();
    void OnCloseButtonPressed();
    void OnResponse(PhotonResponses response);

    // Developer panel handlers.
    void DropdownValueChanged(int level);
    void ValueChangeCheckIQ();
    void ValueChangeCheckMin();
    void ValueChangeCheckMax();
    enum class TuningField { IQ, Min, Max };
    // Stores a typed value into the level's tuning. A text that is no whole number, or one out of range
    // (an IQ above 100, a negative time), keeps the value there was, with a log line.
    static bool StoreTuning(RemoteConfigData& config, int level, TuningField field, const std::string& text);
    static int TuningValue(const RemoteConfigData& config, int level, TuningField field);

    // The draw of the opponent kind: an element of the list at a uniform index, forced to the computer
    // while fewer than `firstMatches` matches were loaded, in creator builds and in the computer editor.
    static int DrawJoinPlayerType(const std::vector<int>& ratioList, int index, int playedSoFar,
                                  int firstMatches, bool forced);

private:
    void OnPlayButton();
    void OnCloseButton();
    void OpponentAI();
    void opponentNotFound();
    engine::Routine StartRoutine();
    engine::Routine HandAnimation();
    engine::Routine LifeAnimation();
    engine::Routine opponentSearch();
    engine::Routine RotationEffect();
    engine::Routine StartTimeRoutine();
    void FillOpponentRecord();
    void SetStatus(const char* txtID);
    void SetSpin(float speed);
    void ShowTuning();
    // Over the player cards in portrait, at the left edge in landscape.
    void PlaceDeveloperPanel();
    static bool HasRoute();

    static inline engine::Handle<opponentFindScreen> instance_;
    bool doLeaveRoom_ = true;
    engine::Subscription responses_, turned_;
};

}  // namespace game

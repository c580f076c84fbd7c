/*
 * Shows the achievements as rows and runs one collection at a time. BuildList reads the store's
 * own records and names each row after its record's position; a tap finds the record again through
 * that name. The tap locks the screen, has the store pay, and after a short delay opens the popup;
 * when control comes back, CollectAnimation moves the row on. buttonclicked, the scrolling and the
 * input act as one lock, taken in OnCollectButtonPressed and released by FinishCollection.
 */
#include "rewards/achievements/AchievementScreen.h"

#include <string>

#include "engine/codec/Numbers.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "rewards/UserDataManager.h"
#include "rewards/achievements/AchievementCollectVideo.h"
#include "rewards/achievements/AchievementRow.h"
#include "rewards/achievements/AchievementSounds.h"

namespace game {

namespace {

using engine::GameObject;
namespace row_ = achievement_row;

void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip, float delay = 0) {
    if (!UIAudioController::Exists()) return;
    if (delay > 0) {
        UIAudioController::Instance().OnPlayAudioOneShot(clip, delay);
    } else {
        UIAudioController::Instance().OnPlayAudioOneShot(clip);
    }
}

}  // namespace

void AchievementScreen::Awake() {
    // Invoke and PressButton name these methods by string, so the strings here must match the ones
    // passed there.
    RegisterMethod("OnCloseButton", &AchievementScreen::OnCloseButton);
    RegisterMethod("callAchievementCollectVideo", &AchievementScreen::callAchievementCollectVideo);
    if (!Star_Sound) Star_Sound = achievement_sounds::Star();
    if (!Green_Check_mark) Green_Check_mark = achievement_sounds::GreenCheckMark();
}

void AchievementScreen::Start() {
    BuildList();
}

void AchievementScreen::OnDisable() {
    // Goes out whenever the screen is disabled, whether or not anything was collected.
    UserDataManager::OnAchievementStatusChanged.Invoke();
}

void AchievementScreen::BuildList() {
    UserDataManager* store = UserDataManager::instance();
    if (!store || !achTemplate) return;
    achievemetnsDetails = &store->achDetails;
    if (scrollRect) scrollRect->SetEnabled(false);
    for (int i = 0; i < static_cast<int>(achievemetnsDetails->size()); ++i) {
        // The position is the place in the store, not among the shown rows, so hidden records
        // leave gaps in the row names without shifting the others.
        if ((*achievemetnsDetails)[static_cast<std::size_t>(i)].isShow) BuildRow(i);
    }
    // Read only after the rows exist, since BuildRow moves collectable ones to the front; the last
    // child is then the bottom row.
    const std::vector<GameObject*> rows = achTemplate->children();
    if (!rows.empty()) row_::ShowPart(*rows.back(), "text-contents/img-Line", false);
    StartCoroutine("EnableScrollLater", EnableScrollLater());
}

void AchievementScreen::BuildRow(int position) {
    Achievements& record = (*achievemetnsDetails)[static_cast<std::size_t>(position)];
    targetID = ShownTargetIndex(record);
    if (targetID < 0) return;
    Ach_Target& target = record.target[static_cast<std::size_t>(targetID)];
    GameObject* row = engine::Templates::Instantiate(row_::kTemplateName, achTemplate.get());
    if (!row) return;
    row->transform().localScale = engine::Vector3::one();
    if (record.completed) {
        row_::LightStars(*row, 3);
        target.currentScore = target.totalScore;
    } else {
        row_::LightStars(*row, record.star);
    }
    row_::ShowTitle(*row, record.title);
    row_::ShowTarget(*row, target);
    if (GameObject* collect = row->FindChild("reward-content/btn-collect")) {
        if (auto* button = collect->GetComponent<engine::Button>()) {
            // The listener holds handles and tests them on the tap, because the screen or the row
            // may be gone by then.
            engine::Handle<AchievementScreen> screen(this);
            engine::Handle<GameObject> rowHandle(row);
            button->onClick.AddListener([screen, rowHandle] {
                if (screen && rowHandle) screen->OnCollectButtonPressed(*rowHandle);
            });
        }
    }
    // Two ways to be collectable: a completed target whose reward is still open, or an unfinished
    // achievement whose score stands at the goal even without the completed mark.
    const bool collectable = (target.targetCompleted && !target.rewardCollected) ||
                             (!record.completed && target.currentScore >= target.totalScore);
    if (collectable) {
        row_::ShowPart(*row, "reward-content/txt-reward", false);
        row_::ShowPart(*row, "reward-content/btn-collect", true);
        // Each collectable row goes to the very top, so they end in reverse store order: positions
        // 0, 2 and 5 appear as 5, 2, 0, followed by the rest.
        row->SetAsFirstSibling();
    } else if (!target.targetCompleted) {
        row_::ShowPart(*row, "reward-content/txt-reward", true);
        row_::ShowPart(*row, "reward-content/btn-collect", false);
    }
    if (record.completed) {
        row_::ShowPart(*row, "reward-content", false);
        row_::ShowPart(*row, "img-checkmark", true);
    }
    // The name ties the row to its record: after SetAsFirstSibling the place in the list no longer
    // tells the position.
    row->SetName(row_::RowName(position));
    row->SetActive(true);
}

engine::Routine AchievementScreen::EnableScrollLater() {
    co_await engine::WaitForSeconds{0.5f};
    if (scrollRect) scrollRect->SetEnabled(true);
}

void AchievementScreen::OnCloseButtonPressed() {
    if (buttonclicked) return;
    PressButton(*this, "OnCloseButton", ButtonSound::Close);
}

void AchievementScreen::OnCloseButton() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

void AchievementScreen::OnCollectButtonPressed(GameObject& row) {
    if (!InputController::canInput() || buttonclicked) return;
    UserDataManager* store = UserDataManager::instance();
    const int position = row_::PositionFromRowName(row.name());
    // These checks come before the lock is taken, so returning here leaves nothing to release.
    if (!store || !achievemetnsDetails || position < 0 ||
        position >= static_cast<int>(achievemetnsDetails->size()))
        return;
    buttonclicked = true;
    InputController::Instance().DisableInputForDelay(2.5f);
    if (UIAudioController::Exists()) UIAudioController::Instance().OnButtonTap();
    if (scrollRect) scrollRect->SetEnabled(false);
    row_::ShowPart(row, "reward-content/btn-collect/achievement_press", true);
    const Achievements& record = (*achievemetnsDetails)[static_cast<std::size_t>(position)];
    // The store records the collection and pays the reward in the same step: a stop from here on
    // cannot lose it. The popup only shows it.
    const auto id = engine::Numbers::ParseInt(record.id);
    // An id that is not a number and a store that returns no reward both give nullopt; the press
    // mark and the lock are then undone and no popup opens.
    const std::optional<RewardData> reward = id ? store->UpdateAchievementsData(*id) : std::nullopt;
    if (!reward) {
        row_::ShowPart(row, "reward-content/btn-collect/achievement_press", false);
        FinishCollection();
        return;
    }
    // Kept in members because the popup opens 0.45 seconds later, in another call.
    coinRemain = reward->Value;
    rewardKind = reward->RewardType;
    CurrentContent = engine::Handle<GameObject>(&row);
    Invoke("callAchievementCollectVideo", 0.45f);
}

void AchievementScreen::callAchievementCollectVideo() {
    StackManager* stack = StackManager::Instance();
    GameObject* opened = stack ? stack->SpawnUIScreen(AchievementCollectVideo::kScreenName) : nullptr;
    auto* popup = opened ? opened->GetComponent<AchievementCollectVideo>() : nullptr;
    if (!popup) {
        // Without a popup the flow continues as if it had closed, because the store has already
        // recorded the collection.
        OnReawrdVideoScreenBack(false);
        return;
    }
    popup->rewardValue = coinRemain;
    popup->rewardType = rewardKind;
}

// The argument has no effect, as the reward is paid by now. If the row is gone or the screen is
// inactive, the animation is skipped and the lock released at once.
void AchievementScreen::OnReawrdVideoScreenBack(bool) {
    if (!CurrentContent || !gameObject().activeInHierarchy()) {
        FinishCollection();
        return;
    }
    StartCoroutine("CollectAnimation", CollectAnimation(CurrentContent));
}

void AchievementScreen::FinishCollection() {
    if (scrollRect) scrollRect->SetEnabled(true);
    InputController::Instance().EnableInput(true);
    buttonclicked = false;
}

engine::Routine AchievementScreen::CollectAnimation(engine::Handle<GameObject> row) {
    const int position = row ? row_::PositionFromRowName(row->name()) : -1;
    if (!achievemetnsDetails || position < 0 || position >= static_cast<int>(achievemetnsDetails->size())) {
        FinishCollection();
        co_return;
    }
    const Achievements& record = (*achievemetnsDetails)[static_cast<std::size_t>(position)];
    // star counts collected targets, so S numbers the star to light from 1 and also indexes the
    // next target from 0: after the first collection S is 1, star-1 lights and target[1] follows.
    const int S = record.star;
    int k = S - 1;
    co_await engine::WaitForSeconds{0.5f};
    // The handle is tested after every wait, because glow and the other raw pointers taken from
    // the row are usable only while it exists.
    if (!row) co_return;
    GameObject* glow = row->FindChild(row_::StarPath(S, "achievement_star"));
    if (S == record.targetCount) {
        if (glow) glow->SetActive(true);
        co_await engine::WaitForSeconds{0.3f};
        if (!row) co_return;
        // The stars a short ladder lacks light one after another before the check mark.
        float d = 0.7f;
        // d is what remains of 0.7 seconds before the check mark. Three targets wait it out whole;
        // with two, star 3 takes 0.3 and 0.4 is left; with one, stars 2 and 3 take 0.6 and 0.1 is
        // left. A star already lit costs no time.
        for (int p = record.targetCount + 1; p <= 3; ++p) {
            GameObject* lit = row->FindChild(row_::StarPath(p, "enable-star"));
            if (lit && lit->activeSelf()) continue;
            d -= 0.3f;
            row_::ShowPart(*row, row_::StarPath(p, "achievement_star"), true);
            PlayOnce(Star_Sound, 0.1f);
            co_await engine::WaitForSeconds{0.3f};
            if (!row) co_return;
        }
        if (d > 0) co_await engine::WaitForSeconds{d};
        if (!row) co_return;
        if (GameObject* mark = row->FindChild("img-checkmark")) {
            mark->SetActive(true);
            row_::ShowPart(*mark, "star_particlegreen", true);
            mark->transform().localScale = engine::Vector3{0.4f, 0.4f, 1};
            engine::DOScale(mark->transform(), 1.0f, 0.35f).SetEase(engine::Ease::OutBack);
        }
        PlayOnce(Green_Check_mark);
        row_::ShowPart(*row, "reward-content", false);
        row_::LightStars(*row, 3);
        FinishCollection();
        co_return;
    }
    GameObject* barObject = row->FindChild("progress-content/bar-enable");
    GameObject* shine = row->FindChild("progress-content/achievement_bar_fill");
    if (auto* bar = barObject ? barObject->GetComponent<engine::Image>() : nullptr) {
        engine::DOFillAmount(*bar, 0, 1).SetEase(engine::Ease::InSine);
        if (shine) {
            auto* barRect = barObject->GetComponent<engine::RectTransform>();
            auto* shineRect = shine->GetComponent<engine::RectTransform>();
            if (barRect && shineRect) {
                const float left = barRect->anchoredPosition().x - barRect->sizeDelta().x / 2;
                // Puts the shine on the filled end: a bar 170 wide centred at 85 has its left at
                // 0, so a full bar gives 170. Both tweens share duration and ease, which keeps the
                // shine on the edge as the bar drains.
                shineRect->SetAnchoredPosition({left + barRect->sizeDelta().x * bar->FillFraction(), 0});
                shine->SetActive(true);
                engine::DOAnchorPosX(*shineRect, left, 1).SetEase(engine::Ease::InSine);
            }
        }
    }
    if (GameObject* reward = row->FindChild("reward-content")) {
        for (GameObject* child : reward->children()) child->SetActive(child->name() != "btn-collect");
    }
    co_await engine::WaitForSeconds{0.5f};
    if (!row) co_return;
    PlayOnce(Star_Sound, 0.1f);
    if (glow) glow->SetActive(true);
    co_await engine::WaitForSeconds{0.5f};
    if (!row) co_return;
    if (shine) shine->SetActive(false);
    // Two waits of 0.5 have given the bar its full second to drain, so showing the next target
    // with an empty bar causes no jump.
    k += 1;
    if (k < 3 && k < static_cast<int>(record.target.size())) {
        row_::ShowTarget(*row, record.target[static_cast<std::size_t>(k)], false);
        row_::ShowPart(*row, "reward-content/txt-reward", true);
    }
    row_::ShowPart(*row, "reward-content", true);
    co_await engine::WaitForSeconds{0.5f};
    if (!row) co_return;
    row_::ShowPart(*row, row_::StarPath(S, "enable-star"), true);
    row_::ShowPart(*row, row_::StarPath(S, "disable-star"), false);
    if (glow) glow->SetActive(false);
    FinishCollection();
}

}  // namespace game

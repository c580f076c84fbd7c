// The main menu's weekly entry: the countdown to the next day's weekly puzzle, the weekly button and
// the strip of seven day markers; beside it the daily puzzle's button and its last-hour reminder. The
// weekly wait is read in the clock the weekly challenge writes it in; like the weekly challenge it
// trusts the device's clock.

#include <string>

#include "base/Constants.h"
#include "base/localisation/LocalizationExtention.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/StackManager.h"
#include "menus/MainMenu.h"
#include "menus/main/WeeklyStrip.h"
#include "menus/weekly/WeeklyChallengeDownloadHandler.h"
#include "profile/UserProfile.h"
#include "weekly/WeeklySchedule.h"

namespace game {

namespace {

using engine::GameObject;

engine::DateTime WeeklyNow() {
    return WeeklySchedule::Now();
}

// With nothing saved, the default of seven zeros stands for a week with no day played.
WeeklyStrip::Flags PlayedFlags() {
    return WeeklyStrip::ParsePlayed(engine::Prefs::GetString("TotalWeeklyPuzzlePlayed", "0_0_0_0_0_0_0"));
}

// Without a profile the player counts as being on level 1.
int LastUnlockLevel() {
    UserProfile* profile = UserProfile::Instance();
    return profile ? profile->LastUnlockLevel() : 1;
}

void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// The label may sit on the object itself or on one of its children; the object's own comes first.
void SetText(GameObject* object, const std::string& text) {
    if (!object) return;
    auto* label = object->GetComponent<engine::Text>();
    if (!label) label = object->GetComponentInChildren<engine::Text>();
    if (label) label->text = text;
}

// Only the first "###" is replaced: "### wins" with "3" becomes "3 wins". A translation without
// the marker is shown unchanged, and an empty one gives way to the fallback.
std::string WithNumber(const char* txtID, const std::string& fallback, const std::string& number) {
    std::string text = LocalizationExtention::GetTextFromID(txtID);
    if (text.empty()) text = fallback;
    const auto at = text.find("###");
    if (at != std::string::npos) text.replace(at, 3, number);
    return text;
}

}  // namespace

// Settles oldDate and isNewAvailable before anything is drawn, since both the countdown and
// WeeklyChallengeUIManage read them. It runs again half a second after a countdown ends.
void MainMenu::StartTimer() {
    if (UserProfile* profile = UserProfile::Instance()) {
        // These callbacks let the schedule ask whether a week's level is on the device and have
        // the data loaded, without knowing the download handler itself.
        const WeeklySchedule::WeekFiles files{
            [](int week) { return WeeklyChallengeDownloadHandler::IsLevelDownloaded(week); },
            [] {
                if (auto* handler = WeeklyChallengeDownloadHandler::Instance()) handler->DataLoad();
            }};
        const WeeklySchedule::Started started = WeeklySchedule::StartTimer(*profile, WeeklyNow(), &files);
        oldDate = started.oldDate;
        isNewAvailable = started.isNewAvailable;
    } else {
        // With no profile to read, the wait is counted from this moment, and the saved
        // NextDayPuzzle alone decides whether a puzzle is open.
        oldDate = WeeklyNow();
        isNewAvailable = engine::Prefs::GetInt("NextDayPuzzle", 0) == 0;
    }
    if (!isNewAvailable) {
        // Cancelling first keeps a repeated StartTimer from leaving two countdowns running. The
        // first repeat comes after a second, so the direct call fills in the text at once.
        CancelInvoke("DP24HoursTimer");
        InvokeRepeating("DP24HoursTimer", 1, 1);
        DP24HoursTimer();
    }
    WeeklyChallengeUIManage();
}

// The label is looked up once and kept, as the countdown asks for it every second. While it is not
// found, each call tries again; callers must accept null.
engine::Text* MainMenu::TimerText() {
    if (!txt_timer && bottomContainer) {
        if (GameObject* found = bottomContainer->FindChild("opencontainer/txt_timer_2")) {
            auto* text = found->GetComponent<engine::Text>();
            if (!text) text = found->GetComponentInChildren<engine::Text>();
            if (text) txt_timer = engine::Handle<engine::Text>(text);
        }
    }
    return txt_timer.get();
}

void MainMenu::DP24HoursTimer() {
    const WeeklySchedule::Tick tick = WeeklySchedule::DP24HoursTimer(oldDate, WeeklyNow());
    // The countdown stops itself before handing over to StartTimer, which works out the new state
    // and repaints the strip. The last text is still written below.
    if (tick.dayOpened) {
        CancelInvoke("DP24HoursTimer");
        Invoke("StartTimer", 0.5f);
    }
    if (engine::Text* text = TimerText()) text->text = tick.text;
}

void MainMenu::OnWeeklyChallengeButtonPressed() {
    PressButton(*this, "OnWeeklyChallengeButton");
}

// Below the unlock level the press opens "WeeklyChallenge" over the menu. From that level on, the
// strip's state decides, and "WeeklyScreen" takes the menu's place. The template check has to stay
// ahead of GoBack, which is the point where the menu leaves.
void MainMenu::OnWeeklyChallengeButton() {
    StackManager* stack = StackManager::Instance();
    if (!stack) return;
    if (LastUnlockLevel() < Constants::levelNoForWeeklyChallengeUnlock) {
        stack->SpawnUIScreen("WeeklyChallenge", false, true);
        return;
    }
    const bool opens =
        WeeklyStrip::ButtonOpens(PlayedFlags(), isNewAvailable, engine::Prefs::GetInt("NextDayPuzzle", 0),
                                 engine::Prefs::GetInt("LastPlayedWeeklyPuzzle", 0));
    if (!opens) return;
    // Hiding the menu for a screen that cannot open would leave the player on an empty canvas.
    if (!engine::Templates::Exists("WeeklyScreen")) {
        engine::Log::Warning("MainMenu: the weekly screen is not in this build");
        return;
    }
    GoBack(1);
    stack->SpawnUIScreen("WeeklyScreen", false, true);
}

void MainMenu::OnDailyChallengeButtonPressed() {
    PressButton(*this, "OnDailyChallengeButton");
}

void MainMenu::OnDailyChallengeButton() {
    StackManager* stack = StackManager::Instance();
    if (!stack) return;
    // A window that ran out while the menu stayed open gives way to a new one first.
    if (UserProfile* profile = UserProfile::Instance()) profile->Daily_Puzzle_timer();
    // Read after the timer call above, so that the choice follows any change of window. A missing
    // key reads as "Continue" and opens the playable popup.
    const bool bothPlayed = engine::Prefs::GetString("DailyPuzzleLastPlayedMode", "Continue") == "Complete";
    stack->SpawnUIScreen(bothPlayed ? "DailyChallengeDisable" : "DailyChallenge", false, true);
}

void MainMenu::DP_1hourRemainingPopup() {
    // Only a running window has a last hour; the check reads its start.
    if (!engine::Prefs::HasKey("Dailypuzzle_Timer")) return;
    if (UserProfile* profile = UserProfile::Instance()) profile->Remaining_1HourDailyChalange_popup();
}

// txt_collect is first set when WeeklyChallengeUIManage draws the locked state; until then there
// is nothing to translate.
void MainMenu::OnLocalChanged() {
    if (txt_collect)
        txt_collect->text = WithNumber("txtWeeklyUnlockAt", "Open from level ###",
                                       std::to_string(Constants::levelNoForWeeklyChallengeUnlock));
}

// Repaints the whole strip from the saved progress and isNewAvailable, so StartTimer must have set
// that flag first. Parts are put in a default state and then corrected, which makes the order of
// the steps matter: the marker loop at the end may hide timers that were shown earlier.
void MainMenu::WeeklyChallengeUIManage() {
    if (!bottomContainer) return;
    GameObject& bottom = *bottomContainer;
    const WeeklyStrip::Flags flags = PlayedFlags();
    const std::optional<int> catchUp = WeeklyStrip::CatchUpDay(flags, isNewAvailable);
    const int nextDayPuzzle = engine::Prefs::GetInt("NextDayPuzzle", 0);
    // With 2 as the last puzzle played the current day is 3; with nothing saved it is 1.
    currentDay = engine::Prefs::GetInt("LastPlayedWeeklyPuzzle", 0) + 1;
    if (GameObject* bar = bottom.FindChild("barfill")) {
        if (auto* rect = bar->GetComponent<engine::RectTransform>())
            rect->SetSizeDelta({WeeklyStrip::BarWidth(currentDay), 14});
    }
    GameObject* open = bottom.FindChild("opencontainer");
    GameObject* lock = bottom.FindChild("lockcontainer");
    GameObject* info = bottom.FindChild("img_info");
    GameObject* timer1 = bottom.FindChild("opencontainer/txt_timer_1");
    GameObject* timer2 = bottom.FindChild("opencontainer/txt_timer_2");
    SetShown(open, true);
    SetShown(lock, false);
    // The total is added outside the translated text, so three played days read "3 wins/7" with
    // the fallback wording.
    if (open)
        SetText(bottom.FindChild("opencontainer/txt_status"),
                WithNumber("txtwin", "### wins", std::to_string(WeeklyStrip::PlayedCount(flags))) + "/7");
    SetShown(info, false);
    const bool locked = LastUnlockLevel() < Constants::levelNoForWeeklyChallengeUnlock;
    if (locked) {
        SetShown(open, false);
        SetShown(lock, true);
        if (GameObject* collect = bottom.FindChild("lockcontainer/txt_collect")) {
            auto* text = collect->GetComponent<engine::Text>();
            if (!text) text = collect->GetComponentInChildren<engine::Text>();
            // The handle is kept so that OnLocalChanged can rewrite this label later without
            // searching for it; the call below gives it its first text.
            if (text) txt_collect = engine::Handle<engine::Text>(text);
        }
        OnLocalChanged();
    } else {
        // An open puzzle shows the info image, a running wait shows the two timer texts, never
        // both.
        SetShown(timer1, !isNewAvailable);
        SetShown(timer2, !isNewAvailable);
        SetShown(info, isNewAvailable);
    }
    GameObject* days = bottom.FindChild("object/container");
    if (!days) return;
    for (int i = 0; i < days->childCount(); ++i) {
        GameObject* marker = days->GetChild(i);
        if (!marker) continue;
        const std::string& name = marker->name();
        const auto at = name.find("day_");
        if (at == std::string::npos || at + 4 >= name.size()) continue;
        // Only the one character after "day_" is read, so "day_3" gives 3. The range check on the
        // next line drops other characters and keeps the flag index d - 1 within 0 to 6.
        const int d = name[at + 4] - '0';
        if (d < 1 || d > 7) continue;
        GameObject* video = marker->FindChild("img_video");
        GameObject* arrow = marker->FindChild("img_video/img_arrow");
        // All five pictures are cleared first, so a repaint does not leave the previous state's
        // picture beside the new one.
        for (const char* part : {"img_lockbg", "img_current", "img_complete", "img_normal", "img_video"})
            SetShown(marker->FindChild(part), false);
        // The first match wins: the lock covers every day, a played day shows as complete even if
        // it is the current one, and the current day is highlighted only while its puzzle is open.
        if (locked) {
            SetShown(marker->FindChild("img_lockbg"), true);
        } else if (flags[static_cast<std::size_t>(d - 1)]) {
            SetShown(marker->FindChild("img_complete"), true);
        } else if (d == currentDay && isNewAvailable) {
            SetShown(marker->FindChild("img_current"), true);
        } else {
            SetShown(arrow, false);
            // A catch-up day, when there is one, is the only day offered for a video. Otherwise
            // the current day is offered, provided NextDayPuzzle is 1. With catch-up day 2 and
            // current day 4, day 2 gets the arrow and day 4 does not.
            const bool videoDay = catchUp ? d == *catchUp : d == currentDay && nextDayPuzzle == 1;
            if (videoDay) {
                // The video offer replaces the countdown, so the timers shown before the loop are
                // hidden again.
                SetShown(timer1, false);
                SetShown(timer2, false);
                SetShown(video, true);
                SetShown(arrow, true);
            } else {
                // Unplayed days before the current one show the video picture with its arrow still
                // hidden. With current day 4 and no catch-up day, an unplayed day 2 gets that
                // picture and day 5 the normal one.
                SetShown(marker->FindChild(d < currentDay ? "img_video" : "img_normal"), true);
            }
        }
    }
}

}  // namespace game

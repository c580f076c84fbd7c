/*
 * Shows the current week in one of two views: the running week with its board and day tiles, or
 * the finished week with its picture. OnEnable picks the view; the running one loads the puzzle in
 * a coroutine, which starts the countdown, picks the day, builds the board and then draws the
 * tiles from one plan. A once-a-second tick writes the remaining time and, when the next day
 * opens, has the tiles planned and drawn again. The portrait and landscape layouts are both filled
 * each time, so turning the device only switches which one is visible.
 */
#include "menus/weekly/WeeklyScreen.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "ads/AdMobController.h"
#include "base/localisation/LocalizationExtention.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/orientation/OrientationDetector.h"
#include "menus/weekly/AssetbundleManager.h"
#include "menus/weekly/WeeklyChallengeDownloadHandler.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfigValues.h"
#include "weekly/HexaPictureBoard.h"
#include "weekly/WeeklySchedule.h"

namespace game {

namespace {

using engine::GameObject;

void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Prefers a text on the object itself and falls back to one among its children, so a path may name
// either the label or its holder. Null in gives null out, which lets callers pass a FindChild
// result straight in.
engine::Text* TextOf(GameObject* object) {
    if (!object) return nullptr;
    auto* text = object->GetComponent<engine::Text>();
    return text ? text : object->GetComponentInChildren<engine::Text>();
}

void SetText(GameObject* object, const std::string& value) {
    if (engine::Text* text = TextOf(object)) text->text = value;
}

// Only the first "###" of the translated text is replaced; a translation without it comes back
// unchanged, so the number is then missing from the caption.
std::string WithNumber(const char* txtID, const std::string& value) {
    std::string text = LocalizationExtention::GetTextFromID(txtID);
    if (const auto at = text.find("###"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

// Scaled up from nothing once the tiles settle.
void PopIn(GameObject* object) {
    if (!object) return;
    // The scale is zeroed before the object is activated, otherwise it would stand at full size
    // during the 0.7 s delay. Every redraw that reaches this plays the pop again.
    object->transform().localScale = engine::Vector3{0, 0, 1};
    object->SetActive(true);
    engine::DOScale(object->transform(), 1, 0.3f).SetEase(engine::Ease::OutBack).SetDelay(0.7f);
}

// "day_3" is day 3: the number after the first "_" of a child whose name holds "day_".
int TileDay(const std::string& name) {
    if (name.find("day_") == std::string::npos) return 0;
    const auto at = name.find('_');
    int day = 0;
    // Stops at the first character that is no digit: "day_12b" gives 1, then 1 * 10 + 2 = 12. With
    // no digit after the "_" the result stays 0, which DrawTiles skips as not being a day.
    for (std::size_t i = at + 1; i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])); ++i)
        day = day * 10 + (name[i] - '0');
    return day;
}

// May return null while the week has no picture; both callers then leave the images as they are.
std::shared_ptr<engine::Sprite> WeeklyPicture() {
    auto picture = AssetbundleManager::LoadSpriteFromWeekly();
    const WeeklyChallengeDownloadHandler* handler = WeeklyChallengeDownloadHandler::Instance();
    engine::Log::Info(picture ? "weekly screen shows " + (handler ? handler->imagePath : std::string())
                              : std::string("weekly screen: no picture for the week yet"));
    return picture;
}
}  // namespace

// The timer calls below find their methods by these strings, so "DP24HoursTimer" and
// "WeeklyChallengeUIManage" must match the names given to Invoke, InvokeRepeating and
// CancelInvoke. LoadHexaPuzzle needs no entry because StartCoroutine is handed the routine itself.
void WeeklyScreen::Awake() {
    RegisterMethod("onOkBtn", &WeeklyScreen::onOkBtn);
    RegisterMethod("OnVideoButton", &WeeklyScreen::OnVideoButton);
    RegisterMethod("OnCoinButton", &WeeklyScreen::OnCoinButton);
    RegisterMethod("DP24HoursTimer", &WeeklyScreen::DP24HoursTimer);
    RegisterMethod("WeeklyChallengeUIManage", &WeeklyScreen::WeeklyChallengeUIManage);
}

void WeeklyScreen::OnEnable() {
    videoDone_ = AdMobController::OnAdVideoCompleted.Subscribe(
        [this](AdPlacement placement) { OnVideoCompleted(placement); });
    videoFailed_ = AdMobController::OnAdVideoFailed.Subscribe(
        [this](AdPlacement placement) { OnVideoFailed(placement); });
    orientation_ = OrientationDetector::OnOrientationChanged.Subscribe(
        [this](engine::ScreenOrientation orientation) { ApplyOrientation(orientation); });
    // The subscription only reports later changes, so the present orientation is applied by hand.
    ApplyOrientation(engine::Screen::orientation());
    weeklyPlayCoins = RemoteConfigValues().weekly_play_coin_value;

    // Both views are hidden first, so a view left on from an earlier showing cannot overlap the
    // one chosen below.
    for (GameObject* layout : {potraitContainer.get(), landscapeContainer.get()}) {
        if (!layout) continue;
        Show(layout->FindChild("AllComplete"), false);
        Show(layout->FindChild("Running"), false);
    }
    const WeeklySchedule::Flags flags = WeeklySchedule::ReadFlags();
    const auto won = std::count(flags.begin(), flags.end(), true);
    // The finished view needs both conditions: every day won and the counter above 6. With all
    // days won but the counter still at 6, the running view is shown.
    if (won < WeeklySchedule::kDays || engine::Prefs::GetInt("LastPlayedWeeklyPuzzle", 0) <= 6) {
        for (GameObject* layout : {potraitContainer.get(), landscapeContainer.get()})
            if (layout) Show(layout->FindChild("Running"), true);
        StartCoroutine("LoadHexaPuzzle", LoadHexaPuzzle());
    } else {
        ShowWeekComplete();
    }
}

// The handlers capture this, so they are dropped while the screen is off, and the repeating tick
// is stopped with them.
void WeeklyScreen::OnDisable() {
    videoDone_.Reset();
    videoFailed_.Reset();
    orientation_.Reset();
    CancelInvoke("DP24HoursTimer");
}

void WeeklyScreen::ApplyOrientation(engine::ScreenOrientation orientation) {
    // Every value other than LandscapeLeft gets the portrait layout.
    const bool landscape = orientation == engine::ScreenOrientation::LandscapeLeft;
    Show(potraitContainer.get(), !landscape);
    Show(landscapeContainer.get(), landscape);
}


void WeeklyScreen::ShowWeekComplete() {
    // Set before StartTimer, which may tick at once: the tick reads this flag to choose the
    // wording and to leave the tiles alone.
    isFromAllComplete = true;
    for (GameObject* layout : {potraitContainer.get(), landscapeContainer.get()}) {
        if (!layout) continue;
        Show(layout->FindChild("AllComplete"), true);
        // A reference to the member, so the text found below is kept for later ticks and not
        // looked up again.
        engine::Handle<engine::Text>& timer = layout == potraitContainer.get() ? txt_timer : txt_timer_L;
        if (!timer)
            if (engine::Text* text = TextOf(layout->FindChild("AllComplete/txt_nextavailable")))
                timer = engine::Handle<engine::Text>(text);
    }
    StartTimer();
    weekPicture = WeeklyPicture();
    const auto& picture = weekPicture;
    if (!picture) return;
    for (GameObject* layout : {potraitContainer.get(), landscapeContainer.get()}) {
        GameObject* photo = layout ? layout->FindChild("AllComplete/img_photo") : nullptr;
        if (auto* image = photo ? photo->GetComponent<engine::Image>() : nullptr) image->sprite = picture;
    }
}

engine::Routine WeeklyScreen::LoadHexaPuzzle() {
    co_await engine::WaitForEndOfFrame{};
    if (!board) co_return;
    std::string path = puzzlePath;
    if (path.empty())
        if (const WeeklyChallengeDownloadHandler* handler = WeeklyChallengeDownloadHandler::Instance())
            path = handler->xmlPath;
    weekPicture = WeeklyPicture();
    // If the puzzle cannot be loaded the routine ends here: no countdown starts and no tiles are
    // drawn.
    if (!board->LoadPuzzle(path)) co_return;
    if (weekPicture) board->selectedImageBg = weekPicture;
    // Must come before PickDay, which takes the isNewAvailable that this call sets.
    StartTimer();
    const int day = WeeklySchedule::PickDay(WeeklySchedule::ReadFlags(),
                                            engine::Prefs::GetInt("LastPlayedWeeklyPuzzle", 0), isNewAvailable);
    if (UserProfile* profile = UserProfile::Instance()) profile->weeklyPuzzleSelectedDay = day;
    board->BuildOneDayList(day);
    if (board->hasGrid) board->GenerateGroupAndGrid(board->currRow, board->currCol);
    WeeklyChallengeUIManage();
}

void WeeklyScreen::StartTimer() {
    if (UserProfile* profile = UserProfile::Instance()) {
        const WeeklySchedule::WeekFiles files{
            [](int week) { return WeeklyChallengeDownloadHandler::IsLevelDownloaded(week); },
            [] {
                if (auto* handler = WeeklyChallengeDownloadHandler::Instance()) handler->DataLoad();
            }};
        const WeeklySchedule::Started started =
            WeeklySchedule::StartTimer(*profile, WeeklySchedule::Now(), &files);
        oldDate = started.oldDate;
        isNewAvailable = started.isNewAvailable;
    } else {
        // Without a profile the countdown is measured from now, and the day counts as open when
        // "NextDayPuzzle" is 0 or unset.
        oldDate = WeeklySchedule::Now();
        isNewAvailable = engine::Prefs::GetInt("NextDayPuzzle", 0) == 0;
    }
    // StartTimer can run again on a later showing; cancelling first keeps a single repeating tick.
    CancelInvoke("DP24HoursTimer");
    if (!isNewAvailable) {
        InvokeRepeating("DP24HoursTimer", 1, 1);
        // The repeat first fires after one second, so this fills the text at once. It comes after
        // InvokeRepeating so that, if this tick finds the day already open, its CancelInvoke stops
        // the repeat just set up.
        DP24HoursTimer();
    }
}

void WeeklyScreen::DP24HoursTimer() {
    const WeeklySchedule::Tick tick = WeeklySchedule::DP24HoursTimer(oldDate, WeeklySchedule::Now());
    if (tick.dayOpened) {
        CancelInvoke("DP24HoursTimer");
        isNewAvailable = true;
        // Scheduled and not called directly, because DrawTiles itself calls this method at its end
        // and a direct call would re-enter the drawing.
        if (!isFromAllComplete) Invoke("WeeklyChallengeUIManage", 0.7f);
    }
    const std::string text = isFromAllComplete ? WithNumber("txtNextPuzzleIn", tick.text) : tick.text;
    if (txt_timer) txt_timer->text = text;
    if (txt_timer_L) txt_timer_L->text = text;
}

void WeeklyScreen::WeeklyChallengeUIManage() {
    UserProfile* profile = UserProfile::Instance();
    WeeklyTilesInput in;
    in.flags = WeeklySchedule::ReadFlags();
    in.lastPlayedWeeklyPuzzle = engine::Prefs::GetInt("LastPlayedWeeklyPuzzle", 0);
    in.nextDayPuzzle = engine::Prefs::GetInt("NextDayPuzzle", 0);
    const AdMobController* ads = AdMobController::instance();
    in.videoReady = ads && ads->IsAdAvailable();
    // -1 stands in when there is no profile. Otherwise the plan's choice is written back below, so
    // the next planning starts from it.
    in.selectionOption = profile ? profile->weeklyPuzzleSelectionOption : -1;
    plan = PlanWeeklyTiles(in);
    currentDay = plan.currentDay;
    if (profile) profile->weeklyPuzzleSelectionOption = plan.selectionOption;
    for (GameObject* layout : {potraitContainer.get(), landscapeContainer.get()})
        if (layout) DrawTiles(*layout);
}

void WeeklyScreen::DrawTiles(GameObject& layout) {
    GameObject* container = layout.FindChild("Running/object/container");
    if (GameObject* bar = layout.FindChild("Running/object/barfill"))
        if (auto* rect = bar->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({plan.barWidth, 22});
    Show(layout.FindChild("Running/btn_weeklychallenge"), plan.route == WeeklyPlayRoute::Play);
    Show(layout.FindChild("Running/btn_weeklychallenge_Video"), plan.route == WeeklyPlayRoute::Video);
    Show(layout.FindChild("Running/btn_weeklychallenge_Coin"), plan.route == WeeklyPlayRoute::Coin);
    Show(layout.FindChild("Running/txt_description"), plan.description);
    SetText(layout.FindChild("Running/btn_weeklychallenge_Coin/txt_price"), std::to_string(weeklyPlayCoins));
    if (!container) return;
    engine::Handle<engine::Text>& timer = &layout == potraitContainer.get() ? txt_timer : txt_timer_L;
    for (int i = 0; i < container->childCount(); ++i) {
        GameObject* tile = container->GetChild(i);
        const int d = tile ? TileDay(tile->name()) : 0;
        // Children that are not day tiles give 0 and are passed over, which also keeps the index
        // below in range: day 3 reads tiles[2].
        if (d < 1 || d > WeeklySchedule::kDays) continue;
        const DayTile& state = plan.tiles[static_cast<std::size_t>(d - 1)];
        const std::string caption = WithNumber("txtPictureCaps", std::to_string(d));
        Show(tile->FindChild("img_current"), state.mark == DayTileMark::Current);
        Show(tile->FindChild("img_complete"), state.mark == DayTileMark::Complete);
        Show(tile->FindChild("img_normal"), state.mark == DayTileMark::Normal);
        Show(tile->FindChild("img_video"), state.mark == DayTileMark::Video);
        if (state.preview) {
            PopIn(tile->FindChild("SmallGridGreen"));
            SetText(tile->FindChild("SmallGridGreen/txt_picture"), caption);
            if (GameObject* holder = tile->FindChild("SmallGridGreen/holder/Content"); holder && board) {
                while (holder->childCount() > 0) engine::DestroyImmediate(*holder->GetChild(0));
                board->SetGroupInSmallGrid(*holder);
            }
        } else {
            Show(tile->FindChild("SmallGridGreen"), false);
        }
        if (state.waiting) {
            if (!timer)
                if (engine::Text* text = TextOf(tile->FindChild("SmallGridPurple/txt_time")))
                    timer = engine::Handle<engine::Text>(text);
            PopIn(tile->FindChild("SmallGridPurple"));
            SetText(tile->FindChild("SmallGridPurple/txt_picture"), caption);
        } else {
            Show(tile->FindChild("SmallGridPurple"), false);
        }
    }
    // The countdown ticked before the waiting tile named its text; show the time at once.
    if (plan.description && timer && !isNewAvailable) DP24HoursTimer();
}

}  // namespace game

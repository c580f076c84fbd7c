/*
 * Keeps the player's state behind one component and tells listeners when coins or hints change.
 * Waking prepares the loading overlay, loads the saved record and picks the selected shape, theme
 * and avatar; enabling shuffles the AI names and clears the rating flags after a version change.
 * Coins, hints, unlocked levels and rank go through Data(), which loads the record on first need,
 * while level totals, selection flags and day counts live in the preferences store. A coin or hint
 * change is stored first and announced only if the record accepted it. The unlock level and league
 * bounds come from RemoteConfig while that component exists, otherwise from stored or built-in
 * values.
 */
#include "profile/UserProfile.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "services/FirebaseController.h"

#include "base/AudioManager.h"
#include "base/Constants.h"
#include "cloud/DataBaseManager.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/device/Device.h"
#include "engine/fx/Animator.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "profile/AIPlayerNames.h"
#include "profile/ProfileClock.h"
#include "profile/remoteconfig/RemoteConfig.h"
#include "profile/remoteconfig/RemoteConfigCache.h"

namespace game {

// The scene is searched only while the cached handle is empty. A failed search is not remembered,
// so a component that appears later is still found, and callers must be ready for null until then.
UserProfile* UserProfile::Instance() {
    if (UserProfile* registered = instance_.get()) return registered;
    if (UserProfile* found = engine::FindObjectOfType<UserProfile>(true)) {
        instance_ = found;
        return found;
    }
    return nullptr;
}

// Touches static state only: the component, its record and the preferences stay as they are, and
// the next Instance() call searches the scene again.
void UserProfile::ResetStatics() {
    instance_.Reset();
    _CurrentLevel = 1;
    _CurrentLevelType = LevelType::Easy;
}

// Four prefixes times nine bands give the 36 names, with all bands of one prefix before the next:
// index 0 is "Levels-10/", index 9 is "Levels-Enemy-10/" and index 35 is "Levels-Trap-110/".
std::vector<std::string> UserProfile::MakeDynamicSlotNameList() {
    std::vector<std::string> names;
    for (const char* prefix : {"Levels-", "Levels-Enemy-", "Levels-Slippery-", "Levels-Trap-"}) {
        for (int band : {10, 20, 30, 40, 50, 65, 80, 95, 110})
            names.push_back(prefix + std::to_string(band) + "/");
    }
    return names;
}

// The child names are part of the contract: showing and hiding find "cover" and "circle" by these
// strings, and CircleAnimator expects the animator on "circle".
engine::GameObject& UserProfile::BuildCommonLoadingScreen() {
    // Its own canvas over every screen, opaque: what lies under it (a screen opening, a board being drawn)
    // is not seen until the opener takes it away.
    engine::GameObject& overlay = engine::GameObject::Create("CommonLoadingScreen", &gameObject());
    overlay.AddComponent<engine::RectTransform>();
    auto& canvas = overlay.AddComponent<engine::Canvas>();
    canvas.sortingOrder = kCommonLoadingSortingOrder;
    auto& scaler = overlay.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {640, 1136};
    scaler.matchWidthOrHeight = 1;
    engine::GameObject& cover = engine::GameObject::Create("cover", &overlay);
    auto& coverRect = cover.AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with no extra size stretch the cover over the whole overlay,
    // whatever the screen's shape.
    coverRect.SetAnchors({0, 0}, {1, 1});
    coverRect.SetSizeDelta({0, 0});
    auto& coverImage = cover.AddComponent<engine::Image>();
    coverImage.color = engine::Color::FromRgba8(24, 28, 40);
    coverImage.raycastTarget = false;
    engine::GameObject& circle = engine::GameObject::Create("circle", &overlay);
    circle.AddComponent<engine::RectTransform>();
    // The spinner belongs to the cover and goes with it.
    engine::GameObject& spinner = engine::GameObject::Create("spinner", &cover);
    spinner.AddComponent<engine::RectTransform>().SetSizeDelta({72, 72});
    auto& ring = spinner.AddComponent<engine::Image>();
    ring.sprite = engine::ShapeSprites::RingSector(36, 26, 90, 270, engine::Color::white());
    ring.color = engine::Color(1, 1, 1, 0.8f);
    ring.raycastTarget = false;
    auto& animator = circle.AddComponent<engine::Animator>();
    animator.AddState("Idle", 0, nullptr);
    animator.AddState("Hidden", 0, nullptr);
    animator.AddState("Shown", 0, nullptr);
    // The trigger names run opposite to the overlay calls: ShowCommonLoadingScreen fires "hide"
    // and HideCommonLoadingScreen fires "show". Renaming one side alone would leave the other
    // firing an unknown trigger.
    animator.AddTransition("hide", "Hidden");
    animator.AddTransition("show", "Shown");
    // Built switched off, so nothing is covered until ShowCommonLoadingScreen is called.
    overlay.SetActive(false);
    return overlay;
}

void UserProfile::Awake() {
    // The first component to register stays the facade; a second one waking later does not replace
    // it.
    if (!instance_) instance_ = this;
    // Invoke and CancelInvoke refer to these methods by string, so the names here must match those
    // calls letter for letter.
    RegisterMethod("resetIsNativePopupOpens", &UserProfile::resetIsNativePopupOpens);
    RegisterMethod("HideLoadingNow", &UserProfile::HideLoadingNow);
    // An overlay supplied by the scene wins; one is built only when the handle is empty.
    if (!CommonLoadingScreen) CommonLoadingScreen = &BuildCommonLoadingScreen();
    PlatForm = "Google";
    RateUsURL = StorePageAddress();
    // The record comes before the customisation step, which reads the owned shapes, themes and
    // avatars from it.
    GetUserDataFromXML();
    SetCustomiseDefaultDataOnLaunch();
}

// Runs on every enable, not once per launch: the game type returns to normal and both AI name
// lists are refilled and reshuffled each time.
void UserProfile::OnEnable() {
    if (Constants::isCreator) {
        LoadPersistant = true;
        Constants::IsHelpEnabled = false;
        AudioManager::SetSoundStatus(false);
        AudioManager::SetMusicStatus(false);
    }
    gameType = GameType::NormalMode;
    AIPlayerNameList_M = AIPlayerNames::Male();
    AIPlayerNameList_F = AIPlayerNames::Female();
    ShuffleGenericList(AIPlayerNameList_M);
    ShuffleGenericList(AIPlayerNameList_F);
    const std::string version = ProfileClock::AppVersion();
    // The new version is stored along with the cleared flags, so the player can be asked to rate
    // again once per version; the next enable finds equal strings and leaves the flags alone.
    if (engine::Prefs::GetString("CurrentVersion") != version) {
        engine::Prefs::SetString("CurrentVersion", version);
        engine::Prefs::SetInt("RateUsDone", 0);
        engine::Prefs::SetInt("DoShowRateUs", 0);
        engine::Prefs::SetInt("FeedBackGiven", 0);
    }
}

void UserProfile::OnDestroy() {
    // Only the registered component clears the handle; otherwise destroying a duplicate would
    // unregister the one still in use.
    if (instance_.get() == this) instance_.Reset();
}

// Loads the record on first use, so callers need not wait for Awake. The reference points into the
// record this component owns and must not outlive it.
UserProfileData& UserProfile::Data() {
    if (!_UserProfileData) GetUserDataFromXML();
    return *_UserProfileData;
}

// ---- Coins and powers

int UserProfile::GetTotalCoin() {
    return Data()._TotalCoins;
}

bool UserProfile::UpdateTotalCoin(int countsToUpdate, CoinType coinType, bool coinsFromAdmin) {
    return SetTotalCoin(countsToUpdate, coinType, coinsFromAdmin);
}

// Despite its name this takes a change, not a new balance. With 100 coins, a value of 50 announces
// 150 and a value of -30 announces 70. The old balance is read before the write, because
// afterwards it would already include the change. A refused change raises no event.
bool UserProfile::SetTotalCoin(int countsToUpdate, CoinType coinType, bool coinsFromAdmin) {
    const int old = GetTotalCoin();
    if (!Data().setTotalCoinsInDatabase(countsToUpdate, coinType, coinsFromAdmin)) return false;
    OnGameDataUpdatedEvent.Invoke(GameDataType::Coin, old + countsToUpdate);
    return true;
}

// Changes nothing; it announces the current balance again so that listeners can refresh.
void UserProfile::setTotalCoinsFromDataBase() {
    OnGameDataUpdatedEvent.Invoke(GameDataType::Coin, GetTotalCoin());
}

// Only reports the spending to analytics and leaves the balance alone. Without a controller the
// report is dropped.
void UserProfile::OnSpentCoinUpdate(std::string_view location, int valueSpent) {
    if (FirebaseController::Instance())
        FirebaseController::analytics->LogVirtualCurrencySpent(VirtualCurrency::Coin, location, valueSpent);
}

// Only hints are counted in the record; any other power reports a fixed 3, and the two setters
// below refuse it.
int UserProfile::GetPowerCount(GameDataType powerId) {
    return powerId == GameDataType::HintPower ? Data()._HintPowerCount : 3;
}

// Takes a change, while SetPowerCount takes the new count: with 5 hints, a value of 2 asks for 7.
// The saturating sum stops at the integer limit instead of wrapping round to a negative count.
bool UserProfile::UpdatePowerCount(GameDataType powerId, int updateCount) {
    if (powerId != GameDataType::HintPower) return false;
    return SetPowerCount(powerId, engine::Mathf::SaturatingAdd(Data()._HintPowerCount, updateCount));
}

bool UserProfile::SetPowerCount(GameDataType powerId, int count) {
    if (powerId != GameDataType::HintPower) return false;
    if (!Data().SetHintPowerCountInDatabase(count)) return false;
    OnGameDataUpdatedEvent.Invoke(GameDataType::HintPower, count);
    return true;
}

// ---- Levels per mode

int& UserProfile::LastUnlockField(GameModes mode) {
    UserProfileData& data = Data();
    // NotDefined stands for the mode being played, which is how LastUnlockLevel() asks for it.
    if (mode == GameModes::NotDefined) mode = gameMode;
    switch (mode) {
        case GameModes::ClassicMode:
            return data._LastUnlockLevel;
        case GameModes::EnemyMode:
            return data._LastUnlockLevelEnemy;
        case GameModes::SlipperyMode:
            return data._LastUnlockLevelSlippery;
        case GameModes::TrapMode:
            return data._LastUnlockLevelTrap;
        case GameModes::HardMode:
            return data._LastUnlockLevelHard;
        default:
            break;
    }
    // A mode without a field of its own, such as the multiplayer ones, is logged and falls back to
    // the classic field. As the result is a reference, this holds for writes as well as reads.
    engine::Log::Error(std::string("BUG : Trying to get lastunlocked in : ") + GameModesName(mode));
    return data._LastUnlockLevel;
}

int UserProfile::GetLastUnlockLevel(GameModes mode) {
    return LastUnlockField(mode);
}

// Zero and negative values become 1, as the first level of a mode is open from the start. This
// assigns the field in the loaded record; it neither saves nor raises an event.
void UserProfile::SetLastUnlockLevel(int value, GameModes mode) {
    LastUnlockField(mode) = value < 2 ? 1 : value;
}

int UserProfile::GetLastUnlockLevelBonus() {
    return Data()._LastUnlockLevelClassicBonus;
}

void UserProfile::SetLastUnlockLevelBonus(int value) {
    Data()._LastUnlockLevelClassicBonus = value;
}

// Each field holds the last unlocked level, one more than the levels finished, so one is taken off
// for each of the five modes. Fields of 4, 1, 1, 2 and 1 add up to 9 and give 4 completed levels.
// Bonus levels are not counted.
int UserProfile::TotalCompletedLevels() {
    const UserProfileData& data = Data();
    return data._LastUnlockLevel + data._LastUnlockLevelEnemy + data._LastUnlockLevelSlippery +
           data._LastUnlockLevelTrap + data._LastUnlockLevelHard - 5;
}

namespace {

// Pairs a mode's preference key with its packaged level count, which serves both as the fallback
// and as the lowest total accepted.
struct ModeTotal {
    const char* key;
    int builtIn;
};

// The current mode is passed in because this free function cannot see the profile's gameMode. A
// mode without a total is logged and treated as classic.
ModeTotal TotalOf(GameModes mode, GameModes current) {
    if (mode == GameModes::NotDefined) mode = current;
    switch (mode) {
        case GameModes::ClassicMode:
            return {"_TotalLevelsInClassic", Constants::DefaultLevelClassic};
        case GameModes::EnemyMode:
            return {"_TotalLevelsInEnemy", Constants::DefaultLevelEnemy};
        case GameModes::HardMode:
            return {"_TotalLevelsInHard", Constants::DefaultLevelHard};
        case GameModes::SlipperyMode:
            return {"_TotalLevelsInSlippery", Constants::DefaultLevelSlippery};
        case GameModes::TrapMode:
            return {"_TotalLevelsInTrap", Constants::DefaultLevelTrap};
        case GameModes::MultiplayerMode:
            return {"_TotalLevelsInMultiplayer", Constants::DefaultLevelMultiplayer};
        case GameModes::MultiplayerMode2:
            return {"_TotalLevelsInMultiplayer2", Constants::DefaultLevelMultiplayer2};
        default:
            break;
    }
    engine::Log::Error(std::string("BUG : Trying to get total levels in : ") + GameModesName(mode));
    return {"_TotalLevelsInClassic", Constants::DefaultLevelClassic};
}

}  // namespace

int UserProfile::GetTotalLevelsInMode(GameModes mode) {
    const ModeTotal total = TotalOf(mode, gameMode);
    if (engine::Prefs::HasKey(total.key)) {
        const int stored = engine::Prefs::GetInt(total.key);
        // A stored total below the packaged count gives way to it: 200 stored against 300 packaged
        // yields 300, so packaged levels are never cut off.
        if (stored >= total.builtIn && stored <= kMaxTotalLevels) return stored;
        if (stored > kMaxTotalLevels)
            engine::Log::Warning(std::string(total.key) + " holds " + std::to_string(stored) +
                                 ", more than " + std::to_string(kMaxTotalLevels) + " levels; " +
                                 std::to_string(total.builtIn) + " is used");
    }
    // Reached when the key is absent or its value was rejected. Storing the packaged count
    // replaces the bad value, so the next read succeeds and the warning is not repeated.
    engine::Prefs::SetInt(total.key, total.builtIn);
    return total.builtIn;
}

void UserProfile::SetTotalLevelsInMode(int value, GameModes mode) {
    const ModeTotal total = TotalOf(mode, gameMode);
    // With 300 packaged levels, 100 is stored as 300 and 9000 as 5000. The inner max keeps the
    // upper bound from falling below the lower one, for which std::clamp has undefined behaviour.
    engine::Prefs::SetInt(total.key,
                          std::clamp(value, total.builtIn, std::max(total.builtIn, kMaxTotalLevels)));
}

// Gives the packaged count alone, without reading or repairing the stored total. Unlike TotalOf, a
// mode not listed here yields 200 and no log line.
int UserProfile::GetDefaultLevelsInMode(GameModes mode) const {
    switch (mode == GameModes::NotDefined ? gameMode : mode) {
        case GameModes::ClassicMode:
            return Constants::DefaultLevelClassic;
        case GameModes::EnemyMode:
            return Constants::DefaultLevelEnemy;
        case GameModes::HardMode:
            return Constants::DefaultLevelHard;
        case GameModes::SlipperyMode:
            return Constants::DefaultLevelSlippery;
        case GameModes::TrapMode:
            return Constants::DefaultLevelTrap;
        case GameModes::MultiplayerMode:
            return Constants::DefaultLevelMultiplayer;
        case GameModes::MultiplayerMode2:
            return Constants::DefaultLevelMultiplayer2;
        default:
            return 200;
    }
}

// The editor setting comes first and puts the threshold at 0; then the live remote value counts,
// and only without that component the stored one, or 5 if none was stored.
int UserProfile::GetModeUnlockLevel() const {
    if (Constants::AIEditor) return 0;
    if (const RemoteConfig* config = RemoteConfig::instance())
        return config->remoteConfigData.OtherModesUnlockLevel;
    return engine::Prefs::GetInt("OtherModesUnlockLevel", 5);
}

bool UserProfile::isMultiplayerUnlocked() {
    // Bought for coins, the mode stays open whatever the classic progress.
    if (engine::Prefs::GetInt("is_multiplayer_Unlocked", 0) == 1) return true;
    // The comparison is strict: with a threshold of 5 the mode opens once classic level 6 is
    // unlocked, not on reaching level 5.
    return GetModeUnlockLevel() < GetLastUnlockLevel(GameModes::ClassicMode);
}

int UserProfile::DailyChallangeLevel() {
    return Data()._DailyChallangeLevel;
}
void UserProfile::DailyChallangeLevel(int value) {
    Data()._DailyChallangeLevel = value;
}

// ---- Rank and league

int UserProfile::GetUserRank(bool isPreUserRank) {
    // The record's rank is floored at zero, while PreUserRank is returned just as it was set.
    return isPreUserRank ? PreUserRank : std::max(0, Data()._UserRank);
}

// The index of the first threshold above the rank is the league. With the built-in table, rank 3
// stops at the 5 at index 2 and gives league 2; rank 2 gives league 2 as well, since a threshold
// belongs to the league it opens. The table must rise for this to hold.
int UserProfile::LeagueOfRank(int rank, const std::vector<int>& thresholds) {
    if (rank <= 0) return 1;
    for (std::size_t i = 0; i < thresholds.size(); ++i) {
        if (thresholds[i] > rank) {
            // Index 0 means the rank lies below even the first threshold; there is no league 0, so
            // the search ends and the result is league 1.
            if (i > 0) return static_cast<int>(i);
            break;
        }
    }
    // The last entry closes the top league rather than opening another: with eleven entries, ranks
    // 80 to 99 find 100 at index 10, and rank 100 or more ends here, also with 10.
    if (!thresholds.empty() && rank >= thresholds.back()) return static_cast<int>(thresholds.size()) - 1;
    return 1;
}

// Eleven bounds for ten leagues, rising strictly, which is the same shape demanded of a remote
// table.
const std::vector<int>& UserProfile::DefaultLeagueThresholds() {
    static const std::vector<int> table = {0, 2, 5, 10, 17, 26, 37, 50, 64, 80, 100};
    return table;
}

// Returns one of two references and copies nothing, so the argument must outlive the result;
// passing a temporary vector would leave it dangling.
const std::vector<int>& UserProfile::UsableLeagueThresholds(const std::vector<int>& remote) {
    if (remote.size() != static_cast<std::size_t>(kLeagueCount) + 1) return DefaultLeagueThresholds();
    // Equal neighbours are rejected too: with 0, 2, 2 the league between the two equal bounds
    // could never be reached.
    for (std::size_t i = 1; i < remote.size(); ++i)
        if (remote[i] <= remote[i - 1]) return DefaultLeagueThresholds();
    return remote;
}

const std::vector<int>& UserProfile::LeagueThresholds() {
    // The remote table is checked on each call, so a newly applied one takes effect at once and an
    // unusable one falls back to the built-in table.
    if (const RemoteConfig* config = RemoteConfig::instance())
        return UsableLeagueThresholds(config->remoteConfigData.multiplayer_Rank_Value_For_LeagueList);
    return DefaultLeagueThresholds();
}

int UserProfile::GetUserLeague(int UserRankValue) {
    return ClampLeague(LeagueOfRank(UserRankValue, LeagueThresholds()));
}

// The argument type chooses the overload: a bool says which rank to look up, an int is the rank
// itself. GetUserRank returns an int, so this call reaches the other overload and does not
// recurse.
int UserProfile::GetUserLeague(bool ispreUserRank) {
    return GetUserLeague(GetUserRank(ispreUserRank));
}

// ---- Pictures and catalogue

std::string UserProfile::GetProfilePicture() const {
    // The chosen avatar comes before the display image; an image still equal to defaultPhoto
    // counts as not set.
    if (playerAvatarImage != defaultPhoto) return playerAvatarImage;
    if (playerDisplayImage != defaultPhoto) return playerDisplayImage;
    return defaultPhoto;
}

// Swaps the shared default for the opponent's default picture, so a player without a picture is
// still given one here.
std::string UserProfile::getPlayerProfileForRed() const {
    const std::string picture = GetProfilePicture();
    return picture == defaultPhoto ? OtherPlayerDefaultImage : picture;
}

namespace {

// Ownership lists hold ids as text, so the number is turned into its plain decimal form and must
// match an entry exactly.
bool Owns(const std::vector<std::string>& owned, int id) {
    return std::find(owned.begin(), owned.end(), std::to_string(id)) != owned.end();
}

// Only an owned item counts: DefaultOn is selected, DefaultOff owned but not selected.
template <class Item>
void MarkDefaultState(const Item& item, const std::vector<std::string>& owned, const char* keyPrefix) {
    // Items not owned get no key at all, which IsSelected then reads as not selected.
    if (!Owns(owned, item.Id)) return;
    const std::string key = keyPrefix + std::to_string(item.Id);
    if (item.productType == ProductType::DefaultOn) engine::Prefs::SetString(key, "1");
    if (item.productType == ProductType::DefaultOff) engine::Prefs::SetString(key, "0");
}

bool IsSelected(const char* keyPrefix, int id) {
    return engine::Prefs::GetString(keyPrefix + std::to_string(id), "0") == "1";
}

}  // namespace

// Works in two stages: flags in the preferences let the catalogue's default states be written
// once, then the stored states decide what the player wears. Later launches skip the first stage
// and so keep the player's own choices.
void UserProfile::SetCustomiseDefaultDataOnLaunch() {
    const UserProfileData& data = Data();
    if (engine::Prefs::GetInt("CustomiseSetup") == 0) {
        engine::Prefs::SetInt("CustomiseSetup", 1);
        for (const ShapeDetails& shape : customiseData.ShapeDataList)
            MarkDefaultState(shape, data._EnableShape, "statusShape");
        for (const ThemeDetails& theme : customiseData.ThemeDataList)
            MarkDefaultState(theme, data._EnableTheme, "statusTheme");
        for (const AvatarDetails& avatar : customiseData.AvatarDataList) {
            MarkDefaultState(avatar, data._EnableAvatar, "statusAvatar");
        }
    }
    // The first shape both selected and owned wins. If none qualifies, playerShapeId keeps its
    // present value.
    for (const ShapeDetails& shape : customiseData.ShapeDataList) {
        if (IsSelected("statusShape", shape.Id) && Owns(data._EnableShape, shape.Id)) {
            playerShapeId = shape.Id;
            break;
        }
    }
    // Themes have a second one-time flag of their own. The launch that sets it only writes the
    // default states and leaves playerThemeId alone; the stored selection is read from the next
    // launch on.
    if (engine::Prefs::GetInt("DoneSetingDefaultThemeOnce") == 0) {
        for (const ThemeDetails& theme : customiseData.ThemeDataList)
            MarkDefaultState(theme, data._EnableTheme, "statusTheme");
        engine::Prefs::SetInt("DoneSetingDefaultThemeOnce", 1);
    } else {
        for (const ThemeDetails& theme : customiseData.ThemeDataList) {
            if (IsSelected("statusTheme", theme.Id) && Owns(data._EnableTheme, theme.Id)) {
                // The search ends at the first selected and owned theme even if that theme is not
                // available; the current theme id then stays.
                if (theme.available) playerThemeId = theme.Id;
                break;
            }
        }
    }
    for (const AvatarDetails& avatar : customiseData.AvatarDataList) {
        if (Owns(data._EnableAvatar, avatar.Id) && IsSelected("statusAvatar", avatar.Id)) {
            playerAvatarImage = avatar.AvatarImage;
            break;
        }
    }
}

// ---- Remote-configuration cache

engine::Status UserProfile::WriteRemoteConfigInJson(std::string_view DataToWrite) {
    return RemoteConfigCache::Write(DataToWrite);
}

engine::Result<RemoteConfigData> UserProfile::ReadRemoteConfigDataFromJson() {
    return RemoteConfigCache::Read();
}

// ---- Device and overlays

bool UserProfile::isInternetAvailable(bool ignoreCreator) const {
    // Creator mode counts as offline, so callers that need the real network state there must pass
    // ignoreCreator.
    if (Constants::isCreator && !ignoreCreator) return false;
    return engine::Device::InternetReachability() != engine::NetworkReachability::NotReachable;
}

void UserProfile::ShowCommonLoadingScreen() {
    engine::GameObject* overlay = CommonLoadingScreen.get();
    if (!overlay) return;
    // A hide still pending from just before must not take down the overlay shown now.
    CancelInvoke("HideLoadingNow");
    // Switching off first makes this a fresh activation even if the overlay is still up from an
    // earlier call.
    overlay->SetActive(false);
    overlay->SetActive(true);
    // The last hide switched the cover off by itself, so activating the overlay alone would not
    // bring it back.
    if (engine::GameObject* cover = overlay->FindChild("cover")) cover->SetActive(true);
    if (engine::Animator* circle = CircleAnimator()) circle->SetTrigger("hide");
}

void UserProfile::HideCommonLoadingScreen() {
    if (!CommonLoadingScreen) return;
    // What the cover hid is ready when this is called: it shows at once, while the circle plays out.
    if (engine::GameObject* cover = CommonLoadingScreen->FindChild("cover")) cover->SetActive(false);
    if (engine::Animator* circle = CircleAnimator()) circle->SetTrigger("show");
    // The overlay stays active for 0.3 seconds after the cover is gone. HideLoadingNow then ends
    // it, unless a new show cancels the call first.
    Invoke("HideLoadingNow", 0.3f);
}

// Returns null if the overlay, its circle or the animator is absent, as a scene's own overlay may
// lack them; callers then skip the animation.
engine::Animator* UserProfile::CircleAnimator() const {
    engine::GameObject* overlay = CommonLoadingScreen.get();
    engine::GameObject* circle = overlay ? overlay->FindChild("circle") : nullptr;
    return circle ? circle->GetComponent<engine::Animator>() : nullptr;
}

// Runs later, through Invoke, so the handle is tested again: the overlay may have gone in the
// meantime.
void UserProfile::HideLoadingNow() {
    if (engine::GameObject* overlay = CommonLoadingScreen.get()) overlay->SetActive(false);
}

// The flag falls back to false by itself two seconds later, so a popup that never reports its
// closing cannot leave it set.
void UserProfile::isNativePopupOpens(bool value) {
    _isNativePopupOpens = value;
    Invoke("resetIsNativePopupOpens", 2.0f);
}

// The store's own app link does not open on a desktop; its web page shows the same listing.
std::string UserProfile::StorePageAddress() {
    // The pointer is tested before its first character, and a variable that is set but empty
    // counts as not set.
    if (const char* named = std::getenv("CORRIDORS_STORE_URL"); named && *named) return named;
    return Constants::StorePageURL + ProfileClock::PackageId();
}

// Records that the store page was requested, not that a rating was given. OnEnable clears the mark
// when the app version changes.
void UserProfile::OnRateus() {
    engine::Device::OpenURL(RateUsURL);
    engine::Prefs::SetInt("RateUsDone", 1);
}

void UserProfile::CallingFacebookCoinCollectPopup() {
    if (DataBaseManager::Exists()) DataBaseManager::Instance().FacebookLoginPopUp();
}

int UserProfile::GetDeviceBrightness() const {
    return engine::Device::ScreenBrightness();
}

void UserProfile::UpdateTotalPlayedDays(bool reset) {
    // Stops at the largest count rather than wrap round to a negative one.
    const int days = engine::Prefs::GetInt("TotalPlayedDays");
    const int next = days < std::numeric_limits<int>::max() ? days + 1 : days;
    // A reset ignores the computed count and stores 0, which GetTotalPlayedDays reports as 1.
    engine::Prefs::SetInt("TotalPlayedDays", reset ? 0 : next);
}

int UserProfile::GetTotalPlayedDays() const {
    const int days = engine::Prefs::GetInt("TotalPlayedDays");
    // Before the first update the stored count is 0, yet the player is already in the first day,
    // so 1 is returned. The stored value stays 0.
    return days == 0 ? 1 : days;
}

}  // namespace game

#pragma once
// The profile facade every subsystem reaches through Instance(): the mode and game type, the level
// being played, coins and hint powers with their change event, the last unlocked levels and level
// totals of each mode, rank and league, the common loading overlay and the network check. It owns the
// saved record and is the only component that loads it.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdPlacement.h"
#include "base/ProfileEnums.h"
#include "engine/codec/Bytes.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/objects/Component.h"
#include "engine/core/objects/GameObject.h"
#include "engine/render/Bitmap.h"
#include "profile/CustomiseData_Scriptable.h"
#include "profile/LevelFileChoice.h"
#include "profile/ProfileChanges.h"
#include "profile/UserProfileData.h"
#include "profile/records/CategoryLevelData.h"
#include "profile/records/OtherPlayerData.h"
#include "profile/records/SendMultiplayerLevelData.h"
#include "profile/remoteconfig/RemoteConfigData.h"

namespace engine {
class Animator;
}

namespace game {

class UserProfile final : public engine::Component {
public:
    // The facade in the scene, found once and cached; null when the scene holds none (never made here).
    static UserProfile* Instance();

    static inline engine::Event<GameDataType, int> OnGameDataUpdatedEvent;
    // Raised by the customisation shop after it stored another avatar in playerAvatarImage.
    static inline engine::Event<> OnAvatarChangedEvent;
    static constexpr int AchHelpDisplayMaxCount = 2;

    // ---- Record
    std::unique_ptr<UserProfileData> _UserProfileData;
    CategoryLevelData _CategoryLevelData;

    // ---- Mode
    GameModes gameMode = GameModes::ClassicMode;
    GameType gameType = GameType::NormalMode;
    GameModes curruntMultiplayerMode = GameModes::MultiplayerMode;
    Origin origin = Origin::none;

    GameModes _GameMode() const { return gameMode; }
    void _GameMode(GameModes mode) { gameMode = mode; }
    GameType _GameType() const { return gameType; }
    void _GameType(GameType type) { gameType = type; }

    static int CurrentLevel() { return _CurrentLevel; }
    static LevelType CurrentLevelType() { return _CurrentLevelType; }
    static void SetCurrentLevel(int levelNo, LevelType leveltype) {
        _CurrentLevel = levelNo;
        _CurrentLevelType = leveltype;
    }

    // ---- Customisation
    CustomiseData_Scriptable customiseData = CustomiseData_Scriptable::Packaged();
    CustomiseData_Scriptable customiseDataNoVideo = CustomiseData_Scriptable::Packaged();
    int playerShapeId = 0;
    int playerThemeId = 10;
    bool isCustomizationDone = false;
    std::string playerAvatarImage = "DefaultPhoto";
    std::string playerDisplayImage = "DefaultPhoto";
    std::string defaultPhoto = "DefaultPhoto";
    std::string OtherPlayerDefaultImage = "OtherPlayerDefaultImage";
    std::string OtherPlayerDP = "OtherPlayerDefaultImage";

    // ---- Scene objects (set by the scene; the overlay is made when the scene gives none)
    engine::Handle<engine::GameObject> mainCamera;
    engine::Handle<engine::GameObject> RTCamera;
    engine::Handle<engine::GameObject> RTCanvas;
    engine::Handle<engine::GameObject> Game_BG;
    engine::Handle<engine::GameObject> LoadingContent;
    engine::Handle<engine::GameObject> CommonLoadingScreen;
    // Above every screen canvas, below the start-up's loading screen.
    static constexpr int kCommonLoadingSortingOrder = 90;
    std::string defaultNativeShareBanner = "DefaultShareBanner";
    std::shared_ptr<engine::Bitmap> ownPuzzleTexture;
    std::string ownPuzzleXml;

    // ---- Settings
    std::string PlatForm;
    std::string RateUsURL;
    float GiftBarLevel_1 = 0.34f;
    float GiftBarLevel_2 = 0.67f;
    float GiftBarLevel_3 = 1.0f;
    float GiftBarLevel_1_AB = 1.0f;
    bool IsGdprDone = true;
    bool LoadPersistant = false;

    // ---- Online match
    OtherPlayerData otherPlayerProfileData;
    OtherPlayerData MePlayerProfileData;
    std::vector<std::string> AIPlayerNameList_M;
    std::vector<std::string> AIPlayerNameList_F;
    std::vector<std::string> LeagueStarList;  // one picture per league
    int multiplayer_betCoinValue = 50;
    int currentRoundNo = 1;
    bool AIEmojiDiplayFlag = true;
    bool isRobotModeMatchTied = true;
    int PreUserRank = 0;
    std::string MultiplayerLevelType;
    std::vector<int> MultiplayerLevelNoPlayList;
    std::vector<SendMultiplayerLevelData> SendMultiplayerLevelDataList;
    std::vector<engine::Bytes> MultiPlayerCsvFileParameterbytesList;
    int RemainingGameTimes = 0;

    // ---- Level lookup: the 36 difficulty-slot folders, "Levels-10/" to "Levels-Trap-110/".
    std::vector<std::string> DynamicSlotNameList = MakeDynamicSlotNameList();
    static std::vector<std::string> MakeDynamicSlotNameList();

    // ---- Other
    bool returnToMainMenu = false;
    int countOfVideoPowerUsed = 0;
    int RateUsCountOnLevelComplete = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Reads the record once; a save that cannot be read is kept aside and a fresh profile begins.
    void GetUserDataFromXML();
    UserProfileData& Data();

    // ---- Coins and powers. Changes that would go below zero are refused (false, a log line).
    int GetTotalCoin();
    bool UpdateTotalCoin(int countsToUpdate, CoinType coinType, bool coinsFromAdmin);
    bool SetTotalCoin(int countsToUpdate, CoinType coinType, bool coinsFromAdmin);
    void setTotalCoinsFromDataBase();
    void OnSpentCoinUpdate(std::string_view location, int valueSpent);
    int GetPowerCount(GameDataType powerId);
    bool UpdatePowerCount(GameDataType powerId, int updateCount);
    bool SetPowerCount(GameDataType powerId, int count);

    // ---- The gift bar and the completion's one save
    // The stored bar, 0 (empty) to 1 (full).
    float GetGiftBarFill();
    // A bar at 0.99 or more holds a gift not yet paid; it is opened before the bar takes more.
    bool IsGiftOwed();
    bool IsFirstGiftDone();
    int GetLastCompletedMax(GameModes mode);
    // Empties or sets the bar on its own (a save of its own).
    void SetGiftBarFill(float value);
    // Everything a completion changes, in one save; raises the coin event when it paid coins. False,
    // with nothing changed, when the coins would overflow the balance.
    bool SaveLevelCompletion(const LevelCompletionSave& change);
    // A gift's items and the emptied bar, in one save; raises the coin and power events.
    bool PayGift(const GiftPayment& gift);

    // ---- Levels per mode
    int GetLastUnlockLevel(GameModes mode);
    void SetLastUnlockLevel(int value, GameModes mode);
    int LastUnlockLevel() { return GetLastUnlockLevel(GameModes::NotDefined); }
    int GetLastUnlockLevelBonus();
    void SetLastUnlockLevelBonus(int value);
    int TotalCompletedLevels();
    // Packs hold a hundred levels each and come one after another; no mode grows anywhere near this.
    // A stored total above it is not believed (the packaged count is used), and none is stored.
    static constexpr int kMaxTotalLevels = 5000;
    int GetTotalLevelsInMode(GameModes mode);
    void SetTotalLevelsInMode(int value, GameModes mode);
    int TotalLevelsInMode() { return GetTotalLevelsInMode(GameModes::NotDefined); }
    int GetDefaultLevelsInMode(GameModes mode) const;
    int GetModeUnlockLevel() const;
    bool isMultiplayerUnlocked();
    int DailyChallangeLevel();
    void DailyChallangeLevel(int value);

    // ---- Rank and league
    int GetUserRank(bool isPreUserRank);
    int GetUserLeague(int UserRankValue);
    int GetUserLeague(bool ispreUserRank);
    static int LeagueOfRank(int rank, const std::vector<int>& thresholds);
    // Ten leagues; a rank table from the remote values is used only when it rises strictly and holds one
    // more entry than there are leagues, else the built-in table stands.
    static constexpr int kLeagueCount = 10;
    static const std::vector<int>& DefaultLeagueThresholds();
    static const std::vector<int>& UsableLeagueThresholds(const std::vector<int>& remote);
    static const std::vector<int>& LeagueThresholds();
    static int ClampLeague(int league) { return league < 1 ? 1 : league > kLeagueCount ? kLeagueCount : league; }

    // ---- Pictures and catalogue
    std::string GetProfilePicture() const;
    std::string getPlayerProfileForRed() const;
    const CustomiseData_Scriptable& GetCustomiseData() const { return customiseData; }
    void SetCustomiseDefaultDataOnLaunch();

    // ---- Device and overlays
    bool isInternetAvailable(bool ignoreCreator = false) const;
    void ShowCommonLoadingScreen();
    void HideCommonLoadingScreen();
    bool isNativePopupOpens() const { return _isNativePopupOpens; }
    void isNativePopupOpens(bool value);
    // Opens RateUsURL through the device and remembers that the player went to rate.
    void OnRateus();
    void OpenApplicationReviewPage() { OnRateus(); }
    // The store page's web address: CORRIDORS_STORE_URL, else the store's page of this app.
    static std::string StorePageAddress();
    void CallingFacebookCoinCollectPopup();
    int GetDeviceBrightness() const;
    // The canvas the game's screens sit on; the orientation hub sets its match value.
    engine::Handle<engine::GameObject> MainCanvas;

    // ---- Play counters ("TotalPlayedDays")
    void UpdateTotalPlayedDays(bool reset);
    int GetTotalPlayedDays() const;
    void UpdateTotalAdsSeen(bool reset, AdPlacement mPlacement);
    void UpdateTotalAdBannerClicked(bool reset);
    void UpdateTotalInterestitialAdsClicked(bool reset);
    void UpdateTotalInApps(bool reset);
    int GetTotalAdsSeen() const;
    int GetTotalAdBannerClicked() const;
    int GetShopOpenCount() const;
    int GetTotalInApps() const;

    // ---- Daily and weekly windows, review reward
    int weeklyPuzzleSelectedDay = 1;
    int weeklyPuzzleSelectionOption = -1;
    double DpEnableTime = 0;  // seconds since the daily window opened
    bool singleCallForDailyPuzzle = true;
    bool IsReviewRewardAvailable = false;  // a review-reward popup is showing
    // Whether the review rules want the reward popup at a level; the social subsystem sets it at start.
    static inline std::function<bool(int levelNo)> IsReviewRewardPopupAvailable;

    // Finishes once no review-reward popup is showing; the level-end screens wait on it.
    engine::Routine CheckingForNativeRewardPopup();
    void Daily_Puzzle_timer();
    void Remaining_1HourDailyChalange_popup();
    void WeeklyLevelManage();
    // "collectedgift" as the level numbers it lists, whatever separates them.
    static bool IsReviewGiftCollected(int levelNo);

    // Shuffles in place through the shared random source, so a seeded run repeats.
    template <class T>
    static void ShuffleGenericList(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int i = count - 1; i >= 0; --i) {
            const int j = engine::Random::Range(i, count);
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }

    // ---- Level file lookup: mode folders, difficulty slots, the kind of a level and the file to load.
    std::string GetModeFolderName(int levelNo, bool ignoreDifficultySlot, bool setpreference);
    std::string GetDifficultySlotName(std::string_view modeFolderName, int levelNo) const;
    bool IsThisLevelHard(std::string_view levelname, std::string_view modeFolderName) const;
    bool HaveThisLevelInSLot(std::string_view levelname, std::string_view postfix,
                             std::string_view modeFolderName) const;
    LevelType CheckLevelTypeInRegularFlow(std::string_view modeFolderName,
                                          std::string_view levelfullname) const;
    LevelType GetLevelType(int levelNo);
    bool HaveBonusLevelBeforeThis(int levelno);
    PlayerType GetPlayerType();
    void LevelDataForMultiplayer(bool /*checkifexistFlag*/) {}
    // The file for CurrentLevel(); may assign a difficulty slot on first play.
    LevelFileChoice ChooseLevelFile();
    static engine::Result<std::string> ReadLevelText(const LevelFileChoice& choice);

    // ---- The remote-configuration cache "RemoteConfigData.json"
    engine::Status WriteRemoteConfigInJson(std::string_view DataToWrite);
    engine::Result<RemoteConfigData> ReadRemoteConfigDataFromJson();

    // Tests: forget the cached facade and the static level.
    static void ResetStatics();

private:
    void resetIsNativePopupOpens() { _isNativePopupOpens = false; }
    void HideLoadingNow();
    engine::GameObject& BuildCommonLoadingScreen();
    engine::Animator* CircleAnimator() const;
    int& LastUnlockField(GameModes mode);
    int* LastCompletedMaxField(GameModes mode);
    // Takes the bar and completion progress from the preferences store when the save predates them,
    // bounds them, and mirrors them back there for the screens that read the store.
    void AdoptStoredProgress();
    void MirrorProgressToPrefs();
    std::string ModeFolder(int levelNo) const;
    bool IsSlotFolder(std::string_view folder) const;
    std::string RememberedSlotLevel(int levelNo) const;
    static const RemoteConfigData& RemoteValues();

    static inline engine::Handle<UserProfile> instance_;
    static inline int _CurrentLevel = 1;
    static inline LevelType _CurrentLevelType = LevelType::Easy;
    bool _isNativePopupOpens = false;
};

}  // namespace game

/*
 * Holds the text names of scenes, screens and template parts as compile-time constants. They are
 * inline, so every source file that includes them shares one definition of each. The constants are
 * character arrays: comparing two with == compares addresses, so compare them as std::string_view
 * or std::string. A changed text must be changed in the matching template, scene or tree object
 * too, whereas renaming a constant affects code only and is caught by the compiler.
 */
#pragma once
// The names the screen stack, the templates and the scenes know screens and parts by, for names that
// more than one file uses: a name spelt twice by hand is a screen that silently never opens.

namespace game::screen_names {

// Scenes.
inline constexpr char kLoadingScene[] = "LoadingScene";
// Scene names are plain text like the screen names below, so the compiler cannot tell when one is
// passed in place of the other.
inline constexpr char kMainScene[] = "MainScene";
inline constexpr char kGameEditor[] = "GameEditor";

// Screens, popups and notices: their templates and their names on the stack and in the tree.
inline constexpr char kAchievementScreen[] = "AchievementScreen";
inline constexpr char kBrightnessPopup[] = "BrightnessPopup";
inline constexpr char kClassicModeHelpPopup[] = "ClassicModeHelpPopup";
inline constexpr char kConnectionLostPopup[] = "ConnectionLostPopup";
inline constexpr char kCreatorPopup[] = "CreatorPopup";
inline constexpr char kReplaceSound[] = "ReplaceSound";
inline constexpr char kCustomizeShopPopup[] = "CustomizeShopPopup";
inline constexpr char kDifficultyChangeToast[] = "DifficultyChangeToast";
inline constexpr char kEditProfilePopup[] = "EditProfilePopup";
inline constexpr char kEpisodeScreen[] = "EpisodeScreen";
inline constexpr char kExpertModeHelpPopup[] = "ExpertModeHelpPopup";
// Here the p is small, while the next two names spell it GamePlay with a capital; the texts must
// be kept exactly as they stand.
inline constexpr char kGameplay[] = "Gameplay";
inline constexpr char kGamePlayAssistNew[] = "GamePlayAssistNew";
inline constexpr char kGamePlayUI[] = "GamePlayUI";
inline constexpr char kGDPRPopup[] = "GDPRPopup";
inline constexpr char kGiftBarRewardPopup[] = "GiftBarRewardPopup";
inline constexpr char kHelpTipsPopup[] = "HelpTipsPopup";
inline constexpr char kHintUseToast[] = "HintUseToast";
inline constexpr char kIceStuckPopup[] = "IceStuckPopup";
inline constexpr char kInfoPopup[] = "InfoPopup";
inline constexpr char kLeagueInfoPopup[] = "LeagueInfoPopup";
// The text begins with a small letter although the constant's name does not, so it cannot be
// derived from the constant by dropping the k.
inline constexpr char kLevelUpScreen[] = "levelUpScreen";
inline constexpr char kLevelCompletedPopup[] = "LevelCompletedPopup";
inline constexpr char kLevelDownloadingPopup[] = "LevelDownloadingPopup";
inline constexpr char kLevelFailedPopup[] = "LevelFailedPopup";
// A separate name from LevelFailedPopup, which is its prefix; a lookup by prefix would confuse the
// two, so compare whole names.
inline constexpr char kLevelFailedPopupAB[] = "LevelFailedPopupAB";
inline constexpr char kLifeRefillPopup[] = "LifeRefillPopup";
inline constexpr char kMainMenu[] = "MainMenu";
inline constexpr char kModeLockedPopup[] = "ModeLockedPopup";
inline constexpr char kModeSelection[] = "ModeSelection";
inline constexpr char kModeUnlockNotification[] = "ModeUnlockNotification";
inline constexpr char kMoreGamesMainMenu[] = "MoreGamesMainMenu";
inline constexpr char kMoreGamesOfflineFinal[] = "MoreGamesOfflineFinal";
// All in small letters and with its own spelling. Tidying the text here alone would break the
// match with the name it refers to.
inline constexpr char kMorelevelscommingsoon[] = "morelevelscommingsoon";
// Another text that starts with a small letter, unlike its constant.
inline constexpr char kOpponentFindScreen[] = "opponentFindScreen";
inline constexpr char kPausePopup[] = "PausePopup";
inline constexpr char kPowerShopPopup[] = "PowerShopPopup";
inline constexpr char kProfileNotification[] = "ProfileNotification";
inline constexpr char kPurchaseSuccessfulPopup[] = "PurchaseSuccessfulPopup";
inline constexpr char kQuitGamePopup[] = "QuitGamePopup";
inline constexpr char kRescueTimePopupAB[] = "RescueTimePopupAB";
inline constexpr char kReviewRewardPopup[] = "ReviewRewardPopup";
inline constexpr char kRoundScreenPopup[] = "RoundScreenPopup";
inline constexpr char kSettingsPopup[] = "SettingsPopup";
// The capital F inside SuccessFully is part of the name.
inline constexpr char kSuccessFullySkipLevelPopup[] = "SuccessFullySkipLevelPopup";
inline constexpr char kThanksForLife[] = "ThanksForLife";
inline constexpr char kThanksForWatchingPopup[] = "ThanksForWatchingPopup";
inline constexpr char kWeeklyLevelCompleteScreen[] = "WeeklyLevelCompleteScreen";
inline constexpr char kWinnerScreen[] = "WinnerScreen";

// Parts built from templates inside a screen or on the board.
inline constexpr char kPrefabsArrowForHint[] = "Prefabs/arrowForHint";
// The text includes the Prefabs/ prefix, so callers pass it whole and must not add the prefix
// again. The colour variants differ from the plain arrow only by their ending.
inline constexpr char kPrefabsArrowForHintBlue[] = "Prefabs/arrowForHintBlue";
inline constexpr char kPrefabsArrowForHintGreen[] = "Prefabs/arrowForHintGreen";
inline constexpr char kPrefabsArrowForHintYellow[] = "Prefabs/arrowForHintYellow";
// The underscore belongs to the text and is dropped only in the constant's name; the same goes for
// treasure_box below.
inline constexpr char kPrefabsBonusIntro[] = "Prefabs/Bonus_Intro";
inline constexpr char kPrefabsTreasureBox[] = "Prefabs/treasure_box";
// This part sits under SelectLanguage/ and not Prefabs/, so code must not assume one common prefix
// for parts.
inline constexpr char kSelectLanguageLanguageRow[] = "SelectLanguage/LanguageRow";

}  // namespace game::screen_names

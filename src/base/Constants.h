#pragma once
// Global settings: build switches, default level counts and the delay every button handler waits.

#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace game {

class Constants {
public:
    static inline float MethodInvokeDelay = 0.2f;
    static inline int TotalInGameCategory = 2;
    static inline int levelNoForWeeklyChallengeUnlock = 2;
    static inline bool isCreator = false;
    static inline std::string loadedLevelType;
    static inline bool difficultyGUI = false;
    static inline bool isAIPlayer = false;
    static inline bool isGamePause = false;
    static inline bool IsEpisodeAvailable = true;
    // The quit prompt's Yes ends the program, as on a desktop; off, it only sends the app out of sight.
    static inline bool EndsOnQuit = true;
    static inline bool IsFacebookAvailable = true;
    static inline bool IsLocalTime = true;
    static inline bool isRetryTimeAdd = false;
    static inline int DefaultLevelClassic = 200;
    static inline int DefaultLevelEnemy = 100;
    static inline int DefaultLevelHard = 100;
    static inline int DefaultLevelSlippery = 100;
    static inline int DefaultLevelTrap = 100;
    static inline int DefaultLevelMultiplayer = 195;
    static inline int DefaultLevelMultiplayer2 = 105;
    static inline bool AIEditor = false;
    static inline bool IsHelpEnabled = true;
    static inline int RateUsBtnCnt = 5;
    // Where "privacypolicy.html" is served; the consent popup adds the page and its anchor.
    static inline std::string PrivacyPolicyBaseURL = "https://corridors.example.org/";
    // The store page the rate-us button opens; the app's package id follows. CORRIDORS_STORE_URL in the
    // environment names a whole address instead.
    static inline std::string StorePageURL = "https://play.google.com/store/apps/details?id=";

    // A float written with a decimal point and no grouping, whatever the machine's language; the error
    // goes to the caller.
    static engine::Result<float> FloatParseHandle(std::string_view text);

    // Puts every field back to its start value (tests).
    static void ResetToDefaults();
};

}  // namespace game

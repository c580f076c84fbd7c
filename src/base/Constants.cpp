/*
 * Reads floats independently of the machine's language and puts settings back to their start
 * values. Parse failures come back as an engine::Result, so the caller decides what to do with bad
 * text.
 */
#include "base/Constants.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace game {

engine::Result<float> Constants::FloatParseHandle(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // from_chars accepts a minus but no plus, so "+1.5" needs its sign removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return engine::Fail("empty text is not a number");
    float value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // Text left over is an error, so "1.5x" and "1,5" both fail. from_chars also reads "inf" and
    // "nan", which the isfinite test turns away.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return engine::Fail("'" + std::string(text) + "' is not a number");
    }
    return value;
}

void Constants::ResetToDefaults() {
    // These values repeat the initialisers in the class; a changed start value has to be changed
    // in both places.
    MethodInvokeDelay = 0.2f;
    TotalInGameCategory = 2;
    levelNoForWeeklyChallengeUnlock = 2;
    isCreator = false;
    loadedLevelType.clear();
    difficultyGUI = false;
    isAIPlayer = false;
    isGamePause = false;
    IsEpisodeAvailable = true;
    IsFacebookAvailable = true;
    IsLocalTime = true;
    isRetryTimeAdd = false;
    DefaultLevelClassic = 200;
    DefaultLevelEnemy = 100;
    DefaultLevelHard = 100;
    DefaultLevelSlippery = 100;
    DefaultLevelTrap = 100;
    DefaultLevelMultiplayer = 195;
    DefaultLevelMultiplayer2 = 105;
    AIEditor = false;
    IsHelpEnabled = true;
    RateUsBtnCnt = 5;
    PrivacyPolicyBaseURL = "https://corridors.example.org/";
    StorePageURL = "https://play.google.com/store/apps/details?id=";
}

}  // namespace game

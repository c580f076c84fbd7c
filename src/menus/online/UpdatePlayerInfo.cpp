/*
 * Fills a player card with a name and, for the opponent, a league number and image. It refreshes
 * on the player data event for as long as the component is enabled; the local card also fills
 * itself at once, while the opponent's card waits for the event unless doCallOnEnable is set.
 */
#include "menus/online/UpdatePlayerInfo.h"

#include "base/localisation/LocalizationExtention.h"
#include "engine/core/objects/GameObject.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "online/GameController.h"
#include "profile/UserProfile.h"

namespace game {

namespace {

// Counts characters, not bytes, so a name in any script is cut between letters.
std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so the others each start a character. "é"
    // is the bytes C3 A9, and only C3 is counted.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

// Cuts just before the lead byte of the first character past the limit. For "éa" and a limit of 1
// that is index 2, so both bytes of "é" are kept.
std::string Utf8Prefix(std::string_view text, std::size_t characters) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (seen == characters) return std::string(text.substr(0, i));
            ++seen;
        }
    }
    return std::string(text);
}

}  // namespace

std::string UpdatePlayerInfo::ShortName(std::string_view name) {
    if (Utf8Length(name) <= kMaxNameLength) return std::string(name);
    return Utf8Prefix(name, kMaxNameLength) + "...";
}

void UpdatePlayerInfo::OnEnable() {
    dataUpdated_ = GameController::OnPlayerDataUpdate.Subscribe([this] { Refresh(); });
    if (!isOtherPlayer || doCallOnEnable) Refresh();
}

void UpdatePlayerInfo::OnDisable() {
    // Dropping the subscription stops the event from calling Refresh, through the captured
    // pointer, on a disabled card.
    dataUpdated_.Reset();
}

void UpdatePlayerInfo::Refresh() {
    UserProfile* profile = UserProfile::Instance();
    if (!profile) return;
    std::string name;
    if (isOtherPlayer) {
        const OtherPlayerData& other = profile->otherPlayerProfileData;
        name = other.nikName;
        if (txtName) txtName->gameObject().SetActive(true);
        if (findingText) findingText->gameObject().SetActive(false);
        if (Belt) Belt->SetActive(true);
        const int league = other.UserLeauge;
        // Leagues count from 1. With a star list of 5, the values 0 and 6 hide the image, while
        // the number is still written below.
        const bool known = league >= 1 && league <= static_cast<int>(profile->LeagueStarList.size());
        if (PlayerRankImg) PlayerRankImg->gameObject().SetActive(known);
        if (txtRank) txtRank->text = std::to_string(league);
    } else {
        name = LocalizationExtention::GetTextFromID("txtYou");
    }
    if (txtName) txtName->text = ShortName(name);
}

}  // namespace game

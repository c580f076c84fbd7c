// How a level slot is drawn as played (with the skipped badge where the level was skipped) and as the
// current level (with the skip offer where a video can pay for it).

#include <algorithm>

#include "ads/AdMobController.h"
#include "engine/core/objects/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "menus/episode/EpisodeArt.h"
#include "menus/episode/EpisodeScreen.h"
#include "profile/UserProfile.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;

void Show(GameObject& slot, std::string_view path, bool on) {
    if (GameObject* child = slot.FindChild(path)) child->SetActive(on);
}

engine::Image* ImageAt(GameObject& slot, std::string_view path) {
    GameObject* child = slot.FindChild(path);
    return child ? child->GetComponent<engine::Image>() : nullptr;
}

engine::Text* TextAt(GameObject& slot, std::string_view path) {
    GameObject* child = slot.FindChild(path);
    return child ? child->GetComponent<engine::Text>() : nullptr;
}

void SetAlpha(engine::Image* image, float alpha) {
    if (!image) return;
    Color c = image->color;
    c.a = alpha;
    image->color = c;
}

void SetClickable(GameObject& slot, bool on) {
    if (auto* button = slot.GetComponent<engine::Button>()) button->interactable = on;
}

struct Badge {
    const char* sprite;
    Color text;
};

Badge BadgeOf(GameModes mode, bool bonus) {
    if (!bonus) {
        switch (mode) {
            case GameModes::SlipperyMode:
                return {"Skip_status_green", Color::FromRgba8(151, 242, 171)};
            case GameModes::EnemyMode:
                return {"Skip_status_red", Color::FromRgba8(251, 200, 186)};
            case GameModes::HardMode:
                return {"Skip_status_pur", Color::FromRgba8(228, 175, 250)};
            default:
                break;
        }
    }
    return {"Skip_status_blue", Color::FromRgba8(166, 203, 247)};
}

void ShowSkippedBadge(GameObject& slot, const Badge& badge) {
    GameObject* skip = slot.FindChild("skip");
    if (!skip) return;
    skip->SetActive(true);
    if (auto* button = skip->GetComponent<engine::Button>()) button->interactable = false;
    Show(*skip, "skipTxt", false);
    Show(*skip, "watch", false);
    Show(*skip, "skipped", true);
    if (engine::Image* image = ImageAt(*skip, "body")) image->sprite = EpisodeArt::Named(badge.sprite);
    if (engine::Text* text = TextAt(*skip, "skipped")) text->color = badge.text;
}

GameModes CurrentMode() {
    const UserProfile* profile = UserProfile::Instance();
    return profile ? profile->gameMode : GameModes::ClassicMode;
}

}  // namespace

std::vector<int>& EpisodeScreen::GetSkipedLevelsList() {
    static std::vector<int> none;
    UserProfile* profile = UserProfile::Instance();
    if (!profile) {
        none.clear();
        return none;
    }
    UserProfileData& data = profile->Data();
    switch (profile->gameMode) {
        case GameModes::ClassicMode:
            return data._SkipedLevelsClassic;
        case GameModes::EnemyMode:
            return data._SkipedLevelsEnemy;
        case GameModes::SlipperyMode:
            return data._SkipedLevelsSlippery;
        case GameModes::TrapMode:
            return data._SkipedLevelsTrap;
        case GameModes::HardMode:
            return data._SkipedLevelsHard;
        default:
            none.clear();
            return none;
    }
}

void EpisodeScreen::SetAsOpenLevel(GameObject& slot, int levelNo, LevelType type) {
    const GameModes mode = CurrentMode();
    const bool bonus = type == LevelType::Bonus;
    Show(slot, "skip", false);
    if (bonus) {
        const char* sprite = mode == GameModes::EnemyMode      ? "bonus_open_red"
                             : mode == GameModes::SlipperyMode ? "bonus_open_green"
                             : mode == GameModes::HardMode     ? "bonus_open_pur"
                                                               : "bonus_open_blue";
        if (engine::Image* image = ImageAt(slot, "regular/img-bonus")) {
            image->sprite = EpisodeArt::Named(sprite);
            image->color = Color::white();
        }
    }
    Show(slot, "regular/img-lock", false);
    Show(slot, "regular/img-hard", false);
    Show(slot, "regular/img-level-bg-o", true);
    Show(slot, "regular/img-level-bg", false);
    Show(slot, "regular/img-level-bg-u", false);
    if (engine::Text* number = TextAt(slot, "regular/txt-level"))
        number->color = Color::FromRgba8(214, 214, 214);

    if (bonus) {
        UserProfile* profile = UserProfile::Instance();
        const auto& skipped = profile ? profile->Data()._SkipedLevelsBonus : std::vector<int>{};
        if (std::find(skipped.begin(), skipped.end(), levelNo) != skipped.end()) {
            ShowSkippedBadge(slot, BadgeOf(mode, true));
            SetClickable(slot, true);
        } else {
            // A played bonus level is not replayed.
            SetAlpha(ImageAt(slot, "regular/img-level-bg-o"), 0.5f);
            SetAlpha(ImageAt(slot, "regular/img-bonus"), 0.3f);
            SetClickable(slot, false);
        }
    } else {
        const std::vector<int>& skipped = GetSkipedLevelsList();
        if (std::find(skipped.begin(), skipped.end(), levelNo) != skipped.end())
            ShowSkippedBadge(slot, BadgeOf(mode, false));
        if (engine::Text* number = TextAt(slot, "regular/txt-level")) {
            number->gameObject().SetActive(true);
            number->text = std::to_string(levelNo);
            number->fontSize = 38;
            // Played faces are light: the number turns dark so it reads on them.
            number->color = Color::FromRgba8(70, 84, 118);
        }
        SetClickable(slot, true);
    }
    Show(slot, "level_selected", false);
}

void EpisodeScreen::SetAsLastOpenLevel(GameObject& slot, int levelNo, LevelType type) {
    const GameModes mode = CurrentMode();
    const bool bonus = type == LevelType::Bonus;
    if (bonus) {
        if (engine::Image* image = ImageAt(slot, "regular/img-bonus")) {
            image->sprite = EpisodeArt::Named("bonus_current");
            image->color = Color::white();
        }
    }
    Show(slot, "regular/img-lock", false);
    Show(slot, "regular/img-hard", false);
    Show(slot, "regular/img-level-bg-u", true);
    Show(slot, "regular/img-level-bg", false);
    Show(slot, "regular/img-level-bg-o", false);
    if (!bonus) {
        if (engine::Text* number = TextAt(slot, "regular/txt-level")) {
            number->gameObject().SetActive(true);
            number->text = std::to_string(levelNo);
            number->color = Color::FromRgba8(149, 57, 4);
            number->fontSize = 40;
        }
    }
    SetClickable(slot, true);
    Show(slot, "level_selected", true);

    UserProfile* profile = UserProfile::Instance();
    const AdMobController* ads = AdMobController::instance();
    const bool offered =
        EpisodeSkipOffered(levelNo, profile ? profile->TotalLevelsInMode() : 0,
                           profile && profile->isInternetAvailable(false), ads && ads->IsAdAvailable());
    GameObject* skip = slot.FindChild("skip");
    if (!skip) return;
    skip->SetActive(offered);
    if (!offered) return;
    if (auto* button = skip->GetComponent<engine::Button>()) button->interactable = true;
    Show(*skip, "skipTxt", true);
    Show(*skip, "watch", true);
    Show(*skip, "skipped", false);
    Color skipColor = Color::white(), watchColor = Color::FromRgba8(255, 240, 200);
    switch (mode) {
        case GameModes::SlipperyMode:
            skipColor = Color::FromRgba8(23, 90, 32);
            watchColor = Color::FromRgba8(21, 129, 36);
            break;
        case GameModes::EnemyMode:
            skipColor = Color::FromRgba8(115, 36, 23);
            watchColor = Color::FromRgba8(186, 58, 24);
            break;
        case GameModes::HardMode:
            skipColor = Color::FromRgba8(92, 8, 130);
            watchColor = Color::FromRgba8(183, 21, 230);
            break;
        default:
            break;
    }
    if (mode != GameModes::ClassicMode && mode != GameModes::TrapMode) {
        if (engine::Text* text = TextAt(*skip, "skipTxt")) text->color = skipColor;
        if (engine::Text* text = TextAt(*skip, "watch")) text->color = watchColor;
    }
}

}  // namespace game

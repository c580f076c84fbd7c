/*
 * Builds the achievement row as a tree of named children and fills it from a record's target.
 * RegisterTemplate hands BuildRow to the template registry, and the screen later instantiates rows
 * by kTemplateName. The builders create the parts for open, collectable and completed rows
 * together and hide those an open target does not need; the show functions then only switch parts
 * and write texts. Both halves meet in the child names: a path that no longer matches finds
 * nothing, and the update is skipped without a message. RowName and PositionFromRowName carry the
 * record's position in the row's own name.
 */
#include "rewards/achievements/AchievementRow.h"

#include <charconv>
#include <string_view>

#include "base/localisation/LocalizationExtention.h"
#include "base/localisation/TextFormation.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/widgets/LevelEndArt.h"
#include "frame/widgets/PopupWidgets.h"
#include "rewards/achievements/AchievementXml.h"

namespace game::achievement_row {

namespace {

using engine::Color;
using engine::GameObject;
using W = PopupWidgets;

constexpr float kRowWidth = 580;
// The score text's path; its name is the part after the folder.
constexpr std::string_view kScorePath = "progress-content/txt_achScore";

GameObject& Child(GameObject& parent, const char* name, engine::Vector2 anchor, engine::Vector2 position,
                  engine::Vector2 size) {
    GameObject& object = GameObject::Create(name, &parent);
    W::Place(object, anchor, position, size);
    return object;
}

// The name goes to the holder and the text itself sits in a child called "Text", which is why
// TextAt finds the holder by path and then searches its children.
engine::Text& RowLabel(GameObject& parent, const char* name, engine::Vector2 anchor, engine::Vector2 position,
                       engine::Vector2 size, int fontSize, Color color, engine::TextAnchor alignment) {
    GameObject& holder = Child(parent, name, anchor, position, size);
    engine::Text& text = W::Label(holder, "Text", "", "", fontSize);
    text.color = color;
    text.alignment = alignment;
    W::Stretch(text.gameObject());
    return text;
}

// Star n counts from 1, which puts the three at 22, 62 and 102. The dark and the gold star share
// one spot, and LightStars switches them in opposite ways; a new star starts dark with its glow
// off.
void BuildStar(GameObject& stars, int n) {
    GameObject& star = Child(stars, ("star-" + std::to_string(n)).c_str(), {0, 0.5f},
                             {22 + 40 * static_cast<float>(n - 1), 0}, {40, 40});
    GameObject& glow = Child(star, "achievement_star", {0.5f, 0.5f}, {0, 0}, {64, 64});
    W::RoundedImage(glow, {64, 64}, 32, Color(1, 0.9f, 0.45f, 0.55f)).raycastTarget = false;
    glow.SetActive(false);
    GameObject& off = Child(star, "disable-star", {0.5f, 0.5f}, {0, 0}, {36, 36});
    levelend_art::DrawStar(off, 36, levelend_art::Grey());
    GameObject& on = Child(star, "enable-star", {0.5f, 0.5f}, {0, 0}, {36, 36});
    levelend_art::DrawStar(on, 36, levelend_art::Gold());
    on.SetActive(false);
}

void BuildProgress(GameObject& row) {
    GameObject& progress = Child(row, "progress-content", {0, 0}, {145, 34}, {250, 36});
    GameObject& track = Child(progress, "bar-track", {0, 0.5f}, {85, 0}, {170, 22});
    W::RoundedImage(track, {170, 22}, 11, Color::FromRgba8(222, 218, 208)).raycastTarget = false;
    // Same place and size as the track, so the track shows wherever the bar is not filled.
    GameObject& bar = Child(progress, "bar-enable", {0, 0.5f}, {85, 0}, {170, 22});
    engine::Image& fill = W::RoundedImage(bar, {170, 22}, 11, W::GreenColor());
    fill.raycastTarget = false;
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    fill.fillOrigin = 0;
    fill.fillAmount = 0;
    // Stays hidden until the screen's collect animation sets it on the bar's filled end. It uses
    // the bar's anchor, so the two positions can be compared directly.
    GameObject& shine = Child(progress, "achievement_bar_fill", {0, 0.5f}, {0, 0}, {18, 26});
    W::RoundedImage(shine, {18, 26}, 9, Color(1, 1, 1, 0.8f)).raycastTarget = false;
    shine.SetActive(false);
    // The name is cut from kScorePath, giving "txt_achScore", so the path ShowTarget looks up
    // cannot drift from the name built here.
    RowLabel(progress, std::string(kScorePath.substr(kScorePath.find('/') + 1)).c_str(), {0, 0.5f}, {212, 0},
             {76, 34}, 22, W::InkColor(), engine::TextAnchor::MiddleLeft);
}

void BuildReward(GameObject& row) {
    GameObject& reward = Child(row, "reward-content", {1, 0.5f}, {-78, 0}, {140, 150});
    GameObject& icon = Child(reward, "img-reward", {0.5f, 1}, {-40, -30}, {34, 34});
    BuildRewardIcon(icon, 34);
    RowLabel(reward, "txt-rewardValue", {0.5f, 1}, {26, -30}, {80, 40}, 28, W::InkColor(),
             engine::TextAnchor::MiddleLeft);
    engine::Text& label = RowLabel(reward, "txt-reward", {0.5f, 0}, {0, 44}, {136, 40}, 22,
                                   W::MutedInkColor(), engine::TextAnchor::MiddleCenter);
    LocalizationExtention::setTextWithID(label, "txtReward");
    if (label.text.get().empty()) label.text = "Reward";
    // The button takes the same spot as the txt-reward label, so the screen shows them in turn:
    // the label while the target is open, the button once it can be collected.
    engine::Button& collect = W::FlatButton(reward, "btn-collect", {0.5f, 0}, {0, 44}, {132, 58},
                                            W::GreenColor(), "txtCollect", "Collect");
    GameObject& pressed = Child(collect.gameObject(), "achievement_press", {0.5f, 0.5f}, {0, 0}, {132, 58});
    W::RoundedImage(pressed, {132, 58}, 18, Color(0, 0, 0, 0.25f)).raycastTarget = false;
    pressed.SetActive(false);
    collect.gameObject().SetActive(false);
}

// Sits where the reward area sits, 78 in from the right edge, and replaces it for a completed
// achievement. The burst has its own switch, so a row built as completed shows the mark without
// it.
void BuildCheckMark(GameObject& row) {
    GameObject& mark = Child(row, "img-checkmark", {1, 0.5f}, {-78, 0}, {84, 84});
    W::RoundedImage(mark, {84, 84}, 42, W::GreenColor()).raycastTarget = false;
    engine::Text& tick = W::FixedLabel(mark, "tick", "", "\u2713", 56);
    tick.color = Color::white();
    tick.alignment = engine::TextAnchor::MiddleCenter;
    W::Stretch(tick.gameObject());
    GameObject& burst = Child(mark, "star_particlegreen", {0.5f, 0.5f}, {0, 0}, {150, 150});
    const engine::Vector2 places[] = {{-58, 40}, {56, 46}, {-50, -48}, {60, -36}, {0, 68}};
    for (const engine::Vector2 place : places) {
        GameObject& spark = Child(burst, "spark", {0.5f, 0.5f}, place, {22, 22});
        levelend_art::DrawStar(spark, 22, Color::FromRgba8(120, 220, 130));
    }
    burst.SetActive(false);
    mark.SetActive(false);
}

void BuildRow(GameObject& row) {
    auto& rect = row.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({kRowWidth, kRowHeight});
    auto& layout = row.AddComponent<engine::LayoutElement>();
    // Minimum and preferred height are the same, which asks the layout not to squeeze the row. The
    // background is drawn 12 lower, 164 of 176, leaving a gap between neighbours.
    layout.preferredHeight = kRowHeight;
    layout.minHeight = kRowHeight;
    W::RoundedImage(row, {kRowWidth, kRowHeight - 12}, 22, Color::white()).raycastTarget = false;

    GameObject& stars = Child(row, "stars-content", {0, 1}, {90, -36}, {140, 44});
    for (int n = 1; n <= 3; ++n) BuildStar(stars, n);
    // Left of the reward area: the stars with the title beside them, the description under both.
    GameObject& texts = Child(row, "text-contents", {0, 0.5f}, {215, 0}, {430, kRowHeight});
    RowLabel(texts, "txt-title", {0, 1}, {285, -36}, {270, 40}, 28, W::InkColor(),
             engine::TextAnchor::MiddleLeft);
    RowLabel(texts, "txt-desc", {0, 0.5f}, {220, 4}, {400, 36}, 22, W::MutedInkColor(),
             engine::TextAnchor::MiddleLeft);
    GameObject& line = Child(texts, "img-Line", {0, 0}, {290, 0}, {540, 2});
    line.AddComponent<engine::Image>().color = Color::FromRgba8(226, 222, 214);
    BuildProgress(row);
    BuildReward(row);
    BuildCheckMark(row);
}

engine::Text* TextAt(GameObject& row, const std::string& path) {
    GameObject* holder = row.FindChild(path);
    return holder ? holder->GetComponentInChildren<engine::Text>(true) : nullptr;
}

}  // namespace

// All parts scale with size: at 34 the glass is 17 across with a radius of 8.5. The coin is left
// active, so a holder shows it until ShowRewardIcon is called.
void BuildRewardIcon(GameObject& holder, float size) {
    GameObject& coin = Child(holder, "coin", {0.5f, 0.5f}, {0, 0}, {size, size});
    levelend_art::DrawCoin(coin, size);
    GameObject& hint = Child(holder, "hint", {0.5f, 0.5f}, {0, 0}, {size, size});
    W::RoundedImage(hint, {size, size}, size / 2, W::BlueColor()).raycastTarget = false;
    GameObject& glass = Child(hint, "glass", {0.5f, 0.5f}, {0, size * 0.08f}, {size * 0.5f, size * 0.5f});
    W::RoundedImage(glass, {size * 0.5f, size * 0.5f}, size * 0.25f, Color::FromRgba8(255, 236, 140))
        .raycastTarget = false;
    GameObject& base = Child(hint, "base", {0.5f, 0.5f}, {0, -size * 0.24f}, {size * 0.24f, size * 0.14f});
    W::RoundedImage(base, {size * 0.24f, size * 0.14f}, size * 0.04f, Color::FromRgba8(220, 224, 232))
        .raycastTarget = false;
    hint.SetActive(false);
}

void ShowRewardIcon(GameObject& holder, GameDataType kind) {
    // Any kind other than HintPower falls back to the coin.
    ShowPart(holder, "coin", kind != GameDataType::HintPower);
    ShowPart(holder, "hint", kind == GameDataType::HintPower);
}

void RegisterTemplate() {
    engine::Templates::Register(kTemplateName, BuildRow);
}

std::string StarPath(int star, const char* part) {
    return "stars-content/star-" + std::to_string(star) + "/" + part;
}

void ShowPart(GameObject& row, const std::string& path, bool shown) {
    if (GameObject* part = row.FindChild(path)) part->SetActive(shown);
}

// With lit 2, stars 1 and 2 turn gold and 3 stays dark; 0 darkens all three.
void LightStars(GameObject& row, int lit) {
    for (int n = 1; n <= 3; ++n) {
        ShowPart(row, StarPath(n, "enable-star"), n <= lit);
        ShowPart(row, StarPath(n, "disable-star"), n > lit);
        ShowPart(row, StarPath(n, "achievement_star"), false);
    }
}

void ShowTitle(GameObject& row, const std::string& titleID) {
    if (engine::Text* title = TextAt(row, "text-contents/txt-title"))
        LocalizationExtention::setTextWithID(*title, titleID);
}

// fillBar false shows the target as not started, "0/goal" with an empty bar, whatever its stored
// score. The collect animation uses this for the next target once the old bar has drained.
void ShowTarget(GameObject& row, const Ach_Target& target, bool fillBar) {
    const std::string goal = achievement_xml::FormatNumber(target.totalScore);
    if (engine::Text* desc = TextAt(row, "text-contents/txt-desc"))
        LocalizationExtention::setFormattedTextWithID(*desc, target.desc, TextFormation("###", goal));
    if (engine::Text* score = TextAt(row, std::string(kScorePath)))
        score->text = achievement_xml::FormatNumber(fillBar ? target.currentScore : 0) + "/" + goal;
    if (GameObject* bar = row.FindChild("progress-content/bar-enable")) {
        // 3 of 4 gives 0.75; a goal of 0 gives an empty bar instead of a division by zero.
        if (auto* fill = bar->GetComponent<engine::Image>())
            fill->fillAmount = fillBar && target.totalScore > 0 ? target.currentScore / target.totalScore : 0;
    }
    if (engine::Text* reward = TextAt(row, "reward-content/txt-rewardValue"))
        reward->text = std::to_string(TargetReward(target).Value);
    if (GameObject* icon = row.FindChild("reward-content/img-reward"))
        ShowRewardIcon(*icon, TargetReward(target).RewardType);
}

std::string RowName(int position) {
    return "ach-" + std::to_string(position + 1);
}

// Undoes RowName: "ach-3" gives 2. Everything after the first dash must be a number of 1 or more,
// so "ach-", "ach-0", "ach-3x" and a number too big for int give -1. The text before the dash is
// not checked.
int PositionFromRowName(const std::string& name) {
    const std::size_t dash = name.find('-');
    if (dash == std::string::npos) return -1;
    int number = 0;
    const char* first = name.data() + dash + 1;
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, number);
    if (error != std::errc{} || end != last || number < 1) return -1;
    return number - 1;
}

}  // namespace game::achievement_row

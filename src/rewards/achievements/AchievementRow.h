#pragma once
// One row of the achievement screen, drawn by our own code: three stars, the title and the description
// of the shown target, its progress bar and score, and the reward area with its collect button (or the
// check mark of a completed achievement). Children are found by the same paths the screen uses.

#include <functional>
#include <string>

#include "rewards/achievements/AchievementRecords.h"

namespace engine {
class GameObject;
}

namespace game::achievement_row {

inline constexpr const char* kTemplateName = "AchievementRow";
inline constexpr float kRowHeight = 176;

// The registered row template: a row of that layout, everything shown as for an open target.
void RegisterTemplate();

std::string StarPath(int star, const char* part);  // "stars-content/star-N/<part>"

// Lights stars 1 to `lit` and leaves the others dark; glows off.
void LightStars(engine::GameObject& row, int lit);
// Title, description (its "###" the goal), score "current/goal", bar fill and reward amount.
void ShowTitle(engine::GameObject& row, const std::string& titleID);
void ShowTarget(engine::GameObject& row, const Ach_Target& target, bool fillBar = true);

// "ach-3" for the achievement at position 2 of the store; -1 for a name of another form.
std::string RowName(int position);
int PositionFromRowName(const std::string& name);

// A reward's icon filling `holder`: a coin, or a light bulb on a blue disc for hint powers. Both are
// drawn; ShowRewardIcon shows the one of the kind.
void BuildRewardIcon(engine::GameObject& holder, float size);
void ShowRewardIcon(engine::GameObject& holder, GameDataType kind);

// Shows or hides the child at `path` of `row`; nothing when it is absent.
void ShowPart(engine::GameObject& row, const std::string& path, bool shown);

}  // namespace game::achievement_row

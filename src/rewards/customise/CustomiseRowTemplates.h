#pragma once
// The shop's row templates, one per kind and layout: a card with the item's picture and the four
// elements of its state ("checkOn" with its "frame", "checkOff", "video", "coin" with "coinTxt").

#include "rewards/customise/CustomiseRules.h"

namespace game::customise_rows {

const char* TemplateName(CustomiseKind kind, bool landscape);
void RegisterTemplates();

// The card size of each kind's row.
inline constexpr float kThemeWidth = 200, kThemeHeight = 250;
inline constexpr float kShapeWidth = 200, kShapeHeight = 210;
inline constexpr float kAvatarWidth = 200, kAvatarHeight = 210;

}  // namespace game::customise_rows

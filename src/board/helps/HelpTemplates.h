#pragma once
// The templates of the in-level helps: the common overlay, the combo-power and input-type overlays,
// the bonus countdown's arrow and the combo button's hand, all drawn by code.

namespace engine {
class GameObject;
}

namespace game {

inline constexpr char kHelpObjTemplate[] = "HelpObj";
inline constexpr char kHelpComboPowerTemplate[] = "HelpComboPower";
inline constexpr char kHelpPlayerInputTypeTemplate[] = "HelpPlayerInputType";
inline constexpr char kBonusHelpArrowTemplate[] = "Prefabs/BonusHelpArrow";
inline constexpr char kComboHandTemplate[] = "Prefabs/ComboHandAnim";

void RegisterHelpTemplates();

// The hint-power toast's picture and its animation, whose end removes it.
void BuildHintUseToastAnimation(engine::GameObject& toast);

}  // namespace game

#pragma once
// The names the gift popups are opened and found by.

namespace game::gift_screens {

inline constexpr char kGiftRescuePopup[] = "GiftRescuePopup";
inline constexpr char kChestBoxInfoPopup[] = "ChestBoxInfoPopup";
inline constexpr char kGiftboxInfoPopup[] = "GiftboxInfoPopup";

}  // namespace game::gift_screens

#pragma once
// Where the board screen's controls live, as bands along the edges of the play area (canvas units from
// the edge). The board keeps out of these bands, and the controls that can sit anywhere (the arrow pad)
// take their first place inside them, so nothing the player taps lies over a cell.

namespace game::hud_reserve {

// Kept free all round, besides the bands below and the safe-area insets.
inline constexpr float kMargin = 12;

// Portrait, from the top: the bar with the shop, the level number and pause, then what a level may add
// under it (the hard-level badge, the bonus countdown, the online clock and emoji, the creator steppers).
inline constexpr float kTopBarP = 140;
inline constexpr float kHardBadgeP = 180;
inline constexpr float kBonusCountdownP = 260;
inline constexpr float kOnlineClockP = 295;
inline constexpr float kCreatorSteppersP = 230;
// Portrait, from the bottom: the button row and the row of the hint, the combo offer and the pad switch.
inline constexpr float kButtonRowsP = 250;
// Landscape: the column of the level number, pause, shop and the board's buttons on the left, the column
// of the hint, the combo offer and the pad switch on the right, and the countdown faces in the top right.
inline constexpr float kLeftColumnL = 285;
inline constexpr float kRightColumnL = 175;
inline constexpr float kCountdownL = 215;
// The arrow pad, when it is on, beside those: above the rows in portrait, left of the right column in
// landscape.
inline constexpr float kPadSize = 260;
inline constexpr float kPadGap = 10;
// The bottom banner, while it shows, and how far the HUD and the board move up for it.
inline constexpr float kBannerHeight = 130;
inline constexpr float kBannerHudLiftP = 110;
inline constexpr float kBoardDropWithoutBanner = 65;

}  // namespace game::hud_reserve

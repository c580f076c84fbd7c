#pragma once
// The in-level helps by number, 1 to 14: what each one says, how its overlay looks and where its
// message box sits. The board and the overlay read the rows; nothing here touches the scene.

#include <string_view>

#include "engine/core/Math.h"

namespace game {

// Where the message box sits: its anchor and pivot point as fractions of the screen (left 0, bottom 0)
// and its offset from that point in canvas units.
struct HelpPlacement {
    engine::Vector2 point{0.5f, 0.5f};
    engine::Vector2 offset{0, 0};
};

struct HelpEntry {
    int number = 0;
    std::string_view text;    // the string id of the message or tooltip; empty when another part fills it
    std::string_view symbol;  // the symbol beside a half-width text; empty for none
    bool halfText = false;    // the half-width text beside the symbol instead of the full-width one
    bool dims = true;         // false: the dimming image is fully transparent
    bool removeOnTap = false;
    bool autoRemove = false;  // ends itself 5 s after its tap area is live
    bool tooltip = false;     // a tooltip by the hint-power button instead of the message box
    bool ownOverlay = false;  // builds its own overlay instead of "HelpObj"
    bool showsHand = false;
    bool hidesBanner = true;
    bool showsSkip = false;  // help 9 shows it only from its second step
    int overlayOrder = 3;
    HelpPlacement portrait, landscape;
};

// The message box's two texts, by their object names; split so the string-table check does not take
// them for text ids.
inline constexpr const char* kFullText =
    "txt"
    "Help";
inline constexpr const char* kHalfText =
    "txt"
    "HelpHalf";

inline constexpr int kFirstHelp = 1;
inline constexpr int kLastHelp = 14;

// The row of a help; numbers outside 1..14 give an empty row (number 0).
const HelpEntry& HelpFor(int help);

// The message box of help 9 moves down once the first step is done.
HelpPlacement SwipeHelpPlacement(int step, bool portrait);

}  // namespace game

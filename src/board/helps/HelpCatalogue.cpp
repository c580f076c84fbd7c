/*
 * Builds the table of helps on the first lookup and hands out references into it. The rows are
 * written first with their text, symbol and placements, then loops over help numbers switch the
 * flags that differ from the defaults. The message box of help 9 has its own lookup because its
 * portrait place depends on the tutorial's step.
 */
#include "board/helps/HelpCatalogue.h"

#include <array>

namespace game {

namespace {

constexpr engine::Vector2 kTopCentre{0.5f, 1}, kBottomLeft{0, 0}, kBottomCentre{0.5f, 0}, kBottomRight{1, 0},
    kCentre{0.5f, 0.5f};

// A row with a symbol gets the half-width text. Text and symbol are kept as views, so they must
// outlive the table, as string literals do.
HelpEntry Row(int number, std::string_view text, std::string_view symbol, HelpPlacement portrait,
              HelpPlacement landscape) {
    HelpEntry e;
    e.number = number;
    e.text = text;
    e.symbol = symbol;
    e.halfText = !symbol.empty();
    e.portrait = portrait;
    e.landscape = landscape;
    return e;
}

// One slot more than the last help, so that a help's number is its index; slot 0 keeps the
// defaults and serves as the empty row.
std::array<HelpEntry, kLastHelp + 1> MakeCatalogue() {
    std::array<HelpEntry, kLastHelp + 1> c{};
    c[1] = Row(1, "txtMazeHintHelp", "", {}, {});
    c[2] = Row(2, "txtMazeHelp4", "", {kTopCentre, {0, -120}}, {kBottomLeft, {220, 40}});
    c[3] = Row(3, "txtMazeHelp5", "", {kTopCentre, {0, -120}}, {kTopCentre, {0, -40}});
    c[4] = Row(4, "txtMazeHelp6", "symbol-teleport", {kBottomCentre, {0, 10}}, {kBottomRight, {-170, 20}});
    c[5] = Row(5, "", "", {}, {});
    c[6] = Row(6, "txtMazeHelp7", "symbol-slippery", {kBottomCentre, {0, 140}}, {kBottomCentre, {0, 140}});
    c[7] = Row(7, "txtMazeHelp8", "symbol-trap", {kBottomCentre, {0, 10}}, {kBottomCentre, {0, 300}});
    c[8] = Row(8, "txtMazeHelp9", "symbol-enemy", {kBottomCentre, {0, 10}}, {kBottomCentre, {0, 20}});
    // Help 9's text and symbol change with its step; the swipe tutorial fills them in.
    c[9] = Row(9, "", "", {kCentre, {0, -160}}, {kCentre, {0, 0}});
    // Row saw no symbol and left this off, but the symbol comes later, so the half-width text is
    // chosen by hand.
    c[9].halfText = true;
    c[10] = Row(10, "txtMazeHelp10", "", {kBottomCentre, {0, 10}}, {kBottomCentre, {0, 10}});
    c[11] = Row(11, "txtMazeHelp11", "", {kCentre, {0, 0}}, {kCentre, {0, 0}});
    c[12] =
        Row(12, "txtJoystickHelp", "symbol-joystick", {kBottomCentre, {0, 170}}, {kBottomRight, {-250, 180}});
    c[13] = Row(13, "txtMazeHintYellowHelp", "", {}, {});
    c[14] = Row(14, "", "", {}, {});

    // The flags must follow the rows, since assigning a row replaces the whole entry and would
    // reset them.
    for (int tapped : {1, 2, 3, 4, 6, 7, 8, 11, 13}) c[tapped].removeOnTap = true;
    for (int tooltip : {1, 13}) {
        c[tooltip].autoRemove = true;
        c[tooltip].tooltip = true;
        c[tooltip].hidesBanner = false;
        c[tooltip].overlayOrder = 2;
        c[tooltip].showsSkip = true;
    }
    for (int clear : {1, 3, 9, 10, 13}) c[clear].dims = false;
    for (int hand : {9, 10, 12}) c[hand].showsHand = true;
    c[12].overlayOrder = 2;
    c[12].showsSkip = true;
    c[9].showsSkip = true;
    c[5].ownOverlay = c[14].ownOverlay = true;
    c[14].overlayOrder = 4;
    return c;
}

}  // namespace

const HelpEntry& HelpFor(int help) {
    static const std::array<HelpEntry, kLastHelp + 1> catalogue = MakeCatalogue();
    return catalogue[help >= kFirstHelp && help <= kLastHelp ? help : 0];
}

// In portrait, steps below 1 give the same -160 as row 9 and later steps give -200. In landscape
// the step makes no difference.
HelpPlacement SwipeHelpPlacement(int step, bool portrait) {
    if (!portrait) return HelpFor(9).landscape;
    return {kCentre, {0, step >= 1 ? -200.0f : -160.0f}};
}

}  // namespace game

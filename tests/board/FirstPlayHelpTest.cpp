/*
 * Checks which first-play help, info or theme shop a level start leads to. The tests build a plain
 * state, change only the fields a case is about and compare the returned choice, including the
 * preference values it asks to have written. The theme shop part is also tested on its own: the
 * text of finished levels is parsed, matched against the current level and handed back with that
 * level appended. The choice takes the same route, so both sets of tests rely on one text format.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/helps/FirstPlayHelp.h"

namespace game {
namespace {

using Kind = FirstPlayChoice::Kind;

// Every key at its absent default, a classic level 5 square board with nothing on it.
FirstPlayState Plain() {
    // Level 5 keeps clear of the rows that depend on the level: 1 for the swipe help, 12 and up
    // for the joystick, 16 for the theme shop. A case therefore sees only the effect of what it
    // sets.
    FirstPlayState s;
    s.level = 5;
    s.themeLevels = {16};
    return s;
}

// The setup is a plain function pointer, so the lambdas in the table must not capture anything.
// The last field tells whether the video powers callback is expected to receive true (1) or false
// (0).
struct Case {
    const char* what;
    void (*setUp)(FirstPlayState&);
    bool videoPowersAnswer;
    Kind kind;
    int help;
    int videoPowersAsked;
};

TEST(FirstPlayHelpTest, DecisionTable) {
    // Rows that set two conditions fix the priority between them: teleporters come before cannons,
    // cannons before enemies, and ice before enemies. Rows expecting 0 in the last column are
    // decided before the video powers get their turn.
    const Case cases[] = {
        {"classic level 1 with the joystick trial counts as a help",
         [](FirstPlayState& s) { s.level = 1, s.JoystickAB = 1; }, false, Kind::None, 0, 0},
        {"classic level 1 shows the swipe help", [](FirstPlayState& s) { s.level = 1; }, false, Kind::Help, 9,
         0},
        {"classic level 1 after the swipe help: nothing counted, later rows run",
         [](FirstPlayState& s) { s.level = 1, s.SquareMazeHelpDone = 3, s.hasEnemies = true; }, false,
         Kind::Help, 8, 1},
        {"level 12 with the joystick trial and no drag yet",
         [](FirstPlayState& s) { s.level = 12, s.JoystickAB = 1; }, false, Kind::Help, 9, 0},
        {"bonus level", [](FirstPlayState& s) { s.isBonusLevel = true; }, false, Kind::Help, 11, 0},
        {"video powers answered true end the choice", [](FirstPlayState& s) { s.hasEnemies = true; }, true,
         Kind::None, 0, 1},
        {"joystick help from level 12", [](FirstPlayState& s) { s.level = 12, s.DragDoneInGameplay = 1; },
         false, Kind::Help, 12, 1},
        {"joystick help not in the online race",
         [](FirstPlayState& s) { s.mode = GameModes::MultiplayerMode2, s.level = 12, s.hasEnemies = true; },
         false, Kind::Help, 8, 1},
        {"theme shop on a listed level", [](FirstPlayState& s) { s.level = 16, s.JoyStickHelpDone = 1; },
         false, Kind::ThemeShop, 0, 1},
        {"theme shop once per level",
         [](FirstPlayState& s) { s.level = 16, s.JoyStickHelpDone = 1, s.ingame_theme_done = "3,16,"; },
         false, Kind::None, 0, 1},
        {"hexagon help", [](FirstPlayState& s) { s.design = BoardDesign::Hexa, s.hasEnemies = true; }, false,
         Kind::Help, 10, 1},
        {"teleporter help", [](FirstPlayState& s) { s.hasTeleporters = true, s.hasCannons = true; }, false,
         Kind::Help, 4, 1},
        {"ice wins over an enemy", [](FirstPlayState& s) { s.hasIce = true, s.hasEnemies = true; }, false,
         Kind::SlipperyInfo, 0, 1},
        {"cannon help", [](FirstPlayState& s) { s.hasCannons = true, s.hasEnemies = true; }, false,
         Kind::Help, 7, 1},
        {"enemy help", [](FirstPlayState& s) { s.hasEnemies = true; }, false, Kind::Help, 8, 1},
        {"enemy help done", [](FirstPlayState& s) { s.hasEnemies = true, s.EnemyHelpDone = 1; }, false,
         Kind::None, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FirstPlayState s = Plain();
        c.setUp(s);
        std::vector<bool> asked;
        // The callback records its argument and then gives the answer of the case. Only the row
        // that answers true ends with no help although the board has enemies.
        const FirstPlayChoice choice = ChooseFirstPlayHelp(s, [&](bool value) {
            asked.push_back(value);
            return c.videoPowersAnswer;
        });
        EXPECT_EQ(choice.kind, c.kind);
        EXPECT_EQ(choice.help, c.help);
        EXPECT_EQ(choice.videoPowersAsked, c.videoPowersAsked);
        // The callback runs exactly once per choice, even when an earlier row has already decided;
        // it then receives false. The fatal check also protects the index on the next line.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0], c.videoPowersAsked == 1);
    }
}

TEST(FirstPlayHelpTest, ChoicesCarryTheirPreferenceWrites) {
    FirstPlayState s = Plain();
    s.level = 1;
    // Empty braces stand in for the callback, and the choice has to work without a real one. In
    // the ice case below the chain still reaches its row, so a missing callback does not count as
    // an answer of true.
    EXPECT_TRUE(ChooseFirstPlayHelp(s, {}).resetSquareMazeHelp);
    s = Plain();
    s.hasIce = true;
    EXPECT_TRUE(ChooseFirstPlayHelp(s, {}).markSlipperyHelp);
}

TEST(FirstPlayHelpTest, ThemeViewPicksTheScreenAndEveryViewRecordsTheLevel) {
    const struct {
        int view;
        const char* screen;
    } views[] = {
        {0, ""}, {1, "CustomizeShopInGame"}, {2, "CustomizeShopInGame_Brenlow"}, {3, "CustomizeShopInGame"}};
    for (const auto& v : views) {
        FirstPlayState s = Plain();
        s.level = 16;
        // Level 16 also satisfies the joystick help's condition of level 12 or more, and that help
        // comes first. Marking it done lets the chain get as far as the theme shop.
        s.JoyStickHelpDone = 1;
        s.themeView = v.view;
        s.ingame_theme_done = "4,";
        const FirstPlayChoice choice = ChooseFirstPlayHelp(s, {});
        EXPECT_EQ(choice.kind, Kind::ThemeShop);
        EXPECT_EQ(choice.screen, v.screen);
        EXPECT_EQ(choice.ingameThemeDone, "4,16,");
    }
}

TEST(FirstPlayHelpTest, StoredThemeLevelsSurviveEmptyAndDamagedText) {
    EXPECT_EQ(ParseThemeDoneLevels(""), std::vector<int>{});
    EXPECT_EQ(ParseThemeDoneLevels(","), std::vector<int>{});
    EXPECT_EQ(ParseThemeDoneLevels("16,"), std::vector<int>{16});
    // Entries that are not numbers and empty entries are skipped without losing the ones after
    // them: "x7" and the gap go, 3 and 16 stay.
    EXPECT_EQ(ParseThemeDoneLevels("3,x7,,16"), (std::vector<int>{3, 16}));
    // The first number is too large for an int, so it is dropped rather than clamped, and 5 is
    // still read.
    EXPECT_EQ(ParseThemeDoneLevels("99999999999999999999,5,"), std::vector<int>{5});
    EXPECT_EQ(AppendThemeDoneLevel("", 16), "16,");
    // Stored text without its closing comma gets one before the new level; otherwise 3 and 16
    // would run together as 316.
    EXPECT_EQ(AppendThemeDoneLevel("3", 16), "3,16,");
}

TEST(FirstPlayHelpTest, ThemeShopOfferByModeLevelAndDoneList) {
    using M = GameModes;
    const struct {
        M mode;
        int level;
        const char* done;
        bool offered;
    } cases[] = {
        {M::ClassicMode, 16, "", true},
        {M::HardMode, 16, "", true},
        {M::EnemyMode, 16, "", true},
        {M::SlipperyMode, 16, "", true},
        {M::TrapMode, 16, "", true},
        {M::DailyChallangeMode, 16, "", false},
        {M::WeeklyChallengeMode, 16, "", false},
        {M::MultiplayerMode, 16, "", false},
        {M::MultiplayerMode2, 16, "", false},
        {M::MultiplayerModeAI, 16, "", false},
        {M::ClassicMode, 15, "", false},
        {M::ClassicMode, 16, "16,", false},
        {M::EnemyMode, 16, "3,16,", false},
        {M::ClassicMode, 16, "160,", true},
    };
    // Done levels are compared as whole entries: "160," does not hide level 16, while "3,16,"
    // does. An accepted offer keeps the old text in front, so "160," becomes "160,16,".
    for (const auto& c : cases) {
        const auto offer = OfferInGameThemeShop(c.mode, c.level, {16, 40}, c.done, 3);
        EXPECT_EQ(offer.has_value(), c.offered)
            << static_cast<int>(c.mode) << " " << c.level << " " << c.done;
        if (offer) {
            EXPECT_EQ(offer->ingameThemeDone, std::string(c.done) + "16,");
        }
    }
    // Views without a screen, here 0 and 4, still produce an offer that records the level. Callers
    // must look at the screen name as well as at whether there is an offer.
    for (int view : {0, 4}) {
        const auto offer = OfferInGameThemeShop(M::ClassicMode, 16, {16}, "", view);
        ASSERT_TRUE(offer.has_value());
        EXPECT_EQ(offer->screen, "");
        EXPECT_EQ(offer->ingameThemeDone, "16,");
    }
}

TEST(FirstPlayHelpTest, RecordedThemeOfferWithNoScreenEndsTheChain) {
    FirstPlayState s = Plain();
    s.level = 16;
    s.JoyStickHelpDone = 1;
    s.themeView = 0;
    s.hasEnemies = true;  // the enemy help would come next
    const FirstPlayChoice choice = ChooseFirstPlayHelp(s, {});
    // The kind stays ThemeShop although there is nothing to open, and the enemy help is not chosen
    // in its place. Since the level is recorded, the offer does not come up again for it.
    EXPECT_EQ(choice.kind, Kind::ThemeShop);
    EXPECT_EQ(choice.screen, "");
    EXPECT_EQ(choice.ingameThemeDone, "16,");
}

}  // namespace
}  // namespace game

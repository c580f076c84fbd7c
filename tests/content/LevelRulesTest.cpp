/*
 * Tests the maker of levels and the checker of levels against each other. Levels are made from
 * recipes with a fixed seed and must pass the check; then single spots in their text are altered,
 * and the check must name the rule that was broken. The small text helpers cut out, swap or drop
 * elements without parsing the document. A last test confirms that folder and file names in the
 * packaging plan lead back to the recipe they were planned with.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "board/geometry/BoardPlacement.h"
#include "board/level/LevelLoader.h"
#include "board/level/LevelText.h"
#include "engine/core/Random.h"
#include "tools/levelpack/LevelCheck.h"
#include "tools/levelpack/LevelMaker.h"
#include "tools/levelpack/LevelRules.h"

namespace levelpack {
namespace {

// The seed is fixed at 11, so recipe and key alone decide the text. A failed make is recorded and
// returns an empty string, which lets the calling test run on.
std::string Made(const LevelRecipe& recipe, const std::string& key) {
    auto text = MakeLevel(recipe, 11, key);
    EXPECT_TRUE(text) << text.error();
    return text ? *text : std::string();
}

// Finds the first element of that name, written without attributes; a missing one gives an empty
// string. The 2 stands for the angle brackets: for Ice the content begins 3 + 2 = 5 characters
// after the opening tag.
std::string Element(const std::string& text, const std::string& name) {
    const auto open = text.find("<" + name + ">");
    if (open == std::string::npos) return {};
    const auto from = open + name.size() + 2;
    // Without a closing tag the length becomes huge, and substr then cuts at the end of the text.
    return text.substr(from, text.find("</" + name + ">", from) - from);
}

// Changes the first match alone and returns the text as it was when nothing matches. Callers put
// the opening tag into the search so that equal coordinates in other elements stay untouched.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::string Without(const std::string& text, const std::string& element) {
    // The class [\s\S] also matches line breaks, which a dot would not. The lazy star stops at the
    // nearest closing tag, so several elements are removed one by one and the text between them
    // survives.
    return std::regex_replace(text, std::regex("<" + element + ">[\\s\\S]*?</" + element + ">"), "");
}

bool Reports(const std::vector<std::string>& problems, const std::string& words) {
    for (const std::string& p : problems) {
        if (p.find(words) != std::string::npos) return true;
    }
    return false;
}

TEST(LevelRules, MadeLevelsKeepTheirRules) {
    // The explicit std::tuple in the first entry fixes the element type for the bare braces after
    // it.
    for (const auto& [series, number, variant] : {std::tuple{Series::Classic, 1, Variant::Normal},
                                                  {Series::Classic, 12, Variant::Joystick},
                                                  {Series::Classic, 26, Variant::Normal},
                                                  {Series::Classic, 63, Variant::Normal},
                                                  {Series::Classic, 45, Variant::Bonus},
                                                  {Series::Enemy, 90, Variant::HardKind},
                                                  {Series::Slippery, 77, Variant::Normal},
                                                  {Series::Trap, 150, Variant::Normal},
                                                  {Series::Hard, 31, Variant::HardKind},
                                                  {Series::Multiplayer2, 60, Variant::Normal}}) {
        const LevelRecipe recipe = MakeRecipe(series, number, variant);
        SCOPED_TRACE(number);
        const std::string text = Made(recipe, "test/" + std::to_string(number));
        EXPECT_TRUE(CheckLevel(text, recipe).empty());
        // Making the level again with the same key must give the same text, byte for byte.
        EXPECT_EQ(Made(recipe, "test/" + std::to_string(number)), text);
        EXPECT_NE(Element(text, "MazeSolution"), "");
    }
}

TEST(LevelRules, BrokenLevelsAreReported) {
    const LevelRecipe first = MakeRecipe(Series::Classic, 1, Variant::Normal);
    const LevelRecipe enemy = MakeRecipe(Series::Enemy, 60, Variant::Normal);
    const LevelRecipe slippery = MakeRecipe(Series::Slippery, 40, Variant::Normal);
    const LevelRecipe two = MakeRecipe(Series::Multiplayer2, 20, Variant::Normal);
    const std::string level1 = Made(first, "t/1");
    const std::string enemies = Made(enemy, "t/enemy");
    const std::string ice = Made(slippery, "t/ice");
    const std::string race = Made(two, "t/two");
    const LevelRecipe joystickRecipe = MakeRecipe(Series::Classic, 1, Variant::Joystick);
    const std::string joystick = Made(joystickRecipe, "t/joystick");
    const std::string start = Element(level1, "StartPoint");
    const std::string end = Element(level1, "EndPoint");
    const std::string enemyStart = Element(enemies, "StartPoint");
    // The point is looked up inside the first Enemy element, because other elements may hold a
    // Point of their own.
    const std::string enemyCell = Element(Element(enemies, "Enemy"), "Point");
    const std::regex anyColumn("<Column>[^<]*</Column>");
    // All columns get the same content, not just the first, which is why this uses a regular
    // expression and not Replace.
    const std::string columns = std::regex_replace(
        level1, anyColumn, "<Column>11111111,11111111,11111111,11111111,11111111</Column>");

    struct Case {
        const char* name;
        std::string text;
        // A reference, so the recipes above must outlive the table; as locals of the same test
        // they do.
        const LevelRecipe& recipe;
        const char* reported;
    };
    // Most rows alter one spot and leave the rest valid. Running the way backwards takes two
    // swaps: the inner one writes the end into StartPoint, and the outer one then looks for the
    // EndPoint tag, so it cannot hit the value just written. The wrong size comes from one more
    // entry at the front of the first column list.
    const Case cases[] = {
        {"not a document", "<Level><Maze>", first, "refuses"},
        {"end on the start", Replace(level1, "<EndPoint>" + end, "<EndPoint>" + start), first, "same cell"},
        {"walled in", columns, first, "finds no way"},
        {"no stored way", Without(level1, "MazeSolution"), first, "stores no way"},
        {"the way run backwards",
         Replace(Replace(level1, "<StartPoint>" + start, "<StartPoint>" + end), "<EndPoint>" + end,
                 "<EndPoint>" + start),
         first, "right, down, left"},
        {"an enemy on the start", Replace(enemies, "<Point>" + enemyCell, "<Point>" + enemyStart), enemy,
         "where the way stops"},
        {"an enemy without area", Replace(enemies, "<Left>" + Element(enemies, "Left"), "<Left>-1"), enemy,
         "no area"},
        {"no enemies left", Without(enemies, "Enemy"), enemy, "no enemy"},
        {"no ice left", Without(ice, "Ice"), slippery, "no ice"},
        {"one start for two", Without(race, "StartPointOpponent"), two, "no second start"},
        {"the arrow pad's first level started elsewhere",
         Replace(joystick, "<StartPoint>" + Element(joystick, "StartPoint"), "<StartPoint>1,1"),
         joystickRecipe, "the rules give 3,8"},
        {"a board of the wrong size", Replace(level1, "<Column>", "<Column>11111111,"), first,
         "the rules give"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> problems = CheckLevel(c.text, c.recipe);
        // The check may report further problems for the same text, so the expected words need to
        // appear in just one of them.
        EXPECT_TRUE(Reports(problems, c.reported))
            << (problems.empty() ? "nothing reported" : problems.front());
    }
}

// No fixed cannon position would suit a generated board, so the test searches for a wall mount
// whose line of fire covers the start and adds a cannon there.
TEST(LevelRules, ACannonAcrossTheStartIsReported) {
    const LevelRecipe recipe = MakeRecipe(Series::Trap, 30, Variant::HardKind);
    const std::string text = Made(recipe, "t/trap");
    engine::RandomSource random(1);
    auto board = game::LoadLevelText(text, {}, random);
    ASSERT_TRUE(board) << board.error();
    const game::Cell* start = board->Find(board->lastStartPoint);
    std::string mount;
    for (game::Cell* c : board->allCells()) {
        // The test on mount ends the directions at the first hit and turns the remaining cells
        // into empty passes.
        for (int d = 0; d < 8 && mount.empty(); ++d) {
            const auto dir = static_cast<game::TrapDirection>(d);
            game::Side wall{};
            // The order matters: TrapWallSide fills in wall, which is read only after it succeeds,
            // and the null test comes before active is read.
            if (!game::TrapWallSide(dir, wall) || c->wall(wall) == nullptr || !c->wall(wall)->active)
                continue;
            const auto line = CannonLine(*board, *c, dir);
            if (std::find(line.begin(), line.end(), start) == line.end()) continue;
            mount = "<Trap><Point>" + game::FormatLevelPoint(c->gridPos) + "</Point><Dir>" +
                    std::to_string(d) + "</Dir><Speed>1</Speed><Delay>1</Delay></Trap>";
        }
    }
    // Without a mount the level would go to the check unchanged, and the last expectation would
    // say nothing about cannons.
    ASSERT_FALSE(mount.empty());
    const std::vector<std::string> problems =
        CheckLevel(Replace(text, "</Level>", mount + "</Level>"), recipe);
    EXPECT_TRUE(Reports(problems, "where the way stops"))
        << (problems.empty() ? "nothing" : problems.front());
}

// The packaging plan and RecipeFor must agree on series, number and variant, as other tests and
// the checker's callers have just the names to go by.
TEST(LevelRules, EveryPlannedFileIsReadBackToItsRecipe) {
    int files = 0;
    for (const FolderPlan& plan : PackagedFolders()) {
        for (const LevelEntry& entry : plan.entries) {
            ++files;
            const auto recipe = RecipeFor(plan.folder, entry.name);
            ASSERT_TRUE(recipe) << plan.folder << "/" << entry.name;
            EXPECT_EQ(recipe->series, entry.recipe.series);
            EXPECT_EQ(recipe->number, entry.recipe.number);
            EXPECT_EQ(recipe->variant, entry.recipe.variant);
        }
    }
    // Guards against an empty or shortened plan, for which the loops would pass without checking
    // much.
    EXPECT_GT(files, 1800);
    // Names close to real ones must give no recipe, such as Level-31 in Levels-Square, which
    // counts up to 30, or Level-0.
    for (const auto& [folder, name] : {std::pair{"Levels-Square", "Level-31"},
                                       {"Levels-10", "Level-11"},
                                       {"Levels-Multiplayer", "Level-3-h"},
                                       {"Levels", "Level-11-h"},
                                       {"Levels-Hard", "Level-4"},
                                       {"Levels", "Level-6-b"},
                                       {"Levels-Enemy", "Level-2-Joystick"},
                                       {"Levels-Other", "Level-1"},
                                       {"", "Level-1"},
                                       {"Levels", "Level-0"}}) {
        EXPECT_FALSE(RecipeFor(folder, name)) << folder << "/" << name;
    }
}

}  // namespace
}  // namespace levelpack

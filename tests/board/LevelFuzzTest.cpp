/*
 * Feeds damaged level text to the loader and requires a board or a one-line error in return. A
 * generated level, written back to XML and extended with optional elements, is the starting text;
 * the tests cut it short, edit it at random, or build extreme documents instead. All of them end
 * in one check that loads the text with default options and a seeded random source.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "BoardTestUtil.h"
#include "board/level/LevelParser.h"
#include "board/level/LevelWriter.h"
#include "board/solver/LevelGeneration.h"
#include "engine/core/Random.h"

namespace game {
namespace {

std::string SeedLevel() {
    auto board = GenerateFullLevel(BoardDesign::Hexa, 4, 4, 9);
    EXPECT_TRUE(board);
    std::string xml = WriteLevelFile(*board);
    // Give every element a chance to be damaged.
    const std::string extras =
        "  <TeleportCells>1,1;2,2</TeleportCells>\n  <BonusCells>3-3,1-2</BonusCells>\n"
        "  <BonusCellsCount>4</BonusCellsCount>\n  <Ice>2,3</Ice>\n  <MaskedCells>4,4</MaskedCells>\n"
        "  "
        "<Enemy><Point>3,1</Point><Speed>1.5</Speed><Left>1</Left><Right>1</Right><Up>-1</Up><Down>2</Down></"
        "Enemy>\n"
        "  <Trap><Point>2,1</Point><Speed>1</Speed><Delay>2</Delay><Dir>0</Dir></Trap>\n";
    // The extras go just before the closing tag, so they become children of the root. The tag must
    // be found: insert throws when given npos as its position.
    xml.insert(xml.find("</Level>"), extras);
    return xml;
}

// Every damaged file either loads or gives a one-line reason; none crashes or hangs.
void ExpectCleanOutcome(const std::string& xml, std::uint32_t seed) {
    engine::RandomSource random(seed);
    auto board = LoadLevelText(xml, LevelLoadOptions{}, random);
    if (!board) {
        EXPECT_FALSE(board.error().empty());
        EXPECT_EQ(board.error().find('\n'), std::string::npos) << board.error();
    }
}

TEST(LevelFuzz, TruncatedFilesGiveCleanErrors) {
    const std::string xml = SeedLevel();
    // The intact text has to load, or the cuts below could all be refused for one unrelated
    // reason.
    ASSERT_TRUE(boardtest::Load(xml)) << boardtest::Load(xml).error();
    for (std::size_t cut = 0; cut < xml.size(); cut += 3) ExpectCleanOutcome(xml.substr(0, cut), 1);
}

TEST(LevelFuzz, MutatedFilesGiveCleanErrors) {
    const std::string xml = SeedLevel();
    const char alphabet[] = "0123456789,;-.<>/ xe+\"&\n";
    engine::RandomSource random(2024);
    for (int round = 0; round < 3000; ++round) {
        std::string damaged = xml;
        const int edits = random.Range(1, 6);
        for (int e = 0; e < edits; ++e) {
            const auto at = static_cast<std::size_t>(random.Range(0, static_cast<int>(damaged.size())));
            // The default case repeats a piece of the text in place: "abc" at 1 with length 2
            // becomes "abcbc".
            switch (random.Range(0, 3)) {
                case 0:
                    damaged[at] = alphabet[random.Range(0, static_cast<int>(sizeof alphabet) - 1)];
                    break;
                case 1:
                    damaged.erase(at, static_cast<std::size_t>(random.Range(1, 12)));
                    break;
                default:
                    damaged.insert(at, damaged.substr(at, static_cast<std::size_t>(random.Range(1, 40))));
                    break;
            }
        }
        ExpectCleanOutcome(damaged, static_cast<std::uint32_t>(round));
    }
}

TEST(LevelFuzz, HugeAndDeepDocumentsAreRefusedOrRead) {
    std::string deep = "<L>";
    for (int i = 0; i < 20000; ++i) deep += "<a>";
    ExpectCleanOutcome(deep, 1);
    std::string wide = "<L><Maze><Column>" + std::string(50000, '1') + "</Column></Maze>" +
                       boardtest::StartEnd("1,1", "1,1") + "</L>";
    ExpectCleanOutcome(wide, 1);
    // The explicit length of 11 keeps the embedded null character; without it the string would end
    // after "<L>".
    ExpectCleanOutcome(std::string("<L>\0<Maze/>", 11), 1);
}

}  // namespace
}  // namespace game

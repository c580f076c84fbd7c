// The texts and reads the two copies of a match agree on: move texts, group texts, display names, the
// mode and level draws, room names, and the checked reads of room and player properties.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "online/MatchProtocol.h"

namespace game::testing {
namespace {

namespace mp = match_protocol;
namespace rt = engine::realtime;

// A move is written as column, '-', row, '@', direction. Reading is strict and has no fallback,
// because a half-understood move would let the two boards drift apart.
TEST(MatchProtocolTest, MoveTextsReadAndWriteTheSameAndRefuseEverythingElse) {
    const engine::Result<mp::Move> move = mp::ParseMoveText("3-5@2");
    ASSERT_TRUE(move);
    EXPECT_EQ(move->column, 3);
    EXPECT_EQ(move->row, 5);
    EXPECT_EQ(move->direction, 2);
    EXPECT_EQ(mp::MoveText(*move), "3-5@2");
    EXPECT_EQ(mp::MoveText({12, 1, 7}), "12-1@7");

    // Far more digits than an int can hold: the number has to be refused, not wrapped round to
    // some valid column.
    const std::string huge(10 * 1024, '1');
    // The cases include a direction of 8, a column of 0 (columns count from 1), a missing row, a
    // leading space and a second '@', so nothing may stand before or after the move.
    for (const std::string& text : {std::string("3-5"), std::string("a-1@2"), std::string("3-5@8"), std::string("3-5@2@1"),
                                    std::string("3-5@-1"), std::string("0-5@2"), std::string("3-@2"), std::string(""),
                                    std::string(" 3-5@2"), huge + "-1@2"}) {
        // The message is cut to 20 characters because one of the texts is over ten thousand long.
        EXPECT_FALSE(mp::ParseMoveText(text)) << text.substr(0, 20);
    }
}

TEST(MatchProtocolTest, GroupTextsCarryThreeFields) {
    // The fields are joined by ';' and the truth value is spelled with a capital. The commas
    // belong to the first field and are passed on unread.
    EXPECT_EQ(mp::GroupInfoText({"1,2,3", true, 2}), "1,2,3;True;2");
    const engine::Result<mp::GroupInfo> read = mp::ParseGroupInfo("1,2,3;False;0");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->pieces, "1,2,3");
    EXPECT_FALSE(read->isPutted);
    EXPECT_EQ(read->roundsLeft, 0);
    // The first field may be empty and the rounds may be negative; neither makes the text invalid.
    EXPECT_EQ(mp::ParseGroupInfo(";True;-1")->roundsLeft, -1);
    // Too few fields, a small "true", a word for the rounds, and too many fields.
    for (const char* text : {"1,2;True", "1;true;2", "1;True;x", "1;True;2;3"}) EXPECT_FALSE(mp::ParseGroupInfo(text)) << text;
    // The first field alone is as long as the limit, so with the seven characters of ";True;1" the
    // whole text is over it.
    EXPECT_FALSE(mp::ParseGroupInfo(std::string(mp::kMaxGroupInfoBytes, 'a') + ";True;1"));
}

TEST(MatchProtocolTest, TheDisplayNameFallsBackToTheUserName) {
    // An empty nick and "NA" both count as no nick. The user name gets no such check and is shown
    // as it is, even when it is empty or "NA" itself.
    const struct {
        const char* nick;
        const char* user;
        const char* shown;
    } rows[] = {
        {"Zed", "Ann", "Zed"},
        {"", "Ann", "Ann"},
        {"NA", "Ann", "Ann"},
        {"", "", ""},
        {"NA", "NA", "NA"},
    };
    for (const auto& row : rows) EXPECT_EQ(mp::DisplayName(row.nick, row.user), row.shown) << row.nick << "/" << row.user;
}

TEST(MatchProtocolTest, TheModeDrawLiesBetweenOneAndAHundred) {
    // The second argument is the drawn number, and the second mode wins when it is not above the
    // chance. With draws from 1 to 100, a chance of 100 therefore succeeds each time and a chance
    // of 0 never does.
    EXPECT_EQ(mp::DrawMode(100, 100.0f), GameModes::MultiplayerMode2);
    EXPECT_EQ(mp::DrawMode(0, 1.0f), GameModes::MultiplayerMode);
    EXPECT_EQ(mp::DrawMode(50, 50.0f), GameModes::MultiplayerMode2) << "equal counts as at least";
    EXPECT_EQ(mp::DrawMode(50, 50.01f), GameModes::MultiplayerMode);
    // A fixed seed makes the draws the same on each run, so a failure can be repeated.
    engine::RandomSource random(7);
    for (int i = 0; i < 500; ++i) {
        EXPECT_EQ(mp::DrawMode(100, random), GameModes::MultiplayerMode2);
        EXPECT_EQ(mp::DrawMode(0, random), GameModes::MultiplayerMode);
        const int level = mp::DrawLevel(30, random);
        // Both ends belong to the range: levels start at 1, and the last one can be drawn.
        EXPECT_TRUE(level >= 1 && level <= 30) << level;
    }
}

TEST(MatchProtocolTest, RoomNamesHaveFiveOrSixDigits) {
    EXPECT_EQ(mp::RoomName(mp::kRoomNumberMin), "Room_10000");
    // The upper limit is exclusive, so the highest room number is one below it.
    EXPECT_EQ(mp::RoomName(mp::kRoomNumberMax - 1), "Room_199999");
    engine::RandomSource random(11);
    const std::regex shape("Room_[0-9]{5,6}");
    for (int i = 0; i < 2000; ++i) {
        const std::string name = mp::NewRoomName(random);
        ASSERT_TRUE(std::regex_match(name, shape)) << name;
        // substr(5) skips "Room_". The number is checked as well because the pattern would also
        // let 999999 through.
        const int n = std::stoi(name.substr(5));
        ASSERT_TRUE(n >= 10000 && n < 200000) << n;
    }
    // The number passed in becomes the C1 term; the C0 term is 0 here.
    EXPECT_EQ(mp::LobbyFilterText(2), "C0=0 AND C1=2");
}

TEST(MatchProtocolTest, PropertyReadsFallBackWhenAbsentUnparsableOrOutOfRange) {
    const rt::PropertyTable table = {
        {"n", std::int32_t{12}}, {"b", std::uint8_t{1}}, {"t", std::string("34")},
        {"bad", std::string("x1")}, {"bytes", std::vector<std::uint8_t>{1}}, {"neg", std::int32_t{-3}},
    };
    const struct {
        const char* key;
        int read;
    } ints[] = {{"n", 12}, {"b", 1}, {"t", 34}, {"bad", 1}, {"bytes", 1}, {"absent", 1}, {"neg", -3}};
    // The fallback passed in is 1. A text of digits is parsed, so "34" gives 34, while "x1", a
    // byte array and an absent key give the fallback. ReadInt knows no range and hands -3 on.
    for (const auto& row : ints) EXPECT_EQ(mp::ReadInt(table, row.key, 1), row.read) << row.key;

    const struct {
        rt::PropertyTable table;
        int levels;
        int level;
    } levels[] = {
        {{{mp::kLevelKey, std::int32_t{30}}}, 30, 30},
        {{{mp::kLevelKey, std::int32_t{31}}}, 30, 1},
        {{{mp::kLevelKey, std::int32_t{0}}}, 30, 1},
        {{{mp::kLevelKey, std::uint8_t{1}}}, 30, 1},
        {{{mp::kLevelKey, std::string("7")}}, 30, 7},
        {{}, 30, 1},
    };
    for (const auto& row : levels) EXPECT_EQ(mp::ReadLevel(row.table, row.levels), row.level);

    EXPECT_EQ(mp::ReadMode({{mp::kModeKey, std::string("MultiplayerMode2")}}), GameModes::MultiplayerMode2);
    EXPECT_EQ(mp::ReadMode({{mp::kModeKey, std::string("MultiplayerMode")}}), GameModes::MultiplayerMode);
    // The mode has no fallback: the name of a mode for one player, a number or an empty text gives
    // none, and the caller must deal with that.
    for (const rt::Value& refused : {rt::Value(std::string("ClassicMode")), rt::Value(std::uint8_t{1}), rt::Value(std::string(""))})
        EXPECT_FALSE(mp::ReadMode({{mp::kModeKey, refused}}));
    EXPECT_FALSE(mp::ReadMode({}));

    EXPECT_DOUBLE_EQ(mp::ReadStartTime({{mp::kStartTimeKey, 1234.5}}), 1234.5);
    // A start time that is no number reads as 0.0, the same as an absent one, so callers cannot
    // tell the two apart.
    EXPECT_EQ(mp::ReadStartTime({{mp::kStartTimeKey, std::string("soon")}}), 0.0);
    EXPECT_EQ(mp::ReadStartTime({}), 0.0);
}

TEST(MatchProtocolTest, NamesAndResultsFromTheOtherCopyAreBounded) {
    EXPECT_EQ(mp::ReadName({{"UserName", std::string("Åsa")}}, "UserName"), "Åsa");
    // Refused are a line break, a name one byte over the limit, a value that is no text, and the
    // control character 0x7f. The limit counts bytes, so letters such as "Å" use up more than one.
    for (const rt::Value& refused : {rt::Value(std::string("a\nb")), rt::Value(std::string(mp::kMaxNameBytes + 1, 'a')),
                                     rt::Value(std::int32_t{5}), rt::Value(std::string("\x7f"))})
        EXPECT_FALSE(mp::ReadName({{"UserName", refused}}, "UserName"));
    for (int ok : {-1, 0, 1}) EXPECT_EQ(mp::ReadGameComplete(std::int32_t{ok}), ok);
    // The type has to match too: true and 1.0 would both convert to 1, yet neither is accepted.
    for (const rt::Value& refused : {rt::Value(std::int32_t{2}), rt::Value(std::int32_t{-2}), rt::Value(true), rt::Value(1.0)})
        EXPECT_FALSE(mp::ReadGameComplete(refused));
}

}  // namespace
}  // namespace game::testing

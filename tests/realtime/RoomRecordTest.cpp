// What the NATS rooms keep on the server, read back strictly, and the lobby rules both room services
// share: the filter and the choice of the room a random join fills.

#include <gtest/gtest.h>

#include "engine/services/realtime/NatsRoomRecord.h"
#include "engine/services/realtime/RoomRules.h"

namespace engine::realtime {
namespace {

// JSON has a single kind of number, so the record has to carry the type of each property along.
// The values here mix integers, bytes, floats, doubles, texts and flags, and the comparison fails
// if one returns with another type.
TEST(RoomRecordTest, ARecordReadsBackAsWritten) {
    RoomRecord record;
    record.name = "Room_12345";
    record.lobby = "UserGameMode";
    record.lobbyKeys = {"C0", "C1"};
    record.properties = {{"C0", std::int32_t{0}}, {"C1", std::uint8_t{2}}, {"StartTime", 1234.25},
                         {"currentMode", std::string("MultiplayerMode2")}};
    record.masterActor = 1;
    record.nextActor = 3;
    // The first number is the actor number, which PlayerOf() looks up below; it is not an index
    // into the list. The byte array holds 0 and 255, the two ends of a byte.
    record.players = {{1, "u1", "s1", {"s0"}, "Ann", {{"PlayerDP", std::vector<std::uint8_t>{0, 255, 7}}, {"flag", true}}},
                      {2, "u2", "s2", {}, "Bo", {{"speed", 2.5f}}}};
    const Result<RoomRecord> read = RoomRecord::FromJson(record.ToJson());
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->properties, record.properties);
    ASSERT_EQ(read->players.size(), 2u);
    EXPECT_EQ(read->players[0].properties, record.players[0].properties);
    EXPECT_EQ(read->players[1].properties, record.players[1].properties);
    // Actor 2 is the second entry, at index 1, so a lookup by index would not find it.
    EXPECT_EQ(read->PlayerOf(2)->session, "s2");
    EXPECT_EQ(read->PlayerOf(1)->pastSessions, std::vector<std::string>{"s0"});
    EXPECT_EQ(read->nextActor, 3);
}

TEST(RoomRecordTest, MalformedRecordsAndCallsAreRefused) {
    RoomRecord full;
    full.name = "Room_1";
    full.maxPlayers = 1;
    // Two players in a room for one: each field is valid alone, but the record contradicts itself,
    // so what ToJson() writes here must not be read back.
    full.players = {{1, "u1", "s", {}, "", {}}, {2, "u2", "s", {}, "", {}}};
    // From coarse to fine: broken JSON, an array in place of an object, a record lacking most
    // fields, the overfull room, and two that are complete but for one property. Of those, one
    // holds 4294967296, which is 2^32 and too large for a 32-bit integer, and the other has the
    // type mark "q", which is not known.
    for (const std::string& text :
         {std::string("{"), std::string("[]"), std::string(R"({"name":"x"})"), full.ToJson(),
          std::string(R"({"name":"x","lobby":"","open":true,"visible":true,"max":2,"ttl":1,"lobbyKeys":[],"master":0,"next":1,"players":[],"props":{"a":["i",4294967296]}})"),
          std::string(R"({"name":"x","lobby":"","open":true,"visible":true,"max":2,"ttl":1,"lobbyKeys":[],"master":0,"next":1,"players":[],"props":{"a":["q",1]}})")})
        EXPECT_FALSE(RoomRecord::FromJson(text)) << text;

    // A call travels as a method name, one typed argument and a session, and all three must
    // survive the trip.
    const WireCall call{"QoxInfo", std::string("3-5@2"), "abc"};
    const Result<WireCall> back = DecodeCall(EncodeCall(call));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->method, "QoxInfo");
    EXPECT_EQ(std::get<std::string>(back->argument), "3-5@2");
    // The first text has no argument and the second has a number as its method name. The third is
    // a proper call whose argument alone is one byte over the limit, so the size is checked on the
    // receiving side as well.
    for (const std::string& text : {std::string(R"({"m":"QoxInfo","s":"abc"})"), std::string(R"({"m":1,"a":["o",true],"s":"abc"})"),
                                    EncodeCall({"QoxInfo", std::string(kMaxCallBytes + 1, 'x'), "abc"}), std::string("not json")})
        EXPECT_FALSE(DecodeCall(text)) << text.substr(0, 60);
}

TEST(RoomRecordTest, TheLobbyFilterReadsKeyEqualsNumberTerms) {
    const Result<LobbyFilter> filter = LobbyFilter::Parse("C0=0 AND C1=2");
    ASSERT_TRUE(filter);
    const std::vector<std::string> keys = {"C0", "C1"};
    // Values are compared as numbers whatever integer type holds them: C0 is a 32-bit integer here
    // and C1 a byte.
    EXPECT_TRUE(filter->Passes({{"C0", std::int32_t{0}}, {"C1", std::uint8_t{2}}}, keys));
    EXPECT_FALSE(filter->Passes({{"C0", std::int32_t{0}}, {"C1", std::uint8_t{3}}}, keys));
    // The property has the right value, but a room can be found only by the keys it lists for the
    // lobby.
    EXPECT_FALSE(filter->Passes({{"C0", std::int32_t{0}}, {"C1", std::uint8_t{2}}}, {"C0"})) << "C1 is not listed";
    EXPECT_FALSE(filter->Passes({{"C0", std::int32_t{0}}, {"C1", std::string("2")}}, keys)) << "a text is no number";
    // Both sides of '=' are required, and an AND must be followed by another term. Bad text is
    // refused as a whole, not read up to the error.
    for (const char* text : {"C0", "C0=x", "=1", "C0=0 AND"}) EXPECT_FALSE(LobbyFilter::Parse(text)) << text;
}

TEST(RoomRecordTest, ARandomJoinFillsTheFullestRoomThatPasses) {
    const LobbyFilter filter = *LobbyFilter::Parse("C0=0 AND C1=2");
    const PropertyTable props = {{"C0", std::int32_t{0}}, {"C1", std::uint8_t{2}}};
    const std::vector<std::string> keys = {"C0", "C1"};
    // After the name and the lobby come the open and visible flags, the most players allowed and
    // the players present. Each room from c onwards differs from Room_b in the one point that
    // rules it out.
    std::vector<RoomCandidate> rooms = {
        {"Room_a", "UserGameMode", true, true, 2, 0, keys, props},
        {"Room_b", "UserGameMode", true, true, 2, 1, keys, props},
        {"Room_c", "UserGameMode", true, true, 2, 2, keys, props},    // full
        {"Room_d", "UserGameMode", false, true, 2, 1, keys, props},   // closed
        {"Room_e", "UserGameMode", true, false, 2, 1, keys, props},   // hidden
        {"Room_f", "", true, true, 2, 1, keys, props},                // other lobby
        {"Room_g", "UserGameMode", true, true, 2, 1, {}, props},      // lists nothing for the filter
    };
    // Room_b has one player waiting and Room_a none, so filling the fuller room starts a match at
    // once.
    EXPECT_EQ(ChooseRoomToFill(rooms, "UserGameMode", filter, 2), "Room_b");
    // With Room_b full, the empty Room_a is the next best. When that is full too, no room is
    // returned, even though five others are in the list.
    rooms[1].playerCount = 2;
    EXPECT_EQ(ChooseRoomToFill(rooms, "UserGameMode", filter, 2), "Room_a");
    rooms[0].playerCount = 2;
    EXPECT_FALSE(ChooseRoomToFill(rooms, "UserGameMode", filter, 2));
}

}  // namespace
}  // namespace engine::realtime

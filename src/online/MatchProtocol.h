#pragma once
// What the two copies of a match agree on, as pure functions: the lobby and room settings, the texts of
// the peer messages, and the checked reads of everything the other copy publishes. Nothing here talks
// to the room service; NetworkManager and GameController call these at their edges.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/ProfileEnums.h"
#include "engine/core/Random.h"
#include "engine/core/Result.h"
#include "engine/services/realtime/RealtimeRooms.h"

namespace game::match_protocol {

inline constexpr const char* kLobbyName = "UserGameMode";
inline constexpr const char* kRoomPrefix = "Room_";
inline constexpr int kRoomNumberMin = 10000;
inline constexpr int kRoomNumberMax = 200000;  // excluded
inline constexpr int kPlayerTtlMs = 60000;
inline constexpr std::uint8_t kMaxPlayers = 2;

// Room and player property keys.
inline constexpr const char* kLevelKey = "curruntLevelNo";
inline constexpr const char* kModeKey = "currentMode";
inline constexpr const char* kStartTimeKey = "StartTime";
inline constexpr const char* kRankKey = "UserRank";
inline constexpr const char* kLeagueKey = "UserLeauge";
inline constexpr const char* kNameKey = "UserName";
inline constexpr const char* kNickNameKey = "UserNickName";
inline constexpr const char* kPictureKey = "PlayerDP";
inline constexpr const char* kShapeKey = "ShapeAndColor";

// Bounds on what the other copy may publish.
inline constexpr std::size_t kMaxMoveTextBytes = 32;
inline constexpr std::size_t kMaxNameBytes = 64;
inline constexpr std::size_t kMaxPictureBytes = 128 * 1024;
inline constexpr int kMaxPictureSide = 512;
inline constexpr std::size_t kMaxGroupInfoBytes = 2048;

std::string LobbyFilterText(std::uint8_t capacity);
engine::realtime::RoomOptions MatchRoomOptions();
engine::realtime::RoomOptions FriendRoomOptions();
std::string RoomName(int number);
std::string NewRoomName(engine::RandomSource& random);

// The mode of a new room: MultiplayerMode2 when the probability is at least the draw (1 to 100).
GameModes DrawMode(float doubleStartProbability, float draw);
GameModes DrawMode(float doubleStartProbability, engine::RandomSource& random);
int DrawLevel(int levelsInMode, engine::RandomSource& random);

// A move: the start cell's column "-" row "@" direction ("3-5@2"). Parse refuses anything else.
struct Move {
    int column = 0;
    int row = 0;
    int direction = 0;
};
std::string MoveText(const Move& move);
engine::Result<Move> ParseMoveText(std::string_view text);

// "GroupInfo": a list text, "True"/"False" and the rounds left, joined by ";".
struct GroupInfo {
    std::string pieces;
    bool isPutted = false;
    int roundsLeft = 0;
};
std::string GroupInfoText(const GroupInfo& info);
engine::Result<GroupInfo> ParseGroupInfo(std::string_view text);

// The nickname unless empty, else the user name; the user name again when that gives "NA" or "".
std::string DisplayName(std::string_view nickName, std::string_view userName);

// Reads of room and player properties. Numbers read from their text; absent or unparsable gives the
// fallback. The level must lie within the mode's count and the mode must be one of the two match modes.
int ReadInt(const engine::realtime::PropertyTable& table, std::string_view key, int fallback);
double ReadStartTime(const engine::realtime::PropertyTable& table);
std::optional<GameModes> ReadMode(const engine::realtime::PropertyTable& table);
int ReadLevel(const engine::realtime::PropertyTable& table, int levelsInMode);
// A name the other copy published: bounded, without control characters; nullopt when refused.
std::optional<std::string> ReadName(const engine::realtime::PropertyTable& table, std::string_view key);
// A game result: only 1, 0 or -1.
std::optional<int> ReadGameComplete(const engine::realtime::Value& value);

const char* ModeName(GameModes mode);

}  // namespace game::match_protocol

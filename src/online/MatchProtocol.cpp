/*
 * Turns match settings, moves and group states into the texts and tables the two copies exchange,
 * and reads them back with checks. Writers and readers must change together: MoveText with
 * ParseMoveText, GroupInfoText with ParseGroupInfo, ModeName with ReadMode, LobbyFilterText with
 * MatchRoomOptions. A bad message text is refused with a Fail result, while a bad property gives a
 * fallback or no value. No state is kept, and draws use the caller's random source.
 */
#include "online/MatchProtocol.h"

#include <charconv>
#include <cmath>


namespace game::match_protocol {
namespace {

using engine::realtime::PropertyTable;
using engine::realtime::Value;

// Nine characters at most keep the value within an int. from_chars also takes a leading minus, so
// callers that need a positive number test the range themselves. Use value only on true: "12x"
// fails but has already written 12.
bool WholeNumber(std::string_view text, int& value) {
    if (text.empty() || text.size() > 9) return false;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end;
}

std::optional<std::string> TextOf(const PropertyTable& table, std::string_view key) {
    const auto found = table.find(std::string(key));
    if (found == table.end()) return std::nullopt;
    if (std::holds_alternative<std::vector<std::uint8_t>>(found->second)) return std::nullopt;
    return engine::realtime::ValueText(found->second);
}

}  // namespace

// A capacity of 2 gives "C0=0 AND C1=2", the same values MatchRoomOptions puts on a new room; if
// the two drift apart, a random join no longer finds these rooms.
std::string LobbyFilterText(std::uint8_t capacity) {
    return "C0=0 AND C1=" + std::to_string(static_cast<int>(capacity));
}

engine::realtime::RoomOptions MatchRoomOptions() {
    engine::realtime::RoomOptions options;
    options.isOpen = true;
    options.isVisible = true;
    options.publishUserId = true;
    options.playerTtlMs = kPlayerTtlMs;
    options.emptyRoomTtlMs = 0;
    options.maxPlayers = kMaxPlayers;
    options.lobbyProperties = {"C0", "C1"};
    options.initialProperties = {{"C0", std::int32_t{0}}, {"C1", std::uint8_t{kMaxPlayers}}};
    options.lobby = kLobbyName;
    return options;
}

engine::realtime::RoomOptions FriendRoomOptions() {
    engine::realtime::RoomOptions options;
    options.isVisible = false;
    options.playerTtlMs = kPlayerTtlMs;
    options.emptyRoomTtlMs = 0;
    options.maxPlayers = kMaxPlayers;
    return options;
}

std::string RoomName(int number) {
    return kRoomPrefix + std::to_string(number);
}

std::string NewRoomName(engine::RandomSource& random) {
    return RoomName(random.Range(kRoomNumberMin, kRoomNumberMax));
}

GameModes DrawMode(float doubleStartProbability, float draw) {
    // A probability of 30 gives MultiplayerMode2 for draws up to 30; as draws start at 1, a
    // probability of 0 never gives it, while 100 does each time.
    return doubleStartProbability >= draw ? GameModes::MultiplayerMode2 : GameModes::MultiplayerMode;
}

GameModes DrawMode(float doubleStartProbability, engine::RandomSource& random) {
    return DrawMode(doubleStartProbability, random.Range(1.0f, 100.0f));
}

int DrawLevel(int levelsInMode, engine::RandomSource& random) {
    // Range leaves out its upper bound, hence the + 1: 20 levels draw 1 to 20.
    return levelsInMode < 1 ? 1 : random.Range(1, levelsInMode + 1);
}

std::string MoveText(const Move& move) {
    return std::to_string(move.column) + "-" + std::to_string(move.row) + "@" + std::to_string(move.direction);
}

engine::Result<Move> ParseMoveText(std::string_view text) {
    if (text.size() > kMaxMoveTextBytes) return engine::Fail("a move text longer than a move");
    const auto at = text.find('@');
    if (at == std::string_view::npos || text.find('@', at + 1) != std::string_view::npos)
        return engine::Fail("a move names one cell and one direction, split by \"@\"");
    const std::string_view cell = text.substr(0, at);
    const auto dash = cell.find('-');
    Move move;
    // For "3-5@2" the cell is "3-5", split at its first dash into 3 and 5. "3--5@2" gives row -5
    // and fails the test against 1, and "3-5-2@1" fails because "5-2" is not a number to its end.
    if (dash == std::string_view::npos || !WholeNumber(cell.substr(0, dash), move.column) ||
        !WholeNumber(cell.substr(dash + 1), move.row) || move.column < 1 || move.row < 1)
        return engine::Fail("a move's cell is column \"-\" row, whole numbers from 1");
    if (!WholeNumber(text.substr(at + 1), move.direction) || move.direction < 0 || move.direction > 7)
        return engine::Fail("a move's direction is a number from 0 to 7");
    return move;
}

std::string GroupInfoText(const GroupInfo& info) {
    // pieces goes in unescaped, so it must hold no ";": ParseGroupInfo takes exactly two of them.
    return info.pieces + ";" + (info.isPutted ? "True" : "False") + ";" + std::to_string(info.roundsLeft);
}

engine::Result<GroupInfo> ParseGroupInfo(std::string_view text) {
    if (text.size() > kMaxGroupInfoBytes) return engine::Fail("a group text longer than its bound");
    const auto first = text.find(';');
    const auto second = first == std::string_view::npos ? first : text.find(';', first + 1);
    if (second == std::string_view::npos || text.find(';', second + 1) != std::string_view::npos)
        return engine::Fail("a group text has three fields split by \";\"");
    GroupInfo info;
    info.pieces = std::string(text.substr(0, first));
    const std::string_view flag = text.substr(first + 1, second - first - 1);
    if (flag != "True" && flag != "False") return engine::Fail("a group text's flag is True or False");
    info.isPutted = flag == "True";
    if (!WholeNumber(text.substr(second + 1), info.roundsLeft)) {
        // Needed for a minus with nine digits: "-123456789" has ten characters, too many for
        // WholeNumber, so the sign is cut off and put back afterwards. ReadInt does the same.
        int negative = 0;
        const std::string_view rounds = text.substr(second + 1);
        if (rounds.empty() || rounds.front() != '-' || !WholeNumber(rounds.substr(1), negative))
            return engine::Fail("a group text's rounds left is a whole number");
        info.roundsLeft = -negative;
    }
    return info;
}

std::string DisplayName(std::string_view nickName, std::string_view userName) {
    const std::string_view chosen = nickName.empty() ? userName : nickName;
    if (chosen == "NA" || chosen.empty()) return std::string(userName);
    return std::string(chosen);
}

int ReadInt(const PropertyTable& table, std::string_view key, int fallback) {
    const std::optional<std::string> text = TextOf(table, key);
    int value = 0;
    if (!text) return fallback;
    if (WholeNumber(*text, value)) return value;
    if (text->size() > 1 && text->front() == '-' && WholeNumber(std::string_view(*text).substr(1), value)) return -value;
    return fallback;
}

double ReadStartTime(const PropertyTable& table) {
    const std::optional<std::string> text = TextOf(table, kStartTimeKey);
    if (!text) return 0;
    double value = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text must be one finite number from 0 up; anything else gives 0, the same answer
    // as a missing key, so a caller cannot tell these cases apart.
    if (ec != std::errc() || end != text->data() + text->size() || !std::isfinite(value) || value < 0) return 0;
    return value;
}

std::optional<GameModes> ReadMode(const PropertyTable& table) {
    const auto found = table.find(kModeKey);
    if (found == table.end()) return std::nullopt;
    // Only a string counts, so the byte that ClearRoomDataAndDisconnect writes under this key
    // reads as no mode.
    const auto* text = std::get_if<std::string>(&found->second);
    if (!text) return std::nullopt;
    if (*text == "MultiplayerMode") return GameModes::MultiplayerMode;
    if (*text == "MultiplayerMode2") return GameModes::MultiplayerMode2;
    return std::nullopt;
}

int ReadLevel(const PropertyTable& table, int levelsInMode) {
    const int level = ReadInt(table, kLevelKey, 1);
    return level >= 1 && level <= levelsInMode ? level : 1;
}

std::optional<std::string> ReadName(const PropertyTable& table, std::string_view key) {
    const auto found = table.find(std::string(key));
    if (found == table.end()) return std::nullopt;
    const auto* text = std::get_if<std::string>(&found->second);
    if (!text || text->size() > kMaxNameBytes) return std::nullopt;
    // unsigned char matters: the bytes of non-ASCII letters in UTF-8 are 0x80 and above, and as
    // signed chars they would be negative and refused as control characters.
    for (unsigned char c : *text)
        if (c < 0x20 || c == 0x7f) return std::nullopt;
    return *text;
}

std::optional<int> ReadGameComplete(const Value& value) {
    // Only a 32-bit integer is taken; unlike in ReadInt, a number sent as text is refused.
    const auto* number = std::get_if<std::int32_t>(&value);
    if (!number || *number < -1 || *number > 1) return std::nullopt;
    return *number;
}

const char* ModeName(GameModes mode) {
    return mode == GameModes::MultiplayerMode2 ? "MultiplayerMode2" : "MultiplayerMode";
}

}  // namespace game::match_protocol

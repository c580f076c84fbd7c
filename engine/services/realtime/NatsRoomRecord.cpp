/*
 * Turns room records and calls into JSON text and reads them back. A record or call is built from
 * smaller conversions: a value becomes a [kind, value] pair, a table an object of such pairs, and
 * the outer object holds those tables or the call's argument. Reading runs the same path in
 * reverse and checks shape and limits before it uses a field. A failure in an inner piece is
 * passed up with a prefix saying where it happened, and the whole record or call is then refused,
 * so the caller does not get a half-filled one. The functions share no state.
 */
#include "engine/services/realtime/NatsRoomRecord.h"

#include <limits>

#include "engine/codec/Base64.h"
#include "engine/codec/Json.h"
#include "engine/services/realtime/RoomRules.h"

namespace engine::realtime {
namespace {

// The one-letter kind keeps the exact variant alternative, which a bare JSON number would lose: an
// int32 2 becomes ["i",2] and a byte 2 becomes ["b",2]. Bytes travel as Base64 text. A letter
// changed here must change in ValueFromJson too, and text already written with the old letter
// would no longer read back.
Json ValueToJson(const Value& value) {
    struct Visitor {
        Json operator()(std::int32_t v) const { return Json::array({"i", v}); }
        Json operator()(std::uint8_t v) const { return Json::array({"b", v}); }
        Json operator()(double v) const { return Json::array({"d", v}); }
        Json operator()(float v) const { return Json::array({"f", v}); }
        Json operator()(bool v) const { return Json::array({"o", v}); }
        Json operator()(const std::string& v) const { return Json::array({"s", v}); }
        Json operator()(const std::vector<std::uint8_t>& v) const {
            return Json::array({"y", Base64::Encode(ByteView(v.data(), v.size()))});
        }
    };
    return std::visit(Visitor{}, value);
}

Result<Value> ValueFromJson(const Json& json) {
    if (!json.is_array() || json.size() != 2 || !json[0].is_string()) return Fail("a value is not [kind, value]");
    const std::string kind = json[0].get<std::string>();
    const Json& v = json[1];
    if (kind == "i" && v.is_number_integer()) {
        // Read in 64 bits first, so that 2147483648 is refused here instead of wrapping to a
        // negative number in the cast.
        const auto n = v.get<std::int64_t>();
        if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
            return Fail("a 32-bit value out of range");
        return Value(static_cast<std::int32_t>(n));
    }
    // A byte of 300 or -1 fails this condition, matches no later kind and ends at the last Fail.
    if (kind == "b" && v.is_number_unsigned() && v.get<std::uint64_t>() <= 255)
        return Value(static_cast<std::uint8_t>(v.get<std::uint64_t>()));
    // Whole numbers are accepted as well, so ["d",2] still gives the double 2.0 and not an int32.
    if (kind == "d" && v.is_number()) return Value(v.get<double>());
    if (kind == "f" && v.is_number()) return Value(v.get<float>());
    if (kind == "o" && v.is_boolean()) return Value(v.get<bool>());
    if (kind == "s" && v.is_string()) return Value(v.get<std::string>());
    if (kind == "y" && v.is_string()) {
        Result<Bytes> bytes = Base64::Decode(v.get<std::string>());
        if (!bytes) return Fail("a byte value is not Base64");
        return Value(std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
    }
    return Fail("a value of unknown kind \"" + kind + "\" or the wrong type");
}

Json TableToJson(const PropertyTable& table) {
    Json out = Json::object();
    for (const auto& [key, value] : table) out[key] = ValueToJson(value);
    return out;
}

Result<PropertyTable> TableFromJson(const Json& json) {
    if (!json.is_object()) return Fail("a property table is not an object");
    PropertyTable table;
    for (const auto& [key, value] : json.items()) {
        // One bad entry refuses the whole table, and the error names its key.
        Result<Value> parsed = ValueFromJson(value);
        if (!parsed) return Fail("property " + key + ": " + parsed.error());
        table[key] = std::move(*parsed);
    }
    return table;
}

// The type test has to come first, because get_ref throws on a value that is not a string. The
// limit counts bytes, not characters.
bool IsText(const Json& json, std::size_t maxBytes) {
    return json.is_string() && json.get_ref<const std::string&>().size() <= maxBytes;
}

}  // namespace

// Returns null when no member has this actor number. The pointer refers into `players`, so adding
// or removing members can leave it dangling.
const RecordPlayer* RoomRecord::PlayerOf(int actor) const {
    for (const RecordPlayer& p : players)
        if (p.actor == actor) return &p;
    return nullptr;
}

RecordPlayer* RoomRecord::PlayerOf(int actor) {
    for (RecordPlayer& p : players)
        if (p.actor == actor) return &p;
    return nullptr;
}

// The keys written here are the ones FromJson looks up, so a field has to be added or renamed in
// both. Limits are applied on reading, not here.
std::string RoomRecord::ToJson() const {
    Json out{{"name", name},         {"lobby", lobby},         {"open", isOpen},
             {"visible", isVisible}, {"max", maxPlayers},      {"ttl", playerTtlMs},
             {"lobbyKeys", lobbyKeys}, {"props", TableToJson(properties)},
             {"master", masterActor}, {"next", nextActor},     {"players", Json::array()}};
    for (const RecordPlayer& p : players)
        out["players"].push_back(Json{{"actor", p.actor}, {"user", p.userId}, {"session", p.session},
                                      {"nick", p.nickName}, {"past", p.pastSessions},
                                      {"props", TableToJson(p.properties)}});
    return DumpJson(out);
}

Result<RoomRecord> RoomRecord::FromJson(std::string_view text) {
    Result<Json> parsed = ParseJson(text, JsonLimits{16, 4 * kMaxPropertyBytes});
    if (!parsed) return Fail("room record: " + parsed.error());
    const Json& j = *parsed;
    // The object test comes first because value() throws on anything else. A missing key yields
    // null, which fails its type test, so the plain j["..."] lookups below find their keys
    // present.
    if (!j.is_object() || !IsText(j.value("name", Json()), kMaxRoomNameBytes) || !IsText(j.value("lobby", Json()), 64) ||
        !j.value("open", Json()).is_boolean() || !j.value("visible", Json()).is_boolean() ||
        !j.value("max", Json()).is_number_unsigned() || !j.value("ttl", Json()).is_number_integer() ||
        !j.value("lobbyKeys", Json()).is_array() || !j.value("master", Json()).is_number_integer() ||
        !j.value("next", Json()).is_number_integer() || !j.value("players", Json()).is_array())
        return Fail("room record is missing a field or has one of the wrong type");
    RoomRecord record;
    record.name = j["name"].get<std::string>();
    record.lobby = j["lobby"].get<std::string>();
    record.isOpen = j["open"].get<bool>();
    record.isVisible = j["visible"].get<bool>();
    // Kept wide until the range is checked: 257 narrowed to a byte would pass as a capacity of 1.
    const auto max = j["max"].get<std::uint64_t>();
    if (max == 0 || max > 16) return Fail("room record: capacity out of range");
    record.maxPlayers = static_cast<std::uint8_t>(max);
    record.playerTtlMs = j["ttl"].get<int>();
    for (const Json& key : j["lobbyKeys"]) {
        if (!IsText(key, 64)) return Fail("room record: a lobby key is not short text");
        record.lobbyKeys.push_back(key.get<std::string>());
    }
    // A record without "props" gets an empty table, while one whose "props" is malformed is
    // refused.
    Result<PropertyTable> props = TableFromJson(j.value("props", Json::object()));
    if (!props) return Fail("room record: " + props.error());
    record.properties = std::move(*props);
    record.masterActor = j["master"].get<int>();
    record.nextActor = j["next"].get<int>();
    // Needs the capacity read above. With "max" at 2, two entries pass and a third refuses the
    // record; inactive members still listed count as well.
    if (j["players"].size() > record.maxPlayers) return Fail("room record: more players than places");
    for (const Json& p : j["players"]) {
        // The same guard as for the room's own fields: the direct lookups at the end of this loop
        // depend on it. "props" and "past" may be absent and then come out empty.
        if (!p.is_object() || !p.value("actor", Json()).is_number_integer() || !IsText(p.value("user", Json()), 128) ||
            !IsText(p.value("session", Json()), 128) || !IsText(p.value("nick", Json()), 256))
            return Fail("room record: a player entry is malformed");
        Result<PropertyTable> playerProps = TableFromJson(p.value("props", Json::object()));
        if (!playerProps) return Fail("room record: " + playerProps.error());
        std::vector<std::string> past;
        const Json pastJson = p.value("past", Json::array());
        if (!pastJson.is_array() || pastJson.size() > kPastSessions) return Fail("room record: a player's past sessions are malformed");
        for (const Json& session : pastJson) {
            if (!IsText(session, 128)) return Fail("room record: a past session is not short text");
            past.push_back(session.get<std::string>());
        }
        // Filled by position, so the order must follow the declaration of RecordPlayer. User,
        // session and nickname are all strings, and swapping two of them would still compile.
        record.players.push_back(RecordPlayer{p["actor"].get<int>(), p["user"].get<std::string>(),
                                              p["session"].get<std::string>(), std::move(past),
                                              p["nick"].get<std::string>(), std::move(*playerProps)});
    }
    return record;
}

std::string EncodeCall(const WireCall& call) {
    return DumpJson(Json{{"m", call.method}, {"a", ValueToJson(call.argument)}, {"s", call.session}});
}

Result<WireCall> DecodeCall(std::string_view text) {
    // Tested before parsing, so oversized text costs no parse. The doubled limit leaves room for
    // the method, the session and Base64, which turns 300 bytes into 400 characters.
    if (text.size() > kMaxCallBytes * 2) return Fail("call larger than the call limit");
    Result<Json> parsed = ParseJson(text, JsonLimits{4, kMaxCallBytes * 2});
    if (!parsed) return Fail("call: " + parsed.error());
    const Json& j = *parsed;
    // For the argument only its presence is tested here; ValueFromJson judges its shape.
    if (!j.is_object() || !IsText(j.value("m", Json()), 64) || !IsText(j.value("s", Json()), 128) || !j.contains("a"))
        return Fail("call is missing its method, argument or session");
    Result<Value> argument = ValueFromJson(j["a"]);
    if (!argument) return Fail("call argument: " + argument.error());
    // The real limit applies to the decoded argument, so bytes are counted without their Base64
    // growth.
    if (ValueSize(*argument) > kMaxCallBytes) return Fail("call argument larger than the call limit");
    return WireCall{j["m"].get<std::string>(), std::move(*argument), j["s"].get<std::string>()};
}

}  // namespace engine::realtime

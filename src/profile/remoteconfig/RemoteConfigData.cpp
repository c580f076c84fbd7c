/*
 * Turns the field list into a run-time table and uses it to convert a RemoteConfigData record to
 * JSON and back. Each table row carries a pointer to member inside a variant, and std::visit picks
 * the JsonWriter or JsonReader overload for that type, so neither direction names individual
 * fields. The comma-list parsers serve both the record's default initializers and the checking of
 * fetched texts. The table is the one piece of shared state; it is constant after its first use.
 */
#include "profile/remoteconfig/RemoteConfigData.h"

#include <cmath>

#include "engine/codec/Json.h"
#include "engine/codec/Numbers.h"
#include "engine/core/Log.h"

namespace game {

namespace {

// Gives one item more than there are commas, empty ones included: "5,7," yields "5", "7" and "",
// and an empty text yields one empty item. The items are views into `text`, so they must not
// outlive it.
std::vector<std::string_view> SplitComma(std::string_view text) {
    std::vector<std::string_view> items;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        items.push_back(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return items;
}

}  // namespace

// All or nothing: the first bad item ends the parse, and the error quotes it. "5,x,9" gives an
// error and not {5, 9}, so later items do not silently move to another position.
engine::Result<std::vector<int>> RemoteConfigData::ParseIntList(std::string_view text) {
    std::vector<int> items;
    for (std::string_view item : SplitComma(text)) {
        auto value = engine::Numbers::ParseInt(item);
        if (!value) return engine::Fail("item \"" + std::string(item) + "\" is not a whole number");
        items.push_back(*value);
    }
    return items;
}

// Keeps the order of the good items, but their positions close up: "16,x,20" gives {16, 20} with
// "x" added to `skipped`. It appends to `skipped` without clearing it first, and it cannot fail,
// so a text without a single whole number gives an empty list.
std::vector<int> RemoteConfigData::ParseIntListSkipping(std::string_view text,
                                                        std::vector<std::string>& skipped) {
    std::vector<int> items;
    for (std::string_view item : SplitComma(text)) {
        if (auto value = engine::Numbers::ParseInt(item)) {
            items.push_back(*value);
        } else {
            // Makes an owned string from the view, so the caller may use it after the parsed text
            // is gone.
            skipped.emplace_back(item);
        }
    }
    return items;
}

engine::Result<std::vector<float>> RemoteConfigData::ParseFloatList(std::string_view text) {
    std::vector<float> items;
    for (std::string_view item : SplitComma(text)) {
        auto value = engine::Numbers::ParseFloat(item);
        // Besides unreadable items this refuses infinities and NaN, which JSON cannot express;
        // FloatText would have to store them as 0.
        if (!value || !std::isfinite(*value))
            return engine::Fail("item \"" + std::string(item) + "\" is not a number");
        items.push_back(*value);
    }
    return items;
}

// Runs inside the record's member initializers, where there is no way to report an error. A
// built-in text that does not parse therefore gives an empty list without any message, so a
// changed default should be checked by hand.
std::vector<int> RemoteConfigData::DefaultIntList(std::string_view text) {
    return ParseIntList(text).value_or({});
}

std::vector<float> RemoteConfigData::DefaultFloatList(std::string_view text) {
    return ParseFloatList(text).value_or({});
}

// ---- The table

const std::vector<RemoteConfigField>& RemoteConfigTable::Fields() {
    using D = RemoteConfigData;
    // Built once, on the first call, by turning each entry of the list into one row.
    // INT(ads_frequency_attempt, 2, 1) becomes {"ads_frequency_attempt", Int, true, 1,
    // &D::ads_frequency_attempt, nullptr}; the default 2 is dropped here because the record's
    // initializer holds it. List rows have `fetched` false, use `minimum` for the fewest items and
    // point to their source text.
    static const std::vector<RemoteConfigField> fields = {
#define CORRIDORS_RC_INT(name, value, minimum) \
    {#name, RemoteFieldKind::Int, true, minimum, &D::name, nullptr},
#define CORRIDORS_RC_INT_FIXED(name, value) \
    {#name, RemoteFieldKind::Int, false, CORRIDORS_NO_MIN, &D::name, nullptr},
#define CORRIDORS_RC_FLOAT(name, value, minimum) \
    {#name, RemoteFieldKind::Float, true, minimum, &D::name, nullptr},
#define CORRIDORS_RC_FLOAT_FIXED(name, value) \
    {#name, RemoteFieldKind::Float, false, CORRIDORS_NO_MIN, &D::name, nullptr},
#define CORRIDORS_RC_TEXT(name, value) \
    {#name, RemoteFieldKind::Text, true, CORRIDORS_NO_MIN, &D::name, nullptr},
#define CORRIDORS_RC_INT_LIST(name, source, minItems) \
    {#name, RemoteFieldKind::IntList, false, minItems, &D::name, &D::source},
#define CORRIDORS_RC_FLOAT_LIST(name, source, minItems) \
    {#name, RemoteFieldKind::FloatList, false, minItems, &D::name, &D::source},
        CORRIDORS_REMOTE_CONFIG_FIELDS(CORRIDORS_RC_INT, CORRIDORS_RC_INT_FIXED, CORRIDORS_RC_FLOAT,
                                       CORRIDORS_RC_FLOAT_FIXED, CORRIDORS_RC_TEXT, CORRIDORS_RC_INT_LIST,
                                       CORRIDORS_RC_FLOAT_LIST)
#undef CORRIDORS_RC_INT
#undef CORRIDORS_RC_INT_FIXED
#undef CORRIDORS_RC_FLOAT
#undef CORRIDORS_RC_FLOAT_FIXED
#undef CORRIDORS_RC_TEXT
#undef CORRIDORS_RC_INT_LIST
#undef CORRIDORS_RC_FLOAT_LIST
    };
    // The vector is constant and lives until the program ends, so the row pointers that Find and
    // ListsOf hand out stay valid.
    return fields;
}

// Walks the table from the front and compares the characters exactly, so case matters. Two rows
// cannot share a name, since each name is also a member of the record. An unknown name gives null,
// which callers must test.
const RemoteConfigField* RemoteConfigTable::Find(std::string_view name) {
    for (const RemoteConfigField& field : Fields()) {
        if (field.name == name) return &field;
    }
    return nullptr;
}

// Finds lists by comparing member pointers and not names, so a list may be called anything.
// "AIRematchCapRange" gives the row of AIRematchCapRange_List; a text without lists, a field of
// another kind or an unknown name gives an empty result.
std::vector<const RemoteConfigField*> RemoteConfigTable::ListsOf(std::string_view sourceName) {
    std::vector<const RemoteConfigField*> lists;
    const RemoteConfigField* source = Find(sourceName);
    // This test also protects the std::get below, which would throw for a field that is not a
    // text.
    if (!source || source->kind != RemoteFieldKind::Text) return lists;
    const auto sourceRef = std::get<std::string RemoteConfigData::*>(source->ref);
    for (const RemoteConfigField& field : Fields()) {
        if (field.source != nullptr && field.source == sourceRef) lists.push_back(&field);
    }
    return lists;
}

// ---- JSON

namespace {

// Visitor that appends one field's value to `out` as JSON. It needs an overload for each member
// type in RemoteConfigField::Ref; a type added there without one here and in JsonReader does not
// compile. It holds references, so it must not outlive the record or the string.
struct JsonWriter {
    const RemoteConfigData& record;
    std::string& out;

    void operator()(int RemoteConfigData::*field) const { out += engine::Numbers::Format(record.*field); }
    void operator()(float RemoteConfigData::*field) const { out += FloatText(record.*field); }
    void operator()(std::string RemoteConfigData::*field) const {
        // Texts go through the JSON library for their quotes and escapes. A fetched text may
        // contain a quote or a backslash, which would break the file if added raw.
        out += engine::DumpJson(engine::Json(record.*field));
    }
    void operator()(std::vector<int> RemoteConfigData::*field) const {
        out += "[";
        for (std::size_t i = 0; i < (record.*field).size(); ++i) {
            if (i > 0) out += ",";
            out += engine::Numbers::Format((record.*field)[i]);
        }
        out += "]";
    }
    void operator()(std::vector<float> RemoteConfigData::*field) const {
        out += "[";
        for (std::size_t i = 0; i < (record.*field).size(); ++i) {
            if (i > 0) out += ",";
            out += FloatText((record.*field)[i]);
        }
        out += "]";
    }
    // JSON has no infinities; the record never holds one, but a 0 is better than a file that no reader takes.
    static std::string FloatText(float value) {
        return std::isfinite(value) ? engine::Numbers::Format(value) : "0";
    }
};

// False when the member has another type; the field then keeps its default.
struct JsonReader {
    // The parsed JSON value for one field; the overload chosen by the field's type decides whether
    // it fits. `record` is written after the checks have passed, so a refusal leaves the default
    // in place.
    const engine::Json& member;
    RemoteConfigData& record;

    bool operator()(int RemoteConfigData::*field) const {
        if (!member.is_number_integer()) return false;
        // Read as 64 bits first so that the range can be tested before narrowing: 3000000000 is
        // refused here instead of turning into some other int.
        const auto value = member.get<long long>();
        if (value < INT_MIN || value > INT_MAX) return false;
        record.*field = static_cast<int>(value);
        return true;
    }
    bool operator()(float RemoteConfigData::*field) const {
        // Accepts whole numbers as well as fractions, so a float member stored as 10 reads back as
        // 10.0.
        if (!member.is_number()) return false;
        record.*field = static_cast<float>(member.get<double>());
        return true;
    }
    bool operator()(std::string RemoteConfigData::*field) const {
        if (!member.is_string()) return false;
        record.*field = member.get<std::string>();
        return true;
    }
    bool operator()(std::vector<int> RemoteConfigData::*field) const {
        if (!member.is_array()) return false;
        // Items gather in a local list that is moved into the record at the end. If the third of
        // four items has the wrong type, the default list stays complete and is not left half
        // replaced.
        std::vector<int> items;
        for (const engine::Json& item : member) {
            if (!item.is_number_integer()) return false;
            items.push_back(item.get<int>());
        }
        record.*field = std::move(items);
        return true;
    }
    bool operator()(std::vector<float> RemoteConfigData::*field) const {
        if (!member.is_array()) return false;
        std::vector<float> items;
        for (const engine::Json& item : member) {
            if (!item.is_number()) return false;
            items.push_back(static_cast<float>(item.get<double>()));
        }
        record.*field = std::move(items);
        return true;
    }
};

}  // namespace

// Writes every row of the table, so fixed fields and parsed lists are stored along with the
// fetched values. A text and its list appear as two members, for example "AIRematchCapRange":"2,4"
// and "AIRematchCapRange_List":[2,4].
std::string RemoteConfigData::ToJson() const {
    std::string out = "{";
    bool first = true;
    for (const RemoteConfigField& field : RemoteConfigTable::Fields()) {
        if (!first) out += ",";
        first = false;
        out += "\"";
        // The name goes in without escaping, which is correct because it is a C++ identifier and
        // cannot contain quotes or backslashes.
        out += field.name;
        out += "\":";
        std::visit(JsonWriter{*this, out}, field.ref);
    }
    out += "}";
    return out;
}

// Starts from a record full of defaults and overwrites what the text provides, so a file saved
// before a field was added still loads. Members whose names are not in the table are never looked
// up and so have no effect. A valid JSON text such as [] is still an error, because the top level
// must be an object.
engine::Result<RemoteConfigData> RemoteConfigData::FromJson(std::string_view text) {
    auto json = engine::ParseJson(text);
    if (!json) return engine::Fail("not JSON: " + json.error());
    if (!json->is_object()) return engine::Fail("not a JSON object");
    RemoteConfigData record;
    for (const RemoteConfigField& field : RemoteConfigTable::Fields()) {
        const auto member = json->find(field.name);
        // A missing member is passed over without a log line, unlike one of the wrong type, which
        // is reported below.
        if (member == json->end()) continue;
        if (!std::visit(JsonReader{*member, record}, field.ref)) {
            engine::Log::Warning(std::string("RemoteConfigData.json: ") + field.name +
                                 " has the wrong type; default kept");
        }
    }
    return record;
}

}  // namespace game

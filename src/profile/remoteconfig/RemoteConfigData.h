#pragma once
// The remote-configuration record: 132 values that tune prices, rewards, pacing, difficulty and the
// computer opponent, each with its built-in default. Every subsystem reads the fields directly.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Result.h"
#include "profile/remoteconfig/RemoteConfigFields.h"

namespace game {

struct RemoteConfigData {
#define CORRIDORS_RC_INT(name, value, minimum) int name = value;
#define CORRIDORS_RC_INT_FIXED(name, value) int name = value;
#define CORRIDORS_RC_FLOAT(name, value, minimum) float name = value;
#define CORRIDORS_RC_FLOAT_FIXED(name, value) float name = value;
#define CORRIDORS_RC_TEXT(name, value) std::string name = value;
#define CORRIDORS_RC_INT_LIST(name, source, minItems) std::vector<int> name = DefaultIntList(source);
#define CORRIDORS_RC_FLOAT_LIST(name, source, minItems) std::vector<float> name = DefaultFloatList(source);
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

    // Comma lists: items separated by ","; an empty item is an error. Floats in the "en-US" form.
    static engine::Result<std::vector<int>> ParseIntList(std::string_view text);
    // The whole numbers of a comma list, leaving out each item that is not one; those come back in
    // `skipped`.
    static std::vector<int> ParseIntListSkipping(std::string_view text, std::vector<std::string>& skipped);
    static engine::Result<std::vector<float>> ParseFloatList(std::string_view text);

    // The record as one JSON object, every field in order; and back, a missing or mistyped member
    // keeping its built-in default. Not JSON at all is an error.
    std::string ToJson() const;
    static engine::Result<RemoteConfigData> FromJson(std::string_view text);

private:
    static std::vector<int> DefaultIntList(std::string_view text);
    static std::vector<float> DefaultFloatList(std::string_view text);
};

// How the table describes a field, for the code that walks all of them.
enum class RemoteFieldKind { Int, Float, Text, IntList, FloatList };

struct RemoteConfigField {
    using Ref =
        std::variant<int RemoteConfigData::*, float RemoteConfigData::*, std::string RemoteConfigData::*,
                     std::vector<int> RemoteConfigData::*, std::vector<float> RemoteConfigData::*>;

    const char* name;
    RemoteFieldKind kind;
    bool fetched;
    int minimum;  // Int and Float: lowest accepted value; lists: fewest items
    Ref ref;
    std::string RemoteConfigData::*source;  // lists: the text they are parsed from
};

class RemoteConfigTable {
public:
    RemoteConfigTable() = delete;

    // All 132, in the record's order.
    static const std::vector<RemoteConfigField>& Fields();
    static const RemoteConfigField* Find(std::string_view name);
    // The 116 fetched keys in the order the apply step reads them.
    static const std::vector<std::string_view>& FetchOrder();
    // The lists parsed from a text field, in the record's order.
    static std::vector<const RemoteConfigField*> ListsOf(std::string_view sourceName);
};

}  // namespace game

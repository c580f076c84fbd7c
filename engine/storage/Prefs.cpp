/*
 * Keeps one process-wide table of typed values in memory and mirrors it to a JSON file. Public
 * calls that touch the table take the store's lock and load the file on first use or after the
 * data folder has changed. A change marks the table dirty and posts one save to the runtime; Save
 * and an exit handler write whatever is still unsaved. Helpers that take a Store expect the lock
 * to be held already, and since the mutex is not recursive they must not call back into the public
 * functions.
 */
#include "engine/storage/Prefs.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <variant>

#include "engine/codec/Json.h"
#include "engine/codec/Numbers.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"

namespace engine {

namespace {

using Value = std::variant<int, float, std::string>;
using Table = std::map<std::string, Value, std::less<>>;

struct Store {
    std::mutex mutex;
    // The file the values belong to. Saves go here, and a difference from the current data
    // folder's path triggers a new load.
    std::filesystem::path loadedFrom;
    bool loaded = false;
    bool dirty = false;
    bool readOnly = false;
    std::weak_ptr<int> pendingSave;  // alive while a posted save waits (a dropped post lets it go)
    Table values;
};

Store& TheStore() {
    static Store store;
    return store;
}

constexpr const char* kFileName = "prefs.json";

// Reads all or nothing: one bad entry refuses the whole text and sets why, so a damaged file is
// never half used. A missing section counts as empty. A key present in several sections keeps the
// last one read, strings over floats over ints.
std::optional<Table> ParseStore(const std::string& text, std::string& why) {
    const auto parsed = ParseJson(text);
    if (!parsed || !parsed->is_object()) {
        why = parsed ? "not a JSON object" : parsed.error();
        return std::nullopt;
    }
    const nlohmann::json& json = *parsed;
    if (!json.contains("format") || json["format"] != 1) {
        why = "unknown format";
        return std::nullopt;
    }
    Table table;
    const auto section = [&](const char* name) -> const nlohmann::json* {
        // The check must come first: operator[] on a const JSON object requires the key to exist.
        if (!json.contains(name)) return nullptr;
        return &json[name];
    };
    for (const char* name : {"ints", "floats", "strings"}) {
        if (const auto* part = section(name); part && !part->is_object()) {
            why = std::string("'") + name + "' is not an object";
            return std::nullopt;
        }
    }
    if (const auto* ints = section("ints")) {
        for (const auto& [key, value] : ints->items()) {
            // The parser holds non-negative numbers as unsigned, so they are compared as such.
            // Read as int64_t, 18446744073709551615 would turn into -1 and seem to fit. Here
            // 2147483647 passes and 2147483648 is refused.
            const bool fits = value.is_number_unsigned()
                                  ? value.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                                  : value.is_number_integer() &&
                                        value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                        value.get<std::int64_t>() <= std::numeric_limits<int>::max();
            if (!fits) {
                why = "int '" + key + "' is not a 32-bit whole number";
                return std::nullopt;
            }
            table[key] = value.get<int>();
        }
    }
    if (const auto* floats = section("floats")) {
        for (const auto& [key, value] : floats->items()) {
            // Only text is accepted, as Serialise writes it; a bare JSON number such as 0.8 makes
            // the store unreadable.
            auto number = value.is_string() ? Numbers::ParseFloat(value.get<std::string>())
                                            : Result<float>(Fail("not text"));
            if (!number) {
                why = "float '" + key + "' does not read";
                return std::nullopt;
            }
            table[key] = *number;
        }
    }
    if (const auto* strings = section("strings")) {
        for (const auto& [key, value] : strings->items()) {
            if (!value.is_string()) {
                why = "string '" + key + "' is not text";
                return std::nullopt;
            }
            table[key] = value.get<std::string>();
        }
    }
    return table;
}

std::string Serialise(const Table& table) {
    nlohmann::json ints = nlohmann::json::object(), floats = nlohmann::json::object(),
                   strings = nlohmann::json::object();
    // Each value holds exactly one alternative, so a key lands in one section only.
    for (const auto& [key, value] : table) {
        if (const int* i = std::get_if<int>(&value)) ints[key] = *i;
        if (const float* f = std::get_if<float>(&value)) floats[key] = Numbers::Format(*f);
        if (const auto* s = std::get_if<std::string>(&value)) strings[key] = *s;
    }
    nlohmann::json json = {{"format", 1}, {"ints", ints}, {"floats", floats}, {"strings", strings}};
    // Replace bad UTF-8 rather than throw: a key or value from outside must not stop the save.
    return json.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// The store holds a few hundred short keys; anything far larger is not ours.
constexpr std::size_t kMaxStoreBytes = std::size_t(8) << 20;

// Reads path; on damage moves it aside. Empty when there is nothing usable.
std::optional<Table> ReadOrMoveAside(const std::filesystem::path& path) {
    std::error_code error;
    // A missing file is the normal first start and gives no warning. The link itself is examined,
    // not its target, so a dangling link counts as present and is moved aside as unreadable.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return std::nullopt;
    auto text = Files::ReadText(path, kMaxStoreBytes);
    std::string why = text ? std::string() : text.error();
    if (text) {
        if (auto table = ParseStore(*text, why)) return table;
    }
    const auto moved = Files::MoveAside(path, "broken");
    Log::Warning("prefs: '" + path.string() + "' is unreadable (" + why + "); " +
                 (moved ? "moved aside to '" + moved->filename().string() + "'" : "could not move it aside") +
                 ", starting without it");
    return std::nullopt;
}

// Caller holds the lock.
void EnsureLoaded(Store& store) {
    const auto path = Paths::DataFolder() / kFileName;
    // A path that differs from loadedFrom means the data folder was changed. The old values are
    // then dropped along with unsaved changes, so call Save before switching folders.
    if (store.loaded && store.loadedFrom == path) return;
    store.values.clear();
    store.dirty = false;
    // Set before reading and kept even when nothing usable is found, so a missing file is not
    // looked up again on every call.
    store.loaded = true;
    store.loadedFrom = path;
    if (auto table = ReadOrMoveAside(path)) {
        store.values = std::move(*table);
        return;
    }
    // Reached when the main file is missing as well as when it was damaged.
    if (auto backup = ReadOrMoveAside(Files::BackupOf(path))) {
        Log::Warning("prefs: using the previous copy of the store");
        store.values = std::move(*backup);
        // Marks the store unsaved so that the next save writes the main file again, even if no
        // value changes.
        store.dirty = true;
    }
}

// Gives true also when there is nothing to write or the store is read-only. The dirty mark is
// cleared only after a successful write, so a failed one can be tried again.
bool SaveLocked(Store& store) {
    // Loading first keeps values of an earlier data folder from being written into the new one.
    EnsureLoaded(store);
    if (!store.dirty || store.readOnly) return true;
    const std::string text = Serialise(store.values);
    // The store is read back only up to its bound; a larger one would cost every setting at the next
    // start, so the file on disk stays the last one that reads.
    if (text.size() > kMaxStoreBytes) {
        Log::Error("prefs: not saved: " + std::to_string(text.size()) + " bytes, more than the " +
                   std::to_string(kMaxStoreBytes) + " read back");
        return false;
    }
    const auto written = Files::WriteAtomic(store.loadedFrom, text, true);
    if (!written) {
        Log::Error("prefs: cannot save: " + written.error());
        return false;
    }
    store.dirty = false;
    return true;
}

// At exit, a change made in the very last frame has had no frame to be saved in. Silent on purpose:
// the log may already be torn down; a folder that is gone (a test's) is not made again.
void SaveAtExit() {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    // SaveLocked and EnsureLoaded are not used here because both may log. The folder is checked
    // because WriteAtomic would create it.
    if (!store.loaded || !store.dirty || store.readOnly || !Files::IsFolder(store.loadedFrom.parent_path()))
        return;
    const std::string text = Serialise(store.values);
    if (text.size() <= kMaxStoreBytes && Files::WriteAtomic(store.loadedFrom, text, true))
        store.dirty = false;
}

// Caller holds the lock.
void Changed(Store& store) {
    store.dirty = true;
    // Registered once, at the first change. The store has been constructed by then, so the handler
    // runs before the store is destroyed.
    static const bool registered = std::atexit(SaveAtExit) == 0;
    (void)registered;
    // One waiting save covers all changes made before it runs. Without a runtime, changes wait for
    // Save or the exit handler.
    if (!store.pendingSave.expired() || !Runtime::Exists()) return;
    auto token = std::make_shared<int>(0);
    store.pendingSave = token;
    // The lock is held here and the posted function takes it again, so it must run later, not
    // inside Post. It owns the token; if it is dropped unrun, pendingSave expires and the next
    // change posts anew.
    Runtime::Current().Post([token] {
        auto& s = TheStore();
        std::lock_guard lock(s.mutex);
        // The running function still holds the token, so without this reset a later change could
        // take the save for still waiting and post none.
        s.pendingSave.reset();
        SaveLocked(s);
    });
}

// Never converts between kinds: after SetInt("a", 3), GetFloat("a", 1.5f) gives 1.5. The value is
// copied out while the lock is held.
template <class T>
T Get(std::string_view key, T fallback) {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    EnsureLoaded(store);
    const auto it = store.values.find(key);
    if (it == store.values.end()) return fallback;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return fallback;
}

void Set(std::string_view key, Value value) {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    EnsureLoaded(store);
    auto it = store.values.find(key);
    if (it != store.values.end()) {
        // Equal means same kind and same value, so storing 1.0f over the int 1 is a change, while
        // repeating a value costs no write.
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        store.values.emplace(std::string(key), std::move(value));
    }
    Changed(store);
}

}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return Get<int>(key, defaultValue);
}
float Prefs::GetFloat(std::string_view key, float defaultValue) {
    const float value = Get<float>(key, defaultValue);
    return std::isfinite(value) ? value : defaultValue;
}

float Prefs::GetFloatInRange(std::string_view key, float min, float max, float defaultValue) {
    // Uses Get rather than GetFloat so that a stored NaN reaches the warning below instead of
    // quietly becoming the default.
    const float value = Get<float>(key, defaultValue);
    if (std::isfinite(value) && value >= min && value <= max) return value;
    // Readers ask again every second or so; the refusal of one stored value is said once.
    static std::mutex warnedMutex;
    static std::set<std::string, std::less<>> warned;
    // The value is part of the mark: with a range of 0 to 1, a stored 1.5 is reported once, and a
    // later 2 is reported again.
    const std::string said = std::string(key) + "=" + Numbers::Format(value);
    {
        std::lock_guard lock(warnedMutex);
        if (!warned.insert(said).second) return defaultValue;
    }
    Log::Warning("prefs: '" + std::string(key) + "' holds " + Numbers::Format(value) + ", outside " +
                 Numbers::Format(min) + ".." + Numbers::Format(max) + "; " + Numbers::Format(defaultValue) +
                 " is used");
    return defaultValue;
}
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}

void Prefs::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    // NaN never equals itself, so Set would treat every repeat of it as a new change.
    if (!std::isfinite(value)) {
        Log::Warning("prefs: '" + std::string(key) + "' not set to " + Numbers::Format(value));
        return;
    }
    Set(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool Prefs::HasKey(std::string_view key) {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    EnsureLoaded(store);
    return store.values.find(key) != store.values.end();
}

void Prefs::DeleteKey(std::string_view key) {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    EnsureLoaded(store);
    const auto it = store.values.find(key);
    if (it == store.values.end()) return;
    store.values.erase(it);
    Changed(store);
}

void Prefs::DeleteAll() {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    EnsureLoaded(store);
    if (store.values.empty()) return;
    store.values.clear();
    Changed(store);
}

bool Prefs::Save() {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    return SaveLocked(store);
}

std::vector<std::string> Prefs::Keys() {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    EnsureLoaded(store);
    std::vector<std::string> keys;
    for (const auto& [key, value] : store.values) keys.push_back(key);
    return keys;
}

// Works from the current data folder without loading the store.
std::filesystem::path Prefs::StorePath() {
    return Paths::DataFolder() / kFileName;
}

// Changes made while read-only stay marked unsaved, so a Save after lifting it writes them.
void Prefs::SetReadOnly(bool readOnly) {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.readOnly = readOnly;
}

bool Prefs::IsReadOnly() {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.readOnly;
}

void Prefs::Reload() {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    // The next call that loads discards the old values, unsaved changes included, and a save
    // already posted cannot write them.
    store.loaded = false;
}

}  // namespace engine

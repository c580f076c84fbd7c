#pragma once
// The key-value preferences store: integers, floats and strings under string keys.
//
// Kept in memory and written to "prefs.json" in the data folder by Save(), and by itself at the start
// of the frame after a change and at exit, so a change is on disk one frame later without callers
// having to remember. Writes are atomic (Files::WriteAtomic with a backup): after a crash the store reads
// back as the last saved state or the one before it, never half of one.
//
// File format (UTF-8 JSON):
//   { "format": 1,
//     "ints":    { "currentSessionCount": 3 },
//     "floats":  { "musicVolume": "0.8" },          floats as shortest round-trip text (Numbers)
//     "strings": { "SessionLastOpenedTime": "-8584..." } }
// A key lives in exactly one of the three tables; setting it with another kind moves it.
//
// A store that cannot be read (not JSON, wrong shape) is renamed to "prefs.json.broken-<UTC time>"
// with a warning in the log; the backup is used when it reads, otherwise the game starts with an
// empty store. Reads of a key stored as another kind give the default, as for a missing key.
//
// Main thread only is the intent; calls are nevertheless serialised by a lock.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Prefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    // A stored float that is not finite (a hand-edited "NaN") reads as the default.
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    // The same, for a value that only means something between min and max: anything outside reads as
    // the default, with one log line.
    static float GetFloatInRange(std::string_view key, float min, float max, float defaultValue);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    // A value that is not finite is not stored (the key keeps what it had), with a log line.
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the store now when it has unsaved changes. False (and a log line) when the write failed;
    // the changes stay in memory and the next Save tries again.
    static bool Save();

    // Sorted, for tools and tests.
    static std::vector<std::string> Keys();
    // The file of the current data folder.
    static std::filesystem::path StorePath();
    // While read-only, changes are kept in memory only and nothing is written (a run that must leave
    // the data folder as it found it).
    static void SetReadOnly(bool readOnly);
    static bool IsReadOnly();
    // Forgets the in-memory state so the next call reads the file again (tests, a changed data folder
    // is noticed by itself).
    static void Reload();
};

}  // namespace engine

/*
 * Keeps times in the preferences as text, one pair of methods per text form. Both readers go
 * through Read with their own parser, so a key must be read in the form it was written in.
 */
#include "base/StoredTime.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

namespace game {

namespace {

// HasKey comes first so that a key never written gives nullopt silently, while a damaged text is
// logged. The bad text stays stored, so each later read warns again until a write replaces it.
template <class Parse>
std::optional<engine::DateTime> Read(std::string_view key, Parse parse) {
    const std::string name(key);
    if (!engine::Prefs::HasKey(name)) return std::nullopt;
    const std::string text = engine::Prefs::GetString(name);
    auto time = parse(text);
    if (!time) {
        engine::Log::Warning("stored time " + name + " \"" + text + "\" is ignored: " + time.error());
        return std::nullopt;
    }
    return *time;
}

}  // namespace

void StoredTime::WriteBinary(std::string_view key, const engine::DateTime& time) {
    engine::Prefs::SetString(std::string(key), time.ToBinaryText());
}

std::optional<engine::DateTime> StoredTime::ReadBinary(std::string_view key) {
    return Read(key, [](const std::string& text) { return engine::DateTime::ParseBinaryText(text); });
}

void StoredTime::WriteGeneral(std::string_view key, const engine::DateTime& time) {
    engine::Prefs::SetString(std::string(key), time.ToGeneralString());
}

std::optional<engine::DateTime> StoredTime::ReadGeneral(std::string_view key) {
    return Read(key, [](const std::string& text) { return engine::DateTime::ParseGeneral(text); });
}

}  // namespace game

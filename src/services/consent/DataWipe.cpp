#include "services/consent/DataWipe.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace game::data_wipe {

namespace fs = std::filesystem;

namespace {

std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

bool IsEngineFolder(const std::string& name) {
    return name == kEngineDataFolder || UpperCase(name) == kEngineRuntimeFolder;
}

}  // namespace

Outcome WipeDataFolder(const fs::path& folder) {
    Outcome outcome;
    std::error_code error;
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        entries.push_back(*it);
    }
    if (error) {
        engine::Log::Warning("erasure: cannot list the data folder: " + error.message());
        return outcome;
    }
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        std::error_code kindError;
        // The entry's own kind: a link to a folder is a link here, and only the link goes.
        const bool isLink = entry.is_symlink(kindError);
        const bool isFolder = !isLink && entry.is_directory(kindError);
        if (isFolder && IsEngineFolder(name)) continue;
        std::error_code removeError;
        // remove_all does not follow links it meets inside a folder either; it removes them as entries.
        if (isFolder) {
            fs::remove_all(entry.path(), removeError);
        } else {
            fs::remove(entry.path(), removeError);
        }
        if (removeError) {
            ++outcome.failed;
            engine::Log::Warning("erasure: cannot remove " + name + ": " + removeError.message());
        } else {
            ++outcome.removed;
        }
    }
    return outcome;
}

}  // namespace game::data_wipe

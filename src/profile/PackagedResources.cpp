/*
 * Resolves a resource path without extension to a real file by trying a fixed list of extensions.
 * Exists and LoadText share that search, so they agree on which file a path means.
 */
#include "profile/PackagedResources.h"

#include <array>
#include <filesystem>

#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"

namespace game {

namespace {

// Order matters: when "a.xml" and "a.json" both exist, "a" means the XML file.
constexpr std::array<std::string_view, 5> kExtensions = {".xml", ".txt", ".json", ".csv", ".bytes"};

engine::Result<std::filesystem::path> Find(std::string_view resourcePath) {
    if (resourcePath.empty()) return engine::Fail("empty resource path");
    for (std::string_view extension : kExtensions) {
        auto path = engine::Paths::Inside(engine::Paths::AssetsFolder(),
                                          std::string(resourcePath) + std::string(extension));
        // A path that Inside refuses ends the search at once and passes on its reason.
        if (!path) return engine::Fail(path.error());
        if (engine::Files::IsFile(*path)) return *path;
    }
    return engine::Fail("no packaged resource \"" + std::string(resourcePath) + "\"");
}

}  // namespace

bool PackagedResources::Exists(std::string_view resourcePath) {
    return Find(resourcePath).ok();
}

engine::Result<std::string> PackagedResources::LoadText(std::string_view resourcePath) {
    auto path = Find(resourcePath);
    if (!path) return engine::Fail(path.error());
    return engine::Files::ReadText(*path);
}

}  // namespace game

/*
 * Turns a resource name into a file under the asset folders and loads it as text or a decoded
 * image. Both loaders go through Find, which keeps names inside each root, and pass failures on as
 * error results.
 */
#include "engine/storage/Resources.h"

#include <initializer_list>
#include <vector>

#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"

namespace engine {

namespace {

// The order within a list is the order of preference when several files share a stem. Any tries
// text, then image, then sound endings.
const std::vector<const char*>& ExtensionsFor(Resources::Kind kind) {
    static const std::vector<const char*> text = {".xml", ".txt", ".json", ".csv", ".bytes"};
    static const std::vector<const char*> image = {".png", ".jpg", ".jpeg", ".bmp", ".tga", ".gif"};
    static const std::vector<const char*> sound = {".wav", ".ogg", ".mp3", ".flac"};
    static const std::vector<const char*> any = [] {
        std::vector<const char*> all = text;
        all.insert(all.end(), image.begin(), image.end());
        all.insert(all.end(), sound.begin(), sound.end());
        return all;
    }();
    switch (kind) {
        case Resources::Kind::Text:
            return text;
        case Resources::Kind::Image:
            return image;
        case Resources::Kind::Sound:
            return sound;
        case Resources::Kind::Any:
            break;
    }
    return any;
}

}  // namespace

Result<std::filesystem::path> Resources::Find(std::string_view path, Kind kind) {
    // The source tree's assets come first: a hand-made file there stands in for a generated one.
    for (const auto& root : {Paths::AssetsFolder(), Paths::GeneratedAssetsFolder()}) {
        if (root.empty()) continue;
        auto base = Paths::Inside(root, path);
        // The check looks only at the name, so a name refused for one root would be refused for
        // the next too.
        if (!base) return Fail("resource '" + std::string(path) + "': " + base.error());
        // An exact name wins whatever its ending; kind only limits the endings tried below.
        if (Files::IsFile(*base)) return *base;
        for (const char* extension : ExtensionsFor(kind)) {
            // The ending is appended, not swapped: "level.1" becomes "level.1.xml", where
            // replace_extension would give "level.xml".
            std::filesystem::path candidate = base->string() + extension;
            if (Files::IsFile(candidate)) return candidate;
        }
    }
    return Fail("no resource '" + std::string(path) + "'");
}

Result<std::string> Resources::LoadText(std::string_view path) {
    auto file = Find(path, Kind::Text);
    if (!file) return Fail(file.error());
    auto text = Files::ReadText(*file);
    if (!text) return text;
    // A byte-order mark is not part of the text.
    if (text->rfind("\xEF\xBB\xBF", 0) == 0) text->erase(0, 3);
    return text;
}

Result<ImageData> Resources::LoadImage(std::string_view path) {
    auto file = Find(path, Kind::Image);
    if (!file) return Fail(file.error());
    auto bytes = Files::ReadBytes(*file);
    if (!bytes) return Fail(bytes.error());
    auto image = ImageData::Decode(*bytes);
    // The decoder gets only bytes, so the resource's name is added here.
    if (!image) return Fail("resource '" + std::string(path) + "': " + image.error());
    return image;
}

}  // namespace engine

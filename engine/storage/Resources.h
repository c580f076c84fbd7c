#pragma once
// Packaged resources by path without extension, relative to the assets folder (then to the generated
// assets folder, where the build puts the levels):
// "DataFiles/AchievementData" finds assets/DataFiles/AchievementData.xml, "Locales/strings-EN"
// finds assets/Locales/strings-EN.xml. Each kind tries its extensions in order:
//   text:  .xml .txt .json .csv .bytes        images: .png .jpg .jpeg .bmp .tga .gif
//   sound: .wav .ogg .mp3 .flac               any:    text, then images, then sounds
// A path that already names an existing file is taken as it is. Paths that would leave the assets
// folder are refused.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/codec/Bytes.h"
#include "engine/codec/ImageData.h"
#include "engine/core/Result.h"

namespace engine {

class Resources {
public:
    enum class Kind { Any, Text, Image, Sound };

    static Result<std::filesystem::path> Find(std::string_view path, Kind kind = Kind::Any);
    static bool Exists(std::string_view path, Kind kind = Kind::Any) { return Find(path, kind).ok(); }

    static Result<std::string> LoadText(std::string_view path);
    static Result<ImageData> LoadImage(std::string_view path);
};

}  // namespace engine

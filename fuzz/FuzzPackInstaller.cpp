// A downloaded pack archive through the whole installer, into a scratch data folder: refused or
// installed, never a fault, never a file outside the folder.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/storage/Files.h"
#include "menus/levels/LevelPackInstaller.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("corridors-fuzz-pack-" + std::to_string(::getpid()));
    const engine::Bytes bytes(data, data + size);
    (void)game::LevelPackInstaller::Install(bytes, "2.zip", game::GameModes::ClassicMode, scratch);
    (void)engine::Files::DeleteFolder(scratch);
    return 0;
}

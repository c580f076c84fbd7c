// The multiplayer slot table as it comes out of its file: any text gives rows or none, never a fault.

#include <cstdint>
#include <string_view>

#include "menus/content/CsvDataReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)game::CsvDataReader::ParseTable(text);
    return 0;
}

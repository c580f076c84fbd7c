#pragma once
// Reads the two-player level-slot table "ZipDataCsv/MultiplayerZipSlotList.csv" of the data folder
// when the main scene starts. The table is kept enciphered with the file cipher; it is deciphered in
// memory only, and a table still in plain text is enciphered on disk once it has been read.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Singleton.h"
#include "menus/content/CsvFileParameter.h"

namespace game {

class CsvDataReader final : public Singleton<CsvDataReader> {
public:
    static constexpr const char* kFolder = "ZipDataCsv";
    static constexpr const char* kFileName = "MultiplayerZipSlotList.csv";
    static constexpr std::size_t kMaxTableBytes = std::size_t(1) << 20;

    std::string CsvDataInputString;                          // the last plain table text read
    std::vector<CsvFileParameter> MultiplayerLevelDataList;  // its rows, in file order

    void Start() override { CsvReadData(); }

    static std::filesystem::path TablePath();
    void CsvReadData();
    // The rows of a table text: the first line is a header, empty lines are skipped, and a line of
    // fewer than four ";" fields ends the table; a field that is not a whole number reads as 0.
    void CsvReading(std::string_view text);
    static std::vector<CsvFileParameter> ParseTable(std::string_view text);
};

}  // namespace game

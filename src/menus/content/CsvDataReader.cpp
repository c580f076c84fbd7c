/*
 * Loads the level-slot table from disk into rows of four numbers. CsvReadData reads and deciphers
 * the file, stores it again if it was still plain, then keeps the text and has CsvReading fill the
 * rows through ParseTable. If reading or deciphering fails, it returns early and the earlier text
 * and rows stay.
 */
#include "menus/content/CsvDataReader.h"

#include "base/ExtentionMenthods.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "profile/DataEncryptor.h"

namespace game {

namespace {

// Empty parts are kept: "1;;3" gives "1", "" and "3", and an empty text gives one empty part. The
// parts are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

}  // namespace

std::filesystem::path CsvDataReader::TablePath() {
    return engine::Paths::DataFolder() / kFolder / kFileName;
}

std::vector<CsvFileParameter> CsvDataReader::ParseTable(std::string_view text) {
    std::vector<CsvFileParameter> rows;
    const std::vector<std::string_view> lines = Split(text, '\n');
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        const std::vector<std::string_view> fields = Split(line, ';');
        // A short line ends the table, it is not skipped: after a header, "1;5;9;14", "2;6" and
        // "3;7;8;9" give one row.
        if (fields.size() < 4) break;
        rows.push_back(CsvFileParameter{
            ExtentionMenthods::TryParseInt(fields[0], 0), ExtentionMenthods::TryParseInt(fields[1], 0),
            ExtentionMenthods::TryParseInt(fields[2], 0), ExtentionMenthods::TryParseInt(fields[3], 0)});
    }
    return rows;
}

void CsvDataReader::CsvReading(std::string_view text) {
    MultiplayerLevelDataList = ParseTable(text);
}

void CsvDataReader::CsvReadData() {
    const std::filesystem::path path = TablePath();
    if (!engine::Files::IsFile(path)) return;
    auto stored = engine::Files::ReadText(path, kMaxTableBytes);
    if (!stored) return engine::Log::Warning("slot table: " + stored.error());
    auto plain = DataEncryptor::Decrypt(*stored);
    if (!plain) return engine::Log::Warning("slot table does not decipher: " + plain.error());
    // Deciphering that returns its input unchanged marks a plain file.
    if (*plain == *stored) {
        // Still in plain text: from now on it rests enciphered like the other data files.
        auto cipher = DataEncryptor::Encrypt(*plain);
        if (!cipher) {
            engine::Log::Warning("slot table: " + cipher.error());
        } else if (cipher->size() > kMaxTableBytes) {
            // Left in plain text rather than enciphered into a file the next start could not read.
            engine::Log::Warning("slot table left as it is: enciphered it would be too large to read back");
        } else if (auto written = engine::Files::WriteAtomic(path, *cipher); !written) {
            engine::Log::Warning("slot table: " + written.error());
        }
    }
    // The move comes last because the steps above still read `plain`. A failed rewrite also gets
    // here, so the rows load either way.
    CsvDataInputString = std::move(*plain);
    CsvReading(CsvDataInputString);
}

}  // namespace game

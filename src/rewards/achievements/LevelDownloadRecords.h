#pragma once
// The two small records kept beside the achievements: "DownloadData.xml", the levels a category pack
// brought, and "CategoryLevelData.xml", the level reached in each category. Each starts as a copy of
// its packaged resource and is kept enciphered in the data folder.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/Xml.h"
#include "engine/core/Result.h"

namespace game {

// One downloaded level, as the category download hands it over.
struct DownloadData {
    std::int32_t LevelNo = 0;
    std::string LevelName;
    std::int32_t ZipName = 0;  // the slot the level came from
    bool IsLevelAvailable = false;
};

class LevelDownloadRecords {
public:
    static constexpr const char* DownloadData_XML_Name = "DownloadData.xml";
    static constexpr const char* CategoryLevel_XML_Name = "CategoryLevelData.xml";
    static constexpr const char* kPackagedDownloadData = "DataFiles/DownloadData";
    static constexpr const char* kPackagedCategoryLevelData = "DataFiles/CategoryLevelData";
    // A level name longer than this is cut: it came from a download.
    static constexpr std::size_t kMaxLevelNameLength = 200;

    std::optional<engine::XmlDocument> Xdoc_DownloadData;
    std::optional<engine::XmlDocument> xdoc_CategoryLevelData;

    // Appends a "LevelData" element for each level number not yet listed, then saves the file (also
    // when nothing was added).
    engine::Status InsertLevelDataIntoXml(const std::vector<DownloadData>& downloadData);
    // Category progress is not recorded yet; the call is accepted and changes nothing.
    void UpdateCategoryLevelData(std::string_view categoryId, int levelNo);
    // The level reached in the category; 0 when it is not listed or does not read.
    int GetCategoryLevelNo(std::string_view categoryId);

    void ParseDownloadDataXml();
    void ParseCategoryLevelDataXml();

private:
    // The stored file, made from its packaged copy first when it is missing or does not read.
    static std::optional<engine::XmlDocument> OpenRecord(const char* fileName, const char* packaged);
};

}  // namespace game

/*
 * Keeps two XML records in the data folder, each opened through OpenRecord and held in memory as
 * an optional document. Inserting levels opens its record on demand and saves it afterwards, while
 * the category lookup works only on a record that was parsed before.
 */
#include "rewards/achievements/LevelDownloadRecords.h"

#include "engine/codec/Numbers.h"
#include "engine/core/Log.h"
#include "profile/XMLParser.h"

namespace game {

namespace {

using Location = XMLParser::FileLocation;

}  // namespace

// Tries the stored file, then the packaged copy, which it also saves for the next time. Null comes
// back only when the packaged copy does not read either.
std::optional<engine::XmlDocument> LevelDownloadRecords::OpenRecord(const char* fileName,
                                                                    const char* packaged) {
    const bool exists = XMLParser::FileExists(fileName, Location::PersistantResource);
    if (exists) {
        if (auto stored =
                XMLParser::ParseXML(fileName, Location::PersistantResource, true, XMLParser::kNoDirectory))
            return stored;
        engine::Log::Warning(std::string(fileName) + " does not read; a fresh copy replaces it");
    }
    auto fresh = XMLParser::ParseXML(packaged, Location::ApplicationResource, false, XMLParser::kNoDirectory);
    if (!fresh) {
        engine::Log::Error(std::string("the packaged ") + packaged + " is missing or not XML");
        return std::nullopt;
    }
    // With the save failed, the copy in memory still serves the caller; the next open starts from
    // the packaged one again if there is still no readable file.
    if (engine::Status saved = XMLParser::SaveXML(*fresh, fileName, true); !saved) {
        engine::Log::Error(std::string(fileName) + " could not be written: " + saved.error());
        return fresh;
    }
    // The saved file is read back so that the document in use is the one on disk; should that
    // fail, the fresh copy stands in.
    auto reread = XMLParser::ParseXML(fileName, Location::PersistantResource, true, XMLParser::kNoDirectory);
    // The moves keep the choice between two named documents from copying the chosen one.
    return reread ? std::move(reread) : std::move(fresh);
}

// Replaces the document held so far, together with changes not saved; it is left empty when no
// copy could be opened.
void LevelDownloadRecords::ParseDownloadDataXml() {
    Xdoc_DownloadData = OpenRecord(DownloadData_XML_Name, kPackagedDownloadData);
}

void LevelDownloadRecords::ParseCategoryLevelDataXml() {
    xdoc_CategoryLevelData = OpenRecord(CategoryLevel_XML_Name, kPackagedCategoryLevelData);
}

// Fails without touching the file when no record can be opened, and otherwise returns the outcome
// of the save.
engine::Status LevelDownloadRecords::InsertLevelDataIntoXml(const std::vector<DownloadData>& downloadData) {
    if (!Xdoc_DownloadData) ParseDownloadDataXml();
    if (!Xdoc_DownloadData) return engine::Fail("no download record to write to");
    engine::XmlNode root = Xdoc_DownloadData->Root();
    for (const DownloadData& level : downloadData) {
        const std::string number = engine::Numbers::Format(level.LevelNo);
        bool listed = false;
        // The search runs anew for each level and so sees entries appended in this same call: a
        // level number given twice is added once.
        for (const engine::XmlNode& entry : root.Descendants("LevelData")) {
            if (entry.HasAttribute("LevelNo") && entry.Attribute("LevelNo") == number) {
                listed = true;
                break;
            }
        }
        // A listed level keeps its old name, slot and availability; nothing is updated.
        if (listed) continue;
        if (level.LevelName.size() > kMaxLevelNameLength)
            engine::Log::Warning("level " + number + ": its name is cut to " +
                                 std::to_string(kMaxLevelNameLength) + " characters");
        engine::XmlNode entry = root.AppendChild("LevelData");
        entry.SetAttribute("LevelNo", number);
        entry.SetAttribute("LevelName", level.LevelName.substr(0, kMaxLevelNameLength));
        entry.SetAttribute("SlotName", engine::Numbers::Format(level.ZipName));
        entry.SetAttribute("IsLevelAvailable", level.IsLevelAvailable ? "True" : "False");
    }
    // If the save fails, the new entries stay in the document in memory, and the next call's save
    // tries to write them again.
    engine::Status saved = XMLParser::SaveXML(*Xdoc_DownloadData, DownloadData_XML_Name, true);
    if (!saved)
        engine::Log::Error(std::string(DownloadData_XML_Name) + " could not be written: " + saved.error());
    return saved;
}

void LevelDownloadRecords::UpdateCategoryLevelData(std::string_view, int) {}

// Does not open the record itself: until ParseCategoryLevelDataXml has succeeded, the answer is 0.
int LevelDownloadRecords::GetCategoryLevelNo(std::string_view categoryId) {
    if (!xdoc_CategoryLevelData) return 0;
    for (const engine::XmlNode& entry : xdoc_CategoryLevelData->Root().Children("CategoryLevelData")) {
        // The first entry with the id decides, even when its level does not read.
        if (entry.Attribute("categoryId") != categoryId) continue;
        auto level = engine::Numbers::ParseInt(entry.Attribute("levelNo"));
        return level ? *level : 0;
    }
    return 0;
}

}  // namespace game

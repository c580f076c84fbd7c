#pragma once
// One way to keep XML on the device: documents read from the packaged resources or the data folder,
// written back (optionally enciphered), and the folders that hold them. Sub-folders of the data folder
// are named by the cipher's name form of their plain name, so they are found again from that name.
// Writes are atomic: the old file stays whole until the new one is complete.

#include <optional>
#include <string_view>

#include "engine/codec/Xml.h"
#include "engine/core/Result.h"

namespace game {

class XMLParser {
public:
    XMLParser() = delete;

    enum class FileLocation { ApplicationResource = 1, PersistantResource = 2 };
    enum class PersistantDirectory { CommonLevels = 0, SpecialLevels = 1, Episodelevels = 2, None = 3 };
    // Passed as a folder name: the document lies directly in the data folder.
    static constexpr std::string_view kNoDirectory = "None";

    // The document, or none for a missing file, an unreadable one or text that is not XML.
    static std::optional<engine::XmlDocument> ParseXML(std::string_view fileName, FileLocation location,
                                                       bool isEncrypted, std::string_view directoryName);
    // ApplicationResource answers true without looking; the parse that follows tells.
    static bool FileExists(std::string_view path, FileLocation location);
    static bool FileExistsInDirectory(std::string_view fileName, std::string_view directoryName,
                                      bool doEncrypt);
    static bool DirectoryExists(std::string_view directoryName);
    static engine::Status DeleteDirectory(std::string_view directoryName);
    static engine::Status DeleteFile(std::string_view fileName, std::string_view directoryName);
    static engine::Status SaveXML(const engine::XmlDocument& xDoc, std::string_view fileName, bool doEncrypt);
    static engine::Status SaveXMLToPath(const engine::XmlDocument& xDoc, std::string_view fileName,
                                        std::string_view directoryName, bool doEncrypt);
};

}  // namespace game

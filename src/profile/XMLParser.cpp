/*
 * Moves XML documents between memory and the data folder, with optional encryption of the
 * contents, and also reads packaged documents. Reading looks for the file, loads it within a size
 * bound, decrypts it if asked and parses it; a failure at any step gives an empty result. Saving
 * runs the other way and hands over the text only once it is complete. Folder names are turned
 * into their cipher form on the way to disk, so callers pass the plain name. Saves and deletions
 * first ask DataKeyCheck and are refused while writes are blocked.
 */
#include "profile/XMLParser.h"

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Resources.h"
#include "profile/DataEncryptor.h"
#include "profile/DataKeyCheck.h"

namespace game {

namespace {

// data-folder/relative, refused when a name would lead out of the data folder.
engine::Result<std::filesystem::path> DataPath(std::string_view relative) {
    return engine::Paths::Inside(engine::Paths::DataFolder(), relative);
}

// The cipher name of a folder; it never holds "/", so it is always one plain name.
engine::Result<std::filesystem::path> CipherFolder(std::string_view directoryName) {
    // Saving and reading each work this name out anew, so GetEncryptedString has to give the same
    // text for the same name every time, or a saved folder would not be found again.
    auto name = DataEncryptor::GetEncryptedString(directoryName);
    if (!name) return engine::Fail(name.error());
    return DataPath(*name);
}

// Level, category and achievement documents are small; anything far larger is not read into memory.
constexpr std::size_t kMaxDocumentBytes = std::size_t(8) << 20;

engine::Status Refused(std::string_view fileName) {
    return engine::Fail(std::string(fileName) + " left as it is: the data key opens none of the saves");
}

// Builds the complete text before any file is touched. The size is taken after encryption because
// the bound in ParseXML applies to the bytes on disk; exactly 8388608 bytes still pass.
engine::Result<std::string> TextToStore(const engine::XmlDocument& xDoc, bool doEncrypt) {
    std::string text = xDoc.ToString();
    if (doEncrypt) {
        auto cipher = DataEncryptor::Encrypt(text);
        if (!cipher) return engine::Fail(cipher.error());
        text = std::move(*cipher);
    }
    // ParseXML refuses a file beyond its bound; such a file is never written in place of a good one.
    if (text.size() > kMaxDocumentBytes)
        return engine::Fail("document not written: " + std::to_string(text.size()) +
                            " bytes, more than the " + std::to_string(kMaxDocumentBytes) + " read back");
    return text;
}

// A document that does not parse is reported only at debug level and as an empty result. The
// second argument serves the message alone.
std::optional<engine::XmlDocument> ParseText(std::string_view text, std::string_view what) {
    auto document = engine::XmlDocument::Parse(text);
    if (!document) {
        engine::Log::Debug(std::string(what) + ": not XML: " + document.error());
        return std::nullopt;
    }
    return std::move(*document);
}

}  // namespace

// The caller has to repeat what was used for saving: the same directory name, and isEncrypted
// equal to the doEncrypt of the save. The file does not record either.
std::optional<engine::XmlDocument> XMLParser::ParseXML(std::string_view fileName, FileLocation location,
                                                       bool isEncrypted, std::string_view directoryName) {
    // Packaged documents are plain text: isEncrypted and directoryName play no part here.
    if (location == FileLocation::ApplicationResource) {
        auto text = engine::Resources::LoadText(fileName);
        if (!text) return std::nullopt;
        return ParseText(*text, fileName);
    }
    if (location != FileLocation::PersistantResource) return std::nullopt;

    // Starts out as a failure, and one of the two branches replaces it. The test after them then
    // covers a refused path from either.
    engine::Result<std::filesystem::path> path = engine::Fail("no file");
    if (directoryName == kNoDirectory) {
        if (!FileExists(fileName, FileLocation::PersistantResource)) return std::nullopt;
        path = DataPath(fileName);
    } else {
        // The file is looked for under the cipher name of the folder but under its own name as
        // given, the way SaveXMLToPath stores it.
        if (!FileExistsInDirectory(fileName, directoryName, true)) return std::nullopt;
        auto folder = CipherFolder(directoryName);
        if (!folder) return std::nullopt;
        path = engine::Paths::Inside(*folder, fileName);
    }
    if (!path) return std::nullopt;
    auto text = engine::Files::ReadText(*path, kMaxDocumentBytes);
    if (!text) return std::nullopt;
    if (!isEncrypted) return ParseText(*text, fileName);
    auto plain = DataEncryptor::Decrypt(*text);
    // Text that does not decrypt ends here and is not tried as plain XML.
    if (!plain) {
        engine::Log::Debug(std::string(fileName) + ": " + plain.error());
        return std::nullopt;
    }
    return ParseText(*plain, fileName);
}

bool XMLParser::FileExists(std::string_view path, FileLocation location) {
    // No lookup is made for a packaged document; whether it exists shows only when ParseXML loads
    // it. A true answer is therefore no promise for this location.
    if (location == FileLocation::ApplicationResource) return true;
    if (location != FileLocation::PersistantResource) return false;
    auto full = DataPath(path);
    return full && engine::Files::Exists(*full);
}

bool XMLParser::FileExistsInDirectory(std::string_view fileName, std::string_view directoryName,
                                      bool doEncrypt) {
    // With doEncrypt false the folder name is used as it stands, for a caller such as DeleteFile
    // that has already enciphered it; enciphering it again would point to a different folder.
    auto folder = doEncrypt ? CipherFolder(directoryName) : DataPath(directoryName);
    if (!folder || !engine::Files::IsFolder(*folder)) return false;
    auto file = engine::Paths::Inside(*folder, fileName);
    return file && engine::Files::Exists(*file);
}

// A name that cannot be enciphered is answered like a missing folder, so false does not tell the
// two apart.
bool XMLParser::DirectoryExists(std::string_view directoryName) {
    auto folder = CipherFolder(directoryName);
    return folder && engine::Files::IsFolder(*folder);
}

engine::Status XMLParser::DeleteDirectory(std::string_view directoryName) {
    engine::Log::Error(std::string(directoryName) + "directoryName");
    // Comes before any path is worked out: with a key that opens none of the saves, the files may
    // still be readable with the right one.
    if (DataKeyCheck::WritesBlocked()) return Refused(directoryName);
    auto folder = CipherFolder(directoryName);
    if (!folder) return engine::Fail(folder.error());
    // A folder that is not there counts as deleted, so deleting twice succeeds both times.
    if (!engine::Files::IsFolder(*folder)) return engine::Status::Ok();
    return engine::Files::DeleteFolder(*folder);
}

engine::Status XMLParser::DeleteFile(std::string_view fileName, std::string_view directoryName) {
    engine::Log::Debug(std::string(fileName) + "fileName" + std::string(directoryName) + "directoryName");
    if (DataKeyCheck::WritesBlocked()) return Refused(fileName);
    auto cipherFolder = DataEncryptor::GetEncryptedString(directoryName);
    auto cipherFile = DataEncryptor::GetEncryptedString(fileName);
    if (!cipherFolder) return engine::Fail(cipherFolder.error());
    if (!cipherFile) return engine::Fail(cipherFile.error());
    // A missing file is a success here too, so the caller need not check for it first.
    if (!FileExistsInDirectory(*cipherFile, *cipherFolder, false)) return engine::Status::Ok();
    engine::Log::Debug("ENTER");
    auto path = DataPath(*cipherFolder + "/" + *cipherFile);
    if (!path) return engine::Fail(path.error());
    return engine::Files::DeleteFile(*path);
}

// Path and text are both ready before WriteAtomic is called, so a refused name, a failed
// encryption or an oversized document leaves the existing file as it was.
engine::Status XMLParser::SaveXML(const engine::XmlDocument& xDoc, std::string_view fileName,
                                  bool doEncrypt) {
    if (DataKeyCheck::WritesBlocked()) return Refused(fileName);
    auto path = DataPath(fileName);
    if (!path) return engine::Fail(path.error());
    auto text = TextToStore(xDoc, doEncrypt);
    if (!text) return engine::Fail(text.error());
    return engine::Files::WriteAtomic(*path, *text);
}

// As SaveXML, but inside a folder whose name is always enciphered; doEncrypt governs the contents
// alone, and the file name is stored as given.
engine::Status XMLParser::SaveXMLToPath(const engine::XmlDocument& xDoc, std::string_view fileName,
                                        std::string_view directoryName, bool doEncrypt) {
    if (DataKeyCheck::WritesBlocked()) return Refused(fileName);
    auto folder = CipherFolder(directoryName);
    if (!folder) return engine::Fail(folder.error());
    auto path = engine::Paths::Inside(*folder, fileName);
    if (!path) return engine::Fail(path.error());
    auto text = TextToStore(xDoc, doEncrypt);
    if (!text) return engine::Fail(text.error());
    return engine::Files::WriteAtomic(*path, *text);  // makes the folder when missing
}

}  // namespace game

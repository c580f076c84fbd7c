#pragma once
// A whole record kept as one enciphered XML file named after it. A record type maps itself field by
// field: `void WriteXml(engine::XmlDocument&) const` and
// `static engine::Result<T> ReadXml(const engine::XmlDocument&)`.
//
// Nothing here ever puts plain text on disk: a record is printed, enciphered and written atomically,
// and a file still in plain text is brought under the cipher only once it has been read successfully.
// Every write also refreshes a copy beside the file ("<name>.xml.bak", Files::BackupOf), so a file
// damaged later by something else can still be read from its copy. While the data key opens none of
// the folder's enciphered files (DataKeyCheck) nothing is written at all.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/codec/Xml.h"
#include "engine/core/Result.h"

namespace game {

class XmlToClass {
public:
    XmlToClass() = delete;

    // directoryPath/fileName.xml
    static std::filesystem::path PathOf(std::string_view fileName,
                                        const std::filesystem::path& directoryPath);

    template <class T>
    static engine::Status ClassToXml(const T& obj, std::string_view fileName,
                                     const std::filesystem::path& directoryPath) {
        engine::XmlDocument document;
        obj.WriteXml(document);
        return WriteEnciphered(PathOf(fileName, directoryPath), document.ToString());
    }

    // None for an empty file; an error for a missing file, a cipher error or text that is not a T. The
    // file is left as it was unless it was plain text and read well, in which case it is enciphered.
    template <class T>
    static engine::Result<std::optional<T>> xmlToClass(std::string_view fileName,
                                                       const std::filesystem::path& dirPath) {
        return ReadFile<T>(PathOf(fileName, dirPath));
    }

    // xmlToClass of a file named in full (a backup copy).
    template <class T>
    static engine::Result<std::optional<T>> ReadFile(const std::filesystem::path& path) {
        auto text = ReadDeciphered(path);
        if (!text) return engine::Fail(text.error());
        if (text->plain.empty() && text->stored.empty()) return std::optional<T>{};
        auto document = engine::XmlDocument::Parse(text->plain);
        if (!document) return engine::Fail(path.filename().string() + ": " + document.error());
        auto record = T::ReadXml(*document);
        if (!record) return engine::Fail(path.filename().string() + ": " + record.error());
        if (text->wasPlain) {
            engine::Status written = WriteEnciphered(path, text->plain);
            if (!written) return engine::Fail(written.error());
        }
        return std::optional<T>(std::move(*record));
    }

    template <class T>
    static std::optional<T> stringToClass(std::string_view text) {
        auto document = engine::XmlDocument::Parse(text);
        if (!document) return std::nullopt;
        auto record = T::ReadXml(*document);
        if (!record) return std::nullopt;
        return std::move(*record);
    }

    // The file's text deciphered; `wasPlain` when it was not cipher text to begin with.
    struct StoredText {
        std::string stored;
        std::string plain;
        bool wasPlain = false;
    };
    static engine::Result<StoredText> ReadDeciphered(const std::filesystem::path& path);
    static engine::Status WriteEnciphered(const std::filesystem::path& path, std::string_view plainText);

    // A record file is a few kilobytes; one far larger is not ours and is not read into memory.
    static constexpr std::size_t kMaxFileBytes = std::size_t(4) << 20;
};

}  // namespace game

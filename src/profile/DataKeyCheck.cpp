#include "profile/DataKeyCheck.h"

#include <optional>
#include <string>

#include "engine/codec/Base64.h"
#include "engine/codec/Crypto.h"
#include "engine/core/Log.h"
#include "engine/services/AnalyticsRecorder.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "profile/DataEncryptor.h"

namespace game {

namespace {

// The game's own enciphered files are small; a folder of downloads is not worth reading whole.
constexpr std::size_t kMaxProbeBytes = std::size_t(4) << 20;
constexpr int kMaxProbes = 64;

struct Remembered {
    std::filesystem::path folder;
    std::optional<DataKeyCheck::Verdict> verdict;
};

Remembered& Memory() {
    static Remembered memory;
    return memory;
}

std::string_view Trimmed(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

enum class Probe { NotCipherText, Opens, Refuses };

Probe ProbeFile(const std::filesystem::path& path, const std::string& key) {
    auto stored = engine::Files::ReadText(path, kMaxProbeBytes);
    if (!stored) return Probe::NotCipherText;
    auto cipher = engine::Base64::Decode(Trimmed(*stored));
    if (!cipher || cipher->empty() || cipher->size() % 16 != 0) return Probe::NotCipherText;
    auto plain = engine::Crypto::AesEcbDecrypt(engine::AsBytes(key), engine::ByteView(*cipher));
    if (!plain) return Probe::Refuses;
    // Padding checks out by chance for about one wrong key in 256; the game only enciphers XML and JSON.
    const std::string whole = engine::AsText(engine::ByteView(*plain));
    const std::string_view text = Trimmed(whole);
    const bool looksLikeOurs = !text.empty() && (text.front() == '<' || text.front() == '{');
    return looksLikeOurs ? Probe::Opens : Probe::Refuses;
}

// A wrong-key run keeps its hands off every file the game owns in the folder: preferences and the
// analytics record as well as the enciphered ones.
void SetFolderReadOnly(bool readOnly) {
    engine::Prefs::SetReadOnly(readOnly);
    engine::AnalyticsRecorder::SetReadOnly(readOnly);
}

}  // namespace

DataKeyCheck::Verdict DataKeyCheck::Check(const std::filesystem::path& folder) {
    auto key = DataEncryptor::KeyText();
    if (!key) return Verdict::KeyRefused;
    auto names = engine::Files::List(folder, engine::Files::Kind::Files);
    if (!names) return Verdict::NothingEnciphered;
    bool sawCipherText = false;
    int probes = 0;
    for (const std::string& name : *names) {
        if (!engine::Files::IsFile(folder / name)) continue;
        if (++probes > kMaxProbes) break;
        switch (ProbeFile(folder / name, *key)) {
            case Probe::Opens:
                return Verdict::KeyOpens;
            case Probe::Refuses:
                sawCipherText = true;
                break;
            case Probe::NotCipherText:
                break;
        }
    }
    return sawCipherText ? Verdict::WrongKey : Verdict::NothingEnciphered;
}

DataKeyCheck::Verdict DataKeyCheck::Current() {
    Remembered& memory = Memory();
    const std::filesystem::path folder = engine::Paths::DataFolder();
    if (memory.verdict && memory.folder == folder) return *memory.verdict;
    const bool wasWrong = memory.verdict == Verdict::WrongKey;
    memory.folder = folder;
    memory.verdict = Check(folder);
    // The preferences are no save of enciphered progress, but a run that keeps its hands off the
    // folder keeps them off every file the game owns there.
    if (wasWrong && *memory.verdict != Verdict::WrongKey) SetFolderReadOnly(false);
    if (*memory.verdict == Verdict::WrongKey) {
        SetFolderReadOnly(true);
        engine::Log::Error("wrong key: CORRIDORS_DATA_KEY opens none of the enciphered files in '" +
                           folder.string() + "'; they are left as they are and nothing is saved this run");
    }
    return *memory.verdict;
}

bool DataKeyCheck::WritesBlocked() {
    const Verdict verdict = Current();
    return verdict == Verdict::WrongKey || verdict == Verdict::KeyRefused;
}

void DataKeyCheck::Forget() {
    if (Memory().verdict == Verdict::WrongKey) SetFolderReadOnly(false);
    Memory() = Remembered{};
}

}  // namespace game

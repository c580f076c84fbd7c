/*
 * Fetches replacement sounds over HTTP, keeps them on disk and hands out the clip that stands in
 * for a game clip of the same name. A replacement run loads the details document, empties the pair
 * list and the clip map, then reads the server's listing and downloads the files the pairs name.
 * The start-up load fills the same two containers from disk. Both ways end in Register, which
 * fills the map that Replacement searches, and Awake has to set the server folder before OnEnable
 * extends it.
 */
#include "editor/sound/AudioReplaceManager.h"

#include <cstdlib>

#include "base/Constants.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"

namespace game {

namespace {

std::string ConfiguredFolder() {
    if (const char* named = std::getenv("CORRIDORS_SOUND_SERVER"); named && *named) {
        std::string folder = named;
        // File names are appended directly to this folder, so it has to end with a slash.
        if (folder.back() != '/') folder += '/';
        return folder;
    }
    return AudioReplaceManager::serverFolder;
}

void Interactable(const engine::Handle<engine::Button>& button, bool on) {
    if (engine::Button* b = button.get()) b->interactable = on;
}

}  // namespace

std::filesystem::path AudioReplaceManager::SoundsFolder() {
    return engine::Paths::DataFolder() / "Sounds";
}

bool AudioReplaceManager::FileExist(std::string_view fileName) {
    // The name is checked before it is joined to the folder, so a name with a path in it is
    // answered with false and the disk is not asked.
    return sound::IsBareFileName(fileName) && engine::Files::IsFile(SoundsFolder() / std::string(fileName));
}

std::shared_ptr<engine::AudioClip> AudioReplaceManager::Replacement(
    const std::shared_ptr<engine::AudioClip>& clip) {
    // The tool lives only in the creator build; its store is made when the first sound plays.
    if (!clip || (!Exists() && !Constants::isCreator)) return clip;
    const auto& files = Instance().dict_downloadedFiles;
    auto it = files.find(clip->name());
    // The map is keyed by the tag, which is the game clip's name. An unknown name or an empty
    // entry gives back the clip that was passed in.
    return it != files.end() && it->second ? it->second : clip;
}

void AudioReplaceManager::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    RegisterOrRemove();
    Soundpath = ConfiguredFolder();
}

void AudioReplaceManager::OnEnable() {
    if (Soundpath.find(kProductName) == std::string::npos) Soundpath += std::string(kProductName) + "/";
    if (isDebugBuild) StartCoroutine("CheckForOldData", CheckForOldData());
}

void AudioReplaceManager::SetStatus(const std::string& text) {
    statusText = text;
    if (engine::Text* shown = replaced_Text.get()) shown->text = statusText;
}

void AudioReplaceManager::AddStatusLine(const std::string& line) {
    SetStatus(statusText + "\n" + line);
}

// Finds the tag from the file name and stores the clip under the tag. With the pair "click" and
// "beep", the file base "beep" is stored as "click" and reported as "click-->beep". The first clip
// of a tag wins until the map is cleared.
bool AudioReplaceManager::Register(const std::string& fileBase, const engine::Bytes& data, bool report) {
    const std::string tag = dict_audioToReplace.FirstTagOf(fileBase);
    if (tag.empty() || dict_downloadedFiles.contains(tag)) return false;
    // Checked before decoding, so a web page sent in place of a sound is reported as no WAV file
    // and not as a decoding error.
    if (!sound::IsWavData(data)) {
        if (report) AddStatusLine(fileBase + ".wav is no WAV file; skipped");
        engine::Log::Warning("sound tool: " + fileBase + ".wav is no WAV file");
        return false;
    }
    auto clip = engine::AudioClip::FromBytes(tag, data);
    if (!clip) {
        if (report) AddStatusLine(fileBase + ".wav: " + clip.error());
        return false;
    }
    if (report) AddStatusLine(sound::WithoutWav(tag) + "-->" + fileBase);
    dict_downloadedFiles[tag] = *clip;
    return true;
}

engine::Routine AudioReplaceManager::CheckForOldData() {
    (void)engine::Files::CreateFolder(SoundsFolder());
    const std::filesystem::path details = SoundsFolder() / "AudioDetails.xml";
    // Having no kept details is the normal case before the first replacement run, so the load ends
    // without a message, as it does for a file that cannot be read or parsed.
    if (!engine::Files::IsFile(details)) co_return;
    auto text = engine::Files::ReadText(details, kMaxPageBytes);
    if (!text) co_return;
    auto parsed = sound::ParseAudioDetails(*text);
    if (!parsed) co_return;
    audioDetails = std::move(*parsed);
    dict_audioToReplace.Add(*audioDetails);
    // A copy, because the loop can be suspended at the await, and a change to the pair list in the
    // meantime would invalidate iterators into it.
    const auto entries = dict_audioToReplace.entries();
    for (const auto& entry : entries) {
        engine::Routine load = DownloadAudioFromDataPath(entry.second);
        co_await std::move(load);
    }
}

engine::Routine AudioReplaceManager::DownloadAudioFromDataPath(std::string fileName) {
    // The pairs name files without their extension, so "beep" becomes "beep.wav" here and is cut
    // back to "beep" for Register.
    if (fileName.find(".wav") == std::string::npos) fileName += ".wav";
    // Only files of the tool's own folder, by their bare names.
    if (!sound::IsBareFileName(fileName)) co_return;
    auto data = engine::Files::ReadBytes(SoundsFolder() / fileName, kMaxSoundBytes);
    if (!data) co_return;
    Register(sound::WithoutWav(fileName), *data, false);
}

void AudioReplaceManager::StartReplacingAudio() {
    if (!Constants::isCreator) {
        engine::Log::Warning("the sound tool works only in the creator build");
        return;
    }
    // A second run would delete the folder and clear the maps while the first is still filling
    // them.
    if (processing_) return;
    // The start-up load must end first: a kept clip it registered after the clearing would hold
    // its tag, and Register would then refuse the newly downloaded one.
    StopCoroutine("CheckForOldData");
    StartCoroutine("StartProcess", StartProcess());
}

engine::Routine AudioReplaceManager::StartProcess() {
    processing_ = true;
    Interactable(replaceAudioButton, false);
    // The awaited routine reports its outcome through this shared flag, which both routines own,
    // so it outlives whichever ends first.
    auto arrived = std::make_shared<bool>(false);
    engine::Routine details = ParseAudioDetails(arrived);
    co_await std::move(details);
    if (*arrived) {
        engine::Routine listing = StartDownload(Soundpath);
        co_await std::move(listing);
    }
    Interactable(replaceAudioButton, true);
    processing_ = false;
}

// Sets `arrived` only after a newly downloaded document has parsed and holds at least one "audio"
// element. In the other cases it stays false and StartProcess does not ask for the listing.
engine::Routine AudioReplaceManager::ParseAudioDetails(std::shared_ptr<bool> arrived) {
    SetStatus("Getting the Audio file ... ");
    engine::HttpRequest request;
    request.url = Soundpath + "AudioDetails.xml";
    request.timeoutSeconds = 20;
    request.maxBodyBytes = kMaxPageBytes;
    auto op = engine::Http::Send(std::move(request));
    co_await op;
    std::optional<sound::AudioDetails> fresh;
    if (op->ok()) {
        auto parsed = sound::ParseAudioDetails(op->Text());
        if (parsed)
            fresh = std::move(*parsed);
        else
            engine::Log::Warning("sound tool: AudioDetails.xml: " + parsed.error());
    }
    // A server that is down, or a details file that does not read, leaves the kept sounds as they were.
    if (!fresh) {
        SetStatus("Audio file not found ... ");
        co_return;
    }
    // Both containers are emptied together, because each keeps what it has: Add ignores a tag
    // already listed and Register refuses a tag that has a clip. Old entries would therefore win
    // over the new ones.
    dict_audioToReplace.Clear();
    dict_downloadedFiles.clear();
    if (engine::Files::IsFolder(SoundsFolder())) (void)engine::Files::DeleteFolder(SoundsFolder());
    co_await engine::WaitForEndOfFrame{};
    (void)engine::Files::CreateFolder(SoundsFolder());
    // The text is stored as it was received, so the start-up load reads it through the same
    // parser.
    if (auto written = engine::Files::WriteAtomic(SoundsFolder() / "AudioDetails.xml", op->Text()); !written)
        engine::Log::Warning("sound tool: " + written.error());
    audioDetails = std::move(fresh);
    // An empty list is a valid answer, and by now the earlier clips and files are gone. Elements
    // that were all skipped still count here, so their lines are shown.
    if (audioDetails->audioElements == 0) {
        SetStatus("No sounds available at this moment ... ");
        co_return;
    }
    SetStatus("Replaced sounds are : ");
    for (const std::string& line : audioDetails->skipped) AddStatusLine(line);
    dict_audioToReplace.Add(*audioDetails);
    *arrived = true;
}

engine::Routine AudioReplaceManager::StartDownload(std::string url) {
    engine::HttpRequest request;
    request.url = url;
    request.timeoutSeconds = 20;
    request.maxBodyBytes = kMaxPageBytes;
    auto op = engine::Http::Send(std::move(request));
    co_await op;
    if (!op->ok()) {
        AddStatusLine(op->error() + " error " + url);
        co_return;
    }
    const std::vector<std::string> candidates = sound::ListingCandidates(op->Text());
    co_await engine::NextFrame{};
    for (const std::string& candidate : candidates) {
        const std::string base = sound::WithoutWav(candidate);
        // This test comes before the name check, so texts of the page that no pair asks for are
        // passed over without a status line.
        if (dict_audioToReplace.FirstTagOf(base).empty()) continue;
        // The listing names files, never paths: anything else is not fetched.
        if (!sound::IsBareFileName(candidate)) {
            AddStatusLine(candidate + " is no plain file name; skipped");
            continue;
        }
        engine::Routine one = DownloadAudio(candidate, url);
        // Each download is awaited before the next starts, so the status lines follow the order of
        // the page.
        co_await std::move(one);
    }
}

engine::Routine AudioReplaceManager::DownloadAudio(std::string soundName, std::string path) {
    engine::HttpRequest request;
    request.url = path + soundName;
    request.timeoutSeconds = 30;
    request.maxBodyBytes = kMaxSoundBytes;
    auto op = engine::Http::Send(std::move(request));
    co_await op;
    if (!op->ok()) {
        AddStatusLine(op->error() + " error " + soundName);
        co_return;
    }
    auto target = engine::Paths::Inside(SoundsFolder(), soundName);
    if (!target) co_return;
    // A failed write is only logged. The clip is still registered from the data in memory, so it
    // can be played now but will not be found on disk at the next start.
    if (auto written = engine::Files::WriteAtomic(*target, engine::ByteView(op->Data())); !written)
        engine::Log::Warning("sound tool: " + written.error());
    Register(sound::WithoutWav(soundName), op->Data(), true);
}

}  // namespace game

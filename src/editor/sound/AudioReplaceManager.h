#pragma once
// The developer sound tool: downloads a list of replacements and their WAV files from a test server,
// keeps them in the data folder under "Sounds", and registers each replacement under the name of the
// game clip it replaces; every interface sound looks here first. It fetches plain HTTP from a test
// server, so it acts only in the creator build; kept files are read again at start in development
// builds only.

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/Singleton.h"
#include "editor/sound/AudioDetails.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Routine.h"
#include "engine/core/objects/GameObject.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class AudioReplaceManager final : public Singleton<AudioReplaceManager> {
public:
    // The test server's folder for the tool; the product's name and "/" follow. CORRIDORS_SOUND_SERVER in
    // the environment names another.
    static inline std::string serverFolder = "http://127.0.0.1:8765/";
    static inline const char* kProductName = "Corridors";
    // A development build reads the kept files again at start.
    static inline bool isDebugBuild = false;
    // Nothing longer is taken from the server.
    static constexpr std::size_t kMaxSoundBytes = std::size_t(16) << 20;
    static constexpr std::size_t kMaxPageBytes = std::size_t(1) << 20;

    std::string Soundpath;
    sound::AudioToReplace dict_audioToReplace;
    std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> dict_downloadedFiles;
    std::optional<sound::AudioDetails> audioDetails;
    engine::Handle<engine::Text> replaced_Text;
    engine::Handle<engine::Button> replaceAudioButton;
    // What the status text shows, kept also while no screen shows it.
    std::string statusText;

    void Awake() override;
    void OnEnable() override;

    // Stops the start-up load if it still runs and starts a replacement process.
    void StartReplacingAudio();
    bool IsReplacing() const { return processing_; }

    engine::Routine CheckForOldData();
    engine::Routine StartProcess();
    // True when a details document is at hand (the new one, or the one kept from before).
    engine::Routine ParseAudioDetails(std::shared_ptr<bool> arrived);
    engine::Routine StartDownload(std::string url);
    engine::Routine DownloadAudio(std::string soundName, std::string path);
    engine::Routine DownloadAudioFromDataPath(std::string fileName);
    static bool FileExist(std::string_view fileName);
    static std::filesystem::path SoundsFolder();

    // The replacement of the clip's name, or the clip itself; never asks for a manager that is not there.
    static std::shared_ptr<engine::AudioClip> Replacement(const std::shared_ptr<engine::AudioClip>& clip);

private:
    void SetStatus(const std::string& text);
    void AddStatusLine(const std::string& line);
    // Registers the WAV data under the first tag naming the file, unless that tag has a clip; false
    // when nothing was registered.
    bool Register(const std::string& fileBase, const engine::Bytes& data, bool report);

    bool processing_ = false;
};

}  // namespace game

#pragma once
// House trailers as rewarded videos, for a store edition that has no ad network: short trailers of
// the maker's other apps, listed in a file in cloud storage, downloaded a few per session and played
// full screen with the app's icon, name, a progress bar, a close button and a button to the app's
// store page. Two events say whether a trailer was watched to its end.
//
// This build carries the layer but nothing asks it for a trailer: it sets itself up when it starts
// and keeps its list current once a list version is stored.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/objects/Component.h"
#include "menus/housead/videos/VideoDetailsForWSA.h"

namespace engine {
class GameObject;
class Image;
class Text;
class VideoPlayer;
}  // namespace engine

namespace game {

class StaticVideoAdsController final : public engine::Component {
public:
    StaticVideoAdsController() = default;
    // It owns its trailer list; a copy of the overlay starts with none.
    StaticVideoAdsController(const StaticVideoAdsController&) = delete;
    StaticVideoAdsController& operator=(const StaticVideoAdsController&) = delete;

    static StaticVideoAdsController* Instance() { return instance_.get(); }
    static inline engine::Event<> OnAdVideoCompleted;
    static inline engine::Event<> OnAdVideoFailed;
    // The overlay and its player under `root` ("MainContent", the bottom bar, the close button, the
    // ask dialog), wired to a controller on `root`.
    static StaticVideoAdsController& Build(engine::GameObject& root);

    static constexpr std::size_t kMaxListBytes = std::size_t(1) << 20;
    static constexpr std::size_t kMaxIconBytes = std::size_t(8) << 20;
    static constexpr std::size_t kMaxTrailerBytes = std::size_t(64) << 20;

    std::string gameWindowStoreId = "9NCORRIDORS";
    engine::Handle<engine::GameObject> goVideoPlayerMain;
    engine::Handle<engine::GameObject> videoBottomPanel;
    engine::Handle<engine::GameObject> goVideoScalePart;
    engine::Handle<engine::VideoPlayer> thisVideoPlayer;
    bool GamePauseEnable = false;
    int currentVersion = 0;
    int lastStoreVideoVersion = 0;
    int currentGameVideoName = -1;
    int currentVersionVideoCount = 0;
    int sessionWiseVideoDownloadLimit = 5;
    int sucessfullyDownloadCount = 0;
    int sessionWiseShowVideoLimit = 1;
    int sucessfullyShowVideoCount = 0;
    std::string storeVideoPath;
    bool isGetValueFromConstant = false;
    bool isWatchVideoCompleted = false;
    std::optional<VideoDetailsForWSA> currentActiveVideoDetails;
    std::vector<std::unique_ptr<VideoDetailsForWSA>> lstVideoDetails;
    std::vector<VideoDetailsForWSA*> lstRemainingToDisplayVideo;
    engine::Handle<engine::GameObject> ui_CancelButton;
    engine::Handle<engine::GameObject> ui_AskForClose;
    engine::Handle<engine::GameObject> ui_CloseAnimation;
    engine::Handle<engine::Image> VideoFillBar;
    engine::Handle<engine::Image> setGameIcon;
    engine::Handle<engine::Text> setGameName;
    engine::Handle<engine::Text> TimerText;
    std::string dynamicLinkBucket;
    std::string dynamicLinkPathInBucket = "video";
    bool isEscapeEnable = false;
    bool isPlayerSetupDone = false;
    bool isGamePause = false;
    bool isPlayingVideo = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    bool isVideoAviableToShow();
    void showRewardVideoForWSA();
    void SetValueFromAWS(const std::string& getKey, const std::string& getValue);

    void onCloseButtonClicked();
    void onKeepWatchButtonClicked();
    void onAskCloseButtonClicked();
    void onDownloadButtonClicked();
    // What the back key does this frame.
    void OnBackKey();
    void TemporaryEnableAds();
    void TemporaryDisableAds();
    void OnScreenSizeChanged();
    bool FileExitsAtPath(const std::filesystem::path& path) const;

private:
    void ListenToPlayer();
    void ReadOrDownloadList();
    void ParseList(const std::string& text);
    void callDownloadVideoFileFromS3();
    void initVideoAfterConstantValue();
    void checkVideoAtStorePath();
    void DownloadVideoFromS3();
    void DownloadTrailer(VideoDetailsForWSA& video, int version);
    void SetDefaultValueForVideo();
    void DisplayMessage();
    void PlayNowAnimation();
    void OnVideoPlayFinished();
    void OnVideoErrorReceived();
    void onWatchVideoAfterCloseButton();
    void PauseForBackground(bool away);
    std::string Bucket();
    std::filesystem::path FileFor(const std::string& name) const;
    engine::Routine WarmUp();
    engine::Routine PlayVideoAfterClicked();
    engine::Routine CloseButtonanimations();
    engine::Routine DownloadListLater();

    int listFinishedId_ = -1;
    int listFailedId_ = -1;
    static inline engine::Handle<StaticVideoAdsController> instance_;
};

}  // namespace game

/*
 * Keeps a stock of house trailers on disk and plays one of them full screen, ending in a completed
 * or a failed event. A stored or newly announced list version leads to a parsed list, and from
 * there icons and trailers are fetched one after another, each reply starting the next request.
 * Showing a trailer first asks isVideoAviableToShow, which fills the pool that
 * showRewardVideoForWSA then draws from. The pool holds plain pointers into the owned list, so
 * both are cleared together, pool first. GamePauseEnable marks a trailer on screen and gates the
 * back key, player errors and background pausing.
 */
#include "menus/housead/videos/StaticVideoAdsController.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "base/AudioManager.h"
#include "base/ExtentionMenthods.h"
#include "base/localisation/LocaleManager.h"
#include "cloud/AWSManager.h"
#include "cloud/IpAddressManager.h"
#include "engine/codec/ImageData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/objects/GameObject.h"
#include "engine/device/Device.h"
#include "engine/fx/VideoPlayer.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/sprites/Sprite.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "menus/housead/SpotAdCache.h"
#include "menus/housead/videos/VideoList.h"

namespace game {

namespace {

// These names serve twice: as the Prefs keys read in Start and as the text SetValueFromAWS
// searches for inside an incoming key. None of them may therefore be contained in another.
constexpr char kVersionKey[] = "currentVersionForVideoWSA";
constexpr char kVideoNameKey[] = "currentGameVideoNameForVideoWSA";
constexpr char kCountKey[] = "currentVersionVideoCountForVideoWSA";
constexpr char kDownloadLimitKey[] = "sessionWiseVideoDownloadLimitForVideoWSA";
constexpr char kShowLimitKey[] = "sessionWiseShowVideoLimitForVideoWSA";
constexpr char kListFile[] = "VideoWSA.csv";

// A variable that is set but empty counts as unset and gives the fallback.
std::string Setting(const char* name, const char* fallback) {
    if (const char* value = std::getenv(name); value && *value) return value;
    return fallback;
}

// Turns a storage reply into its bytes, or nothing when the status, the content or the exception
// text says it failed. A reply of exactly `bound` bytes still passes; one byte more is logged and
// dropped.
std::optional<engine::Bytes> Usable(StorageStatus status, const StorageObject& answer, std::size_t bound,
                                    const std::string& name) {
    if (status != StorageStatus::Success || !answer.content || !answer.exception.empty()) return std::nullopt;
    if (answer.content->size() > bound) {
        engine::Log::Warning("house videos: " + name + " is larger than " + std::to_string(bound) + " bytes");
        return std::nullopt;
    }
    return *answer.content;
}

// Gives null when the file can't be read or decoded, so an entry may end up without an icon. The
// decoder is handed a limit of 2048 * 2048 = 4194304, computed in 64 bits.
std::shared_ptr<engine::Sprite> IconFrom(const std::filesystem::path& file) {
    auto bytes = engine::Files::ReadBytes(file);
    if (!bytes) return nullptr;
    auto image = engine::ImageData::DecodeBounded(*bytes, std::int64_t(2048) * 2048);
    if (!image || image->empty()) return nullptr;
    auto bitmap = std::make_shared<engine::Bitmap>(image->width(), image->height());
    const engine::Bytes& rgba = image->rgba();
    auto& pixels = bitmap->pixels();
    // The decoded image is a flat run of four bytes per pixel: pixel 2 takes bytes 8 to 11.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = {rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2], rgba[4 * i + 3]};
    bitmap->Touch();
    return std::make_shared<engine::Sprite>(file.stem().string(), std::move(bitmap));
}

// Does nothing for an empty handle, so callers need not check which parts of the overlay exist.
void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

engine::GameObject* MainContent(engine::GameObject* overlay) {
    return overlay ? overlay->FindChild("MainContent") : nullptr;
}

}  // namespace

// The first controller to wake stays the instance; a later one leaves it alone. The registered
// names are what InvokeRepeating and CancelInvoke use further down, so the strings must match
// exactly.
void StaticVideoAdsController::Awake() {
    if (!instance_) instance_ = this;
    dynamicLinkBucket = Setting("CORRIDORS_HOUSEVIDEO_BUCKET", "corridors-housevideos");
    RegisterMethod("DisplayMessage", &StaticVideoAdsController::DisplayMessage);
    RegisterMethod("PlayNowAnimation", &StaticVideoAdsController::PlayNowAnimation);
    RegisterMethod("callDownloadVideoFileFromS3", &StaticVideoAdsController::callDownloadVideoFileFromS3);
}

void StaticVideoAdsController::OnDestroy() {
    // Only the registered controller clears the pointer, so destroying a second one doesn't lose
    // the first.
    if (instance_.get() == this) instance_ = nullptr;
}

void StaticVideoAdsController::OnEnable() {
    ListenToPlayer();
}

// Also from Start: a controller made in code is enabled before its player is handed to it.
void StaticVideoAdsController::ListenToPlayer() {
    engine::VideoPlayer* player = thisVideoPlayer.get();
    // Both OnEnable and Start come here; an id of 0 or more means the listeners are already
    // attached, and a second pair would count each finished trailer twice.
    if (!player || listFinishedId_ >= 0) return;
    listFinishedId_ = player->loopPointReached.AddListener([this](engine::VideoPlayer&) { OnVideoPlayFinished(); });
    listFailedId_ = player->errorReceived.AddListener(
        [this](engine::VideoPlayer&, const std::string&) { OnVideoErrorReceived(); });
}

void StaticVideoAdsController::OnDisable() {
    if (engine::VideoPlayer* player = thisVideoPlayer.get(); player && listFinishedId_ >= 0) {
        player->loopPointReached.RemoveListener(listFinishedId_);
        player->errorReceived.RemoveListener(listFailedId_);
    }
    // The ids are reset even when the player is already gone, otherwise the next OnEnable would
    // take the old ids for live listeners and attach nothing.
    listFinishedId_ = listFailedId_ = -1;
}

// A test device reads its own bucket and folder, from its first download on.
std::string StaticVideoAdsController::Bucket() {
    if (IpAddressManager::gameUserType == GameUserType::Local) {
        dynamicLinkBucket = Setting("CORRIDORS_HOUSEVIDEO_BUCKET_TEST", "corridors-housevideos-test");
        dynamicLinkPathInBucket = "videoads";
    }
    return dynamicLinkBucket;
}

std::filesystem::path StaticVideoAdsController::FileFor(const std::string& name) const {
    return std::filesystem::path(storeVideoPath) / name;
}

bool StaticVideoAdsController::FileExitsAtPath(const std::filesystem::path& path) const {
    return engine::Files::IsFile(path);
}

// The folder path has to be set before anything calls FileFor. The stored version is also taken as
// the version of the list on disk, so only a higher one announced later replaces that list.
void StaticVideoAdsController::Start() {
    ListenToPlayer();
    storeVideoPath = (engine::Paths::DataFolder() / "VideoAdsWSA").string();
    (void)engine::Files::CreateFolder(storeVideoPath);
    currentVersion = engine::Prefs::GetInt(kVersionKey, 0);
    lastStoreVideoVersion = currentVersion;
    currentGameVideoName = engine::Prefs::GetInt(kVideoNameKey, -1);
    currentVersionVideoCount = engine::Prefs::GetInt(kCountKey, 0);
    sessionWiseVideoDownloadLimit = engine::Prefs::GetInt(kDownloadLimitKey, 5);
    sessionWiseShowVideoLimit = engine::Prefs::GetInt(kShowLimitKey, 1);
    // Version 0 means none was ever stored; the list then waits until SetValueFromAWS brings a
    // version.
    if (currentVersion != 0) ReadOrDownloadList();
    StartCoroutine(WarmUp());
}

void StaticVideoAdsController::ReadOrDownloadList() {
    // A plain list left by an older build is accepted and written back enciphered.
    if (auto text = spot_ad::ReadEnciphered(FileFor(kListFile))) {
        ParseList(*text);
        return;
    }
    callDownloadVideoFileFromS3();
}

// Keeps the overlay active for three seconds with its content scaled to zero, then switches it off
// and restores the scale. isPlayerSetupDone stays false meanwhile, which makes TemporaryEnableAds
// leave the scale alone.
engine::Routine StaticVideoAdsController::WarmUp() {
    isPlayerSetupDone = false;
    engine::GameObject* overlay = goVideoPlayerMain.get();
    if (engine::GameObject* content = MainContent(overlay)) content->transform().localScale = engine::Vector3::zero();
    if (overlay) overlay->SetActive(true);
    co_await engine::WaitForSeconds(3);
    // The handle is read again because the overlay may have been destroyed during the wait. If a
    // trailer was started meanwhile, GamePauseEnable is true and the overlay stays on.
    if (engine::GameObject* o = goVideoPlayerMain.get(); o && !GamePauseEnable) o->SetActive(false);
    if (engine::GameObject* content = MainContent(goVideoPlayerMain.get()))
        content->transform().localScale = engine::Vector3::one();
    isPlayerSetupDone = true;
}

void StaticVideoAdsController::ParseList(const std::string& text) {
    // The pool points into lstVideoDetails, so it is emptied before the entries it refers to are
    // destroyed.
    lstRemainingToDisplayVideo.clear();
    lstVideoDetails.clear();
    // Each entry gets its own allocation, so its address holds while the vector grows and the
    // pool's pointers stay valid.
    for (VideoDetailsForWSA& row : house_video::ParseVideoList(text, gameWindowStoreId))
        lstVideoDetails.push_back(std::make_unique<VideoDetailsForWSA>(std::move(row)));
    lastStoreVideoVersion = currentVersion;
    // With a show limit of 0 nothing is checked or downloaded; SetValueFromAWS starts that work if
    // the limit is raised later.
    if (sessionWiseShowVideoLimit > 0) initVideoAfterConstantValue();
}

void StaticVideoAdsController::callDownloadVideoFileFromS3() {
    const engine::Handle<StaticVideoAdsController> self(this);
    // Bucket() may also change dynamicLinkPathInBucket, and the order in which call arguments are
    // evaluated isn't fixed. Calling it in a statement of its own makes sure the folder passed
    // below belongs to the same bucket.
    const std::string bucket = Bucket();
    AWSManager::DownSpotAdLoadDataFromS3(
        bucket, dynamicLinkPathInBucket, kListFile, [self](StorageStatus status, const StorageObject& answer) {
            // The reply may arrive after the controller is gone; the handle tells, where a
            // captured `this` could not.
            if (!self) return;
            // Cleared before the reply is judged, so that a failed download doesn't leave later
            // version settings ignored.
            self->isGetValueFromConstant = false;
            auto bytes = Usable(status, answer, kMaxListBytes, kListFile);
            if (!bytes) return;
            const std::string text = engine::AsText(*bytes);
            // The list is parsed only once it is stored; if writing fails, the entries in memory
            // stay as they were.
            if (!spot_ad::WriteEnciphered(self->FileFor(kListFile), text)) return;
            self->ParseList(text);
        });
}

// Takes one remote setting. The key only has to contain one of the known names, so a prefix or
// suffix around it does no harm, and a key with none of them is just logged.
void StaticVideoAdsController::SetValueFromAWS(const std::string& getKey, const std::string& getValue) {
    engine::Log::Info("Get Value from " + getKey + " ::  " + getValue);
    if (getKey.find(kVersionKey) != std::string::npos) {
        // While a new list is on its way, further version settings are ignored, so two list
        // downloads don't overlap.
        if (isGetValueFromConstant) return;
        const house_video::VersionSetting setting = house_video::ParseVersionSetting(getValue);
        currentVersion = setting.version;
        currentVersionVideoCount = setting.count;
        engine::Prefs::SetInt(kVersionKey, currentVersion);
        engine::Prefs::SetInt(kCountKey, currentVersionVideoCount);
        // With 3 stored, an announced 4 drops the list and fetches a new one, while 3 or 2 keeps
        // it. Because the file is deleted and the version saved first, a restart before the
        // download finishes finds no list and asks for it again.
        if (lastStoreVideoVersion < currentVersion) {
            isGetValueFromConstant = true;
            (void)engine::Files::DeleteFile(FileFor(kListFile));
            lstRemainingToDisplayVideo.clear();
            lstVideoDetails.clear();
            sucessfullyDownloadCount = 0;  // trailers and icons stay on disk
            StartCoroutine(DownloadListLater());
        }
    } else if (getKey.find(kDownloadLimitKey) != std::string::npos) {
        sessionWiseVideoDownloadLimit = ExtentionMenthods::TryParseInt(getValue, sessionWiseVideoDownloadLimit);
        engine::Prefs::SetInt(kDownloadLimitKey, sessionWiseVideoDownloadLimit);
    } else if (getKey.find(kShowLimitKey) != std::string::npos) {
        const int limit = ExtentionMenthods::TryParseInt(getValue, sessionWiseShowVideoLimit);
        // Going from 0 to 2 starts the disk check and downloads that ParseList had skipped; going
        // from 1 to 2 only raises the limit. The old limit must still be in place for this
        // comparison, so it is overwritten afterwards.
        if (limit > 0 && sessionWiseShowVideoLimit == 0) initVideoAfterConstantValue();
        sessionWiseShowVideoLimit = limit;
        engine::Prefs::SetInt(kShowLimitKey, limit);
    }
}

engine::Routine StaticVideoAdsController::DownloadListLater() {
    co_await engine::WaitForSeconds(2);
    callDownloadVideoFileFromS3();
}

// Both session counters restart here, so a new list brings a fresh allowance of downloads and
// shows.
void StaticVideoAdsController::initVideoAfterConstantValue() {
    sucessfullyDownloadCount = 0;
    sucessfullyShowVideoCount = 0;
    // After ParseList the two versions are equal and the check runs. While a newer list is pending
    // they differ and the list is empty, so neither step does anything.
    if (lastStoreVideoVersion >= currentVersion) checkVideoAtStorePath();
    DownloadVideoFromS3();
}

// An entry is ready only if both its trailer and its icon are on disk; a missing icon takes back
// the flag set for the trailer, which puts the entry in line for downloading.
void StaticVideoAdsController::checkVideoAtStorePath() {
    for (const auto& video : lstVideoDetails) {
        if (FileExitsAtPath(FileFor(video->gameVideoName + ".mp4"))) video->isVideoDownloaded = true;
        const std::filesystem::path icon = FileFor(video->gameImageName + ".png");
        if (FileExitsAtPath(icon)) {
            video->gameIconImage = IconFrom(icon);
        } else {
            video->isVideoDownloaded = false;
        }
    }
}

// Starts one download and returns; the reply callbacks call it again, so the list is worked
// through one entry at a time. It stops when no untried entry is left or enough trailers were
// stored. With a limit of 5, failed downloads don't count, so the chain goes on past them to later
// entries.
void StaticVideoAdsController::DownloadVideoFromS3() {
    if (sucessfullyDownloadCount >= sessionWiseVideoDownloadLimit || lstVideoDetails.empty()) return;
    VideoDetailsForWSA* next = nullptr;
    for (const auto& video : lstVideoDetails)
        if (!video->isVideoDownloaded && !video->isVideoDownloadedFailed) {
            next = video.get();
            break;
        }
    if (!next) return;
    // Set before the attempt, meaning "tried" rather than "failed". Each call thus uses up one
    // entry, which is what ends the recursion and keeps a broken download from being repeated
    // endlessly.
    next->isVideoDownloadedFailed = true;
    // The list may name this very app; its entry is passed over and the next one taken.
    if (next->windowStoreId == gameWindowStoreId) return DownloadVideoFromS3();
    const int version = currentVersion;
    const std::string icon = next->gameImageName + ".png";
    if (FileExitsAtPath(FileFor(icon))) return DownloadTrailer(*next, version);
    const engine::Handle<StaticVideoAdsController> self(this);
    // The callback carries names and the version, not a pointer to the entry, since the list can
    // be replaced while the request runs.
    const std::string imageName = next->gameImageName;
    const std::string bucket = Bucket();
    AWSManager::DownSpotAdLoadDataFromS3(
        bucket, dynamicLinkPathInBucket, icon,
        [self, icon, imageName, version](StorageStatus status, const StorageObject& answer) {
            // A reply for an earlier version is dropped without continuing, which ends the chain
            // belonging to the old list.
            if (!self || self->currentVersion != version) return;
            if (auto bytes = Usable(status, answer, kMaxIconBytes, icon)) {
                if (engine::Files::WriteAtomic(self->FileFor(icon), *bytes).ok()) {
                    for (const auto& video : self->lstVideoDetails)
                        if (video->gameImageName.find(imageName) != std::string::npos) {
                            video->gameIconImage = IconFrom(self->FileFor(icon));
                            break;
                        }
                }
            }
            // Finds the entry again by its exact image name. This runs whether or not the icon
            // arrived, so a trailer is still fetched when its icon failed.
            for (const auto& video : self->lstVideoDetails)
                if (video->gameImageName == imageName && video->isVideoDownloadedFailed &&
                    !video->isVideoDownloaded)
                    return self->DownloadTrailer(*video, version);
            self->DownloadVideoFromS3();
        });
}

// Second half of a download, after the icon. `video` is read only before the request goes out; the
// callback works with the copied name.
void StaticVideoAdsController::DownloadTrailer(VideoDetailsForWSA& video, int version) {
    const std::string file = video.gameVideoName + ".mp4";
    // A trailer already on disk is neither fetched nor counted; the chain moves to the next entry.
    if (FileExitsAtPath(FileFor(file))) return DownloadVideoFromS3();
    const engine::Handle<StaticVideoAdsController> self(this);
    const std::string videoName = video.gameVideoName;
    const std::string bucket = Bucket();
    AWSManager::DownSpotAdLoadDataFromS3(
        bucket, dynamicLinkPathInBucket, file,
        [self, file, videoName, version](StorageStatus status, const StorageObject& answer) {
            if (!self || self->currentVersion != version) return;
            if (auto bytes = Usable(status, answer, kMaxTrailerBytes, file)) {
                // Everywhere else a file that exists is taken as complete, so the trailer is
                // written atomically; a partial file under this name would be offered for playing.
                if (engine::Files::WriteAtomic(self->FileFor(file), *bytes).ok()) {
                    ++self->sucessfullyDownloadCount;
                    for (const auto& candidate : self->lstVideoDetails)
                        if (candidate->gameVideoName.find(videoName) != std::string::npos) {
                            candidate->isVideoDownloaded = true;
                            break;
                        }
                }
            }
            // Reached after success and failure alike, so one bad trailer doesn't hold up the
            // rest.
            self->DownloadVideoFromS3();
        });
}

// Besides answering, this prepares the pool that showRewardVideoForWSA draws from, so it has to be
// called first; drawing never refills the pool. The show limit counts trailers played to the end,
// so one that was closed early doesn't use it up.
bool StaticVideoAdsController::isVideoAviableToShow() {
    if (sucessfullyShowVideoCount >= sessionWiseShowVideoLimit) return false;
    // Refilled only when empty, so every trailer in the pool is drawn before one can come round
    // again.
    if (lstRemainingToDisplayVideo.empty())
        for (const auto& video : lstVideoDetails)
            if (video->isVideoDownloaded) lstRemainingToDisplayVideo.push_back(video.get());
    if (lstRemainingToDisplayVideo.empty()) return false;
    bool any = false;
    for (VideoDetailsForWSA* video : lstRemainingToDisplayVideo) {
        if (FileExitsAtPath(FileFor(video->gameVideoName + ".mp4"))) {
            any = true;
        } else {
            // The file has gone since it was recorded; clearing the flag makes the erase below
            // drop the entry and keeps it out of later refills.
            video->isVideoDownloaded = false;
        }
    }
    std::erase_if(lstRemainingToDisplayVideo, [](const VideoDetailsForWSA* v) { return !v->isVideoDownloaded; });
    return any;
}

void StaticVideoAdsController::showRewardVideoForWSA() {
    VideoDetailsForWSA* picked = nullptr;
    const std::size_t tries = lstRemainingToDisplayVideo.size();
    for (std::size_t i = 0; i < tries && !lstRemainingToDisplayVideo.empty(); ++i) {
        const int at = engine::Random::Range(0, static_cast<int>(lstRemainingToDisplayVideo.size()));
        VideoDetailsForWSA* candidate = lstRemainingToDisplayVideo[static_cast<std::size_t>(at)];
        // A drawn entry leaves the pool whether or not it is usable, so the loop ends after at
        // most `tries` draws.
        lstRemainingToDisplayVideo.erase(lstRemainingToDisplayVideo.begin() + at);
        if (candidate->windowStoreId != gameWindowStoreId &&
            FileExitsAtPath(FileFor(candidate->gameVideoName + ".mp4"))) {
            picked = candidate;
            break;
        }
    }
    CancelInvoke("DisplayMessage");
    // The back key stays dead until CloseButtonanimations brings up the close button.
    isEscapeEnable = false;
    // Nothing playable was drawn: the caller hears of it through the failed event, and the overlay
    // isn't touched.
    if (!picked) {
        OnAdVideoFailed.Invoke();
        return;
    }
    // A copy, so the store button still has its product id if a new list replaces the entries
    // during playback.
    currentActiveVideoDetails = *picked;
    SetDefaultValueForVideo();
    isWatchVideoCompleted = false;
    isPlayingVideo = true;
    GamePauseEnable = true;
    if (engine::VideoPlayer* player = thisVideoPlayer.get())
        player->url = FileFor(picked->gameVideoName + ".mp4").string();
    if (engine::Image* icon = setGameIcon.get()) icon->sprite = picked->gameIconImage;
    if (engine::Text* name = setGameName.get()) name->text = picked->gameName;
    StartCoroutine(PlayVideoAfterClicked());
    Show(goVideoPlayerMain, true);
}

void StaticVideoAdsController::SetDefaultValueForVideo() {
    if (engine::Image* bar = VideoFillBar.get()) bar->fillAmount = 0;
    Show(ui_CancelButton, false);
    Show(ui_CloseAnimation, false);
    Show(ui_AskForClose, false);
    if (engine::GameObject* cancel = ui_CancelButton.get()) {
        if (engine::GameObject* text = cancel->FindChild("Text"))
            if (auto* label = text->GetComponent<engine::Text>()) label->text = "";
        if (auto* button = cancel->GetComponent<engine::Button>()) button->interactable = false;
        if (engine::GameObject* fill = cancel->FindChild("BarFilled"))
            if (auto* image = fill->GetComponent<engine::Image>()) image->fillAmount = 0;
        if (engine::GameObject* close = cancel->FindChild("CloseImage")) close->SetActive(false);
    }
    // The pulse loops without end, so it must be killed before the scale is reset, or it would go
    // on changing it.
    if (engine::GameObject* pulse = ui_CloseAnimation.get()) {
        engine::DOKill(pulse->transform());
        pulse->transform().localScale = engine::Vector3::one();
    }
}

engine::Routine StaticVideoAdsController::PlayVideoAfterClicked() {
    // The overlay is switched on in the same call that starts this routine. Waiting for the
    // frame's end before scaling, and for another before Play, means the player starts in an
    // overlay that is already active and sized.
    co_await engine::WaitForEndOfFrame{};
    OnScreenSizeChanged();
    co_await engine::WaitForEndOfFrame{};
    if (engine::VideoPlayer* player = thisVideoPlayer.get()) player->Play();
    if (engine::GameObject* bar = videoBottomPanel.get())
        if (auto* rect = bar->GetComponent<engine::RectTransform>()) engine::DOAnchorPosY(*rect, 0, 1);
    if (engine::Text* timer = TimerText.get()) timer->text = "";
    InvokeRepeating("DisplayMessage", 0.1f, 0.1f);
    StartCoroutine(CloseButtonanimations());
    // Paired with the `true` call in onWatchVideoAfterCloseButton, which each way of closing goes
    // through.
    AudioManager::StopSoundWhenPlayVideo(false);
}

void StaticVideoAdsController::DisplayMessage() {
    const engine::VideoPlayer* player = thisVideoPlayer.get();
    // Without a positive length the division below has no meaning, so bar and timer stay as they
    // are.
    if (!player || player->length() <= 0) return;
    if (engine::Image* bar = VideoFillBar.get())
        bar->fillAmount = static_cast<float>(player->time() / player->length());
    // Whole seconds, rounded down: at 7.5 of 30 seconds the bar stands at 0.25 and 22 seconds are
    // left.
    const int left = static_cast<int>(player->length() - player->time());
    const LocaleManager* locale = LocaleManager::Exists() ? &LocaleManager::Instance() : nullptr;
    const std::string code = locale && locale->currentLocale ? locale->currentLocale->languageLocale : "EN";
    if (engine::Text* timer = TimerText.get()) timer->text = house_video::TimerText(left, code);
}

// For the first second there is no way to close the trailer; then the button and the back key
// become available together.
engine::Routine StaticVideoAdsController::CloseButtonanimations() {
    co_await engine::WaitForSeconds(1);
    if (engine::GameObject* cancel = ui_CancelButton.get()) {
        cancel->SetActive(true);
        if (engine::GameObject* fill = cancel->FindChild("BarFilled"))
            if (auto* image = fill->GetComponent<engine::Image>()) image->fillAmount = 0;
        if (auto* button = cancel->GetComponent<engine::Button>()) button->interactable = true;
        if (engine::GameObject* close = cancel->FindChild("CloseImage")) close->SetActive(true);
    }
    isEscapeEnable = true;
}

// Two yoyo loops of 0.25 seconds go up and back, so the button ends each nudge at the scale it
// started from.
void StaticVideoAdsController::PlayNowAnimation() {
    // The "play now" button's nudge; the overlay draws it as a short scale pulse.
    if (engine::GameObject* bar = videoBottomPanel.get())
        if (engine::GameObject* play = bar->FindChild("PlayNow"))
            engine::DOScale(play->transform(), 1.08f, 0.25f).SetLoops(2, engine::LoopType::Yoyo);
}

// The overlay stays open at the end, and no event is sent yet: the completed flag makes the later
// close report success.
void StaticVideoAdsController::OnVideoPlayFinished() {
    CancelInvoke("DisplayMessage");
    // The timer only ticks every 0.1 seconds and has just been cancelled, so the bar may have
    // stopped short of full.
    if (engine::Image* bar = VideoFillBar.get()) bar->fillAmount = 1;
    isWatchVideoCompleted = true;
    ++sucessfullyShowVideoCount;
    InvokeRepeating("PlayNowAnimation", 0, 5.1f);
    if (engine::GameObject* pulse = ui_CloseAnimation.get()) {
        pulse->SetActive(true);
        Show(ui_CancelButton, false);
        // After two seconds the picture swings between full size and 0.75 until
        // onWatchVideoAfterCloseButton or the next show kills the tween.
        engine::DOScale(pulse->transform(), 0.75f, 1).SetDelay(2).SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void StaticVideoAdsController::OnVideoErrorReceived() {
    // An error while no trailer is on screen must not send an event nobody asked for. Otherwise
    // the trailer closes as if by button, and the completed flag decides which event goes out.
    if (!GamePauseEnable) return;
    onWatchVideoAfterCloseButton();
}

// The common way out for the close button, the ask dialog and a player error. The event goes out
// first, so its listeners run while the overlay is still up and GamePauseEnable is still true. The
// completed flag is left set; the next show clears it.
void StaticVideoAdsController::onWatchVideoAfterCloseButton() {
    if (isWatchVideoCompleted) {
        OnAdVideoCompleted.Invoke();
    } else {
        OnAdVideoFailed.Invoke();
    }
    Show(goVideoPlayerMain, false);
    GamePauseEnable = false;
    isPlayingVideo = false;
    if (engine::VideoPlayer* player = thisVideoPlayer.get()) player->Stop();
    if (engine::GameObject* bar = videoBottomPanel.get())
        if (auto* rect = bar->GetComponent<engine::RectTransform>()) engine::DOAnchorPosY(*rect, -112, 0.1f);
    CancelInvoke("PlayNowAnimation");
    CancelInvoke("DisplayMessage");
    Show(ui_AskForClose, false);
    AudioManager::StopSoundWhenPlayVideo(true);
    isEscapeEnable = false;
    if (engine::GameObject* pulse = ui_CloseAnimation.get()) {
        engine::DOKill(pulse->transform());
        pulse->transform().localScale = engine::Vector3::one();
    }
}

// A finished trailer closes at once; an unfinished one is paused while the viewer is asked.
void StaticVideoAdsController::onCloseButtonClicked() {
    if (isWatchVideoCompleted) return onWatchVideoAfterCloseButton();
    if (engine::VideoPlayer* player = thisVideoPlayer.get()) player->Pause();
    Show(ui_AskForClose, true);
}

void StaticVideoAdsController::onKeepWatchButtonClicked() {
    Show(ui_AskForClose, false);
    if (engine::VideoPlayer* player = thisVideoPlayer.get()) player->Play();
}

void StaticVideoAdsController::onAskCloseButtonClicked() {
    Show(ui_AskForClose, false);
    // The dialog only opens before the end, so this normally reports a failed watch.
    onWatchVideoAfterCloseButton();
}

void StaticVideoAdsController::onDownloadButtonClicked() {
    if (!currentActiveVideoDetails) return;
    const std::string& id = currentActiveVideoDetails->windowStoreId;
    // Product ids are letters and digits; anything else would change the link.
    if (id.empty() || !std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c); })) return;
    engine::Device::OpenURL("ms-windows-store://pdp/?ProductId=" + id);
}

void StaticVideoAdsController::OnBackKey() {
    if (!isEscapeEnable || !GamePauseEnable) return;
    const engine::GameObject* ask = ui_AskForClose.get();
    // With the question open, back means keep watching; otherwise it acts as the close button.
    if (ask && ask->activeSelf()) {
        onKeepWatchButtonClicked();
    } else {
        onCloseButtonClicked();
    }
}

void StaticVideoAdsController::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnBackKey();
}

// Losing focus and being paused both arrive here and may follow each other, so repeated calls must
// do no harm. A finished trailer is left alone, as there is nothing to resume.
void StaticVideoAdsController::PauseForBackground(bool away) {
    isGamePause = away;
    engine::VideoPlayer* player = thisVideoPlayer.get();
    if (!player || !GamePauseEnable || isWatchVideoCompleted) return;
    const engine::GameObject* ask = ui_AskForClose.get();
    if (away) {
        player->Pause();
    } else if (player->isPaused() && !(ask && ask->activeSelf())) {
        player->Play();
    }
}

void StaticVideoAdsController::OnApplicationPause(bool paused) {
    PauseForBackground(paused);
}

void StaticVideoAdsController::OnApplicationFocus(bool focused) {
    PauseForBackground(!focused);
}

void StaticVideoAdsController::TemporaryEnableAds() {
    // During warm-up the content is meant to stay at scale zero; WarmUp restores it itself.
    if (!isPlayerSetupDone) return;
    if (engine::GameObject* content = MainContent(goVideoPlayerMain.get()))
        content->transform().localScale = engine::Vector3::one();
}

// Shrinks the content instead of deactivating it, so the objects and the player under it remain
// active.
void StaticVideoAdsController::TemporaryDisableAds() {
    if (engine::GameObject* content = MainContent(goVideoPlayerMain.get()))
        content->transform().localScale = engine::Vector3::zero();
}

void StaticVideoAdsController::OnScreenSizeChanged() {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    const float ratio = height > 0 ? width / height : 1;
    if (engine::Text* name = setGameName.get()) {
        // Narrow screens shrink the name: 1024 x 768 has ratio 1.333, giving 1.333 * 0.86 / 1.3 =
        // 0.88. From a ratio of about 1.51 the result is capped at 1, and 16:9 (1.778) skips the
        // formula.
        const float scale = ratio <= 1.775f ? std::min(ratio * 0.86f / 1.3f, 1.0f) : 1.0f;
        name->transform().localScale = {scale, scale, scale};
    }
    if (engine::GameObject* part = goVideoScalePart.get()) part->transform().localScale = {0.8f, 0.8f, 1};
}

}  // namespace game

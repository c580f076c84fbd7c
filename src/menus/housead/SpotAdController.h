#pragma once
// The house ads: the maker's other apps, promoted from a catalogue kept in cloud storage next to
// folders of their icons and banners. The catalogue and the images are cached under "SpotAdData" in
// the data folder and fetched again only where the server's stamps say they changed; SpotAdStart
// tells the menu when the icons can be shown. A packaged catalogue stands in until then.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/house/SpotAdCatalogue.h"
#include "ads/house/SpotAdDetails.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/objects/Component.h"

namespace engine {
class GameObject;
class Sprite;
class Transform;
}  // namespace engine

namespace game {

class SpotAdController final : public engine::Component {
public:
    // Set when the first one wakes; null when the scene holds none.
    static SpotAdController* instance() { return instance_.get(); }
    // Raised whenever house-ad entry points may be shown again.
    static inline engine::Event<> SpotAdStart;

    // Tests: the session count to use instead of the session manager's.
    static inline std::function<int()> SessionCountSource;

    // Where the catalogue lives: a live bucket, and one for test devices (settings).
    static std::string Bucket();

    std::vector<SpotAdDetails> SpotAdDataList;
    std::vector<SpotAdDetails> SpotAdDataList_Local;
    std::vector<SpotAdDetails> ParentGameList;
    std::vector<SpotAdDetails> ChildGameList;
    bool RequiredToDownload = false;
    bool RequiredToDownloadLandscapeIcon = false;
    std::vector<std::string> DownloadedIconList;
    std::vector<std::string> DownloadedIconList_Child;
    std::vector<std::string> DownloadedRoundIconList;
    std::vector<std::string> DownloadLandscapeIconList;
    std::vector<std::string> DownloadedBannerList;
    std::string PriorityDataParent = "MAZEBOX;TILES;LANTERN";
    std::string PriorityDataChild = "KIDSMAZE";
    bool IsSpotAdAvailable = false;
    bool IsSpotAdShow = false;
    bool IsKidsIconDownloaded = false;
    bool IsSpotAdLandscapeIconAvailable = false;
    std::string ReferalShuffix;
    std::string WindowsAppId = "9NCORRIDORS";
    std::vector<SpotAdUpdateTime> SpotAdUpdateDateAndTime_Icon;
    std::vector<SpotAdUpdateTime> SpotAdUpdateDateAndTime_Banner;
    std::string SpoadDetails_local_csv = "DataFiles/SpotAd_LocalDetails";
    bool IsListFill = false;
    bool IschildFill = false;
    bool isPauseCalled = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    void LoadSpotAd();
    void DownloadRoundIcon(const std::string& iconName);
    engine::Routine DownloadSpotAdsLandscapeIcons(std::string ids);

    // Cached images, decoded; null when the file is missing or does not decode.
    std::shared_ptr<engine::Sprite> LoadSpotAdIcon(std::string_view iconName) const;
    std::shared_ptr<engine::Sprite> LoadSpotAdBanner(std::string_view bannerName) const;
    std::shared_ptr<engine::Sprite> LoadSpotAdLandScapeIcon(std::string_view iconName) const;
    std::shared_ptr<engine::Sprite> LoadSpotAdRoundIcon(std::string_view iconName) const;
    static std::shared_ptr<engine::Sprite> LoadSpotAdIcon_Resource(std::string_view iconName);
    // A packaged picture by its resource path ("Banners/tiles_banner"); null when it is missing.
    static std::shared_ptr<engine::Sprite> LoadPackagedSprite(std::string_view path);

    // The store page of a catalogue app (downloaded or packaged catalogue).
    void RedirectToStore(std::string_view gameId) const;
    void RedirectToStore_Offlie(std::string_view gameId) const;

    engine::GameObject* SpawnLevelCompleteBannerAds(engine::Transform& parent);
    engine::GameObject* SpawnGameplayBannerAds(engine::Transform& parent);

    // This app, as the catalogue names it.
    spot_ad::OwnApp Own() const;
    // The cached stamp files are written (also when the app pauses).
    void SaveStamps();

private:
    bool DownloadAllowed() const;
    static int SessionCount();
    void ShowButtonCall();
    void LoadSpotAdData();
    void DownloadCatalogue();
    void ReadCachedCatalogue();
    engine::Routine ReadPackagedCatalogue();
    engine::Routine ParseCatalogue(std::string text);
    engine::Routine DownloadSpotAdsIcons(std::string ids);
    engine::Routine DownloadSpotAdsBanner(std::string ids);
    void DownloadIcon(const std::string& iconName, bool changed);
    void DownloadBanner(const std::string& bannerName, bool changed);
    void DownloadLandscapeIcon(const std::string& iconName);
    void IconPresent(const std::string& iconName);
    void CheckAllIconAndBannerDownloaded();
    void FillChildList();

    static inline engine::Handle<SpotAdController> instance_;
};

}  // namespace game

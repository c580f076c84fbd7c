/*
 * Keeps the house ads current and hands their cached images and strips to the menus. Start reads
 * the saved stamps and the packaged catalogue; if downloads are allowed, the catalogue is then
 * fetched or reread from the cache, parsed into rows and two priority lists, and those lists drive
 * the icon and banner requests. Each finished image is noted in a list, and
 * CheckAllIconAndBannerDownloaded compares the list sizes with the priority lists to decide when
 * to raise SpotAdStart. Storage answers may arrive after the controller is gone, so their
 * callbacks go through a Handle and test it first.
 */
#include "menus/housead/SpotAdController.h"

#include <algorithm>
#include <cstdlib>

#include "menus/housead/SpotAdCache.h"
#include "cloud/AWSManager.h"
#include "cloud/IpAddressManager.h"
#include "engine/codec/ImageData.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/device/Device.h"
#include "engine/render/sprites/Sprite.h"
#include "engine/services/AppStoreStandIn.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "engine/ui/RectTransform.h"
#include "frame/sessions/SessionManager.h"
#include "profile/remoteconfig/RemoteConfig.h"
#include "profile/remoteconfig/RemoteConfigValues.h"

namespace game {

namespace {

// The two defaults differ by three minutes on purpose of comparison: with neither preference
// stored, 06:54:46 does not equal 06:51:46, so a first run counts as out of date and downloads.
constexpr std::string_view kStampDefault = "2020-07-04 06:54:46";
constexpr std::string_view kServerStampDefault = "2020-07-04 06:51:46";
// Bounds the decoded size, which the byte limit on the file cannot do: 4096 * 4096 is 16,777,216
// pixels, or 64 MiB at four bytes each.
constexpr std::int64_t kMaxImagePixels = std::int64_t(4096) * 4096;

std::string ServerStamp() {
    return engine::Prefs::GetString("SpotAdDataUpdate", kServerStampDefault);
}

bool Contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// The sizes of these lists are compared with the number of wanted apps, so a name reported twice
// must not count twice.
void AddOnce(std::vector<std::string>& list, const std::string& name) {
    if (!Contains(list, name)) list.push_back(name);
}

// Overwrites the app's stamp in place or appends one, so updating an app never adds a second entry
// for it.
void SetStamp(std::vector<SpotAdUpdateTime>& stamps, const SpotAdDetails& row) {
    for (SpotAdUpdateTime& stamp : stamps)
        if (stamp.GameId == row.GameId) {
            stamp.UpdateDateAndTime = row.UpdateDateAndTime;
            return;
        }
    stamps.push_back({row.GameId, row.UpdateDateAndTime});
}

// An app without an entry yields an empty string, which the download loops compare like any other
// stamp. Use HasStamp to tell a missing entry from an empty one.
std::string StoredStamp(const std::vector<SpotAdUpdateTime>& stamps, std::string_view gameId) {
    for (const SpotAdUpdateTime& stamp : stamps)
        if (stamp.GameId == gameId) return stamp.UpdateDateAndTime;
    return {};
}

bool HasStamp(const std::vector<SpotAdUpdateTime>& stamps, std::string_view gameId) {
    return std::any_of(stamps.begin(), stamps.end(),
                       [&](const SpotAdUpdateTime& s) { return s.GameId == gameId; });
}

// Only the wanted id is trimmed; the row's GameId is compared as it stands. The pointer leads into
// the vector and dies when the catalogue is replaced, so a caller that suspends must copy the row
// first.
const SpotAdDetails* RowById(const std::vector<SpotAdDetails>& rows, std::string_view id) {
    const std::string trimmed = spot_ad::Trim(id);
    for (const SpotAdDetails& row : rows)
        if (row.GameId == trimmed) return &row;
    return nullptr;
}

void LogFailure(const StorageObject& answer, std::string_view fileName) {
    engine::Log::Error("Errro in download./..==Purpose====" + answer.exception +
                       "====" + std::string(fileName));
}

// What a fetch brought, when it is usable: an answer that reports success with an error is dropped
// silently, and anything beyond the bound is refused before it reaches the cache.
std::optional<engine::Bytes> Usable(StorageStatus status, const StorageObject& answer,
                                    std::string_view fileName, std::size_t bound, bool logFailure) {
    // Being offline is not logged, even when logFailure is set.
    if (status == StorageStatus::Offline) return std::nullopt;
    if (status != StorageStatus::Success) {
        if (logFailure) LogFailure(answer, fileName);
        return std::nullopt;
    }
    if (!answer.exception.empty() || !answer.content) return std::nullopt;
    // The bound itself is still accepted; one byte more is refused.
    if (answer.content->size() > bound) {
        engine::Log::Warning("house ads: " + std::string(fileName) + " is larger than " +
                             std::to_string(bound) + " bytes; not cached");
        return std::nullopt;
    }
    return *answer.content;
}

std::shared_ptr<engine::Sprite> SpriteFrom(std::string_view name, const engine::ImageData& image) {
    if (image.empty()) return nullptr;
    auto bitmap = std::make_shared<engine::Bitmap>(image.width(), image.height());
    const engine::Bytes& rgba = image.rgba();
    auto& pixels = bitmap->pixels();
    // Four bytes make one pixel, in the order red, green, blue, alpha: pixel 2 takes bytes 8 to
    // 11. The image must therefore hold four bytes for every pixel of the bitmap.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = {rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2], rgba[4 * i + 3]};
    bitmap->Touch();
    return std::make_shared<engine::Sprite>(std::string(name), std::move(bitmap));
}

std::shared_ptr<engine::Sprite> CachedSprite(std::string_view folder, std::string_view name) {
    // The name is checked before it becomes part of a path, so a name with folders in it yields no
    // sprite instead of reaching outside the cache folder.
    if (!spot_ad::IsBareFileName(name)) return nullptr;
    const auto bytes = spot_ad::ReadReversed(spot_ad::CachePath(folder, name));
    if (!bytes) return nullptr;
    auto image = engine::ImageData::DecodeBounded(*bytes, kMaxImagePixels);
    if (!image) {
        engine::Log::Warning("house ads: " + std::string(name) + " does not decode: " + image.error());
        return nullptr;
    }
    return SpriteFrom(name, *image);
}

std::string Setting(const char* name, std::string_view fallback) {
    // A variable that is set but empty counts as unset, so the fallback is used.
    if (const char* value = std::getenv(name); value && *value) return value;
    return std::string(fallback);
}

void PlaceAlongBottom(engine::GameObject& strip, engine::Transform& parent, float height) {
    strip.SetParent(&parent.gameObject());
    strip.transform().localScale = engine::Vector3::one();
    // Anchors at both lower corners with zero side offsets stretch the strip over the parent's
    // width; the upper offset alone gives its height, so 120 means 120 units up from the bottom
    // edge. An object with a plain Transform is left unplaced.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&strip.transform())) {
        rect->SetAnchors({0, 0}, {1, 0});
        rect->SetPivot({0.5f, 0});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, height});
    }
}

engine::GameObject* SpawnLandscape(engine::Transform& parent) {
    engine::GameObject* banner = engine::Templates::Instantiate("HouseAdsLandscape", &parent.gameObject());
    if (!banner) return nullptr;
    banner->SetName("HouseAdsLandscape");
    banner->transform().localScale = engine::Vector3::one();
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&banner->transform()))
        rect->SetAnchoredPosition({0, 0});
    return banner;
}

}  // namespace

// The user type picks the bucket on each call, and each of the two has its own environment
// variable to override it.
std::string SpotAdController::Bucket() {
    if (IpAddressManager::gameUserType == GameUserType::Local)
        return Setting("CORRIDORS_HOUSEAD_BUCKET_TEST", "corridors-houseads-test");
    return Setting("CORRIDORS_HOUSEAD_BUCKET", "corridors-houseads");
}

spot_ad::OwnApp SpotAdController::Own() const {
    return {engine::Device::PackageId(), WindowsAppId};
}

void SpotAdController::Awake() {
    // The first controller to wake stays. A later one destroys its own object and returns before
    // it registers anything.
    if (instance_ && instance_.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    // Invoke refers to these two methods by name, so the strings must match those used in Start
    // and LoadSpotAd.
    RegisterMethod("ShowButtonCall", &SpotAdController::ShowButtonCall);
    RegisterMethod("LoadSpotAdData", &SpotAdController::LoadSpotAdData);
}

void SpotAdController::OnDestroy() {
    // A duplicate being destroyed must not clear the handle of the controller that stays.
    if (instance_.get() == this) instance_ = nullptr;
}

int SpotAdController::SessionCount() {
    if (SessionCountSource) return SessionCountSource();
    // Without a session manager the count is 0, which is below the default download threshold of
    // 3.
    return SessionManager::Exists() ? SessionManager::Instance().currentSessionInfo.currentSessionCount : 0;
}

bool SpotAdController::DownloadAllowed() const {
    // Nothing is fetched until this preference is 1, whatever the session count. After that,
    // either MoreGamesOpen or enough sessions will do: with the default threshold, session 2 is
    // refused and session 3 allowed.
    if (engine::Prefs::GetInt("GDPRPopup", 0) != 1) return false;
    return engine::Prefs::GetInt("MoreGamesOpen", 0) == 1 ||
           SessionCount() >= engine::Prefs::GetInt("SpotAd_Download_Start_SessionCount", 3);
}

void SpotAdController::Start() {
    // A duplicate's Start must not touch the shared preferences or begin a second download.
    if (instance_.get() != this) return;
    // Done once per set of preferences: dropping the stored date makes LoadSpotAdData fall back to
    // kStampDefault, and the flag keeps later starts from discarding a good date.
    if (engine::Prefs::GetInt("SpotAdDataReset", 0) == 0) {
        engine::Prefs::DeleteKey("SpotAdDataUpdateDate");
        engine::Prefs::SetInt("SpotAdDataReset", 1);
    }
    SpotAdUpdateDateAndTime_Icon.clear();
    SpotAdUpdateDateAndTime_Banner.clear();
    DownloadedIconList.clear();
    DownloadedIconList_Child.clear();
    DownloadedBannerList.clear();
    // The stamps must be in memory before LoadSpotAd runs, because the download loops compare each
    // row with them. A file that cannot be read leaves its list empty.
    if (auto text = spot_ad::ReadEnciphered(spot_ad::IconStampsPath()))
        SpotAdUpdateDateAndTime_Icon = spot_ad::ParseStamps(*text);
    if (auto text = spot_ad::ReadEnciphered(spot_ad::BannerStampsPath()))
        SpotAdUpdateDateAndTime_Banner = spot_ad::ParseStamps(*text);
    // Runs even when downloads are not allowed, since RedirectToStore_Offlie depends on the rows
    // it loads.
    StartCoroutine(ReadPackagedCatalogue());
    if (DownloadAllowed()) LoadSpotAd();
    // Until the kids' icons have been completed once, the entry points are announced after 0.3
    // seconds without waiting for a download, provided the last selected tab is the parent one,
    // which is also the default.
    if (engine::Prefs::GetInt("KidsIconDownloade", 0) == 0 &&
        engine::Prefs::GetString("MoreGames_LastSelectedTab", "Parent") == "Parent")
        Invoke("ShowButtonCall", 0.3f);
}

void SpotAdController::ShowButtonCall() {
    IsSpotAdShow = true;
    SpotAdStart.Invoke();
}

engine::Routine SpotAdController::ReadPackagedCatalogue() {
    co_await engine::NextFrame();
    auto text = engine::Resources::LoadText(SpoadDetails_local_csv);
    if (!text) {
        engine::Log::Warning("house ads: no packaged catalogue: " + text.error());
        co_return;
    }
    spot_ad::PackagedCatalogue packaged = spot_ad::ParsePackagedCatalogue(*text, Own());
    SpotAdDataList_Local = std::move(packaged.rows);
    // The suffix is replaced only when the packaged catalogue carries one. ParseCatalogue writes
    // the same field from the downloaded catalogue's own row.
    if (packaged.referalShuffix) ReferalShuffix = *packaged.referalShuffix;
}

void SpotAdController::LoadSpotAd() {
    // Asked again here because this method is public and can be called without going through
    // Start.
    if (!DownloadAllowed()) return;
    // Until the completion check sets this again, round icons come from the packaged resources and
    // the ordinary strips are not spawned.
    IsSpotAdAvailable = false;
    Invoke("LoadSpotAdData", 0.5f);
}

void SpotAdController::LoadSpotAdData() {
    const std::string cached = spot_ad::Trim(engine::Prefs::GetString("SpotAdDataUpdateDate", kStampDefault));
    // The catalogue is current when the date stored after an earlier completion equals the
    // server's. The file must exist too: with equal dates but no file, it is downloaded while
    // RequiredToDownload stays false.
    RequiredToDownload = cached != spot_ad::Trim(ServerStamp());
    if (!RequiredToDownload && engine::Files::IsFile(spot_ad::CataloguePath())) {
        ReadCachedCatalogue();
        return;
    }
    DownloadCatalogue();
}

void SpotAdController::DownloadCatalogue() {
    const engine::Handle<SpotAdController> self(this);
    AWSManager::DownSpotAdLoadDataFromS3(
        Bucket(), "SpotAdCsv", "SpotAd_GameDetails.csv",
        [self](StorageStatus status, const StorageObject& answer) {
            if (!self) return;
            auto bytes = Usable(status, answer, "SpotAd_GameDetails.csv", spot_ad::kMaxCatalogueBytes, true);
            if (!bytes) return;
            // The answer is written first and then read back, so a fresh catalogue takes the same
            // path as a cached one. If the fetch or the write fails, nothing is parsed and the
            // stored date is not advanced here.
            if (!spot_ad::WriteEnciphered(spot_ad::CataloguePath(), engine::AsText(*bytes))) return;
            self->ReadCachedCatalogue();
        });
}

void SpotAdController::ReadCachedCatalogue() {
    auto text = spot_ad::ReadEnciphered(spot_ad::CataloguePath());
    if (!text) {
        engine::Log::Warning("house ads: the cached catalogue cannot be read");
        return;
    }
    // The text is moved into the coroutine's own parameter, so it outlives this function when the
    // coroutine suspends.
    StartCoroutine(ParseCatalogue(std::move(*text)));
}

engine::Routine SpotAdController::ParseCatalogue(std::string text) {
    const spot_ad::OwnApp own = Own();
    spot_ad::DownloadedCatalogue catalogue = spot_ad::ParseCatalogue(text, own);
    SpotAdDataList = std::move(catalogue.rows);
    // Without a row for this app, the priority lists and the suffix keep the values they had, at
    // first the defaults from the header.
    if (catalogue.own) {
        PriorityDataParent = catalogue.own->priorityParent;
        PriorityDataChild = catalogue.own->priorityChild;
        ReferalShuffix = catalogue.own->referalShuffix;
    }
    // Both lists are filtered against the new rows, so SpotAdDataList has to be assigned before
    // this point.
    PriorityDataParent = spot_ad::FilterParentList(PriorityDataParent, SpotAdDataList, own);
    PriorityDataChild = spot_ad::FilterChildList(PriorityDataChild, SpotAdDataList);
    // An empty catalogue leaves before the patch below, so DateAndTimePatch is not spent on a run
    // that has no rows to stamp.
    if (SpotAdDataList.empty()) co_return;

    if (engine::Prefs::GetInt("DateAndTimePatch", 0) == 0) {
        // Caches filled before there were stamps count as current.
        for (const SpotAdDetails& row : SpotAdDataList) {
            // Only missing entries are added, so a stamp already read from file still shows that
            // its image has changed. A missing image is fetched all the same, because the loops
            // also check for the file.
            if (!HasStamp(SpotAdUpdateDateAndTime_Icon, row.GameId))
                SpotAdUpdateDateAndTime_Icon.push_back({row.GameId, row.UpdateDateAndTime});
            if (!HasStamp(SpotAdUpdateDateAndTime_Banner, row.GameId))
                SpotAdUpdateDateAndTime_Banner.push_back({row.GameId, row.UpdateDateAndTime});
        }
        SaveStamps();
        engine::Prefs::SetInt("DateAndTimePatch", 1);
    }
    const int threshold = engine::Prefs::GetInt("SpotAd_Download_Start_SessionCount", 3);
    // The child icons come first, as they alone can complete the first stage of
    // CheckAllIconAndBannerDownloaded. Each co_await ends when a list's requests have been issued,
    // not when their answers have arrived.
    if (engine::Prefs::GetInt("MoreGamesOpen", 0) == 1 || SessionCount() >= threshold)
        co_await DownloadSpotAdsIcons(PriorityDataChild);
    // MoreGamesOpen is not enough here: with it set in session 1 and a threshold of 3, only the
    // child icons are fetched. The parent icons and both sets of banners need the session count
    // and a remote configuration.
    if (RemoteConfig::instance() && SessionCount() >= threshold) {
        co_await DownloadSpotAdsIcons(PriorityDataParent);
        co_await DownloadSpotAdsBanner(PriorityDataParent);
        co_await DownloadSpotAdsBanner(PriorityDataChild);
    }
}

engine::Routine SpotAdController::DownloadSpotAdsIcons(std::string ids) {
    const std::vector<std::string> list = spot_ad::SplitList(ids);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const SpotAdDetails* found = RowById(SpotAdDataList, list[i]);
        if (!found) continue;
        // A copy, because SpotAdDataList may be replaced while this coroutine waits, which would
        // leave the pointer dangling.
        const SpotAdDetails row = *found;
        const std::string stored = spot_ad::Trim(StoredStamp(SpotAdUpdateDateAndTime_Icon, row.GameId));
        const std::string current = spot_ad::Trim(row.UpdateDateAndTime);
        // An empty stamp on either side counts as changed, so an app that was never stamped is
        // fetched even when its file exists.
        const bool changed = stored.empty() || current.empty() || stored != current;
        // Spreads the requests in pairs: four changed icons go out after about 2, 2, 4 and 4
        // seconds. An image that is current and cached needs no wait. The index counts list
        // entries, including ids that have no row.
        if ((changed || !engine::Files::IsFile(spot_ad::CachePath("Icon", row.IconName))) && i % 2 == 0)
            co_await engine::WaitForSeconds(2.0f);
        DownloadIcon(row.IconName, changed);
    }
}

engine::Routine SpotAdController::DownloadSpotAdsBanner(std::string ids) {
    const std::vector<std::string> list = spot_ad::SplitList(ids);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const SpotAdDetails* found = RowById(SpotAdDataList, list[i]);
        if (!found) continue;
        // Copied for the same reason as in the icon loop: the wait below may outlast the current
        // rows.
        const SpotAdDetails row = *found;
        // An app without a stored banner stamp gives an empty string, which differs from a filled
        // one in the row, so its banner is requested even if a file is there.
        const bool changed = StoredStamp(SpotAdUpdateDateAndTime_Banner, row.GameId) != row.UpdateDateAndTime;
        if ((changed || !engine::Files::IsFile(spot_ad::CachePath("Banner", row.BannerName))) && i % 2 == 0)
            co_await engine::WaitForSeconds(2.0f);
        DownloadBanner(row.BannerName, changed);
    }
}

void SpotAdController::IconPresent(const std::string& iconName) {
    AddOnce(DownloadedIconList, iconName);
    // The child list is counted separately from the full icon list, so a kids' icon is entered in
    // both.
    const bool kids = std::any_of(
        SpotAdDataList.begin(), SpotAdDataList.end(),
        [&](const SpotAdDetails& row) { return row.IconName == iconName && row.GameType == "KIDS"; });
    if (kids) AddOnce(DownloadedIconList_Child, iconName);
}

void SpotAdController::DownloadIcon(const std::string& iconName, bool changed) {
    // A current cached file is reported at once, without a request. The completion check still has
    // to run, as this may be the last image it was waiting for.
    if (!changed && engine::Files::IsFile(spot_ad::CachePath("Icon", iconName))) {
        IconPresent(iconName);
        CheckAllIconAndBannerDownloaded();
        return;
    }
    const engine::Handle<SpotAdController> self(this);
    AWSManager::DownSpotAdLoadDataFromS3(
        Bucket(), "SpotAdIcons", iconName,
        [self, iconName](StorageStatus status, const StorageObject& answer) {
            if (!self) return;
            auto bytes = Usable(status, answer, iconName, spot_ad::kMaxImageBytes, true);
            // The file must be stored before the icon is listed or stamped. After a failed write
            // the old stamp stays, so a changed icon is still seen as changed next time.
            if (!bytes || !spot_ad::WriteReversed(spot_ad::CachePath("Icon", iconName), std::move(*bytes)))
                return;
            self->IconPresent(iconName);
            for (const SpotAdDetails& row : self->SpotAdDataList)
                if (row.IconName == iconName) {
                    // Takes the stamp from the first row that uses this icon. It changes only the
                    // list in memory; SaveStamps puts it on disk.
                    SetStamp(self->SpotAdUpdateDateAndTime_Icon, row);
                    break;
                }
            self->CheckAllIconAndBannerDownloaded();
        });
}

void SpotAdController::DownloadBanner(const std::string& bannerName, bool changed) {
    if (!changed && engine::Files::IsFile(spot_ad::CachePath("Banner", bannerName))) {
        AddOnce(DownloadedBannerList, bannerName);
        CheckAllIconAndBannerDownloaded();
        return;
    }
    const engine::Handle<SpotAdController> self(this);
    AWSManager::DownSpotAdLoadDataFromS3(
        Bucket(), "SpotAdBannerGoogle", bannerName,
        [self, bannerName](StorageStatus status, const StorageObject& answer) {
            if (!self) return;
            auto bytes = Usable(status, answer, bannerName, spot_ad::kMaxImageBytes, true);
            // The same order as for icons: file first, then list and stamp, so neither can claim a
            // banner that was not stored.
            if (!bytes ||
                !spot_ad::WriteReversed(spot_ad::CachePath("Banner", bannerName), std::move(*bytes)))
                return;
            AddOnce(self->DownloadedBannerList, bannerName);
            for (const SpotAdDetails& row : self->SpotAdDataList)
                if (row.BannerName == bannerName) {
                    SetStamp(self->SpotAdUpdateDateAndTime_Banner, row);
                    break;
                }
            self->CheckAllIconAndBannerDownloaded();
        });
}

void SpotAdController::DownloadRoundIcon(const std::string& iconName) {
    if (!spot_ad::IsBareFileName(iconName)) return;
    // Round icons have no stamps of their own. The flag for the whole catalogue decides instead,
    // so while it is set each call fetches again even when the file exists.
    if (engine::Files::IsFile(spot_ad::CachePath("RoundIcon", iconName)) && !RequiredToDownload) {
        AddOnce(DownloadedRoundIconList, iconName);
        CheckAllIconAndBannerDownloaded();
        return;
    }
    const engine::Handle<SpotAdController> self(this);
    AWSManager::DownSpotAdLoadDataFromS3(
        Bucket(), "RoundIcon", iconName, [self, iconName](StorageStatus status, const StorageObject& answer) {
            if (!self) return;
            auto bytes = Usable(status, answer, iconName, spot_ad::kMaxImageBytes, false);
            if (!bytes ||
                !spot_ad::WriteReversed(spot_ad::CachePath("RoundIcon", iconName), std::move(*bytes)))
                return;
            AddOnce(self->DownloadedRoundIconList, iconName);
            self->CheckAllIconAndBannerDownloaded();
        });
}

engine::Routine SpotAdController::DownloadSpotAdsLandscapeIcons(std::string ids) {
    const std::vector<std::string> list = spot_ad::SplitList(ids);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The wait comes before each even entry whether or not its file is cached, so a list of
        // four takes about four seconds.
        if (i % 2 == 0) co_await engine::WaitForSeconds(2.0f);
        // The row is used before the next suspension, so here the pointer needs no copy.
        if (const SpotAdDetails* row = RowById(SpotAdDataList, list[i])) DownloadLandscapeIcon(row->IconName);
    }
}

void SpotAdController::DownloadLandscapeIcon(const std::string& iconName) {
    const std::string name = spot_ad::LandscapeName(iconName);
    // Shared by the cached and the downloaded path. It captures nothing and is handed the
    // controller, so the callback can keep a copy of it. With three parent ids, the third distinct
    // name makes the landscape banners available and stores the server's date for them.
    auto present = [](SpotAdController& self, const std::string& landscape) {
        AddOnce(self.DownloadLandscapeIconList, landscape);
        if (self.DownloadLandscapeIconList.size() >= spot_ad::SplitList(self.PriorityDataParent).size()) {
            self.IsSpotAdLandscapeIconAvailable = true;
            engine::Prefs::SetString("SpotAdLandscapeLastUpdateDate", ServerStamp());
        }
    };
    if (engine::Files::IsFile(spot_ad::CachePath("LandscapeIcon", name)) &&
        !RequiredToDownloadLandscapeIcon) {
        present(*this, name);
        return;
    }
    const engine::Handle<SpotAdController> self(this);
    AWSManager::DownSpotAdLoadDataFromS3(
        Bucket(), "LandscapeBanner", name,
        [self, name, present](StorageStatus status, const StorageObject& answer) {
            if (!self) return;
            auto bytes = Usable(status, answer, name, spot_ad::kMaxImageBytes, false);
            if (!bytes ||
                !spot_ad::WriteReversed(spot_ad::CachePath("LandscapeIcon", name), std::move(*bytes)))
                return;
            present(*self, name);
        });
}

void SpotAdController::FillChildList() {
    spot_ad::AppendChildList(PriorityDataChild, SpotAdDataList, Own(), ChildGameList);
}

void SpotAdController::CheckAllIconAndBannerDownloaded() {
    const std::size_t parents = spot_ad::SplitList(PriorityDataParent).size();
    const std::size_t children = spot_ad::SplitList(PriorityDataChild).size();
    // First stage, run once: as soon as the kids' icons match the child list, they can be shown
    // without waiting for parents or banners. The date is stored already, so the next start can
    // reuse the cached catalogue; the stamps of the single apps then decide which images are still
    // fetched.
    if (children == DownloadedIconList_Child.size() && !IschildFill) {
        IschildFill = true;
        FillChildList();
        IsSpotAdShow = true;
        IsKidsIconDownloaded = true;
        SpotAdStart.Invoke();
        engine::Prefs::SetInt("KidsIconDownloade", 1);
        engine::Prefs::SetString("SpotAdDataUpdateDate", ServerStamp());
    }
    // Second stage: icons and banners must both cover all listed apps. With three parents and one
    // child, each list needs exactly four names.
    if (parents + children != DownloadedIconList.size() || parents + children != DownloadedBannerList.size())
        return;
    engine::Prefs::SetString("SpotAdDataUpdateDate", ServerStamp());
    // The game lists are built only once, but the lines after this block run on each later call
    // while the counts match, so SpotAdStart can be raised repeatedly and its listeners must cope
    // with that.
    if (!IsListFill) {
        IsListFill = true;
        ParentGameList = spot_ad::BuildParentList(PriorityDataParent, SpotAdDataList, Own());
        FillChildList();
        // Decided before landscape images are requested from these lists: a date that differs from
        // the server's makes DownloadLandscapeIcon ignore cached files. With no dates stored, the
        // two defaults differ and the images are fetched.
        RequiredToDownloadLandscapeIcon =
            engine::Prefs::GetString("SpotAdLandscapeLastUpdateDate", kStampDefault) != ServerStamp();
    }
    IsSpotAdAvailable = true;
    IsSpotAdShow = true;
    SpotAdStart.Invoke();
}

void SpotAdController::SaveStamps() {
    spot_ad::WriteEnciphered(spot_ad::IconStampsPath(), spot_ad::FormatStamps(SpotAdUpdateDateAndTime_Icon));
    spot_ad::WriteEnciphered(spot_ad::BannerStampsPath(),
                             spot_ad::FormatStamps(SpotAdUpdateDateAndTime_Banner));
}

void SpotAdController::OnApplicationPause(bool paused) {
    if (!paused) {
        isPauseCalled = false;
        return;
    }
    // Losing focus and pausing both arrive here, often together. The flag lets the first one save
    // and skips the second until the app resumes.
    if (isPauseCalled) return;
    isPauseCalled = true;
    SaveStamps();
}

void SpotAdController::OnApplicationFocus(bool focused) {
    // Losing focus is treated as a pause and gaining it as a resume.
    OnApplicationPause(!focused);
}

std::shared_ptr<engine::Sprite> SpotAdController::LoadSpotAdIcon(std::string_view iconName) const {
    return CachedSprite("Icon", iconName);
}

std::shared_ptr<engine::Sprite> SpotAdController::LoadSpotAdBanner(std::string_view bannerName) const {
    return CachedSprite("Banner", bannerName);
}

std::shared_ptr<engine::Sprite> SpotAdController::LoadSpotAdLandScapeIcon(std::string_view iconName) const {
    // Callers pass the ordinary icon name; it is mapped by the same function as in
    // DownloadLandscapeIcon, so both use the same file.
    return CachedSprite("LandscapeIcon", spot_ad::LandscapeName(iconName));
}

std::shared_ptr<engine::Sprite> SpotAdController::LoadSpotAdRoundIcon(std::string_view iconName) const {
    // Once everything is downloaded, this reads the "Icon" folder. Before that it uses the
    // packaged icon, named without its extension: "tiles.png" becomes "tiles", and a name without
    // a dot is kept whole.
    if (IsSpotAdAvailable) return CachedSprite("Icon", iconName);
    return LoadSpotAdIcon_Resource(iconName.substr(0, iconName.find('.')));
}

std::shared_ptr<engine::Sprite> SpotAdController::LoadSpotAdIcon_Resource(std::string_view iconName) {
    if (!spot_ad::IsBareFileName(iconName)) return nullptr;
    auto image = engine::Resources::LoadImage("Icons/" + std::string(iconName));
    if (!image) return nullptr;
    return SpriteFrom(iconName, *image);
}

std::shared_ptr<engine::Sprite> SpotAdController::LoadPackagedSprite(std::string_view path) {
    auto image = engine::Resources::LoadImage(path);
    if (!image) return nullptr;
    // The sprite is named after the last part of the path: "Banners/tiles_banner" gives
    // "tiles_banner". Without a slash, rfind returns npos, adding 1 wraps to 0, and the whole path
    // is used.
    return SpriteFrom(path.substr(path.rfind('/') + 1), *image);
}

void SpotAdController::RedirectToStore(std::string_view gameId) const {
    if (gameId.empty()) return;
    const SpotAdDetails* row = nullptr;
    for (const SpotAdDetails& candidate : SpotAdDataList)
        if (candidate.GameId == gameId) {
            row = &candidate;
            break;
        }
    // An id that is not in the downloaded catalogue does nothing; the packaged rows are searched
    // only by RedirectToStore_Offlie.
    if (!row) return;
    if (auto link = spot_ad::StoreLink(row->PackageName, ReferalShuffix)) {
        engine::AppStoreStandIn::OpenStoreLink(*link);
    } else {
        // The id comes from the catalogue, so at most 40 characters of it go into the log.
        engine::Log::Warning("house ads: no store link for " + row->GameId.substr(0, 40) +
                             ": odd package id");
    }
}

void SpotAdController::RedirectToStore_Offlie(std::string_view gameId) const {
    if (gameId.empty()) return;
    for (const SpotAdDetails& row : SpotAdDataList_Local) {
        if (row.GameId != gameId) continue;
        if (auto link = spot_ad::StoreLink(row.PackageName, ReferalShuffix))
            engine::AppStoreStandIn::OpenStoreLink(*link);
        return;
    }
}

engine::GameObject* SpotAdController::SpawnLevelCompleteBannerAds(engine::Transform& parent) {
    const std::string value = RemoteConfigValues().spotad_housead_type_popup;
    // The kind of ad depends on the parent's name as well as the configured value, so renaming a
    // popup object can change what it shows.
    const int type = spot_ad::HouseAdTypeFor(value, parent.gameObject().name());
    engine::GameObject* existing = parent.gameObject().FindChild("HouseAds_Levelcomplete");
    // A strip already under this parent is returned in preference to a landscape banner, so the
    // two do not overlap. Type 0, or landscape images that are not ready, leads to the ordinary
    // strip below.
    if (type != 0 && IsSpotAdLandscapeIconAvailable) return existing ? existing : SpawnLandscape(parent);
    if (!IsSpotAdAvailable) return nullptr;
    if (existing) return existing;
    engine::GameObject* strip =
        engine::Templates::Instantiate("HouseAds_Levelcomplete", &parent.gameObject());
    if (!strip) return nullptr;
    strip->SetName("HouseAds_Levelcomplete");
    PlaceAlongBottom(*strip, parent, 120);
    return strip;
}

engine::GameObject* SpotAdController::SpawnGameplayBannerAds(engine::Transform& parent) {
    if (RemoteConfigValues().spotad_housead_type_gameplay != 0 && IsSpotAdLandscapeIconAvailable)
        return SpawnLandscape(parent);
    // Without landscape images this needs the full set of icons and banners; until then the caller
    // gets null and must handle it.
    if (!IsSpotAdAvailable) return nullptr;
    engine::GameObject* strip = engine::Templates::Instantiate("HouseAds", &parent.gameObject());
    if (!strip) return nullptr;
    strip->SetName("HouseAds");
    PlaceAlongBottom(*strip, parent, 100);
    return strip;
}

}  // namespace game

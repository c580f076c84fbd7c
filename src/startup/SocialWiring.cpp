/*
 * Fills the hooks of SocialLinks with functions that reach the profile, remote configuration,
 * menus and reward records. Each hook looks up its target when called, so Wire can run before
 * those objects exist, and each has an answer for a missing one. Share pictures are loaded on the
 * first request for them.
 */
#include "startup/SocialWiring.h"

#include "engine/core/Log.h"
#include "engine/render/sprites/Sprite.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "menus/MainMenu.h"
#include "menus/settings/SettingsPopup.h"
#include "profile/UserProfile.h"
#include "profile/UserProfileData.h"
#include "profile/remoteconfig/RemoteConfig.h"
#include "rewards/UserDataManager.h"
#include "services/social/SocialLinks.h"
#include "services/social/SocialPictures.h"

namespace game {

namespace {

constexpr const char* kSocialPhoto = "SocialPhoto";

// The share pictures of the data folder, once per achievement store: PNG or JPEG files, each bounded.
void LoadShareBanners(UserDataManager& records) {
    // Remembers the store by address, so a store at another address gets its own load.
    static const UserDataManager* loadedFor = nullptr;
    if (loadedFor == &records) return;
    // Set before the folder is read, so a missing folder is not tried again for this store.
    loadedFor = &records;
    const auto folder = engine::Paths::DataFolder() / SocialWiring::kShareBannerFolder;
    if (!engine::Files::IsFolder(folder)) return;
    auto names = engine::Files::List(folder, engine::Files::Kind::Files);
    if (!names) return;
    for (const std::string& name : *names) {
        auto bytes = engine::Files::ReadBytes(folder / name);
        // An unreadable file is skipped, and the rest still load.
        if (!bytes) continue;
        if (auto sprite = SocialPictures::FromBytes(name, *bytes))
            records.nativeShareBannerImages.push_back(sprite);
    }
    engine::Log::Info("share: " + std::to_string(records.nativeShareBannerImages.size()) +
                      " share pictures kept");
}

}  // namespace

void SocialWiring::Wire() {
    SocialLinks::IsInternetAvailable = [] {
        const UserProfile* profile = UserProfile::Instance();
        // Without a profile the answer is online.
        return !profile || profile->isInternetAvailable(false);
    };
    SocialLinks::SetUserName = [](std::string_view name) {
        if (UserProfile* profile = UserProfile::Instance()) profile->Data().setUserName(name);
    };
    SocialLinks::OwnPhotoArrived = [] {
        UserProfile* profile = UserProfile::Instance();
        // Replaces only the default photo, so a picture the player has chosen stays.
        if (profile && profile->playerDisplayImage == profile->defaultPhoto)
            profile->playerDisplayImage = kSocialPhoto;
    };
    SocialLinks::LoginReward = [] {
        const RemoteConfig* config = RemoteConfig::instance();
        // 100 stands in until a configuration exists.
        return config ? config->remoteConfigData.fb_login_reward : 100;
    };
    SocialLinks::CheckForOtherPopups = [] {
        if (MainMenu* menu = MainMenu::Instance()) menu->CheckForOtherPopups();
    };
    SocialLinks::IsAppleSignIn = [] {
        const SettingsPopup* settings = SettingsPopup::Instance();
        return settings && settings->isApple;
    };
    SocialLinks::CallingFacebookCoinCollectPopup = [] {
        if (UserProfile* profile = UserProfile::Instance()) profile->CallingFacebookCoinCollectPopup();
    };
    SocialLinks::ShareBannerImages = []() -> std::vector<std::shared_ptr<engine::Sprite>>* {
        UserDataManager* records = UserDataManager::instance();
        if (!records) return nullptr;
        LoadShareBanners(*records);
        // Points into the store, so it is valid only while the store lives.
        return &records->nativeShareBannerImages;
    };
}

}  // namespace game

/*
 * Builds one share from a message: the text with the store link, a file name made from the game's
 * name, and a picture written into the share sheet's cache folder. The picture comes from the
 * shuffled banners the game keeps, then the packaged banner, then one drawn in code, so a missing
 * picture does not stop the share. A failure to encode or write it does, with a warning and no
 * sheet. The sheet opens last, once the file it attaches is on disk.
 */
#include "services/social/NativeShareController.h"

#include <cstdlib>

#include "base/localisation/LocaleManager.h"
#include "engine/codec/JpegEncoder.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/render/sprites/Sprite.h"
#include "engine/services/social/ShareSheetStandIn.h"
#include "engine/storage/Files.h"
#include "engine/storage/Resources.h"
#include "services/social/SocialLinks.h"
#include "services/social/SocialPictures.h"

namespace game {

namespace {

// A plain banner of our own when even the packaged one cannot be read: the game's colours.
engine::ImageData DrawnBanner() {
    constexpr int kWidth = 600, kHeight = 315;
    engine::Bytes rgba(static_cast<std::size_t>(kWidth * kHeight * 4));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* p = &rgba[static_cast<std::size_t>((y * kWidth + x) * 4)];
            // The brick pattern is a checkerboard of 45-pixel cells where even cells get a 6-pixel
            // edge on top and left. Pixel (3, 20) lies in cell (0, 0) with x % 45 = 3, so it is
            // wall; (50, 10) lies in cell (1, 0), an odd one, so it shows the background.
            const bool wall = (x / 45 + y / 45) % 2 == 0 && (x % 45 < 6 || y % 45 < 6);
            // The background brightens downwards: red runs from 30 in the top row to 30 + 314 * 40
            // / 315 = 69 in the bottom one.
            p[0] = wall ? 240 : static_cast<std::uint8_t>(30 + y * 40 / kHeight);
            p[1] = wall ? 200 : static_cast<std::uint8_t>(36 + y * 20 / kHeight);
            p[2] = wall ? 90 : static_cast<std::uint8_t>(90 + y * 60 / kHeight);
            p[3] = 255;
        }
    }
    return engine::ImageData(kWidth, kHeight, std::move(rgba));
}

engine::ImageData DefaultBanner() {
    auto packaged = engine::Resources::LoadImage(NativeShareController::kDefaultBanner);
    if (packaged && !packaged->empty()) return std::move(*packaged);
    engine::Log::Warning("share: the packaged share picture is missing; a plain one goes instead");
    return DrawnBanner();
}

}  // namespace

std::string NativeShareController::StoreWebHost() {
    const char* host = std::getenv("CORRIDORS_STORE_WEB_HOST");
    // A variable that is set but empty counts as unset. The host must not end in a slash, because
    // ShareText adds a path that begins with one.
    return host && *host ? host : "https://play.google.com";
}

std::string NativeShareController::ShareText(std::string_view message) {
    return std::string(message) + "\n" + StoreWebHost() +
           "/store/apps/details?id=" + engine::Device::PackageId();
}

std::string NativeShareController::ShareFileName(std::string_view subject) {
    std::string name;
    for (char c : subject) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        // Where char is signed, the bytes of non-Latin UTF-8 letters are negative and would fall
        // under the 0x20 test below; the unsigned copy keeps them.
        const auto byte = static_cast<unsigned char>(c);
        // Letters of any script pass; separators, control characters and quoting do not.
        const bool unsafe =
            byte < 0x20 || byte == 0x7f || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
        if (!unsafe) name += c;
    }
    while (!name.empty() && name.front() == '.') name.erase(name.begin());
    // A subject of only blanks, dots or forbidden characters leaves nothing, hence the fallback.
    // "My Game: 2" becomes "MyGame2.png".
    if (name.empty()) name = "Share";
    return name + ".png";
}

// The message is taken by value so the coroutine owns its copy, since the caller's string may be
// gone when it resumes.
engine::Routine NativeShareController::ShareWithImage(std::string Message) {
    const std::string text = ShareText(Message);
    const std::string title = LocaleManager::Instance().GetTextFromID("txtNativeShareVia");
    const std::string subject = LocaleManager::Instance().GetTextFromID("txt_gamename");
    const std::string fileName = ShareFileName(subject);

    engine::ImageData picture;
    auto* banners = SocialLinks::ShareBannerImages ? SocialLinks::ShareBannerImages() : nullptr;
    if (banners && !banners->empty()) {
        // The shuffle works on the game's own list through the pointer, so the kept order changes
        // too. Only the first picture is then tried; a null or unreadable one leads to the default
        // banner.
        ShuffleGenericList(*banners);
        if (const auto& first = banners->front()) picture = SocialPictures::PixelsOf(*first);
    }
    if (picture.empty()) picture = DefaultBanner();

    // The sheet takes a JPEG, whatever the name says.
    const auto file = engine::ShareSheetStandIn::CacheFolder() / fileName;
    auto jpeg = engine::JpegEncoder::Encode(picture);
    if (!jpeg) {
        engine::Log::Warning("share: the picture cannot be encoded: " + jpeg.error());
        co_return;
    }
    if (auto folder = engine::Files::CreateFolder(file.parent_path()); !folder) {
        engine::Log::Warning("share: " + folder.error());
        co_return;
    }
    if (auto written = engine::Files::WriteAtomic(file, *jpeg); !written) {
        engine::Log::Warning("share: the picture cannot be written: " + written.error());
        co_return;
    }

    co_await engine::WaitForEndOfFrame{};
    engine::Log::Info("share: " + file.string() + " subject \"" + subject + "\" title \"" + title +
                      "\" text \"" + text + "\"");
    engine::ShareSheetStandIn().AddFile(file).SetSubject(subject).SetTitle(title).SetText(text).Share();
}

}  // namespace game

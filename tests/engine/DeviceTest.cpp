/*
 * Checks what the engine reports about the machine and what can be overridden: language, a lasting
 * identifier, reachability, package, version and brightness. The device is static state, so the
 * fixture resets the overrides after each test. Actions such as vibrating are checked through
 * subscriptions and counters, since a desktop shows no effect of its own.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/device/Device.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/testing/AppFixture.h"

namespace {

using engine::Device;
using engine::NetworkReachability;

class DeviceTest : public engine::testing::AppFixture {
protected:
    void TearDown() override {
        // This also drops the cached identifier, so the next test does not inherit one that
        // belongs to this test's data folder.
        Device::ResetOverrides();
        AppFixture::TearDown();
    }
};

TEST_F(DeviceTest, LanguageNamesFromLocales) {
    // The language code before the underscore decides, and encoding or modifier is ignored.
    // Chinese is the exception, where the region picks the script; both written forms of Norwegian
    // share one name.
    const std::pair<const char*, const char*> cases[] = {
        {"da_DK.UTF-8", "Danish"},
        {"de_DE", "German"},
        {"en_US.UTF-8", "English"},
        {"es_ES@euro", "Spanish"},
        {"fr", "French"},
        {"it_IT", "Italian"},
        {"nl_NL", "Dutch"},
        {"nb_NO.UTF-8", "Norwegian"},
        {"nn_NO", "Norwegian"},
        {"pt_BR", "Portuguese"},
        {"ru_RU.KOI8-R", "Russian"},
        {"sv_SE", "Swedish"},
        {"tr_TR", "Turkish"},
        {"vi_VN", "Vietnamese"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_TW", "ChineseTraditional"},
        {"C", "Unknown"},
        {"POSIX", "Unknown"},
        {"C.UTF-8", "Unknown"},
        {"", "Unknown"},
        {"xx_YY", "Unknown"},
    };
    for (const auto& [locale, name] : cases) EXPECT_EQ(Device::LanguageFromLocale(locale), name) << locale;

    Device::SetLanguage("Danish");
    EXPECT_EQ(Device::Language(), "Danish");
    // An empty optional removes the override, so the environment decides again.
    Device::SetLanguage(std::nullopt);
    const char* previous = std::getenv("LC_ALL");
    // Copied because setenv may invalidate the pointer getenv returned. The pointer itself is used
    // later only to tell a variable that was unset from one that was empty.
    const std::string saved = previous ? previous : "";
    ::setenv("LC_ALL", "de_AT.UTF-8", 1);
    EXPECT_EQ(Device::Language(), "German");
    if (previous) {
        ::setenv("LC_ALL", saved.c_str(), 1);
    } else {
        ::unsetenv("LC_ALL");
    }
}

TEST_F(DeviceTest, UniqueIdIsMadeOnceAndKept) {
    const std::string id = Device::UniqueIdentifier();
    // The form is fixed: 32 lower-case hexadecimal digits.
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(Device::UniqueIdentifier(), id);
    Device::ResetOverrides();  // forget the cache: the file answers
    EXPECT_EQ(Device::UniqueIdentifier(), id);

    // Content that does not have that form counts as no identifier: a new one is made and replaces
    // the file, with a newline at the end.
    ASSERT_TRUE(engine::Files::WriteAtomic(dataDir() / "device-id", "garbage"));
    Device::ResetOverrides();
    const std::string fresh = Device::UniqueIdentifier();
    EXPECT_EQ(fresh.size(), 32u);
    EXPECT_NE(fresh, id);
    EXPECT_EQ(engine::Files::ReadText(dataDir() / "device-id").value_or(""), fresh + "\n");
}

TEST_F(DeviceTest, SettingsAndObservableActions) {
    Device::SetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Device::InternetReachability(), NetworkReachability::NotReachable);
    Device::SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Device::InternetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);

    EXPECT_EQ(Device::PackageId(), "com.corridors.game");
    Device::SetPackageId("com.example.maze");
    EXPECT_EQ(Device::PackageId(), "com.example.maze");
    EXPECT_FALSE(Device::Version().empty());
    Device::SetVersion("2.3.1");
    EXPECT_EQ(Device::Version(), "2.3.1");
    EXPECT_EQ(Device::Platform(), "Linux");
    EXPECT_FALSE(Device::Model().empty());
    // The starting value depends on the machine, so only its range, 0 to 255 inclusive, is
    // checked.
    const int brightness = Device::ScreenBrightness();
    EXPECT_TRUE(brightness >= 0 && brightness <= 255) << brightness;
    Device::SetScreenBrightness(40);
    EXPECT_EQ(Device::ScreenBrightness(), 40);

    // Declared before the subscription, so the list outlives it when the locals are destroyed in
    // reverse order.
    std::vector<int> vibrations;
    auto vibrating = Device::OnVibrate().Subscribe([&](int ms) { vibrations.push_back(ms); });
    Device::Vibrate(250);  // no vibrator on a desktop
    EXPECT_TRUE(vibrations.empty());
    Device::SetHasVibrator(true);
    Device::Vibrate(250);
    EXPECT_EQ(vibrations, std::vector<int>{250});
    // Two calls but a count of one: the request made without a vibrator neither reached the
    // observer nor was counted.
    EXPECT_EQ(Device::VibrationCount(), 1);

    int minimised = 0;
    auto window = Device::OnSendToBackground().Subscribe([&] { ++minimised; });
    Device::SendToBackground();
    EXPECT_EQ(minimised, 1);
    EXPECT_EQ(Device::SendToBackgroundCount(), 1);
}

}  // namespace

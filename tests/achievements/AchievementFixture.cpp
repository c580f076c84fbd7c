/*
 * Builds the world the achievement tests run in and reads their results back from four places: the
 * store's live records, its saved file, the recorded sound calls and the collected warnings. A
 * test that wants the small fixture set calls StoreFixtureSet before StartStore, because the store
 * reads its file while loading. Record goes through the store that StartStore placed, so it comes
 * after that call. The Stored readers parse the file again and so show what was really saved.
 */
#include "AchievementFixture.h"

#include "ads/AdMobController.h"
#include "base/Constants.h"
#include "engine/audio/Audio.h"
#include "engine/device/Device.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/platform/Screen.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Clock.h"
#include "frame/stack/InputController.h"
#include "profile/UserProfile.h"
#include "profile/XMLParser.h"
#include "startup/GameSetup.h"
#include "tests/shared/VideoAds.h"

namespace game::testing {

void AchievementFixture::SetUp() {
    AppFixture::SetUp();
    engine::Prefs::Reload();
    InputController::ResetGate();
    Constants::ResetToDefaults();
    engine::Device::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::Screen::SetSize(540, 960);
    // Noon local on 3 June; the clock moves only by hand.
    clock = std::make_shared<engine::ManualClock>(engine::DateTime::FromParts(2026, 6, 3, 10, 0).value(),
                                                  engine::TimeSpan::FromHours(2), false);
    // The fixture keeps its own pointer to this clock, so a test that advances it moves the time
    // the game reads.
    engine::Clock::SetSource(clock);
    audio = &engine::Audio::UseSilent();
    GameSetup::RegisterAll();
    KeepWarnings();
    engine::GameObject& canvas = BuildScene();
    canvas.AddComponent<engine::GraphicRaycaster>();
    profile().MainCanvas = &canvas;
    game::testing::StartVideoAds();
    Step();
}

// The scene comes down while the hand-moved clock is still the source; clock and reachability go
// back afterwards. The two video switches are static and would otherwise carry one test's choice
// into the next.
void AchievementFixture::TearDown() {
    AdMobController::videoFill = true;
    AdMobController::videoFails = false;
    MiniSceneFixture::TearDown();
    engine::Clock::SetSource(nullptr);
    engine::Device::SetReachability(std::nullopt);
}

void AchievementFixture::StoreFixtureSet() {
    auto text = engine::Files::ReadText(std::filesystem::path(CORRIDORS_FIXTURES) / "achievements" /
                                        "AchievementData.xml");
    ASSERT_TRUE(text) << text.error();
    auto document = engine::XmlDocument::Parse(*text);
    ASSERT_TRUE(document) << document.error();
    ASSERT_TRUE(XMLParser::SaveXML(*document, UserDataManager::Achievement_XML_Name, true));
    // Set together with the file: a fresh store then keeps this copy.
    engine::Prefs::SetInt("AchievementDataUpdated", 1);
}

UserDataManager& AchievementFixture::StartStore() {
    store_ = &Make("UserDataManager").AddComponent<UserDataManager>();
    // A tenth of a second past the load delay, so the records are loaded on return.
    Advance(UserDataManager::kLoadDelay + 0.1);
    return *store_;
}

// An unknown id has position -1; the check fails and the first record stands in, so no negative
// index is used.
Achievements& AchievementFixture::Record(const char* id) {
    const int position = store_->PositionOf(id);
    EXPECT_GE(position, 0) << id;
    return store_->achDetails.at(static_cast<std::size_t>(position < 0 ? 0 : position));
}

std::string AchievementFixture::StoredAchievement(const char* id, const char* attribute) {
    auto document =
        XMLParser::ParseXML(UserDataManager::Achievement_XML_Name,
                            XMLParser::FileLocation::PersistantResource, true, XMLParser::kNoDirectory);
    if (!document) return "<no file>";
    for (const engine::XmlNode& element : document->Root().Children("Achievement")) {
        if (element.Attribute("id") == id) return element.Attribute(attribute, "<absent>");
    }
    return "<no achievement>";
}

// The target number is the file's id, counted from 1, while the live list counts from 0: target 1
// here is target[0] there.
std::string AchievementFixture::StoredTarget(const char* id, int target, const char* attribute) {
    auto document =
        XMLParser::ParseXML(UserDataManager::Achievement_XML_Name,
                            XMLParser::FileLocation::PersistantResource, true, XMLParser::kNoDirectory);
    if (!document) return "<no file>";
    for (const engine::XmlNode& element : document->Root().Children("Achievement")) {
        if (element.Attribute("id") != id) continue;
        for (const engine::XmlNode& child : element.Children("target")) {
            if (child.Attribute("id") == std::to_string(target))
                return child.Attribute(attribute, "<absent>");
        }
    }
    return "<no target>";
}

// Counts plays of the toast's sound, not toasts on the canvas, so the number never falls when a
// toast leaves.
int AchievementFixture::Toasts() const {
    int count = 0;
    for (const engine::AudioCall& call : audio->CallsOf(engine::AudioCall::Kind::PlayOneShot))
        count += call.clip == "AchievementNotification" ? 1 : 0;
    return count;
}

int AchievementFixture::CountWarnings(const std::string& part) const {
    int count = 0;
    for (const std::string& line : warnings) count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
}

}  // namespace game::testing

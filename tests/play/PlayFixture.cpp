/*
 * Builds a small main scene around the game board before a test and takes it down afterwards.
 * SetUp first returns the process-wide state to its defaults, then registers the templates and
 * creates the canvas, the screen stack and the profile, so that OpenLevel can spawn the Gameplay
 * screen through StackManager. The level file reaches the board through the static
 * Gameplay::levelFileOverride, which TearDown clears so that it does not leak into the next test.
 */
#include "PlayFixture.h"

#include "engine/input/GraphicRaycaster.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "base/Constants.h"
#include "base/localisation/LocaleManager.h"
#include "startup/GameSetup.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"

namespace game::testing {

void PlayFixture::SetUp() {
    AppFixture::SetUp();
    Constants::ResetToDefaults();
    InputController::ResetGate();
    Gameplay::ResetStatics();
    engine::Screen::SetSize(540, 960);
    GameSetup::RegisterAll();
    // The sink captures this fixture, so its subscription is kept in logSink_ and must end before
    // the fixture does.
    logSink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
        if (level >= engine::LogLevel::Warning) warnings.emplace_back(line);
    });

    canvas_ = &Make("Canvas");
    engine::EnsureRectTransform(*canvas_);
    canvas_->AddComponent<engine::Canvas>();
    auto& scaler = canvas_->AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {640, 1136};
    scaler.matchWidthOrHeight = 1;
    auto& stack = Make("StackManager").AddComponent<StackManager>();
    stack.UICanvas = canvas_;
    InputController::Instance();
    LocaleManager::Instance();  // the board's texts come from the string tables
    profile_ = &Make("UserProfile").AddComponent<UserProfile>();
    Step();
}

void PlayFixture::TearDown() {
    // Detached before the rest is torn down, so lines logged during teardown no longer reach the
    // warnings list.
    logSink_.Reset();
    Gameplay::levelFileOverride.reset();
    AppFixture::TearDown();
    engine::Screen::Reset();
    InputController::ResetGate();
    Constants::ResetToDefaults();
}

std::filesystem::path PlayFixture::Fixture(const std::string& name) {
    return std::filesystem::path(CORRIDORS_FIXTURES) / "play" / name;
}

std::filesystem::path PlayFixture::Asset(const std::string& relative) {
    return std::filesystem::path(CORRIDORS_ASSETS) / relative;
}

Gameplay& PlayFixture::OpenLevel(const std::filesystem::path& file) {
    // The override has to be in place before the spawn, and it stays set until TearDown or the
    // next OpenLevel.
    Gameplay::levelFileOverride = file;
    engine::GameObject* screen = StackManager::Instance()->SpawnUIScreen("Gameplay");
    EXPECT_NE(screen, nullptr);
    // The board's drawing, its intro and the token's appearance take about a second and a half.
    Advance(2.5);
    return *screen->GetComponent<Gameplay>();
}

engine::GameObject* PlayFixture::CellRoot(Gameplay& board, int column, int row) const {
    return board.CellRoot(Pos(column, row));
}

}  // namespace game::testing

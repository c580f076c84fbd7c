// Corridors: steer a token through mazes. This is the game's entry point.

#include <cstdio>
#include <string>
#include <vector>

#include "base/Constants.h"
#include "engine/app/AppOptions.h"
#include "engine/app/Application.h"
#include "engine/core/objects/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/services/AppStoreStandIn.h"
#include "engine/services/ads/AdNetworkStandIn.h"
#include "frame/desktop/DesktopScreenSettings.h"
#include "frame/localisation/LaunchLanguage.h"
#include "profile/DataEncryptor.h"
#include "startup/GameSetup.h"
#include "startup/LevelLaunch.h"
#include "startup/ScriptSteps.h"
#include "weekly/editor/PuzzleEditorScene.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto options = engine::ParseAppOptions(args);
    if (!options) {
        std::fprintf(stderr, "corridors: %s (see --help)\n", options.error().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(engine::AppOptionsHelp("corridors").c_str(), stdout);
        std::fputs("  --creator           the creator build: its developer tools, sound and music off\n",
                   stdout);
        std::fputs("  --puzzle-editor     the weekly picture-puzzle editor instead of the game\n", stdout);
        std::fputs(game::DesktopScreenSettings::Help().c_str(), stdout);
        std::fputs(game::LaunchLanguage::Help().c_str(), stdout);
        std::fputs(game::LevelLaunch::Help().c_str(), stdout);
        std::fputs(game::ScriptSteps::Help().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("corridors %s\n", CORRIDORS_VERSION);
        return 0;
    }
    // A key that is not 32 digits opens no save and would make every one of them look damaged: the game
    // does not start on it, and touches no file.
    if (const auto key = game::DataEncryptor::KeyText(); !key) {
        std::fprintf(stderr, "corridors: %s\n", key.error().c_str());
        return 2;
    }
    if (std::erase(options->rest, std::string("--creator")) > 0) game::Constants::isCreator = true;
    const bool puzzleEditor = std::erase(options->rest, std::string("--puzzle-editor")) > 0;
    const auto level = game::LevelLaunch::TakeOptions(options->rest);
    if (!level) {
        std::fprintf(stderr, "corridors: %s (see --help)\n", level.error().c_str());
        return 2;
    }
    const auto language = game::LaunchLanguage::TakeOptions(options->rest);
    if (!language) {
        std::fprintf(stderr, "corridors: %s (see --help)\n", language.error().c_str());
        return 2;
    }
    if (const auto screen = game::DesktopScreenSettings::Apply(options->rest); !screen) {
        std::fprintf(stderr, "corridors: %s (see --help)\n", screen.error().c_str());
        return 2;
    }
    const std::optional<game::LevelLaunchRequest> launch = *level;
    const std::optional<std::string> languageName = *language;
    game::ScriptSteps::Register();
    // A full-screen ad covers the window for a moment, as a watched one would; the suites keep it to
    // one frame.
    engine::ads::AdNetwork::Settings().playSeconds = 1.5f;
    return engine::Application::Run(
        *options, [launch, languageName, puzzleEditor](engine::Runtime&, engine::Platform& platform) {
            // In a window the store's review sheet and update flow wait for the player's answer.
            engine::AppStoreStandIn::SetSheetsWaitForPlayer(!platform.headless());
            if (languageName) game::LaunchLanguage::Apply(*languageName);
            if (puzzleEditor) {
                game::PuzzleEditorScene::Register();
                engine::SceneManager::LoadScene(game::PuzzleEditorScene::kName);
                return;
            }
            if (launch) {
                game::GameSetup::StartOnLevel(*launch);
            } else {
                game::GameSetup::Start();
            }
        });
}

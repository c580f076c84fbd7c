/*
 * Saves pictures of the episode screen as PNG files, at three screen sizes and in two game modes,
 * using the benchmark program only as a way to be run. Each shot starts its own runtime and
 * software renderer, plays through to the main menu, fills in some progress, opens the screen and
 * writes what was drawn last.
 */
#include <benchmark/benchmark.h>
#include <filesystem>
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/render/Backends.h"
#include "engine/render/Bitmap.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "frame/stack/StackManager.h"
#include "menus/MainMenu.h"
#include "menus/episode/EpisodeScreen.h"
#include "profile/UserProfile.h"
#include "startup/GameSetup.h"
using namespace engine;
static void Shot(int w, int h, const char* file, game::GameModes mode) {
    Runtime runtime;
    Screen::SetSize(w, h);
    auto renderer = CreateSoftwareRenderer({w, h});
    Renderer::SetMain(renderer.get());
    const auto data = std::filesystem::temp_directory_path() / "corridors-shot";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    Paths::SetDataFolder(data);
    Prefs::SetInt("GDPRPopup", 1);
    Prefs::SetInt("MainMenuTips", 1);
    Prefs::SetInt("OnCustomizeHelpTip", 1);
    game::GameSetup::Start();
    // Waits at most 900 frames, 15 s of game time, for the menu, as the profile and screen stack
    // are used right after.
    for (int i = 0; i < 900 && !game::MainMenu::Instance(); ++i) runtime.Frame(1.0 / 60);
    for (int i = 0; i < 200; ++i) runtime.Frame(1.0 / 60);
    auto* p = game::UserProfile::Instance();
    // Mode and progress are set before the screen is spawned, so it finds them when it is built.
    p->gameMode = mode;
    p->SetLastUnlockLevel(12, mode);
    p->SetLastUnlockLevelBonus(5);
    p->Data()._SkipedLevelsClassic = {3, 9};
    p->Data()._SkipedLevelsEnemy = {3, 9};
    game::StackManager::Instance()->SpawnUIScreen("EpisodeScreen", false, true);
    for (int i = 0; i < 120; ++i) { runtime.Frame(1.0 / 60); renderer->Present(); }
    auto px = renderer->ReadScreen();
    // Full opacity everywhere keeps a viewer's background from showing through the saved picture.
    for (Rgba8& q : px->pixels()) q.a = 255;
    (void)px->SavePng(file);
    Renderer::SetMain(nullptr);
    runtime.Shutdown();
}
static void BM_Shot(benchmark::State& state) {
    for (auto _ : state) {
        Shot(1080, 1920, "/tmp/ep-1080p.png", game::GameModes::ClassicMode);
        Shot(1920, 1080, "/tmp/ep-1080l.png", game::GameModes::EnemyMode);
        Shot(540, 960, "/tmp/ep-540p.png", game::GameModes::EnemyMode);
    }
}
BENCHMARK(BM_Shot)->Iterations(1);

/*
 * Turns the command-line options into a request and opens the board on it. TakeOptions validates
 * everything up front, so bad input is reported before any scene loads. The static Start publishes
 * the level file through Gameplay, loads the main scene and leaves a component there holding the
 * request. That component's own Start sets the mode, and its coroutine opens the game screen one
 * frame later and then removes the holder object.
 */
#include "startup/LevelLaunch.h"

#include <algorithm>
#include <cctype>

#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "board/scene/Gameplay.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/SceneManager.h"
#include "engine/storage/Files.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"

namespace game {

namespace {

// ModeNamed searches only this table and the help prints it in this order. A mode left out here is
// refused as unknown even though the enum has it.
constexpr GameModes kModes[] = {GameModes::ClassicMode,        GameModes::EnemyMode,
                                GameModes::DailyChallangeMode, GameModes::WeeklyChallengeMode,
                                GameModes::MultiplayerMode,    GameModes::SlipperyMode,
                                GameModes::TrapMode,           GameModes::MultiplayerMode2,
                                GameModes::MultiplayerModeAI,  GameModes::HardMode};

// The names comma-separated, broken into lines of the help's width after `indent`.
std::string ModeList(const std::string& indent = {}) {
    std::string list;
    std::size_t lineLength = 0;
    for (GameModes mode : kModes) {
        const std::string name = LevelLaunch::ModeName(mode);
        if (!list.empty()) {
            list += ",";
            ++lineLength;
            // An empty indent means no breaks, which keeps the error message in TakeOptions on one
            // line. The 1 counts the space before the name: at length 50, comma included, a name
            // of 7 letters makes 58 and stays, while one of 8 makes 59 and moves to the next line.
            if (!indent.empty() && lineLength + name.size() + 1 > 58) {
                list += "\n" + indent;
                lineLength = 0;
            } else {
                list += " ";
                ++lineLength;
            }
        }
        list += name;
        lineLength += name.size();
    }
    return list;
}

}  // namespace

std::string LevelLaunch::ModeName(GameModes mode) {
    std::string name = GameModesName(mode);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Only the first "mode" is cut and what follows it stays, so "multiplayermode2" becomes
    // "multiplayer2" and remains distinct from "multiplayer".
    if (const auto at = name.find("mode"); at != std::string::npos) name.erase(at, 4);
    return name;
}

// The match is exact and ModeName yields lower case, so "Classic" with a capital finds nothing.
std::optional<GameModes> LevelLaunch::ModeNamed(std::string_view name) {
    for (GameModes mode : kModes) {
        if (ModeName(mode) == name) return mode;
    }
    return std::nullopt;
}

engine::Result<std::optional<LevelLaunchRequest>> LevelLaunch::TakeOptions(std::vector<std::string>& args) {
    std::optional<std::string> file;
    std::optional<std::string> modeName;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--level" || arg == "--mode") {
            if (i + 1 >= args.size())
                return engine::Fail(arg + (arg == "--level" ? " needs a level file" : " needs a mode name"));
            (arg == "--level" ? file : modeName) = args[++i];
        } else {
            rest.push_back(arg);
        }
    }
    // From here on `args` holds only what was not taken, even if a later check fails. An option
    // without its value has already returned above, leaving `args` as it came. When an option is
    // repeated, the last value counts.
    args = std::move(rest);
    if (!file) {
        if (modeName) return engine::Fail("--mode needs --level");
        // An empty optional inside a successful result means a normal start, which callers must
        // tell apart from a failure.
        return std::optional<LevelLaunchRequest>{};
    }
    LevelLaunchRequest request;
    request.file = *file;
    if (modeName) {
        const auto mode = ModeNamed(*modeName);
        if (!mode) return engine::Fail("unknown mode \"" + *modeName + "\" (one of " + ModeList() + ")");
        request.mode = *mode;
    }
    if (!engine::Files::IsFile(request.file))
        return engine::Fail("cannot read the level file " + request.file.string());
    // The text is read only to bring out an error now and is then dropped; the request carries
    // just the path.
    if (auto text = engine::Files::ReadText(request.file); !text)
        return engine::Fail("cannot read the level file " + request.file.string() + ": " + text.error());
    return std::optional<LevelLaunchRequest>{request};
}

std::string LevelLaunch::Help() {
    // 22 columns is the width of the option column, so continuation lines start under the
    // descriptions.
    const std::string indent(22, ' ');
    return "  --level FILE        start on the board with that level file; the main menu waits below it.\n" +
           indent + "The in-level helps stay off. The back key opens the pause popup, whose Leave\n" +
           indent + "button goes to the main menu\n" +
           "  --mode NAME         the mode the level is played in (with --level; default classic):\n" +
           indent + ModeList(indent) + "\n" + indent + "an unknown mode or an unreadable file exits with 2\n";
}

void LevelLaunch::Start(const LevelLaunchRequest& launch) {
    // Set before the load, so the override is in place before anything in the main scene runs.
    Gameplay::levelFileOverride = launch.file;
    engine::SceneManager::LoadScene(screen_names::kMainScene);
    engine::GameObject& holder = engine::GameObject::Create("LevelLaunch");
    // The request is filled in after AddComponent returns, so this relies on the engine calling
    // the component's Start later and not from within AddComponent.
    holder.AddComponent<LevelLaunch>().request = launch;
    engine::Log::Info("MainScene loaded for the level " + launch.file.string() + " in " +
                      ModeName(launch.mode));
}

void LevelLaunch::Start() {
    // The mode goes into the profile before the coroutine spawns the board. With no profile the
    // request's mode is not applied.
    if (UserProfile* profile = UserProfile::Instance()) profile->gameMode = request.mode;
    // A level opened straight from its file plays without the in-level helps a first player is given.
    Constants::IsHelpEnabled = false;
    StartCoroutine(OpenBoard());
}

// The main menu puts itself at the bottom of the stack when it starts; the board goes on top of it.
engine::Routine LevelLaunch::OpenBoard() {
    co_await engine::NextFrame{};
    if (StackManager* stack = StackManager::Instance()) stack->SpawnUIScreen(screen_names::kGameplay);
    // Runs with or without a stack manager. It comes last because it destroys the object this
    // coroutine belongs to.
    engine::Destroy(gameObject());
}

}  // namespace game

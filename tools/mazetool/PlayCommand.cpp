#include "tools/mazetool/PlayCommand.h"

#include <unistd.h>
#include <algorithm>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/Constants.h"
#include "base/localisation/LocaleManager.h"
#include "board/level/LevelText.h"
#include "board/scene/Gameplay.h"
#include "engine/audio/Audio.h"
#include "engine/codec/Json.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"
#include "startup/GameSetup.h"
#include "startup/LevelLaunch.h"

namespace mazetool {

namespace {

using game::Direction;
using game::Gameplay;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kGameTimeLimit = 60.0;

int Failure(const std::string& reason) {
    std::fprintf(stderr, "mazetool: %s\n", reason.c_str());
    return 1;
}

std::optional<Direction> DirectionNamed(const std::string& name) {
    for (game::Side s : game::kAllSides) {
        if (name == game::SideName(s)) return game::DirectionOfSide(s);
    }
    return std::nullopt;
}

const char* StatusName(game::LevelStatus s) {
    switch (s) {
        case game::LevelStatus::Completed:
            return "Completed";
        case game::LevelStatus::Failed:
            return "Failed";
        case game::LevelStatus::NotDefined:
            break;
    }
    return "NotDefined";
}

const char* FailedTypeName(game::LevelFailedType t) {
    switch (t) {
        case game::LevelFailedType::Enemy:
            return "Enemy";
        case game::LevelFailedType::Trap:
            return "Trap";
        case game::LevelFailedType::Timer:
            return "Timer";
        case game::LevelFailedType::None:
            break;
    }
    return "None";
}

const char* PlayerTypeName(game::PlayerType t) {
    switch (t) {
        case game::PlayerType::Beginner:
            return "Beginner";
        case game::PlayerType::Expert:
            return "Expert";
        case game::PlayerType::Intermediate:
            break;
    }
    return "Intermediate";
}

engine::Json Point(game::GridPos p) {
    return engine::Json::array({p.column(), p.row()});
}

struct PlayOptions {
    std::filesystem::path file;
    game::GameModes mode = game::GameModes::ClassicMode;
    std::uint32_t seed = 1;
    std::vector<Direction> moves;
    std::optional<std::filesystem::path> dataDir;  // kept after the run; otherwise a temporary folder
    double wait = 0;     // game seconds to stay after the last move, for the hazards to reach a resting token
    bool solve = false;  // after the listed moves, walk the level's own solve from where the token rests
};

std::optional<std::string> ParseOptions(const Args& args, PlayOptions& options) {
    bool haveFile = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--mode" || arg == "--seed" || arg == "--moves" || arg == "--wait" ||
            arg == "--data-dir") {
            if (i + 1 >= args.size()) return "missing value after " + arg;
            const std::string& value = args[++i];
            if (arg == "--data-dir") {
                if (value.empty()) return "--data-dir needs a folder, not an empty text";
                options.dataDir = value;
            } else if (arg == "--mode") {
                const auto mode = game::LevelLaunch::ModeNamed(value);
                if (!mode) return "unknown mode \"" + value + "\"";
                options.mode = *mode;
            } else if (arg == "--seed") {
                const auto seed = game::ParseLevelInt(value);
                if (!seed || *seed < 0) return "--seed needs a whole number of 0 or more";
                options.seed = static_cast<std::uint32_t>(*seed);
            } else if (arg == "--wait") {
                const auto seconds = game::ParseLevelInt(value);
                if (!seconds || *seconds < 0 || *seconds > kGameTimeLimit)
                    return "--wait needs whole seconds from 0 to 60";
                options.wait = static_cast<double>(*seconds);
            } else {
                std::stringstream list(value);
                std::string name;
                while (std::getline(list, name, ',')) {
                    if (name.empty()) continue;
                    const auto d = DirectionNamed(name);
                    if (!d) return "unknown direction \"" + name + "\" (L, R, U, D, UR, RD, DL, LU)";
                    options.moves.push_back(*d);
                }
            }
        } else if (arg == "--solve") {
            options.solve = true;
        } else if (!haveFile && !arg.starts_with("--")) {
            options.file = arg;
            haveFile = true;
        } else {
            return "unknown option " + arg;
        }
    }
    if (!haveFile)
        return std::string(
            "usage: mazetool level play FILE [--mode NAME] [--seed S] [--moves DIR,...] [--solve] "
            "[--wait SECONDS] [--data-dir DIR]");
    if (!engine::Files::IsFile(options.file)) return "cannot read the level file " + options.file.string();
    if (options.dataDir) {
        if (auto made = engine::Files::CreateFolder(*options.dataDir); !made)
            return "cannot use the data folder: " + made.error();
    }
    return std::nullopt;
}

// A miniature main scene in a throw-away data folder: the UI canvas, the screen stack, the input gate
// and the profile, as the game's own scene has them.
class HeadlessSession {
public:
    HeadlessSession(std::uint32_t seed, const std::optional<std::filesystem::path>& dataDir) {
        // A folder of the caller's keeps what the run saved (the profile, the difficulty lists); the
        // temporary one goes with the run.
        keepData_ = dataDir.has_value();
        dataDir_ =
            dataDir ? *dataDir
                    : std::filesystem::temp_directory_path() / ("mazetool-play-" + std::to_string(getpid()));
        std::error_code ignored;
        if (!keepData_) std::filesystem::remove_all(dataDir_, ignored);
        std::filesystem::create_directories(dataDir_, ignored);
        engine::Paths::SetDataFolder(dataDir_);
        engine::Random::InitState(static_cast<int>(seed));
        engine::Prefs::Reload();
        seed_ = seed;
        engine::Audio::UseSilent();
        runtime_ = std::make_unique<engine::Runtime>();
        engine::Screen::SetSize(540, 960);
        game::GameSetup::RegisterAll();
        engine::GameObject& canvas = engine::GameObject::Create("Canvas");
        engine::EnsureRectTransform(canvas);
        canvas.AddComponent<engine::Canvas>();
        auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
        scaler.referenceResolution = {640, 1136};
        scaler.matchWidthOrHeight = 1;
        engine::GameObject::Create("StackManager").AddComponent<game::StackManager>().UICanvas = &canvas;
        game::Constants::ResetToDefaults();
        // The tool plays the level, not its lessons: no in-level help holds or refuses a move.
        game::Constants::IsHelpEnabled = false;
        game::InputController::ResetGate();
        game::InputController::Instance();
        game::LocaleManager::Instance();
        engine::GameObject::Create("UserProfile").AddComponent<game::UserProfile>();
        Step();
    }
    ~HeadlessSession() {
        runtime_.reset();
        engine::Paths::Reset();
        if (keepData_) return;
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

    // The level's random draws start from the seed, whatever the setup drew before.
    void Reseed() const { engine::Random::InitState(static_cast<int>(seed_)); }

    void Step() {
        runtime_->StepFrames(1, kFrame);
        elapsed_ += kFrame;
    }
    double elapsed() const { return elapsed_; }

private:
    std::filesystem::path dataDir_;
    bool keepData_ = false;
    std::unique_ptr<engine::Runtime> runtime_;
    double elapsed_ = 0;
    std::uint32_t seed_ = 1;
};

bool LevelEnded(const Gameplay& g) {
    return g.outcome.CurruntLevelStatus != game::LevelStatus::NotDefined || g.outcome.isLevelCompleted;
}

// An enemy or a shot has hit the token and the attempt is on its way to failing.
bool HitUnderWay(const Gameplay& g) {
    return g.hazards.hitInProgress;
}

// A bonus round ends as a completion whichever way it ends: at the chest, or when its countdown runs out.
bool BonusRoundEnded(const Gameplay& g) {
    return g.isBonusLevel && LevelEnded(g);
}

bool TakesInput(const Gameplay& g) {
    return g.levelloaded && g.move.isTouchBoard && game::InputController::canInput() && !LevelEnded(g) &&
           !HitUnderWay(g);
}

}  // namespace

int RunLevelPlay(const Args& args) {
    PlayOptions options;
    if (auto error = ParseOptions(args, options)) return Failure(*error);

    HeadlessSession session(options.seed, options.dataDir);
    if (game::UserProfile* profile = game::UserProfile::Instance()) profile->gameMode = options.mode;
    Gameplay::levelFileOverride = options.file;
    session.Reseed();
    engine::GameObject* screen = game::StackManager::Instance()->SpawnUIScreen("Gameplay");
    Gameplay* board = screen ? screen->GetComponent<Gameplay>() : nullptr;
    if (board == nullptr) return Failure("the board did not open");

    auto runUntil = [&](auto done) {
        while (!done() && session.elapsed() < kGameTimeLimit) session.Step();
        return done();
    };
    if (!runUntil([&] { return TakesInput(*board) || LevelEnded(*board); }))
        return Failure(options.file.string() + ": the board never took input");

    engine::Json visited = engine::Json::array();
    int applied = 0;
    std::vector<Direction> moves = options.moves;
    // The level's own solve, one move per resting place on it, after the listed moves.
    const auto nextOnSolve = [&]() -> std::optional<Direction> {
        const std::vector<game::Cell*>& way = board->board.MazeSolutionForThisLevelFix;
        const game::GridPos rest = board->board.currentSelectedPos;
        const auto at =
            std::find_if(way.begin(), way.end(), [&](const game::Cell* c) { return c->gridPos == rest; });
        if (at == way.end() || at + 1 == way.end()) return std::nullopt;
        for (game::Side s : game::kAllSides) {
            if ((*at)->neighbour(s) == *(at + 1)) return game::DirectionOfSide(s);
        }
        return std::nullopt;
    };
    const std::size_t solveLimit = options.solve ? board->board.MazeSolutionForThisLevelFix.size() + 1 : 0;
    for (std::size_t i = 0; i < moves.size() || (options.solve && i < moves.size() + solveLimit); ++i) {
        if (!runUntil([&] { return TakesInput(*board) || LevelEnded(*board); }) || LevelEnded(*board)) break;
        Direction d{};
        if (i < moves.size()) {
            d = moves[i];
        } else if (const auto next = nextOnSolve()) {
            d = *next;
        } else {
            break;
        }
        const int movesBefore = board->move.MovesCounter;
        board->OnEndDragCoroutine(engine::Vector3::zero(), d);
        if (board->move.MovesCounter == movesBefore) continue;
        ++applied;
        const std::vector<game::Cell*> path = board->move.MovePath;
        runUntil([&] { return TakesInput(*board) || LevelEnded(*board); });
        // The cells entered are the path up to where the token came to rest: all of it for a whole walk,
        // fewer when a hit cut it short, none when the hit came before the first cell. A walk never
        // enters a cell twice.
        const game::GridPos rest = board->board.currentSelectedPos;
        const auto stop =
            std::find_if(path.begin(), path.end(), [&](const game::Cell* c) { return c->gridPos == rest; });
        if (stop != path.end()) {
            for (auto c = path.begin(); c <= stop; ++c) visited.push_back(Point((*c)->gridPos));
        }
    }
    runUntil([&] { return TakesInput(*board) || LevelEnded(*board); });
    const double waitUntil = std::min(session.elapsed() + options.wait, kGameTimeLimit);
    runUntil([&] { return LevelEnded(*board) || (session.elapsed() >= waitUntil && !HitUnderWay(*board)); });
    // A completion runs its sequence to the popup, so the class, the progress and a bonus round's coins
    // (the chest pays a moment after it opens) are what it leaves.
    const bool bonusRound = BonusRoundEnded(*board);
    if (board->outcome.CurruntLevelStatus == game::LevelStatus::Completed || bonusRound)
        runUntil([] { return game::StackManager::Instance()->PeekScreenName() == "LevelCompletedPopup"; });

    engine::Json out = engine::Json::object();
    // The board records a bonus round's end as a failure without a cause and then completes it.
    out["status"] = bonusRound ? "Completed" : StatusName(board->outcome.CurruntLevelStatus);
    out["failed_type"] = bonusRound ? "None" : FailedTypeName(board->outcome.CurruntLevelFailedType);
    if (bonusRound) out["bonus_round"] = board->bonusChestBoxCollected ? "chest" : "countdown";
    out["rest"] = Point(board->board.currentSelectedPos);
    out["visited"] = std::move(visited);
    out["moves_applied"] = applied;
    out["coins"] = board->bonuscoinscollected;
    out["accuracy"] = board->accuracy.accuracyyy;
    game::UserProfile* profile = game::UserProfile::Instance();
    out["player_type"] = profile ? PlayerTypeName(profile->GetPlayerType()) : "Intermediate";
    std::fputs((engine::DumpJson(out, 2) + "\n").c_str(), stdout);
    Gameplay::levelFileOverride.reset();
    return 0;
}

}  // namespace mazetool

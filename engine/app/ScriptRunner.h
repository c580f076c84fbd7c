#pragma once
// Runs a small line-based script against the live game, one step per frame, for maintainers and tests:
//
//   wait SECONDS      let the game run that long
//   tap NAME          press and release the pointer at the centre of the first active object of that
//                     name or path, through the event system (whatever lies in front takes the tap)
//   swipe FROM TO     a finger's drag through the event system: pressed at FROM (an object's name or
//                     path, NAME/CHILD for a child of the first object of that name that has it, or
//                     X,Y in screen pixels from the bottom-left), moved in steps of about 20
//                     pixels to TO (an object's name or path, or DX,DY from FROM) and lifted there
//   key NAME          press and release a key: Escape (the back key), Up, Down, Left, Right, Return, Q,
//                     E, A, D, Keypad1 .. Keypad9 (not 5)
//   shot FILE.png     save the screen as drawn in the last frame
//   expect NAME       fail unless the screen of that name is on top of the screen stack
//   text NAME VALUE   fail unless the first active object of that name or path, or its "Text" child,
//                     shows exactly VALUE (the rest of the line)
//   dump FILE.json    write the screen stack and the live object tree
//   quit              end the run with success
//
// The game adds steps of its own under their verbs (AddStep), read and run the same way.
//
// Blank lines and lines starting with "#" are skipped. A failing step ends the run with a message that
// names its line. The game tells the runner about its screen stack through SetScreenStackQuery.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/Json.h"
#include "engine/core/Result.h"

namespace engine {

class Renderer;

class ScriptRunner {
public:
    struct Step {
        int line = 0;
        std::string verb;
        std::string argument;
        double seconds = 0;  // wait
    };

    // The screens of the game's stack, bottom first; the top one is the last.
    using ScreenStackQuery = std::function<std::vector<std::string>()>;
    static void SetScreenStackQuery(ScreenStackQuery query);

    // A step the game adds under its own verb. `check` reads the argument when the script is parsed (an
    // error refuses the script); `run` acts after a frame and answers done, a failure, or not yet
    // (nullopt: asked again each frame, for at most kStepPatience seconds of game time).
    struct CustomStep {
        std::string usage;  // "move DIR", for the list of steps in messages
        std::function<Status(std::string_view argument)> check;
        std::function<std::optional<Status>(std::string_view argument)> run;
    };
    static constexpr double kStepPatience = 60;
    // How long an "expect" or "text" check, or a tap, is tried again before it fails.
    static constexpr double kCheckPatience = 5;
    // A longer wait is a typing slip: the stepped clock would run it for minutes of real time.
    static constexpr double kMaxWaitSeconds = 600;
    // Before the script is loaded; a verb added again replaces the earlier step.
    static void AddStep(std::string verb, CustomStep step);

    static Result<std::vector<Step>> Parse(std::string_view text);
    static Result<ScriptRunner> Load(const std::filesystem::path& file);

    // Runs after each frame the loop drew: at most one step that acts, or the time a wait still needs.
    void AfterFrame(double frameSeconds, Renderer* renderer);
    bool finished() const { return finished_; }
    // The game ended itself (a quit it offers the player): the steps left are not run, and the run ends
    // with success unless a step had already failed.
    void EndedByGame();
    // 0 when every step passed or quit was reached, 1 after a failed step.
    int exitCode() const { return exitCode_; }

    // The screen stack and every object of the loaded scenes, as `dump` writes them.
    static Json DumpTree();

private:
    explicit ScriptRunner(std::string name, std::vector<Step> steps)
        : name_(std::move(name)), steps_(std::move(steps)) {}
    Status Run(const Step& step, Renderer* renderer);
    void FailStep(const Step& step, const std::string& why);

    std::string name_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    double waited_ = 0;
    std::optional<int> keyToRelease_;
    bool finished_ = false;
    int exitCode_ = 0;
};

}  // namespace engine

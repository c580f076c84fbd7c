/*
 * Adds the game's own steps to the engine's script runner and writes their help text. Each step
 * pairs a check of its argument with a run function that answers nothing while it has to wait, and
 * Ok or a failure once it can judge. Several run functions parse the argument again and
 * dereference the result untested, so they depend on the check having accepted the same text. The
 * board, the screen stack and the ad objects are looked up afresh on each run. The walk timer is
 * the state kept between steps: time-walk creates or empties it, and expect-walk-p95 reads and
 * destroys it.
 */
#include "startup/ScriptSteps.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/scene/Gameplay.h"
#include "base/localisation/LocaleManager.h"
#include "engine/app/ScriptRunner.h"
#include "engine/codec/Numbers.h"
#include "engine/core/Log.h"
#include "engine/core/objects/Component.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Scene.h"
#include "engine/core/objects/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/services/AnalyticsRecorder.h"
#include "engine/services/ads/AdNetworkStandIn.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "menus/housead/HouseAdScriptSteps.h"
#include "startup/EditorScriptSteps.h"
#include "startup/FormScriptSteps.h"
#include "startup/MatchScriptSteps.h"

namespace game {

namespace {

// Compares the name with SideName of each side, so the spelling and case must match exactly. The
// check of "move" turns an empty result into its failure; Move dereferences the result without a
// test.
std::optional<Direction> DirectionNamed(std::string_view name) {
    for (Side s : kAllSides) {
        if (name == SideName(s)) return DirectionOfSide(s);
    }
    return std::nullopt;
}

// Serves both the check of expect-status and ExpectStatus, so a status added here is accepted by
// both. The match is exact: "completed" in lower case is refused.
std::optional<LevelStatus> StatusNamed(std::string_view name) {
    if (name == "NotDefined") return LevelStatus::NotDefined;
    if (name == "Completed") return LevelStatus::Completed;
    if (name == "Failed") return LevelStatus::Failed;
    return std::nullopt;
}

// The inverse of StatusNamed, used in the failure text; keep the spellings of the two in step, or
// a script's author reads a name the step would refuse.
const char* StatusName(LevelStatus s) {
    switch (s) {
        case LevelStatus::Completed:
            return "Completed";
        case LevelStatus::Failed:
            return "Failed";
        // Leaves the switch for the shared return, which also covers a value outside the enum.
        // With no default label, a compiler can warn when a new status is not handled here.
        case LevelStatus::NotDefined:
            break;
    }
    return "NotDefined";
}

// Either sign is enough: a status other than NotDefined, or the completed flag. The steps use it
// to stop waiting on a board whose attempt is already decided.
bool LevelEnded(const Gameplay& g) {
    return g.outcome.CurruntLevelStatus != LevelStatus::NotDefined || g.outcome.isLevelCompleted;
}

std::optional<engine::Status> Move(std::string_view argument) {
    Gameplay* board = Gameplay::Instance();
    // A board that is not open yet is waited for here, while the expect steps below treat it as a
    // failure.
    if (board == nullptr) return std::nullopt;
    // Tested before the readiness conditions: a finished board may have input switched off, and
    // the step would then wait instead of reporting that the attempt is over.
    if (LevelEnded(*board)) return engine::Fail("the attempt is over; the board takes no move");
    // All three must hold in the same run: the board has loaded, it accepts touches, and input is
    // allowed by the InputController. If one is missing, the step is tried again later.
    if (!board->levelloaded || !board->move.isTouchBoard || !InputController::canInput()) return std::nullopt;
    // The counter is read before and after the call, because an unchanged count is how a refused
    // move is recognised.
    const int before = board->move.MovesCounter;
    // The dereference relies on the check registered with "move", which lets through only names
    // that DirectionNamed knows.
    board->OnEndDragCoroutine(engine::Vector3::zero(), *DirectionNamed(argument));
    if (board->move.MovesCounter == before)
        engine::Log::Info("script move " + std::string(argument) + " refused");
    // A refused move also ends in Ok, so a script can push against a wall on purpose and check the
    // outcome with a later step.
    return engine::Status::Ok();
}

// Waits only while the attempt is undecided. With the token walking and the status NotDefined it
// answers nothing; once the attempt has ended it compares at once, even if the board no longer
// accepts touches.
std::optional<engine::Status> ExpectStatus(std::string_view argument) {
    const Gameplay* board = Gameplay::Instance();
    if (board == nullptr) return engine::Fail("no board is open");
    // The board is still coming in (its drawing and the token's intro), the token is walking, or a hit is
    // on its way to an outcome: the status is not settled yet.
    if ((!board->levelloaded || !board->move.isTouchBoard || board->hazards.hitInProgress) &&
        !LevelEnded(*board))
        return std::nullopt;
    if (board->outcome.CurruntLevelStatus == *StatusNamed(argument)) return engine::Status::Ok();
    return engine::Fail("expected the attempt " + std::string(argument) + ", found " +
                        StatusName(board->outcome.CurruntLevelStatus));
}

// Once the board has come in: the theme it is drawn in.
std::optional<engine::Status> ExpectTheme(std::string_view argument) {
    const Gameplay* board = Gameplay::Instance();
    if (board == nullptr) return engine::Fail("no board is open");
    if (!board->levelloaded) return std::nullopt;
    const int theme = board->board.BoardThemeIndex;
    // Compared as text, so theme 3 matches "3" but not "03"; write the number without leading
    // zeros.
    if (std::to_string(theme) == argument) return engine::Status::Ok();
    return engine::Fail("expected the board in theme " + std::string(argument) + ", found " +
                        std::to_string(theme));
}

// Waits for an enemy or a shot to catch the token; the steps after it run while the hit plays.
std::optional<engine::Status> ExpectHit(std::string_view /*argument*/) {
    const Gameplay* board = Gameplay::Instance();
    if (board == nullptr) return engine::Fail("no board is open");
    // Tested before the end of the attempt, so a hit in progress passes even when the outcome has
    // already been set.
    if (board->hazards.hitInProgress) return engine::Status::Ok();
    // Without this, a script whose token reached the end unharmed would go on waiting for a hit.
    if (LevelEnded(*board)) return engine::Fail("the attempt ended without a hit");
    return std::nullopt;
}

// The game thread's CPU time, which a busy shared machine or the loop's own sleep leave out.
double ThreadCpuMs() {
    // Seconds and nanoseconds are joined into milliseconds: 2 s and 500,000,000 ns give 2000 + 500
    // = 2500. Only the difference of two readings from the same thread is meaningful.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A walk is a MovePath that still holds something. No board counts as not walking, so closing the
// board ends the wait in ExpectWalkFrames.
bool TokenWalking() {
    const Gameplay* board = Gameplay::Instance();
    return board != nullptr && !board->move.MovePath.empty();
}

// Times every frame in which the token walks: the game thread's CPU time from one frame's update to the
// next, so a frame's drawing, its script step and the move a step starts count to it. A frame counts
// when the token walked at its start or at its end, which takes in the frame a move starts in and the
// one it comes to rest in.
class WalkFrameTimer final : public engine::Component {
public:
    // The timer in use, or null when nothing is being timed. It does not own the component, whose
    // game object does; StartWalkTimer sets it, and ExpectWalkFrames or OnDestroy clears it.
    static WalkFrameTimer* current;
    // One entry in milliseconds for each counted frame, in the order they ran. ExpectWalkFrames
    // sorts a copy.
    std::vector<double> frames;

    // ExpectWalkFrames clears the pointer itself, so by the time this runs a newer timer may
    // already be registered. The comparison keeps the old one from wiping out the new one.
    void OnDestroy() override {
        if (current == this) current = nullptr;
    }
    void Update() override {
        // Read once and used both as the end of the last interval and as the start of the next, so
        // no time falls between two frames.
        const double now = ThreadCpuMs();
        const bool walking = TokenWalking();
        // The interval that ends now is kept if the token walked at either end of it. For walking
        // states no, yes, yes, no at four updates, all three intervals between them count. The
        // first update only sets the starting point: last_ is still 0 then, and the difference
        // would be the thread's whole CPU time so far.
        if (timed_ && (walkedBefore_ || walking)) frames.push_back(now - last_);
        timed_ = true;
        last_ = now;
        // This update's state is the start state of the next interval, so it may be stored only
        // after the test above has used the old one.
        walkedBefore_ = walking;
    }

private:
    // False until the first update has put a real reading into last_.
    bool timed_ = false;
    bool walkedBefore_ = false;
    // The thread's CPU time at the previous update, in milliseconds.
    double last_ = 0;
};

WalkFrameTimer* WalkFrameTimer::current = nullptr;

// The nearest-rank percentile of a sorted list, as the benchmarks report it.
double SortedPercentile(const std::vector<double>& sorted, double p) {
    // Has to come first: size() - 1 on an empty list would wrap round to a huge unsigned number.
    if (sorted.empty()) return 0;
    // Scales p to the indexes 0 to size - 1 and rounds to the nearest by adding 0.5 before the
    // cut. With 20 values, p = 0.95 gives 18.05 + 0.5 = 18.55, so index 18, the 19th smallest; p =
    // 0.5 gives 9.5 + 0.5 = 10, the 11th smallest.
    const auto at = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    // p = 1 already lands on the last index; the bound matters for a p above 1, which would
    // otherwise read past the end.
    return sorted[std::min(at, sorted.size() - 1)];
}

// Two decimals for the log and the failure text: 3.14159 becomes "3.14". The limit is compared
// with the unrounded number, so a printed p95 can look equal to a limit it is just under.
std::string Millis(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", ms);
    return text;
}

engine::Status StartWalkTimer() {
    // A repeated time-walk keeps the running timer and drops only its samples. Its last reading
    // stays valid, so the interval under way can still be counted.
    if (WalkFrameTimer::current != nullptr) {
        WalkFrameTimer::current->frames.clear();
        return engine::Status::Ok();
    }
    engine::GameObject& holder = engine::GameObject::Create("WalkFrameTimer");
    // Keeps the timer through a scene change, so time-walk may stand in a script before the step
    // that loads the board's scene.
    engine::DontDestroyOnLoad(holder);
    WalkFrameTimer::current = &holder.AddComponent<WalkFrameTimer>();
    return engine::Status::Ok();
}

// Once the token rests: the walking frames since time-walk, logged, and their p95 held to the limit.
std::optional<engine::Status> ExpectWalkFrames(std::string_view argument) {
    WalkFrameTimer* timer = WalkFrameTimer::current;
    if (timer == nullptr) return engine::Fail("expect-walk-p95 needs time-walk before the walk");
    // Judging waits for the token to rest, so that the figures cover the walk to its end.
    if (TokenWalking()) return std::nullopt;
    // Copied before the timer is destroyed, since the list belongs to the component.
    std::vector<double> sorted = timer->frames;
    // One time-walk serves one judgement. The timer goes whether the limit is met or not, so
    // another expect-walk-p95 needs a new time-walk before it.
    engine::Destroy(timer->gameObject());
    // Cleared here without relying on when OnDestroy runs, so that a following time-walk builds a
    // new timer instead of emptying the one being destroyed.
    WalkFrameTimer::current = nullptr;
    // Besides giving a clear message, this protects sorted.back() below, which needs at least one
    // entry.
    if (sorted.empty()) return engine::Fail("the token did not walk since time-walk: no frames to judge");
    std::sort(sorted.begin(), sorted.end());
    // The step's check has already accepted this text as a number above 0, which the dereference
    // depends on.
    const double limit = *engine::Numbers::ParseDouble(argument);
    const double p95 = SortedPercentile(sorted, 0.95);
    const std::string figures = std::to_string(sorted.size()) + " walking frames, median " +
                                Millis(SortedPercentile(sorted, 0.5)) + " ms, p95 " + Millis(p95) +
                                " ms, max " + Millis(sorted.back()) + " ms of CPU";
    engine::Log::Info("script walk timing: " + figures);
    // The limit itself does not pass: with a limit of 8, a p95 of 7.99 is accepted and 8 fails.
    if (p95 < limit) return engine::Status::Ok();
    return engine::Fail("the walk's frames are too slow: p95 " + Millis(p95) + " ms, not under " +
                        std::string(argument) + " ms (" + figures + ")");
}

// "KIND NAME [PARAM=VALUE]": a report of the recording service, as the record file holds it.
struct ReportPattern {
    // One of the four kinds ParseReportPattern accepts; it also selects which records HasReport
    // reads.
    std::string kind;
    std::string name;
    // Empty when the script gave no PARAM=VALUE; the kind and name then decide alone.
    std::string parameter;
    // May be empty with a parameter set: "PARAM=" asks for a parameter recorded with an empty
    // value.
    std::string value;
};

// Cuts the text at its first two spaces. "event level_start level=3" gives kind "event", name
// "level_start", parameter "level" and value "3". An empty result means the text does not have
// this form.
std::optional<ReportPattern> ParseReportPattern(std::string_view argument) {
    ReportPattern pattern;
    const auto firstSpace = argument.find(' ');
    if (firstSpace == std::string_view::npos) return std::nullopt;
    pattern.kind = std::string(argument.substr(0, firstSpace));
    std::string_view rest = argument.substr(firstSpace + 1);
    const auto secondSpace = rest.find(' ');
    // Without a second space, secondSpace is npos, and substr then takes all that is left as the
    // name.
    pattern.name = std::string(rest.substr(0, secondSpace));
    if (secondSpace != std::string_view::npos) {
        // Everything after the second space belongs to the pair, so a value may contain spaces
        // while the name may not.
        const std::string_view pair = rest.substr(secondSpace + 1);
        // Only the first equals sign divides the pair: "a=b=c" is parameter "a" with value "b=c".
        // A pair with no sign, or with nothing before it, is refused.
        const auto equals = pair.find('=');
        if (equals == std::string_view::npos || equals == 0) return std::nullopt;
        pattern.parameter = std::string(pair.substr(0, equals));
        pattern.value = std::string(pair.substr(equals + 1));
    }
    const bool knownKind = pattern.kind == "event" || pattern.kind == "user_property" ||
                           pattern.kind == "key" || pattern.kind == "log";
    // The name can be empty even though a space was found, as in "event " with nothing after it.
    if (!knownKind || pattern.name.empty()) return std::nullopt;
    return pattern;
}

// The check shared by expect-report and expect-no-report. It runs the same parser as ExpectReport,
// which is why that function may dereference its result.
engine::Status CheckReportPattern(std::string_view argument) {
    if (ParseReportPattern(argument)) return engine::Status::Ok();
    return engine::Fail("needs KIND NAME [PARAM=VALUE] with KIND event, user_property, key or log, not \"" +
                        std::string(argument) + "\"");
}

// Reads the records again on each call, so reports written since an earlier step are taken into
// account. One matching record is enough, however many there are.
bool HasReport(const ReportPattern& pattern) {
    for (const auto& record : engine::AnalyticsRecorder::ReadAll(pattern.kind)) {
        // Log lines carry their text as the value; the others are named.
        const std::string& named = pattern.kind == "log" ? record.value : record.name;
        if (named != pattern.name) continue;
        if (pattern.parameter.empty()) return true;
        // A record with the right name but another value does not end the search. Looking for
        // level=3, a record with level=2 is passed over and a later one with level=3 still
        // matches.
        const auto it = record.params.find(pattern.parameter);
        if (it != record.params.end() && it->second == pattern.value) return true;
    }
    return false;
}

// Gives its verdict on the first run and does not wait for a report to arrive; a script that
// expects a late one has to wait in an earlier step. The wanted flag turns the same search into
// either step.
std::optional<engine::Status> ExpectReport(std::string_view argument, bool wanted) {
    const ReportPattern pattern = *ParseReportPattern(argument);
    if (HasReport(pattern) == wanted) return engine::Status::Ok();
    return engine::Fail(std::string(wanted ? "no report " : "an unexpected report ") + std::string(argument));
}

// A button the player can see: active, and not scrolled out of a masked list's view.
bool Masked(const engine::GameObject& object) {
    // Starts at the parent, so a Mask on the object itself does not count. The walks below leave
    // out buttons under a mask, because a list may hold them outside its visible part.
    for (const engine::GameObject* up = object.parent(); up != nullptr; up = up->parent()) {
        if (up->GetComponent<engine::Mask>()) return true;
    }
    return false;
}

// Every button of the top screen lies inside the screen's safe area, on every side.
std::optional<engine::Status> ExpectInsideSafeArea(std::string_view /*argument*/) {
    const StackManager* stack = StackManager::Instance();
    // A missing stack and an empty one both end as null and get the same failure.
    engine::GameObject* top = stack ? stack->PeekScreen() : nullptr;
    if (top == nullptr) return engine::Fail("no screen is open");
    const engine::Rect safe = engine::Screen::safeArea();
    // Tolerates small rounding differences in the layout. With the safe area starting at x = 40, a
    // button at 39.6 passes and one at 39.4 is reported.
    constexpr float kSlack = 0.5f;
    std::string outside;
    // Held in a std::function so that the lambda can call itself by name for the children.
    const std::function<void(engine::GameObject&)> visit = [&](engine::GameObject& object) {
        // An inactive object ends its branch, since nothing below it can be active in the
        // hierarchy either.
        if (!object.activeInHierarchy()) return;
        const auto* rect = object.GetComponent<engine::RectTransform>();
        if (rect && object.GetComponent<engine::Button>() && !Masked(object)) {
            const engine::Rect r = rect->worldRect();
            if (r.x < safe.x - kSlack || r.y < safe.y - kSlack || r.xMax() > safe.xMax() + kSlack ||
                r.yMax() > safe.yMax() + kSlack)
                outside += (outside.empty() ? "" : ", ") + object.name();
        }
        // The walk goes on after an offender and also below buttons, so one failure names all the
        // buttons that lie outside.
        for (engine::GameObject* child : object.children()) visit(*child);
    };
    visit(*top);
    if (outside.empty()) return engine::Status::Ok();
    return engine::Fail(top->name() + " has buttons outside the safe area: " + outside);
}

// The phone turned: the screen takes the other shape, and the picture drawn headless follows it.
engine::Status Turn(std::string_view argument) {
    const bool landscape = argument == "landscape";
    // The new size comes from the longer and the shorter side, not from a plain swap, so asking
    // for the present shape changes nothing. From 1080 x 1920, "landscape" gives 1920 x 1080, and
    // a second "landscape" gives the same.
    const int longSide = std::max(engine::Screen::width(), engine::Screen::height());
    const int shortSide = std::min(engine::Screen::width(), engine::Screen::height());
    const int width = landscape ? longSide : shortSide;
    const int height = landscape ? shortSide : longSide;
    if (width == engine::Screen::width() && height == engine::Screen::height()) return engine::Status::Ok();
    // In a window the window itself turns; its size event follows, but the layout need not wait for it.
    engine::Device::RequestScreenSize({width, height});
    // The renderer is optional here; without one, only the requested window size and the Screen's
    // own size change.
    if (engine::Renderer* renderer = engine::Renderer::Main()) renderer->ResizeScreen({width, height});
    // Sets the size within this step, so the next step already measures the new shape.
    engine::Screen::SetSize(width, height);
    return engine::Status::Ok();
}

// What the ad network shows on the window: a full-screen ad playing, or the banner on its strip for
// the current shape with none of the top screen's buttons under it.
std::optional<engine::Status> ExpectAd(std::string_view argument) {
    // An object that does not exist and one that is inactive both count as not shown.
    const auto active = [](std::string_view path) {
        const engine::GameObject* object = engine::GameObject::Find(path);
        return object != nullptr && object->activeInHierarchy();
    };
    if (argument == "playing") {
        // Asks for both the network's own state and the visible object, so an ad that is reported
        // as playing but not drawn fails.
        if (engine::ads::AdNetwork::Playing() && active("AdsCanvas/FullScreenAd"))
            return engine::Status::Ok();
        return engine::Fail("no full-screen ad is playing");
    }
    // The shape decides which of the two strips is looked up; a square screen counts as portrait.
    const bool landscape = engine::Screen::width() > engine::Screen::height();
    const char* stripPath = landscape ? "AdsCanvas/BannerBGLandscape" : "AdsCanvas/BannerBGPotrait";
    const engine::GameObject* strip = engine::GameObject::Find(stripPath);
    if (argument == "none") {
        if (strip == nullptr || !strip->activeInHierarchy()) return engine::Status::Ok();
        return engine::Fail("the banner shows");
    }
    // From here on the argument is "banner": the check admits three words, and the other two have
    // returned above.
    if (strip == nullptr || !strip->activeInHierarchy())
        return engine::Fail(std::string(stripPath) + " is not shown");
    const engine::Rect band = strip->GetComponent<engine::RectTransform>()->worldRect();
    const StackManager* stack = StackManager::Instance();
    engine::GameObject* top = stack ? stack->PeekScreen() : nullptr;
    if (top == nullptr) return engine::Fail("no screen is open");
    std::string under;
    const std::function<void(engine::GameObject&)> visit = [&](engine::GameObject& object) {
        if (!object.activeInHierarchy()) return;
        const auto* rect = object.GetComponent<engine::RectTransform>();
        if (rect && object.GetComponent<engine::Button>() && !Masked(object)) {
            const engine::Rect r = rect->worldRect();
            // The comparisons are strict, so touching edges do not overlap. With a band from y = 0
            // to 100, a button starting at 100 is clear of it and one starting at 99 lies under
            // it.
            const bool overlaps =
                r.x < band.xMax() && band.x < r.xMax() && r.y < band.yMax() && band.y < r.yMax();
            if (overlaps) under += (under.empty() ? "" : ", ") + object.name();
        }
        for (engine::GameObject* child : object.children()) visit(*child);
    };
    visit(*top);
    if (under.empty()) return engine::Status::Ok();
    return engine::Fail("under the banner on " + top->name() + ": " + under);
}

}  // namespace

// Each entry holds the usage text, the check of the argument and the run function, in that order.
// A run function that dereferences a parsed argument needs a check using the same parser, so
// change the two together.
void ScriptSteps::Register() {
    MatchScriptSteps::Register();
    EditorScriptSteps::Register();
    engine::ScriptRunner::AddStep(
        "move", {"move DIR",
                 [](std::string_view argument) -> engine::Status {
                     if (DirectionNamed(argument)) return engine::Status::Ok();
                     return engine::Fail("move needs a side: L, R, U, D, UR, RD, DL or LU, not \"" +
                                         std::string(argument) + "\"");
                 },
                 Move});
    engine::ScriptRunner::AddStep(
        "expect-status",
        {"expect-status NAME",
         [](std::string_view argument) -> engine::Status {
             if (StatusNamed(argument)) return engine::Status::Ok();
             return engine::Fail("expect-status needs NotDefined, Completed or Failed, not \"" +
                                 std::string(argument) + "\"");
         },
         ExpectStatus});
    engine::ScriptRunner::AddStep(
        "expect-theme", {"expect-theme N",
                         [](std::string_view argument) -> engine::Status {
                             // Only asks for a number. Whether such a theme exists is not tested,
                             // so an unknown one shows up as a mismatch when the step runs.
                             if (engine::Numbers::ParseInt(argument)) return engine::Status::Ok();
                             return engine::Fail("expect-theme needs a theme number, not \"" +
                                                 std::string(argument) + "\"");
                         },
                         ExpectTheme});
    engine::ScriptRunner::AddStep("expect-hit", {"expect-hit",
                                                 [](std::string_view argument) -> engine::Status {
                                                     if (argument.empty()) return engine::Status::Ok();
                                                     return engine::Fail("expect-hit takes nothing after it");
                                                 },
                                                 ExpectHit});
    engine::ScriptRunner::AddStep("expect-inside-safe-area",
                                  {"expect-inside-safe-area",
                                   [](std::string_view argument) -> engine::Status {
                                       if (argument.empty()) return engine::Status::Ok();
                                       return engine::Fail("expect-inside-safe-area takes nothing after it");
                                   },
                                   ExpectInsideSafeArea});
    // This step and the next differ only in the flag they pass on, so a pattern accepted by one is
    // accepted by the other.
    engine::ScriptRunner::AddStep("expect-report",
                                  {"expect-report KIND NAME [PARAM=VALUE]", CheckReportPattern,
                                   [](std::string_view argument) { return ExpectReport(argument, true); }});
    engine::ScriptRunner::AddStep("expect-no-report",
                                  {"expect-no-report KIND NAME [PARAM=VALUE]", CheckReportPattern,
                                   [](std::string_view argument) { return ExpectReport(argument, false); }});
    engine::ScriptRunner::AddStep(
        "open",
        {"open SCREEN",
         [](std::string_view argument) -> engine::Status {
             if (!argument.empty() && argument.find(' ') == std::string_view::npos)
                 return engine::Status::Ok();
             return engine::Fail("open needs one screen name, not \"" + std::string(argument) + "\"");
         },
         [](std::string_view argument) -> std::optional<engine::Status> {
             StackManager* stack = StackManager::Instance();
             // A missing stack is a failure and not waited for, so a script should first wait for
             // a scene that has one.
             if (!stack) return engine::Fail("open " + std::string(argument) + ": no screen stack yet");
             if (!stack->SpawnUIScreen(argument))
                 return engine::Fail("open: no screen is registered as \"" + std::string(argument) + "\"");
             return engine::Status::Ok();
         }});
    engine::ScriptRunner::AddStep(
        "expect-scene",
        {"expect-scene NAME",
         [](std::string_view argument) -> engine::Status {
             if (!argument.empty() && argument.find(' ') == std::string_view::npos)
                 return engine::Status::Ok();
             return engine::Fail("expect-scene needs one scene name, not \"" + std::string(argument) + "\"");
         },
         [](std::string_view argument) -> std::optional<engine::Status> {
             // A scene still loading is waited for.
             if (engine::SceneManager::GetActiveScene().name() == argument) return engine::Status::Ok();
             // The step sets no limit of its own, and a misspelt scene name looks the same as a
             // scene still loading.
             return std::nullopt;
         }});
    engine::ScriptRunner::AddStep(
        "ad-fill", {"ad-fill on|off",
                    [](std::string_view argument) -> engine::Status {
                        if (argument == "on" || argument == "off") return engine::Status::Ok();
                        return engine::Fail("ad-fill needs on or off, not \"" + std::string(argument) + "\"");
                    },
                    [](std::string_view argument) -> std::optional<engine::Status> {
                        // Changes the ad network's shared settings, so it holds for the steps that
                        // follow until another ad-fill changes it.
                        engine::ads::AdNetwork::Settings().fill = argument == "on";
                        return engine::Status::Ok();
                    }});
    engine::ScriptRunner::AddStep(
        "expect-ad", {"expect-ad playing|banner|none",
                      [](std::string_view argument) -> engine::Status {
                          if (argument == "playing" || argument == "banner" || argument == "none")
                              return engine::Status::Ok();
                          return engine::Fail("expect-ad needs playing, banner or none, not \"" +
                                              std::string(argument) + "\"");
                      },
                      ExpectAd});
    engine::ScriptRunner::AddStep(
        "expect-shown",
        {"expect-shown PATH",
         [](std::string_view argument) -> engine::Status {
             if (!argument.empty()) return engine::Status::Ok();
             return engine::Fail("expect-shown needs the path of an object");
         },
         [](std::string_view argument) -> std::optional<engine::Status> {
             // Waited for like a tap's target: the object may still be on its way in.
             const engine::GameObject* object = engine::GameObject::Find(argument);
             // The object's parents count too: an active object under an inactive one is still
             // waited for.
             if (object && object->activeInHierarchy()) return engine::Status::Ok();
             return std::nullopt;
         }});
    engine::ScriptRunner::AddStep(
        "turn",
        {"turn portrait|landscape",
         [](std::string_view argument) -> engine::Status {
             if (argument == "portrait" || argument == "landscape") return engine::Status::Ok();
             return engine::Fail("turn needs portrait or landscape, not \"" + std::string(argument) + "\"");
         },
         [](std::string_view argument) -> std::optional<engine::Status> { return Turn(argument); }});
    engine::ScriptRunner::AddStep(
        "language",
        {"language NAME",
         [](std::string_view argument) -> engine::Status {
             if (!argument.empty()) return engine::Status::Ok();
             return engine::Fail("language needs a language's name, such as German");
         },
         [](std::string_view argument) -> std::optional<engine::Status> {
             LocaleManager& locale = LocaleManager::Instance();
             // Looked up before the change, so an unknown name fails the step and leaves the
             // current language in place.
             if (!locale.GetLocaleFromName(argument))
                 return engine::Fail("language: no language is named \"" + std::string(argument) + "\"");
             locale.ChangeLocale(argument);
             return engine::Status::Ok();
         }});
    engine::ScriptRunner::AddStep("time-walk",
                                  {"time-walk",
                                   [](std::string_view argument) -> engine::Status {
                                       if (argument.empty()) return engine::Status::Ok();
                                       return engine::Fail("time-walk takes nothing after it");
                                   },
                                   [](std::string_view) -> std::optional<engine::Status> {
                                       return StartWalkTimer();
                                   }});
    engine::ScriptRunner::AddStep(
        "expect-walk-p95",
        {"expect-walk-p95 MS",
         [](std::string_view argument) -> engine::Status {
             // A limit of 0 is refused because the p95 has to be strictly under it, which CPU time
             // differences cannot be.
             const auto ms = engine::Numbers::ParseDouble(argument);
             if (ms && *ms > 0) return engine::Status::Ok();
             return engine::Fail("expect-walk-p95 needs a number of milliseconds above 0, not \"" +
                                 std::string(argument) + "\"");
         },
         ExpectWalkFrames});
    RegisterFormScriptSteps();
    HouseAdScriptSteps::Register();
}

// Written by hand and not built from the registered usage texts, so a step added to or changed in
// Register needs its line edited here too. The form and house ad steps add their own text at the
// end.
std::string ScriptSteps::Help() {
    return "  keys on the board, by the screen in either orientation: arrows or keypad 8 6 2 4 for up, "
           "right,\n"
           "    down, left; Q E A D or keypad 7 9 1 3 for up-left, up-right, down-left, down-right; each "
           "takes\n"
           "    the open side whose cell lies nearest that way\n"
           "  script steps of the game, besides the engine's (wait, tap, swipe, key, shot, expect, text, "
           "dump,\n"
           "    quit):\n"
           "    expect-scene NAME   wait until the scene of that name is the active one\n"
           "    move DIR            the arrow pad's press once the board takes input (L, R, U, D, UR, RD,\n"
           "                        DL, LU); a refused move is logged and the script goes on\n"
           "    expect-status NAME  once the board has come in and the token rests: NotDefined, Completed\n"
           "                        or Failed\n"
           "    expect-theme N      once the board has come in, it is drawn in theme N\n"
           "    expect-hit          waits until an enemy or a shot catches the token\n"
           "    expect-inside-safe-area  every button of the top screen lies inside the safe area\n"
           "    expect-shown PATH   waits until the object at PATH shows (itself and all above it active)\n"
           "    turn portrait|landscape  the phone turned: the screen swaps its sides (the window too)\n"
           "    ad-fill on|off      whether the ad network fills the game's requests from now on\n"
           "    expect-ad playing|banner|none  a full-screen ad covers the window; or the banner shows on\n"
           "                        its strip with no button of the top screen under it; or no banner\n"
           "    language NAME       the language picked by its name (English, German, ...)\n"
           "    open SCREEN         opens a registered screen or popup over the stack, as the game would\n"
           "                        (for screens nothing in the game opens yet)\n"
           "    expect-report KIND NAME [PARAM=VALUE]  the analytics record holds such a report (KIND:\n"
           "                        event, user_property, key or log; a log line is named by its text)\n"
           "    expect-no-report KIND NAME [PARAM=VALUE]  it holds none\n"
           "    await SCREEN        waits until SCREEN is the top screen (a two-player match's pace)\n"
           "    play-solution       walks the token along the solver's path to the end\n"
           "    time-walk           from now on times the game thread's CPU time of each frame in which\n"
           "                        the token walks (from a move's start to the token at rest)\n"
           "    expect-walk-p95 MS  once the token rests: logs the walking frames' count, median, p95\n"
           "                        and max since time-walk, and fails unless the p95 is under MS ms\n"
           "    expect-result NAME  the last two-player match ended in a win, loss or tie\n" +
           FormScriptStepsHelp() + HouseAdScriptSteps::Help();
}

}  // namespace game

/*
 * Turns a text script into a list of steps and plays them against the running game. Load reads the
 * file and Parse checks each line before anything runs, so a misspelt step refuses the script at
 * the start. The frame loop then calls AfterFrame once per frame; it handles waits and the game's
 * own steps itself and hands the built-in ones to Run, which passes most of them to the free
 * functions above it. The game's steps and its screen-stack query live in process-wide statics
 * shared by all runners, so AddStep has to be called before Load.
 */
#include "engine/app/ScriptRunner.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/objects/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Files.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Built on first use, so the query can be set even while other files' statics are still being
// initialised. Empty until the game sets one, which callers test before calling it.
ScriptRunner::ScreenStackQuery& StackQuery() {
    static ScriptRunner::ScreenStackQuery query;
    return query;
}

// Ordered by verb, which is also the order in which Parse lists the game's steps in its message.
// Parse and AfterFrame both look a verb up here by name; no step keeps a pointer to its entry.
std::map<std::string, ScriptRunner::CustomStep, std::less<>>& CustomSteps() {
    static std::map<std::string, ScriptRunner::CustomStep, std::less<>> steps;
    return steps;
}

// Names are case-sensitive. Parse refuses a key for which this gives nullopt, and Run relies on
// that when it dereferences the result.
std::optional<KeyCode> KeyNamed(std::string_view name) {
    if (name == "Escape" || name == "Back") return KeyCode::Escape;
    if (name == "Up" || name == "UpArrow") return KeyCode::UpArrow;
    if (name == "Down" || name == "DownArrow") return KeyCode::DownArrow;
    if (name == "Left" || name == "LeftArrow") return KeyCode::LeftArrow;
    if (name == "Right" || name == "RightArrow") return KeyCode::RightArrow;
    if (name == "Return" || name == "Enter") return KeyCode::Return;
    static constexpr std::pair<std::string_view, KeyCode> kMore[] = {
        {"Q", KeyCode::Q},
        {"E", KeyCode::E},
        {"A", KeyCode::A},
        {"D", KeyCode::D},
        {"Keypad1", KeyCode::Keypad1},
        {"Keypad2", KeyCode::Keypad2},
        {"Keypad3", KeyCode::Keypad3},
        {"Keypad4", KeyCode::Keypad4},
        {"Keypad6", KeyCode::Keypad6},
        {"Keypad7", KeyCode::Keypad7},
        {"Keypad8", KeyCode::Keypad8},
        {"Keypad9", KeyCode::Keypad9},
    };
    for (const auto& [known, key] : kMore) {
        if (name == known) return key;
    }
    return std::nullopt;
}

// "X,Y" in screen pixels.
std::optional<Vector2> PointNamed(std::string_view text) {
    // Splits at the first comma, and each half must be a number to its last character: "120,-40"
    // gives (120, -40), while "12px,5" and "1,2,3" give nullopt, the latter because reading "2,3"
    // stops at the second comma. SwipeEnd and Swipe take nullopt to mean that the text is a name.
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    Vector2 p;
    const auto read = [](std::string_view part, float& out) {
        const char* end = part.data() + part.size();
        auto [ptr, ec] = std::from_chars(part.data(), end, out);
        return !part.empty() && ec == std::errc() && ptr == end;
    };
    if (!read(text.substr(0, comma), p.x) || !read(text.substr(comma + 1), p.y)) return std::nullopt;
    return p;
}

// Where a swipe begins or aims: a point "X,Y", or the centre of the first active object of a name or path.
Result<Vector2> SwipeEnd(std::string_view text) {
    // Coordinates are tried first, so text that reads as two numbers is never looked up as a name.
    if (const auto point = PointNamed(text)) return *point;
    GameObject* target = GameObject::Find(text);
    // "NAME/CHILD": the child of the first active object of that name that has one.
    if (const auto slash = text.find('/'); target == nullptr && slash != std::string_view::npos) {
        // Split at the first slash: "List/Row/Icon" looks for objects named "List" and asks each
        // for the child "Row/Icon".
        const std::string_view name = text.substr(0, slash);
        const std::string_view rest = text.substr(slash + 1);
        // The test for a null target keeps the first match, since the walk goes on after one is
        // found. An object of the right name without such an active child is passed over, so a
        // later one of the same name can still match.
        ForEachObject(true, [&](GameObject& object) {
            if (target == nullptr && object.activeInHierarchy() && object.name() == name) {
                if (GameObject* child = object.FindChild(rest); child && child->activeInHierarchy())
                    target = child;
            }
        });
    }
    if (target == nullptr) return Fail("no active object named \"" + std::string(text) + "\"");
    const auto* rect = target->GetComponent<RectTransform>();
    if (rect == nullptr) return Fail("\"" + std::string(text) + "\" is not on screen (no rectangle)");
    return rect->worldRect().center();
}

// The carriage return is trimmed too, because getline leaves it on lines that end in CR LF. For "
// tap Play \r" first is 2 and last is 9, so 8 characters remain: "tap Play". A blank line gives an
// empty string.
std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// A pointer press lands on a graphic that is a raycast target under an enabled raycaster, unless a
// canvas group above it blocks no raycasts.
bool TakesTaps(const GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    const Graphic* graphic = object.GetComponent<Graphic>();
    if (graphic == nullptr || !graphic->raycastTarget || !graphic->enabled()) return false;
    // Climbs from the object itself to the nearest raycaster, whose enabled state decides; canvas
    // groups further up are not looked at. On an object with both, the group is asked first.
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        if (const auto* group = o->GetComponent<CanvasGroup>(); group && !group->blocksRaycasts) return false;
        if (const auto* caster = o->GetComponent<GraphicRaycaster>()) return caster->enabled();
    }
    // The root was reached without meeting a raycaster, so no press can land here.
    return false;
}

// "rect" is x, y, width and height, or null for an object without a rectangle, so a reader of the
// dump finds the key in every entry.
Json ObjectEntry(const GameObject& object) {
    Json entry = {{"name", object.name()},
                  {"path", object.Path()},
                  {"active", object.activeInHierarchy()},
                  {"takesTaps", TakesTaps(object)}};
    if (const auto* rect = object.GetComponent<RectTransform>()) {
        const Rect r = rect->worldRect();
        entry["rect"] = {r.x, r.y, r.width, r.height};
    } else {
        entry["rect"] = nullptr;
    }
    return entry;
}

// Success means that the object was found and the press injected at its centre, not that the
// object reacted; a script checks the effect with a later step. A failure here is tried again by
// AfterFrame, as the object may not exist yet.
Status Tap(const std::string& name) {
    GameObject* target = GameObject::Find(name);
    if (target == nullptr) return Fail("no active object named \"" + name + "\"");
    const auto* rect = target->GetComponent<RectTransform>();
    if (rect == nullptr) return Fail("\"" + name + "\" is not on screen (no rectangle)");
    const Vector2 at = rect->worldRect().center();
    EventSystem::Get().InjectPointerDown(at);
    EventSystem::Get().InjectPointerUp(at);
    Log::Info("script tap " + name + " at " + std::to_string(static_cast<int>(at.x)) + "," +
              std::to_string(static_cast<int>(at.y)));
    return Status::Ok();
}

// "FROM TO".
Status Swipe(const std::string& argument) {
    // Parse let through exactly one space, so both halves are present and neither can be a name
    // with a space in it.
    const auto space = argument.find(' ');
    const std::string fromText = argument.substr(0, space);
    const std::string toText = argument.substr(space + 1);
    const Result<Vector2> from = SwipeEnd(fromText);
    if (!from) return Fail(from.error());
    Vector2 to;
    // Coordinates in the second half are an offset, not a place: from (100, 200), "0,-150" ends at
    // (100, 50). A name is resolved to that object's centre.
    if (const auto delta = PointNamed(toText)) {
        to = *from + *delta;
    } else {
        const Result<Vector2> aim = SwipeEnd(toText);
        if (!aim) return Fail(aim.error());
        to = *aim;
    }
    // A finger's drag: pressed at the start, moved there in steps of about 20 pixels, lifted at the end.
    const float length = Vector2::Distance(*from, to);
    // Rounded up so that no step exceeds 20 pixels: a drag of 150 gives 7.5, hence 8 steps of
    // 18.75. At least one step remains when start and end coincide.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / 20.0f)));
    EventSystem::Get().InjectDrag(*from, to, steps);
    Log::Info("script swipe from " + std::to_string(static_cast<int>(from->x)) + "," +
              std::to_string(static_cast<int>(from->y)) + " to " + std::to_string(static_cast<int>(to.x)) +
              "," + std::to_string(static_cast<int>(to.y)));
    return Status::Ok();
}

// Alpha is forced to opaque before saving, so that pixels left transparent by the drawing don't
// show as holes in the PNG. A failure ends the script at once, as AfterFrame does not retry this
// step.
Status Shot(const std::string& file, Renderer* renderer) {
    if (renderer == nullptr) return Fail("nothing draws the frames");
    auto pixels = renderer->ReadScreen();
    if (!pixels) return Fail(pixels.error());
    for (Rgba8& p : pixels->pixels()) p.a = 255;
    if (Status saved = pixels->SavePng(file); !saved) return saved;
    Log::Info("script shot saved to " + file);
    return Status::Ok();
}

// Asks the game for its stack afresh on each try, so a retry sees a screen that has opened since.
// An empty stack counts as "(none)", which is also the name that matches it.
Status ExpectOnTop(const std::string& screen) {
    if (!StackQuery()) return Fail("the game reports no screen stack");
    const std::vector<std::string> stack = StackQuery()();
    const std::string top = stack.empty() ? std::string("(none)") : stack.back();
    if (top != screen)
        return Fail("expected \"" + screen + "\" on top of the screen stack, found \"" + top + "\"");
    return Status::Ok();
}

// "NAME VALUE".
Status ExpectText(const std::string& argument) {
    // Only the first space separates, so the name can't contain one but the value can: "Title Game
    // over" expects "Game over" on "Title".
    const auto space = argument.find(' ');
    const std::string name = argument.substr(0, space);
    const std::string wanted = argument.substr(space + 1);
    GameObject* target = GameObject::Find(name);
    if (target == nullptr) return Fail("no active object named \"" + name + "\"");
    const Text* text = target->GetComponent<Text>();
    // The object's own text wins; the child is only asked when there is none, as with a button
    // whose label is a child.
    if (text == nullptr) {
        if (GameObject* child = target->FindChild("Text")) text = child->GetComponent<Text>();
    }
    if (text == nullptr) return Fail("\"" + name + "\" shows no text");
    const std::string shown = text->text;
    if (shown != wanted) return Fail("\"" + name + "\" shows \"" + shown + "\", not \"" + wanted + "\"");
    return Status::Ok();
}

// The tree is walked when the step runs, so the file shows the state after the frame just run. A
// failed write ends the script without a retry.
Status Dump(const std::string& file) {
    if (Status written = Files::WriteAtomic(file, std::string_view(DumpJson(ScriptRunner::DumpTree(), 1)));
        !written)
        return written;
    Log::Info("script dump written to " + file);
    return Status::Ok();
}

}  // namespace

// `check` may be left empty, as Parse tests for it, but `run` must be set: AfterFrame calls it
// untested, and an empty std::function throws.
void ScriptRunner::AddStep(std::string verb, CustomStep step) {
    CustomSteps()[std::move(verb)] = std::move(step);
}

// Replaces the earlier query. With an empty one, expect fails and the dump lists no screens.
void ScriptRunner::SetScreenStackQuery(ScreenStackQuery query) {
    StackQuery() = std::move(query);
}

// Stops at the first bad line and returns its number, counted over blank and comment lines too so
// that it matches an editor's. The checks made here are preconditions of Run and of the functions
// it calls, which don't repeat them.
Result<std::vector<ScriptRunner::Step>> ScriptRunner::Parse(std::string_view text) {
    std::vector<Step> steps;
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is not part of the first step.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = Trim(raw);
        // The line is already trimmed, so an indented "#" starts a comment too; further along a
        // line it is part of the argument.
        if (line.empty() || line[0] == '#') continue;
        Step step;
        step.line = lineNo;
        const auto space = line.find_first_of(" \t");
        step.verb = line.substr(0, space);
        step.argument = space == std::string::npos ? std::string() : Trim(line.substr(space + 1));
        const std::string where = "line " + std::to_string(lineNo) + ": ";
        if (step.verb == "wait") {
            const char* begin = step.argument.data();
            const char* end = begin + step.argument.size();
            auto [ptr, ec] = std::from_chars(begin, end, step.seconds);
            // from_chars takes "inf" and "nan"; neither is a wait that ends.
            if (step.argument.empty() || ec != std::errc() || ptr != end || !std::isfinite(step.seconds) ||
                step.seconds < 0)
                return Fail(where + "wait needs a number of seconds, not \"" + step.argument + "\"");
            // Exactly the limit is still allowed: 600 passes, 600.5 is refused.
            if (step.seconds > kMaxWaitSeconds)
                return Fail(where + "wait of " + step.argument + " s is longer than " +
                            std::to_string(static_cast<int>(kMaxWaitSeconds)) + " s");
        } else if (step.verb == "tap" || step.verb == "expect") {
            if (step.argument.empty()) return Fail(where + step.verb + " needs a name");
        } else if (step.verb == "text") {
            // The argument is trimmed, so a space in it always has something on both sides.
            if (step.argument.find(' ') == std::string::npos)
                return Fail(where + "text needs a name and the text it should show");
        } else if (step.verb == "swipe") {
            // Exactly one space: the first must exist and no second may follow.
            const auto gap = step.argument.find(' ');
            if (gap == std::string::npos || step.argument.find(' ', gap + 1) != std::string::npos)
                return Fail(where +
                            "swipe needs where it starts (NAME or X,Y) and where it goes (NAME, or DX,DY "
                            "from the start)");
        } else if (step.verb == "key") {
            if (!KeyNamed(step.argument))
                return Fail(where + "unknown key \"" + step.argument +
                            "\" (Escape, Up, Down, Left, Right, Return, Q, E, A, D, Keypad1 .. Keypad9)");
        } else if (step.verb == "shot" || step.verb == "dump") {
            if (step.argument.empty()) return Fail(where + step.verb + " needs a file name");
        } else if (step.verb == "quit") {
            if (!step.argument.empty()) return Fail(where + "quit takes nothing after it");
        } else if (const auto custom = CustomSteps().find(step.verb); custom != CustomSteps().end()) {
            if (custom->second.check) {
                if (Status checked = custom->second.check(step.argument); !checked)
                    return Fail(where + checked.error());
            }
        } else {
            std::string known = "wait, tap, swipe, key, shot, expect, text, dump, quit";
            for (const auto& entry : CustomSteps()) known += ", " + entry.second.usage;
            return Fail(where + "unknown step \"" + step.verb + "\" (" + known + ")");
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

Result<ScriptRunner> ScriptRunner::Load(const std::filesystem::path& file) {
    auto text = Files::ReadText(file);
    if (!text) return Fail("cannot read the script " + file.string() + ": " + text.error());
    auto steps = Parse(*text);
    if (!steps) return Fail(file.string() + " " + steps.error());
    return ScriptRunner(file.filename().string(), std::move(*steps));
}

// Ends the run; the frame loop sees finished() after the same frame, takes over the exit code and
// asks the runtime to quit. The steps left are not run.
void ScriptRunner::FailStep(const Step& step, const std::string& why) {
    Log::Error("script " + name_ + " line " + std::to_string(step.line) + " (" + step.verb +
               (step.argument.empty() ? "" : " " + step.argument) + "): " + why);
    finished_ = true;
    exitCode_ = 1;
}

// The early return keeps the exit code of a step that had already failed. Otherwise the code stays
// 0, and next_ tells which step had not completed, which may be a wait still under way.
void ScriptRunner::EndedByGame() {
    if (finished_) return;
    finished_ = true;
    if (next_ < steps_.size()) {
        Log::Info("script " + name_ + " ended by the game before line " + std::to_string(steps_[next_].line));
    } else {
        Log::Info("script " + name_ + " ended by the game after its last step");
    }
}

void ScriptRunner::AfterFrame(double frameSeconds, Renderer* renderer) {
    if (finished_) return;
    // The release comes one call after the press, so the game runs a whole frame with the key
    // down. It takes this call for itself and comes before the end check, so a key in the last
    // step is released too.
    if (keyToRelease_) {
        EventSystem::Get().InjectKeyUp(static_cast<KeyCode>(*keyToRelease_));
        keyToRelease_.reset();
        return;
    }
    // Reached one call after the last step completed, so the game gets one more frame before the
    // run ends.
    if (next_ >= steps_.size()) {
        finished_ = true;
        Log::Info("script " + name_ + " passed");
        return;
    }
    const Step& step = steps_[next_];
    if (step.verb == "wait") {
        // The small tolerance absorbs rounding: sixty frames of 1/60 s may add up to slightly less
        // than 1, and "wait 1" would otherwise take a 61st. A wait of 0 still uses up one frame.
        waited_ += frameSeconds;
        if (waited_ + 1e-9 < step.seconds) return;
        waited_ = 0;
        ++next_;
        return;
    }
    // Three answers: nullopt means ask again next frame until the patience runs out, a failure
    // ends the script at once, and success moves on.
    if (const auto custom = CustomSteps().find(step.verb); custom != CustomSteps().end()) {
        const std::optional<Status> done = custom->second.run(step.argument);
        if (!done) {
            waited_ += frameSeconds;
            if (waited_ > kStepPatience)
                FailStep(step,
                         "still not done after " + std::to_string(static_cast<int>(kStepPatience)) + " s");
            return;
        }
        // Waits, the game's steps and retried checks share this counter, so it is cleared before
        // the next step; time left over would shorten that step's wait or patience.
        waited_ = 0;
        if (!*done) {
            FailStep(step, done->error());
            return;
        }
        ++next_;
        return;
    }
    if (Status done = Run(step, renderer); !done) {
        // What a check or a tap looks for may be a few frames late on a busy machine (a screen still
        // loading, a counter still counting up, a button still on its way in): it is looked for again
        // each frame for a while before the step fails.
        const bool check = step.verb == "expect" || step.verb == "text" || step.verb == "tap";
        // Only steps that look for something are retried. At 1/60 s a frame, 5 s allow about 300
        // tries; a failed swipe, shot or dump ends the run the first time.
        waited_ += frameSeconds;
        if (check && waited_ <= kCheckPatience) return;
        waited_ = 0;
        FailStep(step, done.error());
        return;
    }
    waited_ = 0;
    ++next_;
}

// Parse admits only known verbs, and AfterFrame has already dealt with waits and the game's steps,
// so whatever matches nothing here is quit. A new built-in verb needs a branch both here and in
// Parse, or it would end the run as a success.
Status ScriptRunner::Run(const Step& step, Renderer* renderer) {
    if (step.verb == "tap") return Tap(step.argument);
    if (step.verb == "swipe") return Swipe(step.argument);
    if (step.verb == "key") {
        const KeyCode key = *KeyNamed(step.argument);
        EventSystem::Get().InjectKeyDown(key);
        // Kept as a plain int, the type of the field, and cast back when AfterFrame releases the
        // key.
        keyToRelease_ = static_cast<int>(key);
        return Status::Ok();
    }
    if (step.verb == "shot") return Shot(step.argument, renderer);
    if (step.verb == "expect") return ExpectOnTop(step.argument);
    if (step.verb == "text") return ExpectText(step.argument);
    if (step.verb == "dump") return Dump(step.argument);
    // quit
    finished_ = true;
    Log::Info("script " + name_ + " passed (quit at line " + std::to_string(step.line) + ")");
    Runtime::Current().RequestQuit();
    return Status::Ok();
}

// Without a query the screens are an empty list, not an error, so a dump works in a game that
// reports no stack. The objects form a flat list in which each path gives the place in the tree;
// hideInHierarchy leaves out just the object that carries it, as each one is tested by its own
// flag.
Json ScriptRunner::DumpTree() {
    Json screens = Json::array();
    if (StackQuery()) {
        for (const std::string& name : StackQuery()()) screens.push_back(name);
    }
    Json objects = Json::array();
    ForEachObject(true, [&](GameObject& object) {
        if (!object.hideInHierarchy) objects.push_back(ObjectEntry(object));
    });
    return {{"screens", screens}, {"objects", objects}};
}

}  // namespace engine

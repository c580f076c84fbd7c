/*
 * Drives scripted UI runs: script text is parsed into steps, and the steps are carried out between
 * frames against a real canvas. Most tests write a script to disk, load it, step frames until it
 * finishes, then look at the exit code and at side effects such as clicks, logged errors or a
 * dumped JSON file. The screen stack comes from a query set on the ScriptRunner class, which is
 * shared between runners.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/storage/Files.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"

namespace engine::testing {
namespace {

class ScriptRunnerTest : public UiFixture {
protected:
    void TearDown() override {
        // The query is static, so one left behind would still answer in the next test.
        ScriptRunner::SetScreenStackQuery({});
        UiFixture::TearDown();
    }

    ScriptRunner Write(const std::string& text) {
        const auto file = dataDir() / "steps.script";
        // EXPECT is used here because ASSERT returns without a value and can't be used in a
        // function that returns a runner.
        EXPECT_TRUE(Files::WriteAtomic(file, std::string_view(text)));
        auto runner = ScriptRunner::Load(file);
        EXPECT_TRUE(runner) << runner.error();
        return std::move(*runner);
    }
    void RunToEnd(ScriptRunner& runner, int maxFrames = 600) {
        // The frame limit keeps a script that never finishes from hanging the suite: 600 frames of
        // 1/60 s are 10 s of script time.
        for (int i = 0; i < maxFrames && !runner.finished(); ++i) {
            Step();
            runner.AfterFrame(1.0 / 60.0, nullptr);
        }
    }
    Button& MakeButton(GameObject& parent, const std::string& name, int& clicks) {
        RectTransform& rect =
            MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 60});
        rect.gameObject().AddComponent<Image>();
        Button& button = rect.gameObject().AddComponent<Button>();
        // The counter is captured by reference, so the caller's variable has to live as long as
        // the button can be clicked.
        button.onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }
};

TEST_F(ScriptRunnerTest, MalformedLinesAreRefusedWithTheirLineNumber) {
    struct Case {
        const char* text;
        const char* expected;
    };
    for (const Case& c :
         {Case{"wait\n", "line 1: wait needs"}, Case{"\n# note\nwait soon\n", "line 3: wait needs"},
          Case{"tap\n", "line 1: tap needs a name"}, Case{"key Space\n", "line 1: unknown key"},
          Case{"jump 3\n", "line 1: unknown step"}, Case{"quit now\n", "line 1: quit takes"},
          Case{"shot\n", "line 1: shot needs a file"}, Case{"wait inf\n", "line 1: wait needs"},
          Case{"wait nan\n", "line 1: wait needs"}, Case{"wait -0.5\n", "line 1: wait needs"},
          Case{"wait 1e308\n", "line 1: wait of 1e308 s is longer"},
          Case{"wait 600.5\n", "line 1: wait of 600.5 s is longer"}}) {
        auto steps = ScriptRunner::Parse(c.text);
        ASSERT_FALSE(steps) << c.text;
        EXPECT_NE(steps.error().find(c.expected), std::string::npos) << steps.error();
    }
    auto fine =
        ScriptRunner::Parse("\xEF\xBB\xBFwait 0.5\n  tap Canvas/Play  \nkey Escape\nexpect MainMenu\nquit\n");
    ASSERT_TRUE(fine) << fine.error();
    ASSERT_EQ(fine->size(), 5u);
    EXPECT_EQ((*fine)[1].argument, "Canvas/Play");
    EXPECT_EQ((*fine)[1].line, 2);
}

TEST_F(ScriptRunnerTest, ATapGoesThroughTheEventSystemSoAnOverlayInFrontTakesIt) {
    Canvas& canvas = MakeCanvas();
    canvas.gameObject().AddComponent<GraphicRaycaster>();
    int clicks = 0;
    MakeButton(canvas.gameObject(), "Play", clicks);
    // The wait keeps frames running for about 0.1 s after the tap, so the click can arrive before
    // the counter is read.
    ScriptRunner first = Write("tap Play\nwait 0.1\n");
    RunToEnd(first);
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(clicks, 1);

    // Added after the button, the overlay lies in front of it. It has an Image to catch the press
    // but no Button, so a tap it takes is counted nowhere.
    RectTransform& overlay =
        MakeRect(canvas.gameObject(), "Overlay", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    overlay.gameObject().AddComponent<Image>();
    ScriptRunner second = Write("tap Canvas/Play\nwait 0.1\n");
    RunToEnd(second);
    // The tap step succeeds even though another object took the press; it is the click count that
    // shows the difference.
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(clicks, 1) << "the overlay took the tap";
}

TEST_F(ScriptRunnerTest, AFailingStepEndsTheRunAndNamesItsLine) {
    ScriptRunner::SetScreenStackQuery([] { return std::vector<std::string>{"MainMenu", "Gameplay"}; });
    ScriptRunner passing = Write("expect Gameplay\n");
    RunToEnd(passing);
    EXPECT_EQ(passing.exitCode(), 0);

    std::vector<std::string> errors;
    // The lines are copied into strings because a string_view is not sure to stay valid after the
    // callback returns.
    auto sink = Log::AddSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    ScriptRunner failing = Write("wait 0.1\nexpect PausePopup\nquit\n");
    RunToEnd(failing);
    EXPECT_EQ(failing.exitCode(), 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("line 2"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("\"Gameplay\""), std::string::npos) << errors[0];

    // The sink is still listening, so the list is emptied to make the next count cover the second
    // run alone.
    errors.clear();
    ScriptRunner missing = Write("tap Nowhere\n");
    RunToEnd(missing);
    EXPECT_EQ(missing.exitCode(), 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("line 1"), std::string::npos);
}

TEST_F(ScriptRunnerTest, TheDumpHoldsTheScreensAndEveryObjectWithItsRectangleAndWhetherItTakesTaps) {
    ScriptRunner::SetScreenStackQuery([] { return std::vector<std::string>{"MainMenu"}; });
    Canvas& canvas = MakeCanvas();
    canvas.gameObject().AddComponent<GraphicRaycaster>();
    int clicks = 0;
    MakeButton(canvas.gameObject(), "Play", clicks);
    RectTransform& label = MakeRect(canvas.gameObject(), "Hidden", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
    // An inactive object must still be listed in the dump, marked as neither active nor taking
    // taps.
    label.gameObject().SetActive(false);
    const auto file = dataDir() / "tree.json";
    ScriptRunner runner = Write("dump " + file.string() + "\n");
    RunToEnd(runner);
    ASSERT_EQ(runner.exitCode(), 0);
    auto text = Files::ReadText(file);
    ASSERT_TRUE(text);
    auto json = ParseJson(*text);
    ASSERT_TRUE(json) << json.error();
    EXPECT_EQ((*json)["screens"], Json::array({"MainMenu"}));
    // Without these flags the loop would pass silently if the dump had no entry with the expected
    // path.
    bool sawPlay = false, sawHidden = false;
    for (const Json& entry : (*json)["objects"]) {
        if (entry["path"] == "Canvas/Play") {
            sawPlay = true;
            EXPECT_TRUE(entry["active"].get<bool>());
            EXPECT_TRUE(entry["takesTaps"].get<bool>());
            // Index 2 of the rectangle is the width, 100 from the 100 x 60 size that MakeButton
            // gives.
            EXPECT_EQ(entry["rect"][2].get<float>(), 100.0f);
        }
        if (entry["path"] == "Canvas/Hidden") {
            sawHidden = true;
            EXPECT_FALSE(entry["active"].get<bool>());
            EXPECT_FALSE(entry["takesTaps"].get<bool>());
        }
    }
    EXPECT_TRUE(sawPlay);
    EXPECT_TRUE(sawHidden);
}

}  // namespace
}  // namespace engine::testing

/*
 * Pins down when coroutines start, wait, resume and stop. A host component's routines append words
 * to a log, and each test starts some of them, moves time on with Step or Advance, and compares
 * the log. The order and number of entries therefore show in which call a piece of a routine ran.
 * Handles returned by StartCoroutine tell whether a routine is still alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/objects/GameObject.h"
#include "engine/testing/AppFixture.h"

namespace {

using engine::GameObject;

class Host : public engine::Component {
public:
    std::vector<std::string> log;

    engine::Routine WaitGame(float seconds) {
        log.push_back("begin");
        co_await engine::WaitForSeconds{seconds};
        log.push_back("end");
    }
    engine::Routine WaitReal(float seconds) {
        co_await engine::WaitForSecondsRealtime{seconds};
        log.push_back("real");
    }
    engine::Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            log.push_back("frame" + std::to_string(i));
            co_await engine::NextFrame{};
        }
    }
    engine::Routine EndOfFrame() {
        co_await engine::WaitForEndOfFrame{};
        // The frame number is read after the wait, so the entry records the frame in which the
        // routine resumed.
        log.push_back("eof" + std::to_string(engine::Time::frameCount));
    }
    engine::Routine Until(const bool* flag) {
        // The condition reads through a pointer, so the caller's flag has to outlive the routine.
        co_await engine::WaitUntil{[flag] { return *flag; }};
        log.push_back("until");
    }
    engine::Routine Parent() {
        log.push_back("parent");
        co_await WaitGame(0.5f);
        log.push_back("parent-after");
    }
    engine::Routine Instant() {
        log.push_back("instant");
        co_return;
    }
    engine::Routine Throws() {
        co_await engine::NextFrame{};
        throw std::runtime_error("boom");
    }
    // Mirrors the input gate's re-enable: the loop body never runs for a zero delay.
    engine::Routine UntilReal(float delay) {
        // The deadline is taken once, when the routine first runs. The comparison is strict, so
        // with a delay of 0 an unchanged clock already ends the loop.
        const float end = engine::Time::realtimeSinceStartup + delay;
        while (engine::Time::realtimeSinceStartup < end) co_await engine::NextFrame{};
        log.push_back("open");
    }
};

class RoutineTest : public engine::testing::AppFixture {
protected:
    Host& host() {
        // The component is made on first use and then reused, so repeated host() calls in one test
        // share one log. The pointer is not reset when the object is destroyed, so host() must not
        // be used after that.
        if (!host_) host_ = &Make("Host").AddComponent<Host>();
        return *host_;
    }
    Host* host_ = nullptr;
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    host().StartCoroutine(host().WaitGame(1.0f));
    EXPECT_EQ(host().log, (std::vector<std::string>{"begin"}));
    // 0.99 s falls just short of the 1 s wait; the further 0.02 s brings the total to 1.01 s and
    // ends it.
    Advance(0.99);
    EXPECT_EQ(host().log.size(), 1u);
    Advance(0.02);
    EXPECT_EQ(host().log, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(RoutineTest, ZeroDelayLoopEndsInsideTheStartCall) {
    host().StartCoroutine(host().UntilReal(0));
    EXPECT_EQ(host().log, (std::vector<std::string>{"open"}));
}

TEST_F(RoutineTest, GameTimeStopsWithTimeScaleButRealTimeGoesOn) {
    engine::Time::timeScale = 0;
    host().StartCoroutine(host().WaitGame(0.5f));
    host().StartCoroutine(host().WaitReal(0.5f));
    // One real second passes the 0.5 s realtime wait, while the scaled wait has gained nothing and
    // still needs its full 0.5 s. The 0.6 s after the scale returns to 1 covers that.
    Advance(1.0);
    EXPECT_EQ(host().log, (std::vector<std::string>{"begin", "real"}));
    engine::Time::timeScale = 1;
    Advance(0.6);
    EXPECT_EQ(host().log.back(), "end");
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    host().StartCoroutine(host().Frames(3));
    // "frame0" was logged inside the start call, so two steps are enough for all three entries.
    EXPECT_EQ(host().log.size(), 1u);
    Step();
    EXPECT_EQ(host().log.size(), 2u);
    Step();
    EXPECT_EQ(host().log, (std::vector<std::string>{"frame0", "frame1", "frame2"}));
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
    // Uses up frame 1, so the routine starts between frames and must resume within frame 2. A wait
    // that slipped to the following frame would leave the log empty after the next step.
    Step();
    host().StartCoroutine(host().EndOfFrame());
    Step();
    EXPECT_EQ(host().log, (std::vector<std::string>{"eof2"}));
}

TEST_F(RoutineTest, WaitsUntilAConditionHolds) {
    bool flag = false;
    host().StartCoroutine(host().Until(&flag));
    Step(5);
    EXPECT_TRUE(host().log.empty());
    flag = true;
    Step();
    EXPECT_EQ(host().log, (std::vector<std::string>{"until"}));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineWaitsForItsEnd) {
    host().StartCoroutine(host().Parent());
    // The inner routine also runs up to its first wait inside the start call, which is why "begin"
    // is there before any time passes.
    EXPECT_EQ(host().log, (std::vector<std::string>{"parent", "begin"}));
    Advance(0.6);
    EXPECT_EQ(host().log, (std::vector<std::string>{"parent", "begin", "end", "parent-after"}));
}

TEST_F(RoutineTest, AwaitingAFinishedRoutineDoesNotSuspend) {
    struct Chain : engine::Component {
        std::vector<std::string> log;
        engine::Routine Inner() {
            log.push_back("inner");
            co_return;
        }
        engine::Routine Outer() {
            co_await Inner();
            log.push_back("outer");
        }
    };
    auto& chain = Make("C").AddComponent<Chain>();
    chain.StartCoroutine(chain.Outer());
    // No frame has been stepped, so both entries must come from the start call itself.
    EXPECT_EQ(chain.log, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(RoutineTest, StopsWhenTheObjectIsDeactivatedOrDestroyed) {
    auto handle = host().StartCoroutine(host().WaitGame(0.2f));
    EXPECT_TRUE(handle.IsRunning());
    // Deactivating ends the routine for good. Switching the object on again and advancing 0.5 s,
    // well past the 0.2 s wait, must not bring "end" into the log.
    host().gameObject().SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    host().gameObject().SetActive(true);
    Advance(0.5);
    EXPECT_EQ(host().log, (std::vector<std::string>{"begin"})) << "a deactivated routine never resumes";

    auto second = host().StartCoroutine(host().WaitGame(0.2f));
    engine::Destroy(host().gameObject());
    Step();
    // The handle is kept outside the component, so it can still be asked after the object is gone.
    EXPECT_FALSE(second.IsRunning());
}

TEST_F(RoutineTest, StartOnInactiveObjectDoesNothing) {
    host().gameObject().SetActive(false);
    auto handle = host().StartCoroutine(host().WaitGame(0.1f));
    EXPECT_FALSE(handle.IsRunning());
    // WaitGame logs "begin" before it waits, so an empty log proves that not even the first part
    // ran.
    EXPECT_TRUE(host().log.empty());
}

TEST_F(RoutineTest, StopByHandleByNameAndAll) {
    auto a = host().StartCoroutine(host().WaitGame(1));
    auto b = host().StartCoroutine("Named", host().WaitGame(1));
    auto c = host().StartCoroutine(host().WaitGame(1));
    host().StopCoroutine(a);
    EXPECT_FALSE(a.IsRunning());
    host().StopCoroutine("Named");
    EXPECT_FALSE(b.IsRunning());
    EXPECT_TRUE(c.IsRunning());
    host().StopAllCoroutines();
    EXPECT_FALSE(c.IsRunning());
    Advance(2);
    // Two seconds exceed each of the 1 s waits, so a routine that had survived its stop would have
    // added an "end".
    EXPECT_EQ(host().log, (std::vector<std::string>{"begin", "begin", "begin"}));
}

TEST_F(RoutineTest, AThrowingRoutineEndsWithoutTakingTheLoopDown) {
    // Throws waits one frame first, so the exception is raised while the frame loop resumes it and
    // not inside StartCoroutine. If it escaped, Step would throw and the test would fail.
    auto handle = host().StartCoroutine(host().Throws());
    Step(2);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, ARoutineCanStopItself) {
    struct Self : engine::Component {
        int steps = 0;
        engine::Routine Run() {
            for (;;) {
                ++steps;
                // Stopping from inside does not cut the body short: it runs on to the co_await
                // below and is not resumed from there. The coroutine's frame must therefore stay
                // alive until that suspension.
                if (steps == 2) StopAllCoroutines();
                co_await engine::NextFrame{};
            }
        }
    };
    auto& self = Make("S").AddComponent<Self>();
    auto handle = self.StartCoroutine(self.Run());
    Step(5);
    // The start call makes step 1 and the first frame step 2; the other four frames must add
    // nothing.
    EXPECT_EQ(self.steps, 2);
    EXPECT_FALSE(handle.IsRunning());
}

}  // namespace

/*
 * Checks how work passed to Background::Run travels: it runs on a worker thread, and its result
 * then waits until a frame of the runtime hands it over on the main thread. WaitForWorkers covers
 * only the first half, so Step must follow it before an answer is seen. If that runtime goes away
 * in between, the answer is discarded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Background.h"
#include "engine/core/Runtime.h"
#include "engine/testing/AppFixture.h"

namespace {

using engine::Background;
using namespace std::chrono_literals;

class BackgroundTest : public engine::testing::AppFixture {
protected:
    void TearDown() override {
        Background::Shutdown();
        AppFixture::TearDown();
    }
};

TEST_F(BackgroundTest, WorkRunsOffTheMainThreadInOrderAndAnswersOnAFrame) {
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> order;
    std::vector<int> answers;
    bool workOnMain = false, answerOffMain = false;
    for (int i = 0; i < 3; ++i) {
        Background::Run<int>(
            [&, i] {
                workOnMain = workOnMain || std::this_thread::get_id() == mainThread;
                order.push_back(i);
                return i * 10;
            },
            [&](int value) {
                answerOffMain = answerOffMain || std::this_thread::get_id() != mainThread;
                answers.push_back(value);
            });
    }
    ASSERT_TRUE(Background::WaitForWorkers(5s));
    EXPECT_TRUE(answers.empty());  // nothing is handed over between frames
    // Pending still counts finished work whose answer hasn't been delivered.
    EXPECT_EQ(Background::Pending(), 3);
    Step();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(answers, (std::vector<int>{0, 10, 20}));
    EXPECT_FALSE(workOnMain);
    EXPECT_FALSE(answerOffMain);
    EXPECT_EQ(Background::Pending(), 0);
}

TEST_F(BackgroundTest, AnswersOfARuntimeThatIsGoneAreDropped) {
    // Shared, so a late answer would still write to living memory.
    auto answered = std::make_shared<bool>(false);
    {
        // The answer belongs to this inner runtime, not the fixture's, so the Step after the block
        // can't deliver it.
        engine::Runtime other;
        Background::Run<int>([] { return 1; }, [answered](int) { *answered = true; });
        ASSERT_TRUE(Background::WaitForWorkers(5s));
    }
    Step();
    EXPECT_FALSE(*answered);
    EXPECT_EQ(Background::Pending(), 0);
}

}  // namespace

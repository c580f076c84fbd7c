/*
 * Pins down the rules of four small utilities, each tested on its own: events, random numbers,
 * logging and results. An event handler lasts as long as the token that Subscribe returned. Random
 * and Log also hold process-wide state, so the tests seed or restore it themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Result.h"

namespace {

TEST(EventTest, SubscriptionsEndWithTheirTokens) {
    engine::Event<int> event;
    int sum = 0;
    {
        auto a = event.Subscribe([&](int v) { sum += v; });
        auto b = event.Subscribe([&](int v) { sum += 10 * v; });
        event.Invoke(1);
        // 1 + 10 = 11; with b reset, only a adds its 1, giving 12.
        EXPECT_EQ(sum, 11);
        b.Reset();
        event.Invoke(1);
        EXPECT_EQ(sum, 12);
    }
    // Leaving the block destroyed a, and that alone ended its subscription.
    EXPECT_FALSE(event.HasSubscribers());
    event.Invoke(1);
    EXPECT_EQ(sum, 12);
}

TEST(EventTest, HandlersMayUnsubscribeOthersDuringAnInvocation) {
    engine::Event<> event;
    std::vector<std::string> calls;
    engine::Subscription second;
    auto first = event.Subscribe([&] {
        calls.push_back("first");
        // Runs while Invoke is still going through the handlers; second must already count as gone
        // when its turn comes.
        second.Reset();
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST(EventTest, TokenOutlivingItsEventIsHarmless) {
    engine::Subscription token;
    {
        engine::Event<> event;
        token = event.Subscribe([] {});
    }
    // The event is already destroyed; resetting must not reach into it.
    token.Reset();
    SUCCEED();
}

TEST(RandomTest, RangeExcludesTheUpperBoundAndSeedsReproduce) {
    engine::RandomSource a(7), b(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = a.Range(3, 6);
        EXPECT_EQ(v, b.Range(3, 6));
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawLow |= v == 3;
        sawHigh |= v == 5;
        const float f = a.Range(1.0f, 1.8f);
        // Drawn only to keep b in step with a; otherwise the next integers could differ.
        b.Range(1.0f, 1.8f);
        ASSERT_GE(f, 1.0f);
        // Unlike the integers, a float draw may equal the upper bound.
        ASSERT_LE(f, 1.8f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(a.Range(4, 4), 4) << "an empty range gives its lower bound";
    engine::Random::InitState(99);
    const int first = engine::Random::Range(0, 1000);
    engine::Random::InitState(99);
    EXPECT_EQ(engine::Random::Range(0, 1000), first);
}

TEST(LogTest, SinksSeeEveryLevel) {
    std::vector<std::string> seen;
    auto sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view line) {
        seen.push_back(std::string(engine::Log::LevelName(level)) + ":" + std::string(line));
    });
    const auto previous = engine::Log::ConsoleLevel();
    // None silences the console only; sinks still get both lines. The old level is put back
    // because it applies to the whole process.
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    engine::Log::Debug("d");
    engine::Log::Error("e");
    engine::Log::SetConsoleLevel(previous);
    EXPECT_EQ(seen, (std::vector<std::string>{"debug:d", "error:e"}));
}

TEST(ResultTest, CarriesAValueOrAReason) {
    engine::Result<int> good = 4;
    engine::Result<int> bad = engine::Fail("no number");
    EXPECT_TRUE(good.ok());
    EXPECT_EQ(*good, 4);
    EXPECT_FALSE(bad);
    EXPECT_EQ(bad.error(), "no number");
    EXPECT_EQ(bad.value_or(9), 9);
    engine::Status status = engine::Fail("disk full");
    EXPECT_FALSE(status.ok());
    EXPECT_TRUE(engine::Status::Ok().ok());
}

}  // namespace

/*
 * Checks calls made by name after a delay or at a steady rate, with game time moved by hand
 * through Advance. The probe component registers its methods under names in Awake and counts how
 * often each has run; the fixture makes it on first use and returns the same one afterwards, so a
 * test can schedule, advance and compare counts.
 */
#include <gtest/gtest.h>

#include "engine/core/objects/GameObject.h"
#include "engine/testing/AppFixture.h"

namespace {

class Ticker : public engine::Component {
public:
    int ticks = 0;
    int pings = 0;
    void Awake() override {
        RegisterMethod("Tick", &Ticker::Tick);
        RegisterMethod("Ping", &Ticker::Ping);
    }
    void Tick() { ++ticks; }
    void Ping() {
        ++pings;
        // Cancels from inside the call that is being repeated, so the count must stop at 3
        // although two seconds at 0.1 leave room for many more.
        if (pings == 3) CancelInvoke("Ping");
    }
};

class InvokeTest : public engine::testing::AppFixture {
protected:
    Ticker& ticker() {
        if (!ticker_) ticker_ = &Make("T").AddComponent<Ticker>();
        return *ticker_;
    }
    Ticker* ticker_ = nullptr;
};

TEST_F(InvokeTest, CallsOnceAfterTheDelay) {
    ticker().Invoke("Tick", 0.2f);
    EXPECT_TRUE(ticker().IsInvoking("Tick"));
    Advance(0.19);
    EXPECT_EQ(ticker().ticks, 0);
    Advance(0.02);
    EXPECT_EQ(ticker().ticks, 1);
    EXPECT_FALSE(ticker().IsInvoking("Tick"));
    Advance(1);
    EXPECT_EQ(ticker().ticks, 1);
}

TEST_F(InvokeTest, RepeatsAtTheRateUntilCancelled) {
    ticker().InvokeRepeating("Tick", 1.0f, 0.1f);
    // Calls fall due at 1.0, 1.1, 1.2, 1.3 and 1.4, which makes five; the extra 0.01 keeps
    // rounding from losing the last one.
    Advance(1.0 + 0.1 * 4 + 0.01);
    EXPECT_EQ(ticker().ticks, 5);
    ticker().CancelInvoke("Tick");
    Advance(1);
    EXPECT_EQ(ticker().ticks, 5);
    EXPECT_FALSE(ticker().IsInvoking());
}

TEST_F(InvokeTest, ACallCanCancelItsOwnRepetition) {
    ticker().InvokeRepeating("Ping", 0, 0.1f);
    Advance(2);
    EXPECT_EQ(ticker().pings, 3);
}

TEST_F(InvokeTest, UnknownNamesAndBadRatesAreRefused) {
    ticker().Invoke("Nope", 0.1f);
    // The name is known here, so it is the rate of 0 that gets this refused.
    ticker().InvokeRepeating("Tick", 0, 0);
    EXPECT_FALSE(ticker().IsInvoking());
    EXPECT_FALSE(ticker().CallMethod("Nope"));
    EXPECT_TRUE(ticker().CallMethod("Tick"));
    EXPECT_EQ(ticker().ticks, 1);
}

TEST_F(InvokeTest, KeepsRunningWhileInactiveAndEndsWithTheComponent) {
    ticker().InvokeRepeating("Tick", 0.1f, 0.1f);
    ticker().gameObject().SetActive(false);
    // Due at 0.1, 0.2 and 0.3, all while the object is inactive.
    Advance(0.35);
    EXPECT_EQ(ticker().ticks, 3);
    engine::Destroy(ticker().gameObject());
    Advance(1);  // nothing may touch the destroyed component
    SUCCEED();
}

}  // namespace

// Swipes from the event system's pointer stream: where they start and end, what is too short to be one,
// and fingers kept apart.

#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/input/EventSystem.h"
#include "engine/input/SwipeDetector.h"

namespace engine {
namespace {

// Collects the swipes that SwipeDetector announces, so a test can inject pointer events, call Step
// and then look at what was reported.
class SwipeDetectorTest : public testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        started_ = SwipeDetector::OnSwipeStart.Subscribe([this](const Swipe& s) { starts.push_back(s); });
        ended_ = SwipeDetector::OnSwipeEnd.Subscribe([this](const Swipe& s) { ends.push_back(s); });
    }
    std::vector<Swipe> starts, ends;

private:
    // Kept as members so the handles live as long as the fixture. They are declared after the
    // vectors and therefore destroyed before them, and the callbacks write into those vectors.
    Subscription started_, ended_;
};

TEST_F(SwipeDetectorTest, ADragReportsWhereItStartedAndWhereItWasLifted) {
    EventSystem::Get().InjectDrag({300, 500}, {100, 520});
    Step();
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(starts[0].startPosition, Vector2(300, 500));
    EXPECT_EQ(ends[0].startPosition, Vector2(300, 500));
    EXPECT_EQ(ends[0].endPosition, Vector2(100, 520));
}

TEST_F(SwipeDetectorTest, ATapOrATwitchIsNoSwipeButAFlickIs) {
    auto& events = EventSystem::Get();
    events.InjectClick({200, 200});
    // Nine pixels of travel stay below what counts as a swipe.
    events.InjectDrag({200, 200}, {209, 200});
    Step();
    EXPECT_TRUE(starts.empty());
    EXPECT_TRUE(ends.empty());
    // Pressed and lifted far apart with no move between: still a swipe.
    events.InjectPointerDown({200, 200});
    // The lift itself, 60 pixels from the press, has to raise the start as well as the end, since
    // no move came before it.
    events.InjectPointerUp({260, 200});
    Step();
    EXPECT_EQ(starts.size(), 1u);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].endPosition, Vector2(260, 200));
}

TEST_F(SwipeDetectorTest, TwoFingersSwipeEachOnTheirOwn) {
    auto& events = EventSystem::Get();
    events.InjectPointerDown({100, 100}, 0);
    events.InjectPointerDown({400, 100}, 1);
    events.InjectPointerMove({150, 100}, 0);
    // Finger 1 travels 2 pixels and lifts while finger 0 is still down. It must neither report a
    // swipe nor end the other finger's, which goes on to cover 80 pixels.
    events.InjectPointerUp({400, 102}, 1);
    events.InjectPointerUp({180, 100}, 0);
    Step();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].pointerId, 0);
    EXPECT_EQ(ends[0].endPosition, Vector2(180, 100));
}

}  // namespace
}  // namespace engine

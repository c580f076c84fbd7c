// The start-up links: lookups answer "none" while nothing above is there, and linking again never
// doubles a listener (a doubled one would count a session twice or toggle the banner back).

#include <gtest/gtest.h>

#include "ads/WatchMoreVideosPopup.h"
#include "base/AudioManager.h"
#include "base/CrashReportLog.h"
#include "base/views/BoardView.h"
#include "base/views/LevelEndView.h"
#include "base/views/ProfileView.h"
#include "board/effects/BoardEffectsView.h"
#include "board/effects/IndicatorScript.h"
#include "board/geometry/BoardGrid.h"
#include "board/scene/OnlineMatchView.h"
#include "engine/testing/AppFixture.h"
#include "frame/fx/uiscreen.h"
#include "frame/rotation/ScreenTest.h"
#include "frame/sessions/SessionManager.h"
#include "services/GDPRPopup.h"
#include "startup/SubsystemLinks.h"

namespace game::testing {
namespace {

class SubsystemLinksTest : public engine::testing::AppFixture {};

TEST_F(SubsystemLinksTest, LookupsAreEmptyWhileNothingAboveIsThere) {
    SubsystemLinks::Wire();
    EXPECT_EQ(ProfileView::Current(), nullptr);
    EXPECT_EQ(BoardView::Current(), nullptr);
    EXPECT_EQ(CrashReportLog::Current(), nullptr);
}

// The board's own folders reach the board, the online match, the editor and the cell templates only
// through what the wiring sets; the board's effects must find no board while none is open.
TEST_F(SubsystemLinksTest, TheBoardsLowerFoldersAreLinked) {
    SubsystemLinks::Wire();
    EXPECT_EQ(BoardEffectsView::Current(), nullptr);
    ASSERT_NE(OnlineMatchView::Current(), nullptr);
    EXPECT_TRUE(OnlineMatchView::Current()->IsMasterClient());
    EXPECT_TRUE(IndicatorScript::EditorRunFailed);
    EXPECT_TRUE(BoardGrid::EnsureCellTemplates);
}

TEST_F(SubsystemLinksTest, LinkingAgainKeepsOneListenerEach) {
    SubsystemLinks::Wire();
    SubsystemLinks::Wire();
    EXPECT_EQ(AudioManager::OnInterfaceVolumeChangedEvent.SubscriberCount(), 1u);
    EXPECT_EQ(SessionManager::OnSessionCountedEvent.SubscriberCount(), 1u);
    EXPECT_EQ(SessionManager::OnNewPlayDayEvent.SubscriberCount(), 1u);
    EXPECT_EQ(SessionManager::OnSessionResumedEvent.SubscriberCount(), 1u);
    EXPECT_EQ(ScreenTest::OnGamePauseChangedEvent.SubscriberCount(), 1u);
    EXPECT_EQ(uiscreen::OnScreenCaptureRequestedEvent.SubscriberCount(), 1u);
}

// A doubled consent listener would start the services twice and queue the menu's tips twice.
TEST_F(SubsystemLinksTest, PopupLinksAnswerNoneAndKeepOneConsentListener) {
    SubsystemLinks::Wire();
    SubsystemLinks::Wire();
    EXPECT_EQ(LevelEndView::Current(), nullptr);
    ASSERT_TRUE(WatchMoreVideosPopup::ConfiguredLoadingTime);
    EXPECT_EQ(WatchMoreVideosPopup::ConfiguredLoadingTime(), std::nullopt);
    EXPECT_EQ(GDPRPopup::OnConsentGivenEvent.SubscriberCount(), 1u);
}

}  // namespace
}  // namespace game::testing

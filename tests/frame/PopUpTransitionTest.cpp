/*
 * Runs the intro of a result popup in simulated time and checks its slide, headline, fades and
 * input gate. Build() wires an inactive popup; activating it shuts the gate and puts the main
 * content at its starting offset, and SpawnAnim() then plays the intro, which opens the gate at
 * its end. Hiding or destroying the popup earlier must open it as well.
 */
#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "frame/fx/PopUpTrasitionAnim.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::RectTransform;

class PopUpTransitionTest : public FrameFixture {
protected:
    RectTransform& Rect(GameObject& parent, const char* name) {
        GameObject& object = GameObject::Create(name, &parent);
        return object.AddComponent<RectTransform>();
    }

    PopUpTrasitionAnim& Build() {
        GameObject& popup = Make("ResultPopup");
        // Kept inactive while the parts are assigned, so enabling, which moves MainContent, finds
        // them in place.
        popup.SetActive(false);
        popup.AddComponent<RectTransform>().SetSizeDelta({600, 900});
        auto& anim = popup.AddComponent<PopUpTrasitionAnim>();
        anim.MainContent = &Rect(popup, "MainContent");
        // The parent of MainContent is the popup itself, so Content becomes its sibling and not
        // its child.
        anim.Content = &Rect(*anim.MainContent->gameObject().parent(), "Content");
        anim.KeyPanel = &Rect(popup, "KeyPanel");
        anim.WhiteImageToStretch = &Rect(popup, "White");
        RectTransform& headline = Rect(popup, "Headline");
        // Starts hidden because the intro is what shows it; the tests use its active flag to tell
        // how far the intro has come.
        headline.gameObject().SetActive(false);
        anim.TopContentAnim = &headline;
        return anim;
    }
};

TEST_F(PopUpTransitionTest, EmptyListsShowTheHeadlineAndReleaseInputRightAfter) {
    PopUpTrasitionAnim& anim = Build();
    anim.gameObject().SetActive(true);
    EXPECT_FALSE(InputController::canInput());
    EXPECT_FLOAT_EQ(anim.MainContent->offsetMin().x, -1000) << "portrait slides 1000";
    anim.SpawnAnim();
    // At 1.1 s the headline is still hidden and at 1.2 s it is shown: two steps of 0.5 s and a
    // pause of 0.15 s put it at 1.15 s.
    Advance(0.5 + 0.5 + 0.1);
    EXPECT_FALSE(anim.TopContentAnim->gameObject().activeSelf());
    Advance(0.1);
    EXPECT_TRUE(anim.TopContentAnim->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(anim.MainContent->offsetMin().x, 0);
    Advance(1.0);
    EXPECT_FALSE(InputController::canInput()) << "released with the half-second block";
    // Brings the total to 2.75 s. The headline at 1.15 s, one more second and the half-second
    // block put the release at about 2.65 s.
    Advance(0.55);
    EXPECT_TRUE(InputController::canInput());
}

TEST_F(PopUpTransitionTest, InactiveItemsAreSkippedButVideoButtonsScaleAnyway) {
    PopUpTrasitionAnim& anim = Build();
    GameObject& root = anim.gameObject();
    auto& hiddenFade = Rect(root, "HiddenFade");
    hiddenFade.gameObject().AddComponent<engine::CanvasGroup>().alpha = 0;
    hiddenFade.gameObject().SetActive(false);
    auto& shownFade = Rect(root, "ShownFade");
    shownFade.gameObject().AddComponent<engine::CanvasGroup>().alpha = 0;
    auto& video = Rect(root, "Video");
    video.localScale = engine::Vector3::zero();
    video.gameObject().SetActive(false);
    // The hidden fade keeps alpha 0 because inactive items are skipped, while the inactive video
    // button below still grows from scale 0 to 1.
    anim.AlphaBendList = {&hiddenFade, &shownFade};
    anim.WatchVideoBtn = {&video};
    root.SetActive(true);
    anim.SpawnAnim();
    Advance(1.0 + 0.15 + 1.0 + 0.4);
    EXPECT_FLOAT_EQ(shownFade.GetComponent<engine::CanvasGroup>()->alpha, 1);
    EXPECT_FLOAT_EQ(hiddenFade.GetComponent<engine::CanvasGroup>()->alpha, 0);
    Advance(1.0);
    EXPECT_FLOAT_EQ(video.localScale.x, 1);
}

// The popup shuts input when it is shown and opens it at the end of its intro; closed before that (or
// never given its intro), it must still hand the gate back.
TEST_F(PopUpTransitionTest, APopupGoneBeforeItsIntroEndedOpensTheGate) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "hidden");
        PopUpTrasitionAnim& anim = Build();
        anim.gameObject().SetActive(true);
        anim.SpawnAnim();
        // Stops in the middle of the intro, when the gate is still shut and the normal release has
        // not come yet.
        Advance(0.6);
        EXPECT_FALSE(InputController::canInput());
        if (destroy) {
            engine::Destroy(anim.gameObject());
        } else {
            anim.gameObject().SetActive(false);
        }
        // Gives either way of closing a frame to take effect before the gate is read.
        Step();
        EXPECT_TRUE(InputController::canInput());
    }
}

TEST_F(PopUpTransitionTest, WithoutAStretchImageTheIntroStillRunsAndReleasesInput) {
    PopUpTrasitionAnim& anim = Build();
    anim.WhiteImageToStretch = nullptr;
    anim.gameObject().SetActive(true);
    anim.SpawnAnim();
    // Without the image its 0.5 s step drops out, so the headline shows at 0.65 s instead of 1.15
    // s, and the release comes half a second earlier too.
    Advance(0.5 + 0.15 + 0.05);
    EXPECT_TRUE(anim.TopContentAnim->gameObject().activeSelf());
    Advance(1.0 + 0.55);
    EXPECT_TRUE(InputController::canInput());
}

}  // namespace
}  // namespace game::testing

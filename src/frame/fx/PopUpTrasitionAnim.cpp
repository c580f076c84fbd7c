/*
 * Runs a popup's entrance as a chain in which each stage starts the next. OnEnable shuts the input
 * gate, parks the body off to the left and measures the height; SpawnAnim then slides the body in,
 * stretches the white panel and starts the Intro coroutine, which reveals the items and hands the
 * gate back. DispawnAnim plays the exit and does not touch the gate. SpawnAnim relies on values
 * OnEnable has set, so the popup must be enabled first.
 */
#include "frame/fx/PopUpTrasitionAnim.h"

#include "engine/core/objects/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/stack/InputController.h"

namespace game {

using engine::Vector2;

bool PopUpTrasitionAnim::LandscapeLeft() const {
    return OrientationDetector::Instance().currentOrientation == ScreenOrientation::LandscapeLeft;
}

void PopUpTrasitionAnim::OnEnable() {
    MainContentAnimFrom = LandscapeLeft() ? 2000.0f : 1000.0f;
    InputController::Instance().DisableInput(true);
    holdsInput_ = true;
    if (MainContent) {
        // Both corners get the same x, which shifts the body as a whole instead of stretching it.
        MainContent->SetOffsetMin({-MainContentAnimFrom, 0});
        MainContent->SetOffsetMax({-MainContentAnimFrom, 0});
    }
    if (auto* own = GetComponent<engine::RectTransform>()) TransformHight = own->rect().height;
    if (WhiteImageToStretch && KeyPanel) WhiteImageToStretch->SetPosition(KeyPanel->position());
}

// Closed or destroyed before its intro ended: nobody else would ever open the gate again.
void PopUpTrasitionAnim::OnDisable() {
    // The flag makes the release happen once at most, and not at all after the intro has handed
    // the gate over.
    if (!holdsInput_) return;
    holdsInput_ = false;
    InputController::ReleaseInput();
}

void PopUpTrasitionAnim::StartIntro() {
    // A popup hidden during the slide starts no intro; OnDisable gives the input back in that
    // case.
    if (gameObject().activeInHierarchy()) StartCoroutine(Intro());
}

void PopUpTrasitionAnim::SpawnAnim() {
    // The tween callbacks can run after the popup is gone, so they hold a handle and test it
    // rather than capture `this`.
    engine::Handle<PopUpTrasitionAnim> self(this);
    // The value falls from the start distance to 0 and is negated on use: from 1000, halfway
    // through, both offsets are -500. delayForMContent is the duration here, not a wait.
    engine::TweenValue(MainContentAnimFrom, 0, delayForMContent,
                       [self](float d) {
                           if (self && self->MainContent) {
                               self->MainContent->SetOffsetMin({-d, 0});
                               self->MainContent->SetOffsetMax({-d, 0});
                           }
                       })
        .SetTarget(*this)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (!self) return;
            if (!self->WhiteImageToStretch) {
                // Nothing to stretch: the intro follows the slide, so the gate still opens at its end.
                self->StartIntro();
                return;
            }
            engine::RectTransform& white = *self->WhiteImageToStretch;
            // In landscape a height of 800 and a size delta of 100 give (400 + 100) * 2 = 1000;
            // otherwise the width is kept.
            const float width = self->LandscapeLeft()
                                    ? (self->TransformHight * 0.5f + white.sizeDelta().x) * 2
                                    : white.sizeDelta().x;
            // The vertical offset counts twice: height 800 and y 50 give (400 + 50) * 2 = 900.
            const float height = (self->TransformHight * 0.5f + white.anchoredPosition().y) * 2;
            // The intro hangs on the start of this stretch, not on its completion, so the two
            // overlap.
            engine::DOSizeDelta(white, Vector2{width, height}, self->delayForContent)
                .SetDelay(self->BetweenDelay)
                .SetEase(engine::Ease::Linear)
                .OnStart([self] {
                    if (self) self->StartIntro();
                });
        });
}

engine::Routine PopUpTrasitionAnim::Intro() {
    // The landscape headline is swapped in before the parent is activated below; in other
    // orientations the children stay as the template has them.
    if (TopContentAnim && LandscapeLeft()) {
        if (auto* wide = TopContentAnim->Find("weldone_Screen_Anim_SPL_landscape"))
            wide->gameObject().SetActive(true);
        if (auto* tall = TopContentAnim->Find("weldone_Screen_Anim_SPL")) tall->gameObject().SetActive(false);
    }
    co_await engine::WaitForSeconds{0.15f};
    if (TopContentAnim) TopContentAnim->gameObject().SetActive(true);
    co_await engine::WaitForSeconds{1.0f};
    if (!AlphaBendList.empty()) {
        for (engine::Transform* item : AlphaBendList) {
            // Skipped items cost no wait, so hidden entries leave no gap in the sequence.
            if (!item || !item->gameObject().activeInHierarchy()) continue;
            if (auto* group = item->GetComponent<engine::CanvasGroup>()) {
                engine::DOFade(*group, 1, 0.3f).SetEase(engine::Ease::Linear);
            }
            // Shorter than the fade, so neighbours overlap: three items start at 0, 0.1 and 0.2 s
            // and the last ends at 0.5 s.
            co_await engine::WaitForSeconds{0.1f};
        }
        co_await engine::WaitForSeconds{0.5f};
    }
    if (!WatchVideoBtn.empty()) {
        for (engine::Transform* item : WatchVideoBtn) {
            // Unlike the other two lists, inactive entries are scaled too, and a null entry still
            // takes its 0.1 s.
            if (item) engine::DOScale(*item, engine::Vector3::one(), 0.3f).SetEase(engine::Ease::OutBack);
            co_await engine::WaitForSeconds{0.1f};
        }
        // Holds back the last list: two buttons take 2 * 0.1 + 1.5 = 1.7 s in all. An empty button
        // list skips this pause.
        co_await engine::WaitForSeconds{1.5f};
    }
    for (engine::Transform* item : ScaleBendList) {
        if (!item || !item->gameObject().activeInHierarchy()) continue;
        engine::DOScale(*item, engine::Vector3::one(), 0.3f).SetEase(engine::Ease::OutBack);
        co_await engine::WaitForSeconds{0.1f};
    }
    // The gate passes to the timed call below, so an OnDisable from here on must no longer release
    // it.
    holdsInput_ = false;
    InputController::Instance().DisableInputForDelay(0.5f);
}

void PopUpTrasitionAnim::DispawnAnim() {
    if (!Content) return;
    engine::Handle<PopUpTrasitionAnim> self(this);
    engine::RectTransform& content = *Content;
    // Two tweens of equal length move the two corners together: with Top 300 and Bottom 200 they
    // end at (0, -300) and (0, 200).
    engine::TweenTo([&content] { return content.offsetMax(); },
                    [&content](Vector2 v) { content.SetOffsetMax(v); }, Vector2{0, -Top}, delayForContent)
        .SetTarget(content)
        .SetEase(engine::Ease::Linear);
    // Only this second tween carries the completion, so the body's exit is started once.
    engine::TweenTo([&content] { return content.offsetMin(); },
                    [&content](Vector2 v) { content.SetOffsetMin(v); }, Vector2{0, Bottom}, delayForContent)
        .SetTarget(content)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (!self || !self->MainContent) return;
            // The sign is the reverse of the entrance: a body that came from -1000 leaves to
            // +1000. The distance is the one chosen at the last enable, even if the orientation
            // has changed since.
            engine::DOAnchorPosX(*self->MainContent, self->MainContentAnimFrom, self->delayForMContent)
                .SetDelay(self->BetweenDelay)
                .SetEase(engine::Ease::Linear);
        });
}

}  // namespace game

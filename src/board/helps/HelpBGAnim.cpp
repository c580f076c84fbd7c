/*
 * Runs two short timed effects whose later steps are invoked by name, which is why each Awake
 * registers its method first. Enabling the background fades its image to 0.8 and schedules the
 * fade-out, which ends by switching the object off; disabling it earlier cancels that pending
 * call. The toast destroys its own object 0.1 s after OnComplete.
 */
#include "board/helps/HelpBGAnim.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Image.h"

namespace game {

void HelpBGAnim::Awake() {
    RegisterMethod("FadeOut", &HelpBGAnim::FadeOut);
}

void HelpBGAnim::OnEnable() {
    engine::Log::Error("HelpBGAnim called");
    if (engine::Canvas* canvas = bgCanvas.get()) canvas->overrideSorting = true;
    if (engine::Image* image = bgImage.get()) engine::DOFade(*image, 0.8f, 0.5f);
    Invoke("FadeOut", 3.0f);
}

void HelpBGAnim::OnDisable() {
    CancelInvoke("FadeOut");
}

void HelpBGAnim::FadeOut() {
    engine::Image* image = bgImage.get();
    if (!image) return;
    // The fade can outlast this component, so its end works on handles and not on members.
    engine::Handle<engine::GameObject> self(&gameObject());
    engine::Handle<engine::Canvas> canvas = bgCanvas;
    engine::DOFade(*image, 0.0f, 0.3f).OnComplete([self, canvas] {
        if (engine::Canvas* c = canvas.get()) c->overrideSorting = true;
        if (engine::GameObject* o = self.get()) o->SetActive(false);
    });
}

void HintUsedToast::Awake() {
    RegisterMethod("DestroySelf", &HintUsedToast::DestroySelf);
}

void HintUsedToast::OnComplete() {
    Invoke("DestroySelf", 0.1f);
}

void HintUsedToast::DestroySelf() {
    engine::Destroy(gameObject());
}

}  // namespace game

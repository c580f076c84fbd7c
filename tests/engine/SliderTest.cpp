// The slider: a press or a drag sets the value along its rectangle, in whole numbers when asked; the
// release event comes once, when the finger that pressed it lifts, even off the slider.

#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/input/EventSystem.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Slider.h"

namespace engine {
namespace {

class SliderTest : public testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Canvas& canvas = MakeCanvas();
        canvas.gameObject().AddComponent<GraphicRaycaster>();
        RectTransform& rect =
            MakeRect(canvas.gameObject(), "Slider", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {500, 60});
        rect.gameObject().AddComponent<Image>();
        slider_ = &rect.gameObject().AddComponent<Slider>();
        slider_->maxValue = 5;
        slider_->wholeNumbers = true;
        slider_->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
        slider_->onPointerUp.AddListener([this] { ++releases; });
        Step();
    }
    Slider* slider_ = nullptr;
    std::vector<float> changes;
    int releases = 0;
};

TEST_F(SliderTest, PressAndDragSetWholeValuesAndTheReleaseComesOnce) {
    EventSystem& events = EventSystem::Get();
    const Rect area = slider_->gameObject().GetComponent<RectTransform>()->worldRect();
    const float y = area.center().y;
    auto at = [&](float x) { return Vector2{area.xMin() + x, y}; };
    events.InjectPointerDown(at(290));  // 58 % of the way: 2.9 stars, rounded to 3
    Step();
    EXPECT_EQ(slider_->value(), 3);
    EXPECT_EQ(releases, 0);
    events.InjectPointerMove(at(500));
    events.InjectPointerMove(at(900));                     // past the end: held at the maximum
    events.InjectPointerUp({area.xMin() + 900, y + 300});  // lifted off the slider
    Step();
    EXPECT_EQ(slider_->value(), 5);
    EXPECT_EQ(changes, (std::vector<float>{3, 5}));
    EXPECT_EQ(releases, 1);

    slider_->interactable = false;
    events.InjectClick(at(10));
    Step();
    EXPECT_EQ(slider_->value(), 5);
    EXPECT_EQ(releases, 1);
    slider_->SetValueWithoutNotify(1);
    EXPECT_EQ(slider_->value(), 1);
    EXPECT_EQ(changes.size(), 2u);
}

}  // namespace
}  // namespace engine

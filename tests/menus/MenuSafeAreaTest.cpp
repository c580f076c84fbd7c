// The main menu on notched phones: every button inside the safe area on the side each inset names, in
// portrait and in landscape, and the login reward keeps its figure at the smaller scale a notch leaves.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "MenuFixture.h"
#include "engine/core/objects/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"
#include "frame/desktop/DesktopScreenSettings.h"
#include "frame/orientation/ScreenManager.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Rect;

struct SafeAreaCase {
    const char* name;
    int width, height;
    SafeAreaInsets insets;
    const char* modeRoot;
    friend void PrintTo(const SafeAreaCase& c, std::ostream* out) { *out << c.name; }
};

// The phone starts in its shape with its insets, as it would on a device.
class MenuSafeAreaTest : public MenuFixture, public ::testing::WithParamInterface<SafeAreaCase> {
protected:
    void SetUp() override {
        beforeStart = [] {
            engine::Screen::SetSize(GetParam().width, GetParam().height);
            DesktopScreenSettings::UseSafeAreaInsets(GetParam().insets);
        };
        MenuFixture::SetUp();
    }
    void TearDown() override {
        MenuFixture::TearDown();
        DesktopScreenSettings::Reset();
        ScreenManager::Reset();
    }

    // Every active button under `root` whose rectangle leaves `safe`, by name.
    static std::string ButtonsOutside(GameObject& root, const Rect& safe) {
        std::string outside;
        const std::function<void(GameObject&)> visit = [&](GameObject& object) {
            if (!object.activeInHierarchy()) return;
            if (object.GetComponent<engine::Button>()) {
                const Rect r = object.GetComponent<engine::RectTransform>()->worldRect();
                const float slack = 0.5f;
                if (r.x < safe.x - slack || r.y < safe.y - slack || r.xMax() > safe.xMax() + slack ||
                    r.yMax() > safe.yMax() + slack)
                    outside += object.name() + " ";
            }
            for (GameObject* child : object.children()) visit(*child);
        };
        visit(root);
        return outside;
    }
};

TEST_P(MenuSafeAreaTest, EveryButtonStaysInsideTheInsetsOnTheSideEachNames) {
    const SafeAreaCase& c = GetParam();
    Advance(2);
    ASSERT_EQ(Top(), "MainMenu");
    GameObject* menu = Find("Canvas/MainMenu/SafeArea");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Find(std::string("Canvas/MainMenu/SafeArea/") + c.modeRoot)->activeSelf());
    const Rect safe = DesktopScreenSettings::SafeAreaFor(c.insets, c.width, c.height);
    // The screens are laid out over the safe area itself, neither more nor less.
    const Rect canvas = Find("Canvas")->GetComponent<engine::RectTransform>()->worldRect();
    EXPECT_NEAR(canvas.x, safe.x, 0.5f);
    EXPECT_NEAR(canvas.y, safe.y, 0.5f);
    EXPECT_NEAR(canvas.width, safe.width, 0.5f);
    EXPECT_NEAR(canvas.height, safe.height, 0.5f);
    EXPECT_EQ(ButtonsOutside(*menu, safe), "");

    GameObject* reward = Find("Canvas/MainMenu/SafeArea/btnFacebook/imgFbIcon_sliced/100_text");
    ASSERT_NE(reward, nullptr);
    const Rect pill = reward->parent()->GetComponent<engine::RectTransform>()->worldRect();
    EXPECT_LE(pill.yMax(), safe.yMax() + 0.5f);
    const auto* text = reward->GetComponent<engine::Text>();
    EXPECT_EQ(text->text.get(), "100");
    EXPECT_FALSE(text->Lines().empty()) << "the figure is drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Phones, MenuSafeAreaTest,
    ::testing::Values(SafeAreaCase{"ChinBelow", 540, 1170, {0, 0, 0, 60}, "modeRootP"},
                      SafeAreaCase{"NotchAbove", 540, 960, {0, 90, 0, 0}, "modeRootP"},
                      SafeAreaCase{"NotchAndChin", 540, 1170, {0, 90, 0, 60}, "modeRootP"},
                      // Turned: the notch on the left, the chin on the right.
                      SafeAreaCase{"LandscapeNotchAndChin", 960, 540, {0, 90, 0, 60}, "modeRootL"},
                      SafeAreaCase{"LandscapeNotch", 2340, 1080, {0, 120, 0, 0}, "modeRootL"}),
    [](const ::testing::TestParamInfo<SafeAreaCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace game::testing

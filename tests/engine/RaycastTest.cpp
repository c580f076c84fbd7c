/*
 * Checks which UI objects a point hits and in what order. The fixture builds one canvas with a
 * raycaster, the tests hang images below it, and EventSystem gathers the hits, topmost first.
 * Tests compare the names of the hit objects, either the full list or just the first. Many of them
 * change one property and ask again at the same point, so a different answer comes from that
 * change alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/EventSystem.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

namespace engine {
namespace {

class RaycastTest : public testing::UiFixture {
protected:
    // The raycaster sits on the canvas object itself, so the canvas has to be made first. Both are
    // kept as pointers for tests that switch or extend them.
    void SetUp() override {
        UiFixture::SetUp();
        canvas_ = &MakeCanvas();
        raycaster_ = &canvas_->gameObject().AddComponent<GraphicRaycaster>();
    }

    // Anchors and pivot are all (0, 0), so x and y count from the parent's corner. They match
    // screen positions here because the parents used start at (0, 0).
    Image& MakeImage(GameObject& parent, const std::string& name, Rect world) {
        RectTransform& rt = MakeRect(parent, name, {0, 0}, {0, 0}, {0, 0}, {world.x, world.y}, world.size());
        return rt.gameObject().AddComponent<Image>();
    }

    std::vector<std::string> HitsAt(Vector2 p) {
        std::vector<std::string> names;
        for (const RaycastResult& r : EventSystem::Get().RaycastAll(p)) names.push_back(r.gameObject->name());
        return names;
    }
    // Gives an empty string when nothing is hit, which no object in these tests has as its name.
    std::string TopAt(Vector2 p) {
        const auto hits = HitsAt(p);
        return hits.empty() ? "" : hits.front();
    }

    Canvas* canvas_ = nullptr;
    GraphicRaycaster* raycaster_ = nullptr;
};

TEST_F(RaycastTest, LaterSiblingsAndChildrenAreOnTop) {
    GameObject& root = canvas_->gameObject();
    Image& back = MakeImage(root, "Back", {0, 0, 300, 300});
    MakeImage(back.gameObject(), "BackChild", {50, 50, 100, 100});
    MakeImage(root, "Front", {100, 100, 100, 100});
    // The point lies in all three: BackChild covers 50 to 150 and Front 100 to 200. Front is the
    // later sibling of Back and so comes before Back's whole subtree, children included.
    EXPECT_EQ(HitsAt({120, 120}), (std::vector<std::string>{"Front", "BackChild", "Back"}));
    EXPECT_EQ(HitsAt({60, 60}), (std::vector<std::string>{"BackChild", "Back"}));
    EXPECT_EQ(HitsAt({400, 400}), std::vector<std::string>{});

    // The move takes the child along, so both now come before Front.
    back.transform().SetAsLastSibling();
    EXPECT_EQ(HitsAt({120, 120}), (std::vector<std::string>{"BackChild", "Back", "Front"}));
}

struct FilterCase {
    const char* what;
    // Applied to the front image only, after both images exist. A plain function pointer is enough
    // because the lambdas capture nothing.
    void (*change)(GameObject& front);
    const char* top;  // at the overlap
};

TEST_F(RaycastTest, WhatLetsHitsThrough) {
    // "Back" as the expected top means that the hit passed through Front. Being invisible or not
    // interactable is not enough for that: a colour with alpha 0 still catches.
    const FilterCase cases[] = {
        {"nothing changed", [](GameObject&) {}, "Front"},
        {"not a raycast target", [](GameObject& f) { f.GetComponent<Image>()->raycastTarget = false; },
         "Back"},
        {"graphic disabled", [](GameObject& f) { f.GetComponent<Image>()->SetEnabled(false); }, "Back"},
        {"object inactive", [](GameObject& f) { f.SetActive(false); }, "Back"},
        {"transparent still catches", [](GameObject& f) { f.GetComponent<Image>()->color.a = 0; }, "Front"},
        {"group blocks no raycasts",
         [](GameObject& f) { f.AddComponent<CanvasGroup>().blocksRaycasts = false; }, "Back"},
        {"group not interactable still catches",
         [](GameObject& f) { f.AddComponent<CanvasGroup>().interactable = false; }, "Front"},
        {"shrunk to nothing", [](GameObject& f) { f.transform().localScale = Vector3::zero(); }, "Back"},
        {"empty fill",
         [](GameObject& f) {
             // A tenth of the 100 wide image is a strip of 10 along one side. The tested point, x
             // = 180, is 20 from the nearer side and so falls in the unfilled part.
             auto* image = f.GetComponent<Image>();
             image->type = Image::Type::Filled;
             image->fillMethod = Image::FillMethod::Horizontal;
             image->fillAmount = 0.1f;
         },
         "Back"},
        {"own raycaster switched off",
         [](GameObject& f) { f.AddComponent<GraphicRaycaster>().SetEnabled(false); }, "Back"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Anchored from (0, 0) to (1, 1) with no extra size, so it covers the canvas. Each case
        // gets its own screen and starts from unchanged images.
        GameObject& screen =
            MakeRect(canvas_->gameObject(), "Screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                .gameObject();
        MakeImage(screen, "Back", {0, 0, 200, 200});
        Image& front = MakeImage(screen, "Front", {100, 100, 100, 100});
        c.change(front.gameObject());
        EXPECT_EQ(TopAt({180, 180}), c.top);
        // Removed at once, because images left from this case would still be hit in the next one.
        DestroyImmediate(screen);
    }
}

TEST_F(RaycastTest, ScreenRaycasterSwitchMakesAWholeScreenDeaf) {
    GameObject& menu =
        MakeRect(canvas_->gameObject(), "MainMenu", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
            .gameObject();
    auto& menuCanvas = menu.AddComponent<Canvas>();
    (void)menuCanvas;
    auto& menuRaycaster = menu.AddComponent<GraphicRaycaster>();
    MakeImage(menu, "Play", {0, 0, 100, 100});
    EXPECT_EQ(TopAt({50, 50}), "Play");
    menuRaycaster.SetEnabled(false);
    // The outer raycaster is still on, yet it must not pick up images that belong to the nested
    // one.
    EXPECT_EQ(TopAt({50, 50}), "");
    // Now the other way round: switching off the outer raycaster must not silence the nested one.
    raycaster_->SetEnabled(false);
    menuRaycaster.SetEnabled(true);
    EXPECT_EQ(TopAt({50, 50}), "Play");
}

TEST_F(RaycastTest, MasksClipHitsAndOverridingCanvasesSortAboveSiblings) {
    GameObject& root = canvas_->gameObject();
    Image& view = MakeImage(root, "View", {0, 0, 100, 100});
    view.gameObject().AddComponent<Mask>();
    MakeImage(view.gameObject(), "Item", {50, 0, 200, 100});
    // View ends at x = 100 and Item runs from 50 to 250, so 80 is inside both and 150 is inside
    // Item alone.
    EXPECT_EQ(TopAt({80, 50}), "Item");
    EXPECT_EQ(TopAt({150, 50}), "");  // outside the mask, the item cannot be touched

    Image& popup = MakeImage(root, "Popup", {0, 200, 100, 100});
    Image& raised = MakeImage(root, "Raised", {0, 200, 100, 100});
    (void)popup;
    // Popup and Raised cover the same area. Raised is first put behind, so that it can only win
    // later through its sorting order.
    raised.transform().SetAsFirstSibling();
    EXPECT_EQ(TopAt({50, 250}), "Popup");
    // Raised gets a canvas but no raycaster of its own, and must still be hit.
    auto& sorting = raised.gameObject().AddComponent<Canvas>();
    sorting.overrideSorting = true;
    sorting.sortingOrder = 5;
    EXPECT_EQ(TopAt({50, 250}), "Raised");
}

TEST_F(RaycastTest, TurnedRectanglesAreHitWhereTheyAre) {
    GameObject& root = canvas_->gameObject();
    // The pivot is the centre, so the bar covers x 100 to 300 and y 190 to 210. Turned by 90
    // degrees it covers x 190 to 210 and y 100 to 300, which swaps the answers for the two points
    // below.
    RectTransform& bar = MakeRect(root, "Bar", {0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 200}, {200, 20});
    bar.gameObject().AddComponent<Image>();
    EXPECT_EQ(TopAt({280, 200}), "Bar");
    bar.localEulerAngles.z = 90;
    EXPECT_EQ(TopAt({280, 200}), "");
    EXPECT_EQ(TopAt({200, 280}), "Bar");
}

}  // namespace
}  // namespace engine

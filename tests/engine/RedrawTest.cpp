/*
 * Checks that the UI does only the work a change calls for and still ends with the right result.
 * The layout tests change one thing, run one frame and read the rectangles. The drawing tests
 * render into a 160 x 160 software renderer and compare screenshots: a frame drawn in part against
 * a whole redraw, or the fast fills and copies against plain triangles. Counters on the UiSystem
 * singleton tell which path a frame took, so they are read before a change and compared after it.
 * The raycast tests check that hidden subtrees offer no targets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "UiFixture.h"
#include "engine/core/FrameChanges.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/EventSystem.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/render/Backends.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

namespace engine {
namespace {

// Side of the square screen in pixels. Bitmaps count rows from the top while UI coordinates count
// from the bottom, so UI row y is bitmap row kSize - 1 - y.
constexpr int kSize = 160;

// ---- layout only after changes, but after every change -------------------------------------------------

class DirtyLayoutTest : public testing::UiFixture {};

// Each case builds the same small screen, lets it settle, makes one change and runs a single frame
// before checking, so the layout has to be right in the very frame after the change.
TEST_F(DirtyLayoutTest, LayoutFollowsEveryChangeAScreenMakes) {
    struct Case {
        const char* name;
        std::function<void(GameObject& list, Text& label, RectTransform& panel, GameObject& other)> change;
        std::function<void(GameObject& list, Text& label, RectTransform& panel)> check;
    };
    const Case cases[] = {
        {"a longer text widens its fitted label",
         [](GameObject&, Text& label, RectTransform&, GameObject&) {
             label.text = "a much longer label text";
         },
         [](GameObject&, Text& label, RectTransform&) {
             EXPECT_NEAR(label.rectTransform().rect().width, label.preferredWidth(), 0.5f);
             // The label starts only 10 wide, so this fails if the fitter never ran, whatever the
             // text reports as its preferred width.
             EXPECT_GT(label.rectTransform().rect().width, 100.0f);
         }},
        {"a new size moves the stretched child with it",
         [](GameObject&, Text&, RectTransform& panel, GameObject&) {
             // The panel's pivot is its lower-left corner, so the centre of the stretched fill
             // goes from 50 to 150.
             panel.SetSizeDelta({300, 40});
         },
         [](GameObject&, Text&, RectTransform& panel) {
             const auto* fill =
                 dynamic_cast<RectTransform*>(&panel.gameObject().FindChild("Fill")->transform());
             // Has to be read before worldRect, which can bring the position up to date by itself
             // and would hide a frame that missed the change.
             EXPECT_NEAR(fill->localPosition.x, 150, 1e-3f);  // moved by the pass, not by a read
             EXPECT_NEAR(fill->worldRect().width, 300, 1e-3f);
         }},
        {"a deactivated row lets the next move up",
         [](GameObject& list, Text&, RectTransform&, GameObject&) { list.GetChild(0)->SetActive(false); },
         [](GameObject& list, Text&, RectTransform&) {
             // The switched-off row keeps its index, so the second row is still child 1. Anchored
             // to the top with a centred pivot, a first row 30 high sits at -15.
             auto* second = dynamic_cast<RectTransform*>(&list.GetChild(1)->transform());
             EXPECT_NEAR(second->anchoredPosition().y, -second->rect().height / 2, 1e-3f);
         }},
        {"a re-parented child follows its new parent's rectangle",
         [](GameObject&, Text&, RectTransform& panel, GameObject& other) {
             // The fill keeps its anchors and zero size delta, so under the 80 x 80 parent with a
             // corner pivot it becomes 80 wide with its centre at 40.
             panel.gameObject().FindChild("Fill")->SetParent(&other);
         },
         [](GameObject&, Text&, RectTransform& panel) {
             EXPECT_EQ(panel.gameObject().childCount(), 0);
             GameObject* fill = GameObject::Find("Canvas/Other/Fill");
             ASSERT_NE(fill, nullptr);
             auto* moved = dynamic_cast<RectTransform*>(&fill->transform());
             EXPECT_NEAR(moved->localPosition.x, 40, 1e-3f);    // centred on the new parent, by the pass
             EXPECT_NEAR(moved->worldRect().width, 80, 1e-3f);  // stretched by its anchors
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Canvas& canvas = MakeCanvas();
        GameObject& root = canvas.gameObject();
        RectTransform& list = MakeRect(root, "List", {0, 0}, {0, 1}, {0, 1}, {0, 0}, {200, 0});
        // Rows keep their own height this way; otherwise they would share out the height of the
        // list.
        list.gameObject().AddComponent<VerticalLayoutGroup>().childForceExpandHeight = false;
        for (int i = 0; i < 3; ++i)
            MakeRect(list.gameObject(), "Row" + std::to_string(i), {0, 1}, {0, 1}, {0.5f, 0.5f}, {},
                     {200, 30});
        RectTransform& labelRect = MakeRect(root, "Label", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 30});
        auto& label = labelRect.gameObject().AddComponent<Text>();
        label.text = "Go";
        labelRect.gameObject().AddComponent<ContentSizeFitter>().horizontalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        RectTransform& panel = MakeRect(root, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {}, {100, 40});
        MakeRect(panel.gameObject(), "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0});
        RectTransform& other = MakeRect(root, "Other", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {80, 80});
        // Lets the new screen come to rest, so that the layout seen afterwards is owed to the
        // change and not to the objects just made.
        Step(3);
        test.change(list.gameObject(), label, panel, other.gameObject());
        Step();
        test.check(list.gameObject(), label, panel);
        // The next case makes a canvas again, and the lookup by the path Canvas/Other/Fill must
        // not meet one left from an earlier case.
        DestroyImmediate(root);
        if (GameObject* left = Find("Canvas")) DestroyImmediate(*left);
    }
}

// ---- drawing -------------------------------------------------------------------------------------------

class RedrawTest : public testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The screen and the renderer get the same size, so with the canvas at scale 1 a UI unit
        // is one pixel and expected pixels can be read off the rectangles.
        Screen::SetSize(kSize, kSize);
        renderer_ = CreateSoftwareRenderer({kSize, kSize});
        ASSERT_NE(renderer_, nullptr);
        Renderer::SetMain(renderer_.get());
        UiSystem::Get().backgroundColor = Color::FromRgba8(10, 20, 30);
    }
    void TearDown() override {
        // The main renderer is held as a plain pointer, so it is cleared before the object it
        // points to is freed.
        Renderer::SetMain(nullptr);
        renderer_.reset();
        UiFixture::TearDown();
    }

    Bitmap Screenshot() {
        auto pixels = renderer_->ReadScreen();
        // ASSERT macros need a function that returns nothing, so a failed read is reported with
        // EXPECT and an empty bitmap is returned.
        EXPECT_TRUE(pixels.ok());
        return pixels.ok() ? *pixels : Bitmap();
    }

    Image& MakeImage(GameObject& parent, const std::string& name, Rect world, Color color,
                     std::shared_ptr<Sprite> sprite = nullptr) {
        // Anchors and pivot are all zero, so x and y count from the parent's lower-left corner.
        // They are screen coordinates only while that corner is at the origin; a dot at (2, 2) in
        // a board cell at (8, 16) lands at (10, 18).
        RectTransform& rt = MakeRect(parent, name, {0, 0}, {0, 0}, {0, 0}, {world.x, world.y}, world.size());
        auto& image = rt.gameObject().AddComponent<Image>();
        image.color = color;
        image.sprite = std::move(sprite);
        return image;
    }

    // A small screen of plain, see-through, sprite and text graphics, some on odd pixel edges.
    void BuildScreen(GameObject& root) {
        // Order of creation is drawing order. Glass covers part of Solid, so an error in order or
        // a part blended twice changes pixels there. Other tests find these graphics by name and
        // rely on their places.
        MakeImage(root, "Back", {0, 0, 160, 160}, Color::FromRgba8(40, 60, 80));
        MakeImage(root, "Solid", {10.4f, 12.6f, 50.3f, 30.5f}, Color::FromRgba8(200, 30, 40));
        MakeImage(root, "Glass", {30, 20, 60, 50}, Color(0.2f, 0.9f, 0.3f, 0.5f));
        MakeImage(root, "Button", {70, 80, 64, 32}, Color::white(), ShapeSprites::RoundedRect(64, 32, 8));
        MakeImage(root, "Tinted", {20, 100, 32, 32}, Color(1, 0.5f, 0.2f, 0.8f),
                  ShapeSprites::RoundedRect(32, 32, 6));
        RectTransform& label = MakeRect(root, "Label", {0, 0}, {0, 0}, {0, 0}, {10, 130}, {140, 24});
        auto& text = label.gameObject().AddComponent<Text>();
        text.text = "Corridors";
        text.fontSize = 16;
    }

    // The picture as every graphic's triangles draw it, without the rectangle fills and copies.
    Bitmap DrawnAsTriangles() {
        // Draws over the same screen the UI drew to, so a screenshot of the UI's own frame is lost
        // unless it was taken earlier.
        renderer_->Clear(UiSystem::Get().backgroundColor);
        for (const DrawItem& item : UiSystem::Get().CollectScreenItems()) {
            Graphic& g = *item.graphic;
            const Color c = g.color, s = g.stateTint;
            Color tint{c.r * s.r, c.g * s.g, c.b * s.b, c.a * s.a};
            // Colours multiply per channel, and alpha also takes the item's and the cross-fade's
            // share: a graphic at 0.5 under an item alpha of 0.3 is drawn at 0.15.
            tint.a *= item.alpha * g.crossFadeAlpha();
            // Items marked as not drawn and fully transparent ones are left out, which leaves the
            // pixels below them as they are.
            if (!item.draw || tint.a <= 0) continue;
            Mesh mesh;
            g.PopulateMesh(mesh, tint);
            const auto texture = g.mainTexture();
            renderer_->DrawMesh(mesh, texture.get(), item.clip);
        }
        return Screenshot();
    }

    // Counts pixels, not channels: one that differs in red and green adds 1. Both bitmaps must
    // have the same size, as the index runs over the first.
    static int Differences(const Bitmap& a, const Bitmap& b) {
        int count = 0;
        // The screen is opaque: what a blend leaves in the alpha channel never shows.
        for (std::size_t i = 0; i < a.pixels().size(); ++i) {
            const Rgba8 p = a.pixels()[i], q = b.pixels()[i];
            count += p.r == q.r && p.g == q.g && p.b == q.b ? 0 : 1;
        }
        return count;
    }

    std::unique_ptr<Renderer> renderer_;
};

TEST_F(RedrawTest, RectangleFillsGiveThePictureOfTriangles) {
    // Opaque fills cover exactly the pixels the triangles did; see-through ones blend within one level.
    Canvas& canvas = MakeCanvas();
    GameObject& root = canvas.gameObject();
    MakeImage(root, "Back", {0, 0, 160, 160}, Color::FromRgba8(40, 60, 80));
    MakeImage(root, "Solid", {10.4f, 12.6f, 50.3f, 30.5f}, Color::FromRgba8(200, 30, 40));
    // Spans 70.7 to 71.3 across, which holds neither the pixel centre at 70.5 nor the one at 71.5:
    // a fill that rounded its edges outwards would show a column the triangles do not.
    MakeImage(root, "Thin", {70.7f, 3.2f, 0.6f, 80.9f}, Color::FromRgba8(250, 250, 10));
    Image& glass = MakeImage(root, "Glass", {30, 20, 60, 50}, Color(0.2f, 0.9f, 0.3f, 0.5f));
    // Its left and lower edges lie exactly on pixel centres (99.5), where the rule for shared
    // edges decides whether a pixel belongs to it.
    Image& edge = MakeImage(root, "Edge", {99.5f, 99.5f, 40.25f, 0.75f}, Color(1, 1, 1, 0.7f));
    // With the two see-through images off, the opaque ones must match exactly; they come back
    // below, where a small rounding difference is allowed.
    glass.gameObject().SetActive(false);
    edge.gameObject().SetActive(false);
    Step(2);
    EXPECT_EQ(Differences(Screenshot(), DrawnAsTriangles()), 0);

    glass.gameObject().SetActive(true);
    edge.gameObject().SetActive(true);
    Step();
    const Bitmap fast = Screenshot();
    const Bitmap triangles = DrawnAsTriangles();
    for (std::size_t i = 0; i < fast.pixels().size(); ++i) {
        const Rgba8 a = fast.pixels()[i], b = triangles.pixels()[i];
        // The sum over three channels may reach 3, which is one level in each.
        ASSERT_LE(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 3) << "pixel " << i;
    }
}

TEST_F(RedrawTest, TextureCopiesMatchTrianglesUpToTheirSampling) {
    // The triangle filler samples textures a fraction of a pixel off and rounds its blend differently; it
    // also drops part of a texture's last column and row. A copy matches it within a pixel's reach and a
    // few levels everywhere else.
    Canvas& canvas = MakeCanvas();
    BuildScreen(canvas.gameObject());
    Step(2);
    const Bitmap fast = Screenshot();
    const Bitmap triangles = DrawnAsTriangles();
    auto* label = canvas.gameObject().FindChild("Label")->GetComponent<Text>();
    // The text's picture has its own size, so its copied area is taken from the texture: it hangs
    // from the label's top-left corner at (10, 154).
    const auto picture = label->mainTexture();
    // Copied rectangles in UI pixels: x0, y0 (bottom), x1, y1 (exclusive).
    const int copies[3][4] = {
        {70, 80, 134, 112}, {20, 100, 52, 132}, {10, 154 - picture->height(), 10 + picture->width(), 154}};
    auto onLastColumnOrRow = [&](int x, int y) {
        for (const auto& c : copies) {
            const bool inside = x >= c[0] && x < c[2] && y >= c[1] && y < c[3];
            // A texture's last row is its lowest one on screen, hence y == c[1]. For the button
            // these are column 133 and UI row 80.
            if (inside && (x == c[2] - 1 || y == c[1])) return true;
        }
        return false;
    };
    int unmatched = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const Rgba8 a = fast.At(x, y);
            bool matched = false;
            // Accepts a pixel if one of its nine neighbours in the triangle picture, itself
            // included, is within 3 levels per channel; at the border the search is clamped to the
            // screen.
            for (int dy = -1; dy <= 1 && !matched; ++dy) {
                for (int dx = -1; dx <= 1 && !matched; ++dx) {
                    const Rgba8 b =
                        triangles.At(std::clamp(x + dx, 0, kSize - 1), std::clamp(y + dy, 0, kSize - 1));
                    matched =
                        std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
                }
            }
            if (!matched && !onLastColumnOrRow(x, kSize - 1 - y)) ++unmatched;
        }
    }
    EXPECT_EQ(unmatched, 0);
    // The search above would also accept a picture shifted by a pixel, so the pixels that differ
    // in place are limited too: fewer than 1280 of 25600.
    EXPECT_LT(Differences(fast, triangles), kSize * kSize / 20);
}

TEST_F(RedrawTest, AnIdleFrameIsNotDrawnAndTheNextChangeIs) {
    Canvas& canvas = MakeCanvas();
    BuildScreen(canvas.gameObject());
    Step(2);
    // The counters run on from earlier frames, so the checks compare with the values read here and
    // never with fixed numbers.
    const int drawn = UiSystem::Get().drawnFrames();
    const int skipped = UiSystem::Get().skippedFrames();
    Step(3);
    EXPECT_EQ(UiSystem::Get().drawnFrames(), drawn);
    EXPECT_EQ(UiSystem::Get().skippedFrames(), skipped + 3);

    // Writing what is there already is no change.
    auto* solid = canvas.gameObject().FindChild("Solid")->GetComponent<Image>();
    // Equal values are written through the colour, the position and the text; a mark set on
    // writing rather than on a real difference would cost a drawn frame here.
    solid->color = Color(solid->color);
    solid->transform().localPosition = Vector3(solid->transform().localPosition);
    canvas.gameObject().FindChild("Label")->GetComponent<Text>()->text = "Corridors";
    Step();
    EXPECT_EQ(UiSystem::Get().drawnFrames(), drawn);

    solid->color = Color::FromRgba8(0, 0, 255);
    Step();
    EXPECT_EQ(UiSystem::Get().drawnFrames(), drawn + 1);
    // UI point (15, 15) lies in Solid and left of Glass, which begins at x = 30, so the new blue
    // shows unblended.
    EXPECT_EQ(Screenshot().At(15, kSize - 1 - 15), (Rgba8{0, 0, 255, 255}));
}

TEST_F(RedrawTest, LiveParticlesRedrawEveryFrameAndAnEmptySystemLeavesItIdle) {
    Canvas& canvas = MakeCanvas();
    BuildScreen(canvas.gameObject());
    GameObject& spark = GameObject::Create("burst", &canvas.gameObject());
    auto& burst = spark.AddComponent<ParticleSystem>();
    burst.loop = false;
    // With no steady emission and no loop the system lives for one burst. The five frames that
    // follow must fit into the 0.2 s lifetime, and the twenty after them must outlast it.
    burst.emissionRate = 0;
    burst.burstCount = 8;
    burst.startLifetime = 0.2f;
    Step(2);
    const int drawn = UiSystem::Get().drawnFrames();
    Step(3);
    EXPECT_EQ(UiSystem::Get().drawnFrames(), drawn + 3) << "the particles move every frame";
    Step(20);  // all gone, the last frame wiped
    // Taken only now because the frame that wipes the last particles counts as drawn as well.
    const int settled = UiSystem::Get().drawnFrames();
    Step(3);
    EXPECT_EQ(UiSystem::Get().drawnFrames(), settled);
}

TEST_F(RedrawTest, ChangedPartsGiveTheSamePictureAsAWholeRedraw) {
    struct Case {
        const char* name;
        std::function<void(GameObject& root)> change;
    };
    // Each change leaves old pixels to repair as well as new ones to draw. Moving the button by 13
    // uncovers 70 to 83 and covers 134 to 147; a graphic faded to alpha 0 has nothing to draw
    // itself, yet the area it had must be drawn anew.
    const Case cases[] = {
        {"moved", [](GameObject& r) { r.FindChild("Button")->transform().localPosition.x += 13; }},
        {"recoloured", [](GameObject& r) { r.FindChild("Glass")->GetComponent<Image>()->color.a = 0.9f; }},
        {"faded out", [](GameObject& r) { r.FindChild("Tinted")->GetComponent<Image>()->color.a = 0; }},
        {"turned", [](GameObject& r) { r.FindChild("Solid")->transform().localEulerAngles.z = 30; }},
        {"scaled",
         [](GameObject& r) {
             // The label's rectangle now reaches from 10 to 220 and from 130 to 166, past the 160
             // pixel screen, so the changed area has to be cut off at its edges.
             r.FindChild("Label")->transform().localScale = Vector3{1.5f, 1.5f, 1};
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Canvas& canvas = MakeCanvas();
        BuildScreen(canvas.gameObject());
        Step(2);
        const int partial = UiSystem::Get().partialFrames();
        test.change(canvas.gameObject());
        Step();
        EXPECT_EQ(UiSystem::Get().partialFrames(), partial + 1);
        const Bitmap parts = Screenshot();
        // The partial picture is saved first, then the same state is drawn whole for comparison. A
        // frame without changes would be skipped, hence the mark that follows. The switch sits on
        // the shared UiSystem and has to be put back before the next case.
        UiSystem::Get().drawChangedPartsOnly = false;
        FrameChanges::Layout();  // everything is drawn anew
        Step();
        UiSystem::Get().drawChangedPartsOnly = true;
        EXPECT_EQ(Differences(parts, Screenshot()), 0);
        DestroyImmediate(canvas.gameObject());
    }
}

// A change that makes the list of what to draw be collected again: changed parts alone are drawn while the
// list holds the same graphics in the same order, and the whole screen otherwise.
TEST_F(RedrawTest, ACollectedListRedrawsChangedPartsOnlyWhileItKeepsTheOrderOfTheLastPicture) {
    struct Case {
        const char* name;
        std::function<void(GameObject& root)> change;
        // Whether the frame may be drawn in part. Removing or adding a graphic leaves the others
        // in their order, but bringing Solid to the front puts it over Glass, which was drawn over
        // it before, so that frame is expected to be whole.
        bool partial;
    };
    const Case cases[] = {
        {"relabelled", [](GameObject& r) { r.FindChild("Label")->GetComponent<Text>()->text = "Maze"; },
         true},
        {"relabelled longer",
         [](GameObject& r) { r.FindChild("Label")->GetComponent<Text>()->text = "Corridors and more"; },
         true},
        {"a graphic switched off", [](GameObject& r) { r.FindChild("Solid")->SetActive(false); }, true},
        {"a graphic destroyed", [](GameObject& r) { DestroyImmediate(*r.FindChild("Solid")); }, true},
        {"a graphic brought to the front", [](GameObject& r) { r.FindChild("Solid")->SetAsLastSibling(); },
         false},
        {"a graphic added",
         [this](GameObject& r) {
             MakeImage(r, "New", {90, 10, 30, 30}, Color::FromRgba8(9, 200, 9));
         },
         true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Canvas& canvas = MakeCanvas();
        BuildScreen(canvas.gameObject());
        Step(2);
        const int partial = UiSystem::Get().partialFrames();
        test.change(canvas.gameObject());
        Step();
        EXPECT_EQ(UiSystem::Get().partialFrames(), partial + (test.partial ? 1 : 0));
        const Bitmap parts = Screenshot();
        UiSystem::Get().drawChangedPartsOnly = false;
        FrameChanges::Layout();  // everything is drawn anew
        Step();
        UiSystem::Get().drawChangedPartsOnly = true;
        EXPECT_EQ(Differences(parts, Screenshot()), 0);
        DestroyImmediate(canvas.gameObject());
    }
}

// Subtrees that change again and again (the markers around a walking token) are collected again alone:
// rounds of changes drawn that way give the picture a whole collection and redraw give.
TEST_F(RedrawTest, SubtreesThatChangeAgainAreCollectedAgainAlone) {
    struct Case {
        const char* name;
        std::function<void(GameObject& markers, GameObject& other, int round)> change;
    };
    const Case cases[] = {
        {"markers made and destroyed",
         [this](GameObject& markers, GameObject&, int round) {
             // Destroy takes effect at the end of the frame, so the list of children does not
             // change while the loop walks it; DestroyImmediate would pull entries out from under
             // it.
             for (GameObject* child : markers.children()) Destroy(*child);
             // Gives 1, 2, 3, 1, 2, 3 markers over the six rounds, so the group both grows and
             // shrinks, and the height differs in each round.
             for (int i = 0; i < 1 + round % 3; ++i)
                 MakeImage(markers, "Marker", {20.0f + 25 * i, 30.0f + 7 * round, 20, 20},
                             Color(0.9f, 0.8f, 0.1f, 0.8f));
         }},
        {"a marker switched off and on",
         [](GameObject& markers, GameObject&, int round) {
             // Rounds 0 to 2 switch the three markers off one by one and rounds 3 to 5 switch them
             // on again.
             GameObject& marker = *markers.GetChild(round % markers.childCount());
             marker.SetActive(!marker.activeSelf());
         }},
        {"a marker brought to the front of its group",
         [](GameObject& markers, GameObject&, int) { markers.GetChild(0)->SetAsLastSibling(); }},
        {"a marker's own dot made and destroyed",
         [this](GameObject& markers, GameObject&, int round) {
             GameObject& marker = *markers.GetChild(1);
             if (marker.childCount() > 0) {
                 DestroyImmediate(*marker.GetChild(0));
             } else {
                 MakeImage(marker, "Dot", {2.0f * round, 4, 12, 12}, Color::FromRgba8(250, 250, 250));
             }
         }},
        {"markers moved between groups",
         [](GameObject& markers, GameObject& other, int round) {
             // Even rounds move the first marker out and odd rounds move the first child back. In
             // round 1 that child is Stone, not the marker just moved, because new children go to
             // the end. Each round therefore changes two groups and what lies in them.
             GameObject& from = round % 2 == 0 ? markers : other;
             GameObject& to = round % 2 == 0 ? other : markers;
             from.GetChild(0)->SetParent(&to, true);
         }},
        {"a group faded",
         [](GameObject& markers, GameObject&, int round) {
             markers.GetComponent<CanvasGroup>()->alpha = round % 2 == 0 ? 0.3f : 1.0f;
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Canvas& canvas = MakeCanvas();
        BuildScreen(canvas.gameObject());
        GameObject& markers =
            MakeRect(canvas.gameObject(), "Markers", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {160, 160}).gameObject();
        // The fading case reads this component without checking for it, so it has to be on the
        // group from the start.
        markers.AddComponent<CanvasGroup>();
        for (int i = 0; i < 3; ++i)
            MakeImage(markers, "Marker", {25.0f + 30 * i, 40.0f + 10 * i, 30, 30}, Color(0.1f, 0.4f, 0.9f, 0.7f));
        GameObject& other =
            MakeRect(canvas.gameObject(), "Other", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {160, 160}).gameObject();
        MakeImage(other, "Stone", {50, 50, 40, 40}, Color::FromRgba8(120, 90, 60));
        // Drawn over the groups, so a list put together in the wrong order shows.
        MakeImage(canvas.gameObject(), "Front", {40, 45, 30, 60}, Color(0.8f, 0.2f, 0.6f, 0.6f));
        Step(2);
        const int parts = UiSystem::Get().partLists();
        // At least four of the seven frames run below must have collected in parts only; the
        // margin of two leaves room for the first round.
        constexpr int kRounds = 6;
        for (int round = 0; round < kRounds; ++round) {
            test.change(markers, other, round);
            Step();
        }
        Step();  // what was destroyed at the end of the last frame is gone from the picture too
        // The first round marks what changed; the later ones collect only there.
        EXPECT_GE(UiSystem::Get().partLists(), parts + kRounds - 2);
        const Bitmap drawnInParts = Screenshot();
        UiSystem::Get().drawChangedPartsOnly = false;
        FrameChanges::Layout();  // collected and drawn whole
        Step();
        UiSystem::Get().drawChangedPartsOnly = true;
        EXPECT_EQ(Differences(drawnInParts, Screenshot()), 0);
        DestroyImmediate(canvas.gameObject());
    }
}

// A change in one cell of a large board collects that cell alone, whichever cell it is.
TEST_F(RedrawTest, AChangeInOneCellOfALargeBoardCollectsThatCellAlone) {
    Canvas& canvas = MakeCanvas();
    BuildScreen(canvas.gameObject());
    GameObject& board =
        MakeRect(canvas.gameObject(), "Board", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {160, 160}).gameObject();
    // 18 x 8 = 144, so the whole board fits on the 160 pixel screen and each cell adds to the
    // picture.
    constexpr int kSide = 18;  // 324 cells of 8 x 8 pixels
    for (int i = 0; i < kSide * kSide; ++i) {
        // Cells run row by row from the lower left: cell 37 is column 1, row 2, at (8, 16).
        GameObject& cell = MakeRect(board, "Cell", {0, 0}, {0, 0}, {0, 0}, {8.0f * (i % kSide), 8.0f * (i / kSide)},
                                    {8, 8}).gameObject();
        // Blue rises from 0.35 to about 0.67 over the board, so a cell's floor taken from a
        // distant cell shows up in the comparison.
        MakeImage(cell, "Floor", {0, 0, 8, 8}, Color(0.3f, 0.3f, 0.35f + 0.001f * static_cast<float>(i), 0.5f));
        MakeImage(cell, "Dot", {2, 2, 4, 4}, Color::FromRgba8(240, 220, 40)).gameObject().SetActive(false);
    }
    MakeImage(canvas.gameObject(), "Front", {40, 45, 30, 60}, Color(0.8f, 0.2f, 0.6f, 0.6f));
    Step(2);
    const int parts = UiSystem::Get().partLists();
    constexpr int kRounds = 8;
    for (int round = 0; round < kRounds; ++round) {
        // A dot lit in one cell, a mark added in another and the last round's mark taken away.
        board.GetChild((round * 37) % (kSide * kSide))->FindChild("Dot")->SetActive(true);
        GameObject& marked = *board.GetChild((round * 53 + 11) % (kSide * kSide));
        MakeImage(marked, "Mark", {1, 1, 6, 6}, Color(0.1f, 0.9f, 0.9f, 0.7f));
        if (round > 0) {
            GameObject& before = *board.GetChild(((round - 1) * 53 + 11) % (kSide * kSide));
            DestroyImmediate(*before.FindChild("Mark"));
        }
        Step();
    }
    // Eight rounds must give at least six partial collections; a board collected whole on each
    // change would fail here even though its picture is right.
    EXPECT_GE(UiSystem::Get().partLists(), parts + kRounds - 2);
    const Bitmap drawnInParts = Screenshot();
    UiSystem::Get().drawChangedPartsOnly = false;
    FrameChanges::Layout();  // collected and drawn whole
    Step();
    UiSystem::Get().drawChangedPartsOnly = true;
    EXPECT_EQ(Differences(drawnInParts, Screenshot()), 0);
}

// Changes in several places: areas far apart are drawn anew each on its own, areas that overlap as one.
TEST_F(RedrawTest, SeveralChangedAreasGiveTheSamePictureAsAWholeRedraw) {
    struct Case {
        const char* name;
        std::function<void(GameObject& root)> change;
    };
    const Case cases[] = {
        {"far apart",
         [](GameObject& r) {
             // The three areas do not touch: Solid ends below y = 44, Tinted lies left of x = 52,
             // and Button begins at x = 70.
             r.FindChild("Solid")->transform().localPosition.x += 3;
             r.FindChild("Tinted")->GetComponent<Image>()->color.g = 0.9f;
             r.FindChild("Button")->transform().localPosition.y -= 2;
         }},
        {"overlapping under a see-through graphic",
         [](GameObject& r) {
             // Glass lies over the part of Solid that moves. If the two areas were redrawn one
             // after the other where they overlap, the half-transparent green would be blended
             // twice and come out too strong.
             r.FindChild("Solid")->transform().localPosition.x += 7;
             r.FindChild("Glass")->GetComponent<Image>()->color.r = 0.6f;
         }},
        {"one inside another",
         [](GameObject& r) {
             // The changed rectangles share 30 to 60.7 across and 20 to 43.1 up, and both keep
             // their place, so only colours differ.
             r.FindChild("Glass")->GetComponent<Image>()->color.b = 0.7f;
             r.FindChild("Solid")->GetComponent<Image>()->color.g = 0.5f;
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Canvas& canvas = MakeCanvas();
        BuildScreen(canvas.gameObject());
        Step(2);
        const int partial = UiSystem::Get().partialFrames();
        test.change(canvas.gameObject());
        Step();
        // The frame counts once, however many separate areas were drawn in it.
        EXPECT_EQ(UiSystem::Get().partialFrames(), partial + 1);
        const Bitmap parts = Screenshot();
        UiSystem::Get().drawChangedPartsOnly = false;
        FrameChanges::Layout();  // everything is drawn anew
        Step();
        UiSystem::Get().drawChangedPartsOnly = true;
        EXPECT_EQ(Differences(parts, Screenshot()), 0);
        DestroyImmediate(canvas.gameObject());
    }
}

// A picture stretched over the whole screen, as a menu's backdrop is: a changed part redrawn over it shows
// the pixels a whole redraw does, and a change to the picture itself shows.
TEST_F(RedrawTest, AStretchedBackdropRedrawsAsAWholeRedrawDoes) {
    // Seven by nine texels over 160 x 160 pixels gives about 22.9 x 17.8 pixels each. With no
    // whole-number scale, a part has to sample from the same fractions as the full picture or its
    // texel edges shift.
    auto pattern = std::make_shared<Bitmap>(7, 9);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 7; ++x)
            pattern->Set(x, y,
                         {static_cast<std::uint8_t>(x * 36), static_cast<std::uint8_t>(y * 28), 90, 255});
    }
    Canvas& canvas = MakeCanvas();
    MakeImage(canvas.gameObject(), "Backdrop", {0, 0, 160, 160}, Color::white(),
              std::make_shared<Sprite>("pattern", pattern));
    BuildScreen(canvas.gameObject());
    // Back is opaque, covers the whole screen and is drawn after the backdrop, so it would hide
    // it.
    canvas.gameObject().FindChild("Back")->SetActive(false);
    Step(2);
    // Leaves the screen drawn whole and the switch back on, so the next frame can be drawn in
    // parts again.
    const auto wholeRedraw = [&] {
        UiSystem::Get().drawChangedPartsOnly = false;
        FrameChanges::Layout();
        Step();
        UiSystem::Get().drawChangedPartsOnly = true;
        return Screenshot();
    };
    const int partial = UiSystem::Get().partialFrames();
    canvas.gameObject().FindChild("Button")->transform().localPosition.x += 9;
    canvas.gameObject().FindChild("Solid")->transform().localPosition.y += 5;
    Step();
    EXPECT_EQ(UiSystem::Get().partialFrames(), partial + 1);
    const Bitmap parts = Screenshot();
    EXPECT_EQ(Differences(parts, wholeRedraw()), 0);
    // The sprite shares this bitmap, so the write reaches the backdrop, and Touch marks it as
    // changed. Texel (3, 4) covers about 69 to 91 across and 71 to 89 up, between Glass and the
    // moved button, so part of it is visible.
    pattern->Set(3, 4, {250, 250, 250, 255});
    pattern->Touch();
    Step();
    const Bitmap changed = Screenshot();
    EXPECT_GT(Differences(parts, changed), 0);
    EXPECT_EQ(Differences(changed, wholeRedraw()), 0);
}

// A graphic drawn through its material (the weekly picture's pieces) keeps its material when only the
// parts that changed are drawn, rather than becoming a plain rectangle.
TEST_F(RedrawTest, AGraphicDrawnThroughItsMaterialRedrawsAsAWholeRedrawDoes) {
    Canvas& canvas = MakeCanvas();
    BuildScreen(canvas.gameObject());
    auto& glass = *canvas.gameObject().FindChild("Glass")->GetComponent<Image>();
    // White leaves the material's colour as the only one to show.
    glass.color = Color::white();
    auto material = std::make_shared<Material>("UI/Default");
    material->SetColor("_Color", Color::FromRgba8(200, 40, 40));
    glass.material = material;
    Step(2);
    const int partial = UiSystem::Get().partialFrames();
    material->SetColor("_Color", Color::FromRgba8(30, 160, 70));
    // The colour was changed in the material and not in the graphic, so the graphic is told that
    // it has to be drawn again.
    glass.SetVerticesDirty();
    Step();
    EXPECT_EQ(UiSystem::Get().partialFrames(), partial + 1);
    const Bitmap parts = Screenshot();
    // Bitmap row 115 is UI row 44: inside Glass, which spans 20 to 70, and just above Solid, which
    // ends at 43.1. A plain rectangle in the image's own colour would be white here.
    const Rgba8 middle = parts.At(60, kSize - 45);
    EXPECT_EQ(middle.r, 30);
    EXPECT_EQ(middle.g, 160);
    UiSystem::Get().drawChangedPartsOnly = false;
    FrameChanges::Layout();
    Step();
    UiSystem::Get().drawChangedPartsOnly = true;
    EXPECT_EQ(Differences(parts, Screenshot()), 0);
}

TEST_F(RedrawTest, NothingIsDrawnUnderAnOpaqueFullScreenCover) {
    Canvas& canvas = MakeCanvas();
    BuildScreen(canvas.gameObject());
    MakeImage(canvas.gameObject(), "Cover", {0, 0, 160, 160}, Color::FromRgba8(5, 6, 7));
    Step(2);
    const Bitmap picture = Screenshot();
    // The check is on the picture: any of the screen's graphics, or the background, showing
    // through the cover would break it.
    for (const Rgba8& p : picture.pixels()) ASSERT_EQ(p, (Rgba8{5, 6, 7, 255}));
}

// An image that counts how often its shape is worked out.
class CountedImage : public Image {
public:
    // Counts and passes on, so it draws as an ordinary Image does. The count also rises when
    // DrawnAsTriangles asks for the mesh.
    void PopulateMesh(Mesh& mesh, Color tint) override {
        ++shaped;
        Image::PopulateMesh(mesh, tint);
    }
    int shaped = 0;
};

TEST_F(RedrawTest, KeptShapesFollowEveryRectangleThatMovesAndOnlyThose) {
    struct Case {
        const char* name;
        std::function<void(GameObject& root, CountedImage& fill)> change;
        // Whether the frame after the change must work the shape out again. True only where the
        // fill's own rectangle gets another size or place.
        bool reshaped;
    };
    const Case cases[] = {
        {"its graphic switched off and on",
         [this](GameObject&, CountedImage& fill) {
             // A frame runs while the graphic is off, so it really leaves the picture and has to
             // come back with the shape it had.
             fill.SetEnabled(false);
             Step();
             fill.SetEnabled(true);
         },
         false},
        {"its object switched off and on",
         [this](GameObject&, CountedImage& fill) {
             fill.gameObject().SetActive(false);
             Step();
             fill.gameObject().SetActive(true);
         },
         false},
        {"another object made, sized, sorted and dropped",
         [](GameObject& root, CountedImage&) {
             // Made, put in front of its siblings in the list and destroyed before a frame runs:
             // the order of the children was disturbed, but no rectangle the fill depends on.
             RectTransform& other = MakeRect(root, "Other", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {30, 30});
             other.SetSiblingIndex(0);
             DestroyImmediate(other.gameObject());
         },
         false},
        {"a text elsewhere changed",
         [](GameObject& root, CountedImage&) {
             root.FindChild("Label")->GetComponent<Text>()->text = "Maze";
         },
         false},
        {"the outer panel grown",
         [](GameObject& root, CountedImage&) {
             // The growth reaches the fill two levels down: Inner goes from 70 x 50 to 110 x 80,
             // and the fill stretched over it follows.
             EnsureRectTransform(*root.FindChild("Outer")).SetSizeDelta({120, 90});
         },
         true},
        {"the inner panel's anchors moved",
         [](GameObject& root, CountedImage&) {
             EnsureRectTransform(*root.FindChild("Outer/Inner")).SetAnchors({0.5f, 0}, {1, 1});
         },
         true},
        {"moved under another parent",
         [](GameObject& root, CountedImage& fill) {
             // With local values kept, the fill stretches over Side and shrinks from 70 x 50 to 40
             // x 40.
             fill.gameObject().SetParent(root.FindChild("Side"), false);
         },
         true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Canvas& canvas = MakeCanvas();
        GameObject& root = canvas.gameObject();
        MakeImage(root, "Back", {0, 0, 160, 160}, Color::FromRgba8(40, 60, 80));
        RectTransform& outer = MakeRect(root, "Outer", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {80, 60});
        RectTransform& inner =
            MakeRect(outer.gameObject(), "Inner", {0, 0}, {1, 1}, {0, 0}, {5, 5}, {-10, -10});
        MakeRect(root, "Side", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {40, 40});
        RectTransform& fillRt = MakeRect(inner.gameObject(), "Fill", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0});
        auto& fill = fillRt.gameObject().AddComponent<CountedImage>();
        fill.color = Color::FromRgba8(200, 30, 40);
        RectTransform& label = MakeRect(root, "Label", {0, 0}, {0, 0}, {0, 0}, {10, 130}, {140, 24});
        label.gameObject().AddComponent<Text>().text = "Corridors";
        // Corners at the origin: a grown panel moves no child's position, only their rectangles.
        Step(2);
        const int before = fill.shaped;
        test.change(root, fill);
        Step();
        // Has to come before the comparison below, which shapes the fill itself and would raise
        // the count in the cases that expect none.
        EXPECT_EQ(fill.shaped > before, test.reshaped);
        // Kept or not, the shape on screen is the one the graphic has now.
        EXPECT_EQ(Differences(Screenshot(), DrawnAsTriangles()), 0);
        DestroyImmediate(canvas.gameObject());
    }
}

// ---- raycasts ------------------------------------------------------------------------------------------

class RaycastSkipTest : public testing::UiFixture {};

TEST_F(RaycastSkipTest, HiddenAndDeafSubtreesAreNotEntered) {
    struct Case {
        const char* name;
        std::function<void(GameObject& front)> hide;
    };
    // Front and its child Inner lie exactly over Back, so without the change they would take the
    // hit. The change is made on Front alone and must count for Inner as well.
    const Case cases[] = {
        {"inactive", [](GameObject& f) { f.SetActive(false); }},
        {"group blocks no raycasts",
         [](GameObject& f) { f.AddComponent<CanvasGroup>().blocksRaycasts = false; }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Canvas& canvas = MakeCanvas();
        canvas.gameObject().AddComponent<GraphicRaycaster>();
        RectTransform& back =
            MakeRect(canvas.gameObject(), "Back", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
        back.gameObject().AddComponent<Image>();
        RectTransform& front =
            MakeRect(canvas.gameObject(), "Front", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
        front.gameObject().AddComponent<Image>();
        RectTransform& inner =
            MakeRect(front.gameObject(), "Inner", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
        inner.gameObject().AddComponent<Image>();
        Step();
        test.hide(front.gameObject());
        // The change gets a frame of its own after one with everything visible, so a list of
        // targets kept from that frame would be caught.
        Step();
        // Looks at the candidates before any hit test: Front and what lies below it must not even
        // be listed, which a check of the hits alone would not show.
        for (const DrawItem& item : UiSystem::Get().CollectRaycastItems()) {
            EXPECT_FALSE(item.graphic->gameObject().IsChildOf(front.gameObject()));
            EXPECT_NE(&item.graphic->gameObject(), &front.gameObject());
        }
        const auto hits = EventSystem::Get().RaycastAll({50, 50});
        // Stops the test here if nothing was hit, since front() on an empty list is undefined.
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits.front().gameObject, &back.gameObject());
        DestroyImmediate(canvas.gameObject());
    }
}

}  // namespace
}  // namespace engine

/*
 * Feeds pointer, key and text input to the event system and checks which objects hear of it, in
 * what order and with what effect on the widgets. Tests build their targets under one canvas,
 * inject events into the shared EventSystem and read the outcome after a Step. Several events
 * injected before one Step are worked through in the order they came, so a whole press, drag and
 * release can fit in a single frame. Positions are measured from the lower left, with y going up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/EventSystem.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/widgets/ToggleGroup.h"

namespace engine {
namespace {

// Writes down every pointer event it is told of, as the board does with its drags.
class PointerLog : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    std::vector<std::string> events;
    Vector2 lastPosition;
    void OnPointerDown(PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(PointerEventData& d) override { Note("click", d); }
    void OnBeginDrag(PointerEventData& d) override { Note("begin", d); }
    void OnDrag(PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(PointerEventData& d) override { Note("end", d); }

private:
    // Runs of drag collapse into one entry, so the log does not depend on how many moves a drag is
    // made of; any other event is written down even when repeated. The position is kept for merged
    // drags too.
    void Note(const char* what, const PointerEventData& d) {
        if (events.empty() || events.back() != what || std::string(what) != "drag") events.push_back(what);
        lastPosition = d.position;
    }
};

// Counts back-key presses the way a screen polls for them.
class BackKeyWatcher : public Component {
public:
    int presses = 0;
    int arrowsHeld = 0;
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Escape)) ++presses;
        if (Input::GetKey(KeyCode::LeftArrow)) ++arrowsHeld;
    }
};

class InputTest : public testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas_ = &MakeCanvas();
        // Lets pointer positions find the images on this canvas.
        canvas_->gameObject().AddComponent<GraphicRaycaster>();
    }
    // Anchors and pivot are all at the lower left, so x and y are the corner's offset from the
    // parent's corner and the size is taken as it is. The Image gives the pointer something to
    // hit.
    GameObject& MakeTarget(GameObject& parent, const std::string& name, Rect world) {
        RectTransform& rt = MakeRect(parent, name, {0, 0}, {0, 0}, {0, 0}, {world.x, world.y}, world.size());
        rt.gameObject().AddComponent<Image>();
        return rt.gameObject();
    }
    EventSystem& events() { return EventSystem::Get(); }
    Canvas* canvas_ = nullptr;
};

TEST_F(InputTest, PressDragAndReleaseGoToTheObjectUnderThePress) {
    GameObject& board = MakeTarget(canvas_->gameObject(), "Board", {0, 0, 400, 400});
    auto& log = board.AddComponent<PointerLog>();
    events().InjectDrag({100, 100}, {200, 100}, 4);
    Step();
    // One object taking both the press and the drag still gets the click, over itself.
    EXPECT_EQ(log.events, (std::vector<std::string>{"down", "begin", "drag", "up", "click", "end"}));
    EXPECT_EQ(log.lastPosition, (Vector2{200, 100}));

    // Short of the threshold there is no drag, and the release clicks.
    log.events.clear();
    events().InjectPointerDown({100, 100});
    // The pointer goes 5 right and 3 up, about 5.8 units, which is still a click.
    events().InjectPointerMove({105, 103});
    events().InjectPointerUp({105, 103});
    Step();
    EXPECT_EQ(log.events, (std::vector<std::string>{"down", "up", "click"}));

    // Released over something else: no click.
    MakeTarget(canvas_->gameObject(), "Other", {500, 0, 40, 40});
    log.events.clear();
    events().InjectPointerDown({100, 100});
    // No move was injected: the release itself lies past the threshold, so begin and drag are sent
    // before the up.
    events().InjectPointerUp({520, 20});
    Step();
    EXPECT_EQ(log.events, (std::vector<std::string>{"down", "begin", "drag", "up", "end"}));
}

TEST_F(InputTest, EventsBubbleToTheFirstParentWithAHandler) {
    GameObject& cell = MakeTarget(canvas_->gameObject(), "Cell", {0, 0, 100, 100});
    GameObject& icon = MakeTarget(cell, "Icon", {10, 10, 20, 20});
    auto& log = cell.AddComponent<PointerLog>();
    (void)icon;
    // The point lies in both Icon (10 to 30) and Cell. Icon has no handler, so its parent gets all
    // three events.
    events().InjectClick({15, 15});
    Step();
    EXPECT_EQ(log.events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(InputTest, ButtonsClickOnlyWhileInteractable) {
    GameObject& object = MakeTarget(canvas_->gameObject(), "PlayButton", {0, 0, 100, 50});
    auto& button = object.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    events().InjectClick({50, 25});
    Step();
    EXPECT_EQ(clicks, 1);

    button.interactable = false;
    events().InjectClick({50, 25});
    Step();
    EXPECT_EQ(clicks, 1);
    // The disabled look is a tint on top of the image's own colour, which stays as it was.
    auto* image = object.GetComponent<Image>();
    EXPECT_EQ(image->stateTint, button.disabledTint);
    EXPECT_EQ(image->color, Color::white());

    button.interactable = true;
    // The button's own flag is on again; the group on the same object is enough to block it.
    object.AddComponent<CanvasGroup>().interactable = false;
    events().InjectClick({50, 25});
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, DraggingAScrollViewCancelsTheClickOfAButtonInIt) {
    GameObject& view = MakeTarget(canvas_->gameObject(), "Scroll", {0, 0, 200, 200});
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = ScrollRect::MovementType::Clamped;
    // Without inertia or elastic ends the content stands exactly where the drag leaves it, which
    // the numbers below need.
    scroll.inertia = false;
    // Hangs from the view's top edge with its pivot on top, so the anchored y is how far the view
    // has scrolled down.
    RectTransform& content = MakeRect(view, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 600});
    scroll.content = &content;
    GameObject& item = MakeTarget(content.gameObject(), "Item", {0, 0, 200, 50});
    static_cast<RectTransform&>(item.transform()).SetAnchors({0, 1}, {0, 1});
    static_cast<RectTransform&>(item.transform()).SetAnchoredPosition({0, -150});
    auto& button = item.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-3f);  // showing the top
    events().InjectDrag({100, 30}, {100, 130}, 5);
    Step();
    EXPECT_EQ(clicks, 0);
    // The drag begins at the first move past the threshold (y 50), so the content follows from there.
    EXPECT_NEAR(content.anchoredPosition().y, 80, 1e-3f);
    // Content of 600 in a view of 200 leaves 400 to scroll: 1 - 80 / 400 = 0.8.
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.8f, 1e-3f);

    events().InjectDrag({100, 30}, {100, 1000}, 5);  // clamped at the bottom end
    Step();
    // The drag asks for far more than the 400 there is, and is held at that.
    EXPECT_NEAR(content.anchoredPosition().y, 400, 1e-3f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0, 1e-3f);
}

TEST_F(InputTest, ScrollViewsGlideAfterAFlingAndSpringBackFromTheEnds) {
    GameObject& view = MakeTarget(canvas_->gameObject(), "Scroll", {0, 0, 200, 200});
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.horizontal = false;
    RectTransform& content = MakeRect(view, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 2000});
    scroll.content = &content;
    Step();

    // A fling upwards over a few frames: the content goes on after the finger lifts, slowing down.
    events().InjectPointerDown({100, 20});
    Step();
    // One move of 20 units per frame spreads the fling over time, so the view has a speed to carry
    // on with at the release.
    for (int y = 40; y <= 160; y += 20) {
        events().InjectPointerMove({100, static_cast<float>(y)});
        Step();
    }
    events().InjectPointerUp({100, 160});
    Step();
    const float released = content.anchoredPosition().y;
    Advance(0.1);
    const float glided = content.anchoredPosition().y;
    EXPECT_GT(glided, released + 5);
    // The same time span again, so the two distances can be compared directly.
    Advance(0.1);
    EXPECT_LT(content.anchoredPosition().y - glided, glided - released);  // slower
    Advance(5);
    EXPECT_EQ(scroll.velocity(), Vector2::zero());

    // Pulled past the top it follows less than the finger and springs back once let go.
    scroll.SetNormalizedPosition({0, 1});
    Step();
    events().InjectPointerDown({100, 100});
    events().InjectPointerMove({100, 60});
    events().InjectPointerMove({100, 0});
    Step();
    const float pulled = content.anchoredPosition().y;
    // An anchored y below 0 means the content hangs lower than its resting place at the top.
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -90);
    events().InjectPointerUp({100, 0});
    Advance(1);
    EXPECT_NEAR(content.anchoredPosition().y, 0, 0.5f);
}

TEST_F(InputTest, TogglesFlipAndGroupsKeepOneOn) {
    GameObject& a = MakeTarget(canvas_->gameObject(), "Sound", {0, 0, 50, 50});
    GameObject& b = MakeTarget(canvas_->gameObject(), "Music", {100, 0, 50, 50});
    auto& group = canvas_->gameObject().AddComponent<ToggleGroup>();
    auto& ta = a.AddComponent<Toggle>();
    auto& tb = b.AddComponent<Toggle>();
    ta.group = &group;
    tb.group = &group;
    // Only the first toggle is listened to: true from SetIsOn, then false when the group turns it
    // off for the other. The second click on Music adds nothing.
    std::vector<bool> changes;
    ta.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    ta.SetIsOn(true);
    events().InjectClick({125, 25});
    Step();
    EXPECT_TRUE(tb.isOn());
    EXPECT_FALSE(ta.isOn());
    events().InjectClick({125, 25});  // the last one on stays on
    Step();
    EXPECT_TRUE(tb.isOn());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(InputTest, InputFieldReportsChangesAndTheEndOfTheEdit) {
    GameObject& object = MakeTarget(canvas_->gameObject(), "NameField", {0, 0, 300, 40});
    GameObject& label = GameObject::Create("Text", &object);
    auto& text = label.AddComponent<Text>();
    auto& field = object.AddComponent<InputField>();
    field.textComponent = &text;
    field.characterLimit = 5;
    std::vector<std::string> changes, ends;
    field.onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
    field.onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });

    events().InjectText("ignored");  // not focused yet
    events().InjectClick({10, 10});
    // Jö and rgen! together would be seven characters; five fit, giving Jörge. That is 6 bytes in
    // UTF-8, so a limit in bytes would have stopped at Jörg.
    events().InjectText("Jö");
    events().InjectText("rgen!");  // the limit counts characters, not bytes
    events().InjectKeyDown(KeyCode::Backspace);
    events().InjectKeyDown(KeyCode::Return);
    Step();
    EXPECT_EQ(changes, (std::vector<std::string>{"Jö", "Jörge", "Jörg"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"Jörg"}));
    EXPECT_EQ(text.text, "Jörg");
    EXPECT_FALSE(field.isFocused());

    // Escape puts back what the edit began with; a tap elsewhere ends the edit too.
    events().InjectClick({10, 10});
    events().InjectText("x");
    events().InjectKeyDown(KeyCode::Escape);
    // Escape ended the edit, so the field needs a new tap before it takes text.
    events().InjectClick({10, 10});
    events().InjectText("y");
    events().InjectClick({500, 500});
    Step();
    // Each edit reports its end once: Return, then Escape with the old text back, then the tap
    // outside, with the y kept.
    EXPECT_EQ(ends, (std::vector<std::string>{"Jörg", "Jörg", "Jörgy"}));
    EXPECT_EQ(field.text(), "Jörgy");

    field.contentType = InputField::ContentType::IntegerNumber;
    // A limit of 0 means no limit, so only the content type filters here: the a goes, the leading
    // minus stays.
    field.characterLimit = 0;
    field.SetText("-12a3");
    EXPECT_EQ(field.text(), "-123");
}

TEST_F(InputTest, KeysAreDownForOneFrameAndHeldUntilReleased) {
    auto& watcher = Make("Screen").AddComponent<BackKeyWatcher>();
    events().InjectKeyDown(KeyCode::Escape);
    events().InjectKeyDown(KeyCode::LeftArrow);
    // Three frames with both keys down: the arrow counts three times, Escape once. Escape is never
    // released, so the later frames show that it does not count again.
    Step(3);
    events().InjectKeyUp(KeyCode::LeftArrow);
    Step(2);
    EXPECT_EQ(watcher.presses, 1);
    EXPECT_EQ(watcher.arrowsHeld, 3);
}

TEST_F(InputTest, TouchesAreTrackedApart) {
    GameObject& left = MakeTarget(canvas_->gameObject(), "Left", {0, 0, 100, 100});
    GameObject& right = MakeTarget(canvas_->gameObject(), "Right", {200, 0, 100, 100});
    auto& l = left.AddComponent<PointerLog>();
    auto& r = right.AddComponent<PointerLog>();
    events().InjectPointerDown({50, 50}, 0);
    events().InjectPointerDown({250, 50}, 1);
    // The second finger lifts while the first stays down, so its click must not end or move the
    // first press.
    events().InjectPointerUp({250, 50}, 1);
    Step();
    EXPECT_EQ(Input::touchCount(), 1);
    events().InjectPointerUp({50, 50}, 0);
    Step();
    EXPECT_EQ(l.events, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(r.events, (std::vector<std::string>{"down", "up", "click"}));
}

}  // namespace
}  // namespace engine

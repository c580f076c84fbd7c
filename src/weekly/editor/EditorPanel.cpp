/*
 * Builds the editor's control column and ties it to a Manager through member pointers and handles.
 * Input flows one way: a field, toggle or button writes a Manager member or calls one of its
 * methods when used. Output flows the other way, as LateUpdate copies the messages, counts and
 * toggle states back to the labels. The text fields are filled once, when built, and are not
 * refreshed by that copy. Build must have stored the handles before LateUpdate has anything to
 * show.
 */
#include "weekly/editor/EditorPanel.h"

#include <functional>

#include "engine/core/objects/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "frame/widgets/PopupWidgets.h"
#include "weekly/editor/Manager.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
using W = PopupWidgets;

// The vertical step between control rows, in the panel's units; At turns row numbers into
// positions with it.
constexpr float kRow = 34;
constexpr engine::Color kField{0.93f, 0.94f, 0.96f, 1};
constexpr engine::Color kButton{0.25f, 0.47f, 0.78f, 1};
constexpr engine::Color kToggle{0.35f, 0.38f, 0.46f, 1};

// Positions are measured from the panel's top left corner with y pointing up, so lower rows are
// more negative: row 3 lies at -20 - 102 = -122.
Vector2 At(int row, float x = 0) {
    return {x, -20 - kRow * static_cast<float>(row)};
}

// One row with a caption and an input box bound to the string member `value` points to. The same
// member pointer serves for reading the first text and for writing every later change.
void Field(GameObject& panel, const char* name, const char* caption, int row, std::string Manager::*value,
           Manager& editor) {
    engine::Text& label = W::Label(panel, std::string("Label-") + name, "", caption, 16);
    label.alignment = engine::TextAnchor::MiddleLeft;
    label.color = engine::Color::white();
    W::Place(label.gameObject(), {0, 1}, At(row, 70), {120, 30});
    GameObject& field = GameObject::Create(name, &panel);
    W::Place(field, {0, 1}, At(row, 235), {200, 30});
    auto& image = field.AddComponent<engine::Image>();
    image.color = kField;
    auto& input = field.AddComponent<engine::InputField>();
    input.targetGraphic = &image;
    engine::Text& typed = W::Label(field, "Text", "", "", 16);
    typed.alignment = engine::TextAnchor::MiddleLeft;
    typed.color = engine::Color::black();
    W::Stretch(typed.gameObject()).SetSizeDelta({-10, -4});
    input.textComponent = &typed;
    // The starting text goes in without a notification and before the listener is added, so
    // filling the box does not write back to the Manager.
    input.SetTextWithoutNotify(editor.*value);
    // The listener runs long after this call has returned, so it keeps a handle and tests it
    // before each write instead of holding the `editor` reference.
    engine::Handle<Manager> handle(&editor);
    input.onValueChanged.AddListener([handle, value](const std::string& text) {
        if (handle) handle.get()->*value = text;
    });
}

void Button(GameObject& panel, const char* name, const char* caption, Vector2 position, float width,
            std::function<void()> onClick) {
    W::PlainButton(panel, name, {0, 1}, position, {width, 30}, kButton, "", caption, 15, std::move(onClick));
}

}  // namespace

EditorPanel& EditorPanel::Build(GameObject& parent, Manager& editor) {
    GameObject& panel = GameObject::Create("Controls", &parent);
    auto& rect = panel.AddComponent<engine::RectTransform>();
    // Both anchors sit on the parent's left edge, one at the bottom and one at the top. With a
    // height delta of 0 the panel follows the parent's full height and stays 350 wide.
    rect.SetAnchors({0, 0}, {0, 1});
    rect.SetPivot({0, 0.5f});
    rect.SetSizeDelta({350, 0});
    panel.AddComponent<engine::Image>().color = engine::Color(0.1f, 0.12f, 0.17f, 0.92f);
    auto& self = panel.AddComponent<EditorPanel>();
    self.manager = &editor;
    engine::Handle<Manager> handle(&editor);
    // Wraps a Manager method without arguments as a click handler. The lambda copies the handle
    // and the method pointer, so it does not depend on anything local to Build, and a click does
    // nothing once the handle is empty.
    const auto call = [handle](void (Manager::*method)()) {
        return std::function<void()>([handle, method] {
            if (handle) (handle.get()->*method)();
        });
    };

    Field(panel, "LevelsPath", "Levels folder", 0, &Manager::pathForLevelsInp, editor);
    Button(panel, "OpenLevels", "Check", At(0, 320), 50, call(&Manager::OnPathForLevelsToggleCheck));
    Field(panel, "ImagesPath", "Images folder", 1, &Manager::pathForImagesFolderInp, editor);
    Button(panel, "OpenImages", "Check", At(1, 320), 50, call(&Manager::OnPathForImagesFolderToggleCheck));
    Field(panel, "ImageName", "Picture file", 2, &Manager::pathForImagesInp, editor);
    Field(panel, "GridSize", "Grid size", 3, &Manager::gridSizeInp, editor);
    Button(panel, "ApplyGrid", "Apply", At(3, 320), 50, call(&Manager::OnGridSizeSelectionCheck));
    Field(panel, "Groups", "Groups", 4, &Manager::groupInp, editor);
    Button(panel, "ApplyGroups", "Cut", At(4, 320), 50, call(&Manager::OnGroupSelectionCheck));
    Field(panel, "LevelNo", "Level number", 5, &Manager::levelNoSelectionInp, editor);

    // One toggle: the flag it flips and, where there is one, the method to run after switching on.
    // A null `onOn` means that the flag alone is the effect.
    struct ToggleRow {
        const char* name;
        const char* caption;
        bool Manager::*state;
        void (Manager::*onOn)();
    };
    const ToggleRow rows[] = {
        {"ColorHexa", "Colour pieces", &Manager::colorHexaTgl, nullptr},
        {"SourceLocal", "Local pictures", &Manager::pathForImageSelectionLocalTgl,
         &Manager::OnPathForImagesSelectionLocalCheck},
        {"SourceServer", "Server pictures", &Manager::pathForImageSelectionServerTgl,
         &Manager::OnPathForImagesSelectionServerCheck},
        {"HideOrShow", "Hide / show", &Manager::hideOrShowTgl, nullptr},
        {"Obstacle", "Obstacles", &Manager::obstacleSelectionTgl, nullptr},
        {"Manual", "Number by hand", &Manager::manualSelectionTgl, nullptr},
        {"WeeklyLevel", "Weekly days", &Manager::weeklyLevelTgl, nullptr},
    };
    int index = 0;
    for (const ToggleRow& t : rows) {
        // Two toggles share a row, starting at row 6: index 0 goes to row 6 on the left, index 5
        // to row 8 on the right. The seventh ends on row 9, which is why the buttons below start
        // at row 10; another pair of toggles would need that number raised.
        const Vector2 position = At(6 + index / 2, index % 2 == 0 ? 95.0f : 255.0f);
        ++index;
        engine::Button& button = W::PlainButton(
            panel, t.name, {0, 1}, position, {150, 30}, kToggle, "", t.caption, 15,
            [handle, state = t.state, onOn = t.onOn] {
                // The members of `t` are captured by value because `rows` is gone when the click
                // comes.
                if (!handle) return;
                Manager& m = *handle.get();
                // The old message is cleared first, so that one set by the `onOn` method stays on
                // show. The flag is flipped before that method runs, which therefore sees it
                // already on; switching off calls nothing.
                m.showError.clear();
                m.*state = !(m.*state);
                if (m.*state && onOn) (m.*onOn)();
            });
        // The button's own caption text is kept with its plain caption, as LateUpdate rebuilds the
        // whole label from the two each frame.
        self.toggles.push_back({button.gameObject().GetComponentInChildren<engine::Text>(), t.caption, t.state});
    }
    int row = 10;
    Button(panel, "Generate", "Generate", At(row, 60), 100, call(&Manager::OnGenerateButtonPressed));
    Button(panel, "Reset", "Reset", At(row, 170), 100, call(&Manager::OnResetButtonPressed));
    Button(panel, "Save", "Save", At(row, 280), 100, call(&Manager::OnSaveButtonPressed));
    ++row;
    Button(panel, "Load", "Load", At(row, 60), 100, call(&Manager::OnLoadButtonPressed));
    Button(panel, "PreviousLevel", "< Level", At(row, 170), 100, [handle] {
        if (handle) handle.get()->OnLevelSelect(false);
    });
    Button(panel, "NextLevel", "Level >", At(row, 280), 100, [handle] {
        if (handle) handle.get()->OnLevelSelect(true);
    });
    ++row;
    Button(panel, "PreviousImage", "< Picture", At(row, 60), 100, call(&Manager::OnPreviousImageSelect));
    Button(panel, "NextImage", "Picture >", At(row, 170), 100, call(&Manager::OnNextImageSelect));
    engine::Text& server = W::Label(panel, "ServerImage", "", "", 14);
    server.color = engine::Color::white();
    W::Place(server.gameObject(), {0, 1}, At(row, 290), {110, 30});
    self.serverText = &server;

    // The number rows: a group number for manual numbering (0 clears), an obstacle kind for hiding.
    ++row;
    // The count is read once here, so raising it later adds no buttons. The loop includes 0, which
    // gives one button more than there are groups.
    for (int n = 0; n <= editor.noOfManualGroups; ++n) {
        // Buttons are 20 wide and 21.5 apart, leaving a gap of 1.5: number 4 stands at 106.
        const float x = 20 + 21.5f * static_cast<float>(n);
        W::PlainButton(panel, "Group-" + std::to_string(n), {0, 1}, At(row, x), {20, 28}, kToggle, "",
                       std::to_string(n), 12, [handle, n] {
                           if (handle) handle.get()->currentSelectedGroupNo = n;
                       });
    }
    ++row;
    // Obstacle kinds start at 1, unlike the group numbers above, hence the n - 1 that puts the
    // first button at 40 and the third at 130.
    for (int n = 1; n <= editor.noOfObstacles; ++n) {
        W::PlainButton(panel, "Obstacle-" + std::to_string(n), {0, 1}, At(row, 40 + 45 * static_cast<float>(n - 1)),
                       {40, 28}, kToggle, "", std::to_string(n), 14, [handle, n] {
                           if (handle) handle.get()->currentSelectedObstacleNo = n;
                       });
    }
    ++row;
    engine::Text& count = W::Label(panel, "VisibleCount", "", "", 16);
    count.color = engine::Color::white();
    W::Place(count.gameObject(), {0, 1}, At(row, 90), {160, 30});
    self.countText = &count;
    engine::Text& loading = W::Label(panel, "Loading", "", "Loading...", 16);
    loading.color = engine::Color::FromRgba8(250, 210, 90);
    W::Place(loading.gameObject(), {0, 1}, At(row, 260), {160, 30});
    self.loadingObj = &loading.gameObject();

    GameObject& status = GameObject::Create("StatusPanel", &panel);
    // Anchored to the bottom corner, unlike the rows above, so the status box keeps its place when
    // the panel's height changes.
    W::Place(status, {0, 0}, {175, 50}, {330, 80});
    status.AddComponent<engine::Image>().color = engine::Color::FromRgba8(150, 50, 50);
    engine::Text& statusLine = W::Label(status, "ShowError", "", "", 15);
    statusLine.color = engine::Color::white();
    W::Stretch(statusLine.gameObject()).SetSizeDelta({-12, -8});
    self.statusText = &statusLine;
    self.statusPanel = &status;
    // Runs once by hand after all handles are set, so the first picture already has the right
    // labels and no empty status box.
    self.LateUpdate();
    return self;
}

// Reads the Manager's state afresh each frame, so its methods can change a flag or message without
// telling the panel. Each widget handle is tested by itself, and one that is gone does not stop
// the others from being updated.
void EditorPanel::LateUpdate() {
    Manager* m = manager.get();
    if (!m) return;
    if (GameObject* status = statusPanel.get()) status->SetActive(!m->showError.empty());
    if (engine::Text* text = statusText.get()) text->text = m->showError;
    if (engine::Text* text = countText.get()) text->text = "Visible: " + m->showVisibleHexaCount;
    if (engine::Text* text = serverText.get()) text->text = m->pathForImageServerTxt;
    if (GameObject* loading = loadingObj.get()) loading->SetActive(m->loadingShown);
    for (const ToggleLabel& t : toggles)
        if (engine::Text* text = t.text.get()) text->text = t.name + ((m->*t.state) ? ": on" : ": off");
}

}  // namespace game

/*
 * Builds the whole editor screen in code and wires it to one MazeGenerator. Register names the
 * scene and its prefabs; Build makes the canvas, adds the editor to an inactive object, lets the
 * Build helpers create the panels and store them in the editor's fields, and activates the object
 * last. Clicks travel from a button through a handle to an editor method or to a popup's own
 * component. Small helpers for labels, buttons, inputs and value rows fix the shared layout, in
 * which most positions are measured from the top centre of the parent.
 */
#include "editor/EditorScene.h"

#include <functional>
#include <string>

#include "base/ScreenNames.h"
#include "board/scene/HazardPrefabs.h"
#include "editor/EditorPopups.h"
#include "editor/EnemyValuePopups.h"
#include "editor/MazeGenerator.h"
#include "editor/TrapValuePopup.h"
#include "engine/core/objects/SceneManager.h"
#include "engine/core/objects/Templates.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Text.h"
#include "frame/fx/popUpScript.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

const Color kPanel{0.12f, 0.14f, 0.2f, 0.92f};
const Color kButton{0.28f, 0.42f, 0.72f, 1};
const Color kInk{0.95f, 0.96f, 1, 1};

// Both anchors meet in one point, so size is the real size and position leads from that point to
// the object's centre. A panel anchored at the left edge with x 150 and width 280 starts 150 - 140
// = 10 units in from the edge.
engine::RectTransform& At(GameObject& o, Vector2 anchor, Vector2 position, Vector2 size) {
    auto& rect = engine::EnsureRectTransform(o);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

engine::Text& Label(GameObject& parent, const char* name, const std::string& text, int size) {
    GameObject& o = GameObject::Create(name, &parent);
    auto& rect = engine::EnsureRectTransform(o);
    rect.SetAnchors({0, 0}, {1, 1});
    // With stretched anchors the size is relative to the parent: the text area is 8 units narrower
    // and 4 lower than whatever holds it, so one helper suits every button and field.
    rect.SetSizeDelta({-8, -4});
    auto& t = o.AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = size;
    t.color = kInk;
    t.alignment = engine::TextAnchor::MiddleCenter;
    return t;
}

GameObject& Panel(GameObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject& o = GameObject::Create(name, &parent);
    At(o, anchor, position, size);
    o.AddComponent<engine::Image>().color = kPanel;
    return o;
}

// The anchor is the parent's top centre, so a negative y moves the button down. The caption sits
// in a child named "Text", a name BuildMenuPanel relies on to find it again.
GameObject& Button(GameObject& parent, const std::string& name, const std::string& caption, Vector2 position,
                   std::function<void()> onClick, Vector2 size = {220, 58}) {
    GameObject& o = GameObject::Create(name, &parent);
    At(o, {0.5f, 1}, position, size);
    auto& image = o.AddComponent<engine::Image>();
    image.color = kButton;
    auto& button = o.AddComponent<engine::Button>();
    // Ties the button's visual states to its own background, which has to exist before this line.
    button.targetGraphic = &image;
    button.onClick.AddListener(std::move(onClick));
    Label(o, "Text", caption, 24);
    return o;
}

engine::InputField& Input(GameObject& parent, const std::string& name, Vector2 position,
                          Vector2 size = {140, 54}) {
    GameObject& o = GameObject::Create(name, &parent);
    At(o, {0.5f, 1}, position, size);
    auto& image = o.AddComponent<engine::Image>();
    image.color = Color::white();
    auto& input = o.AddComponent<engine::InputField>();
    input.targetGraphic = &image;
    engine::Text& typed = Label(o, "Text", "", 26);
    // Label writes in a near-white ink, which would be unreadable on the white field.
    typed.color = Color::black();
    // The field shows what is typed through this text, so the label has to be created first and
    // handed over.
    input.textComponent = &typed;
    return input;
}

// A column of buttons from the top of a panel.
struct Column {
    // A reference, so a Column is meant to live only while its panel is being built; the click
    // handlers do not capture it.
    GameObject& panel;
    // The centre of the next button. With a height of 58 the first one begins 11 units below the
    // panel's top, and the step of 66 leaves a gap of 8 between buttons.
    float y = -40;
    float x = 0;
    GameObject& Add(const std::string& name, const std::string& caption, std::function<void()> onClick) {
        GameObject& b = Button(panel, name, caption, {x, y}, std::move(onClick));
        y -= 66;
        return b;
    }
};

// Wraps an editor call as a click handler. The lambda is copied into the handler, so it may
// capture loop values but should not capture references to locals of the builder.
template <class F>
std::function<void()> On(MazeGenerator& editor, F call) {
    // A handle instead of a reference: if the editor is destroyed before the button, get() gives
    // null and the click does nothing.
    engine::Handle<MazeGenerator> handle(&editor);
    return [handle, call] {
        if (MazeGenerator* e = handle.get()) call(*e);
    };
}

// Starts hidden and centred on the parent; the caller fills it afterwards, which works on an
// inactive object as well.
GameObject& Popup(GameObject& parent, const char* name, Vector2 size) {
    GameObject& o = Panel(parent, name, {0.5f, 0.5f}, {0, 0}, size);
    o.SetActive(false);
    return o;
}

void BuildMenuPanel(MazeGenerator& e, GameObject& root) {
    GameObject& menu = Panel(root, "MenuPanal", {0, 0.5f}, {150, 0}, {280, 1040});
    e.MenuPanal = &menu;
    // Fifteen buttons fit the height of 1040: the last is centred at -40 - 14 * 66 = -964 and ends
    // at -993. Two more would run past the panel's lower edge.
    Column c{menu};
    c.Add("btnCreate", "Create", On(e, [](MazeGenerator& m) { m.CreateMaze(); }));
    c.Add("btnUpdate", "Update", On(e, [](MazeGenerator& m) { m.UpdateGrid(); }));
    c.Add("btnGrid", "Board", On(e, [](MazeGenerator& m) { m.GridSelection(); }));
    c.Add("btnStart", "Start", On(e, [](MazeGenerator& m) { m.StartPoint(); }));
    c.Add("btnEnd", "End", On(e, [](MazeGenerator& m) { m.EndPoint(); }));
    c.Add("btnOpponent", "Opponent", On(e, [](MazeGenerator& m) { m.PlaceOpponentClicked(); }));
    c.Add("btnWalls", "Walls", On(e, [](MazeGenerator& m) { m.ToggleMenu(false); }));
    c.Add("btnExtra", "More", On(e, [](MazeGenerator& m) { m.ExtraPanalOn(); }));
    c.Add("btnNew", "Size", On(e, [](MazeGenerator& m) { m.NewPanalOn(); }));
    GameObject& difficulty =
        c.Add("btnDifficulty", "Easy", On(e, [](MazeGenerator& m) { m.DifficultyChange(); }));
    // The editor gets the caption itself, so the button can show the current difficulty. FindChild
    // is used without a check because Button has just created the "Text" child; the fill button
    // below works the same way.
    e.DifficultyTxt = difficulty.FindChild("Text")->GetComponent<engine::Text>();
    GameObject& fill = c.Add("btnFill", "Fill:OFF", On(e, [](MazeGenerator& m) { m.FillMenu(); }));
    e.fillText = fill.FindChild("Text")->GetComponent<engine::Text>();
    c.Add("btnPrevLevel", "Level -", On(e, [](MazeGenerator& m) { m.LoadLevel(-1); }));
    c.Add("btnNextLevel", "Level +", On(e, [](MazeGenerator& m) { m.LoadLevel(1); }));
    c.Add("btnSave", "Save", On(e, [](MazeGenerator& m) { m.SaveLevel(); }));
    c.Add("btnPlay", "Play", On(e, [](MazeGenerator& m) { m.ShowWallSizeSetPopup(); }));
}

void BuildTopBar(MazeGenerator& e, GameObject& root) {
    GameObject& bar = Panel(root, "LevelBar", {0.5f, 1}, {95, -50}, {700, 90});
    // Label stretches the caption over the bar, and moving its transform afterwards shifts it to
    // the left, clear of the input.
    Label(bar, "Caption", "Level", 26).gameObject().transform().localPosition = {-270, 0, 0};
    // Inputs hang from the top of their parent, so -45 is the vertical middle of this bar of
    // height 90.
    e.levelInput = &Input(bar, "levelInput", {-130, -45});
    GameObject& toast = GameObject::Create("ToastPopup", &bar);
    At(toast, {0.5f, 0.5f}, {160, 0}, {360, 70});
    Label(toast, "Text", "Finding Path..", 24);
    // Hidden after its label is in place; the editor keeps the object itself and can show it as a
    // whole.
    toast.SetActive(false);
    e.ToastPopup = &toast;
}

void BuildSizePanel(MazeGenerator& e, GameObject& root) {
    // Takes the same place and width as the menu panel, as do the other side panels, so the editor
    // has to show one and hide another instead of stacking them.
    GameObject& panel = Panel(root, "NewPanal", {0, 0.5f}, {150, 0}, {280, 600});
    e.NewPanal = &panel;
    Label(panel, "Columns", "Columns / Rows", 22).gameObject().transform().localPosition = {0, 260, 0};
    e.colInput = &Input(panel, "colInput", {0, -90});
    e.rowInput = &Input(panel, "rowInput", {0, -160});
    // The buttons start below the two inputs, whose centres are at -90 and -160.
    Column c{panel, -240};
    c.Add("btnBuild", "Build", On(e, [](MazeGenerator& m) { m.GridGeneratation(); }));
    c.Add("btnNewBack", "Back", On(e, [](MazeGenerator& m) { m.NewPanalOff(); }));
    panel.SetActive(false);
}

void BuildExtraPanel(MazeGenerator& e, GameObject& root) {
    GameObject& panel = Panel(root, "ExtraPanal", {0, 0.5f}, {150, 0}, {280, 1000});
    e.ExtraPanal = &panel;
    Column c{panel};
    // The panel is closed before the run starts, so the two calls belong in this order within one
    // click.
    c.Add("btnPlayTest", "Test run", On(e, [](MazeGenerator& m) {
              m.ExtraPanalOff();
              m.StartPlayTest();
          }));
    c.Add("Trap", "Cannons", On(e, [](MazeGenerator& m) { m.TrapMenuOn(); }));
    c.Add("btnEnemies", "Enemies", On(e, [](MazeGenerator& m) { m.EnemyPoint(); }));
    c.Add("btnIce", "Ice", On(e, [](MazeGenerator& m) { m.PlaceIceClicked(); }));
    c.Add("btnTeleport", "Teleporter", On(e, [](MazeGenerator& m) { m.PlaceTeleportClicked(); }));
    c.Add("btnHole", "Hole", On(e, [](MazeGenerator& m) { m.AddRemoveCell(); }));
    c.Add("btnBonus", "Coins", On(e, [](MazeGenerator& m) { m.BonusMenuOn(); }));
    c.Add("btnTimer", "Timer", On(e, [](MazeGenerator& m) { m.TimerPannalEnable(); }));
    // This switch has no editor method of its own: the handler swaps the two panels directly,
    // testing each handle because either object may be gone.
    c.Add("btnRegions", "Regions", On(e, [](MazeGenerator& m) {
              if (GameObject* p = m.DngnPanal.get()) p->SetActive(true);
              if (GameObject* p = m.ExtraPanal.get()) p->SetActive(false);
          }));
    c.Add("btnExtraBack", "Back", On(e, [](MazeGenerator& m) { m.ExtraPanalOff(); }));
    panel.SetActive(false);
}

void BuildWallPanel(MazeGenerator& e, GameObject& root) {
    GameObject& panel = Panel(root, "EditWallPanal", {0, 0.5f}, {150, 0}, {280, 700});
    e.EditWallPanal = &panel;
    Column c{panel};
    // The order is the numbering: ToggleWall gets the index plus one, so "UpRight" at index 4
    // sends 5. Moving a name would make its button toggle another wall.
    const char* names[] = {"Left", "Right", "Up", "Down", "UpRight", "RightDown", "DownLeft", "LeftUp"};
    for (int id = 1; id <= 8; ++id)
        c.Add(std::string("btnWall") + names[id - 1], names[id - 1],
              On(e, [id](MazeGenerator& m) { m.ToggleWall(id); }));
    c.Add("btnWallsDone", "Done", On(e, [](MazeGenerator& m) { m.ToggleMenu(true); }));
    panel.SetActive(false);
}

void BuildEnemyPanel(MazeGenerator& e, GameObject& root) {
    GameObject& panel = Panel(root, "EnemyPanal", {0, 0.5f}, {150, 0}, {280, 420});
    e.EnemyPanal = &panel;
    // Five buttons; the last is centred at -40 - 4 * 66 = -304, well within the height of 420.
    Column c{panel};
    c.Add("btnEnemyPlace", "Place", On(e, [](MazeGenerator& m) { m.EnemyPlace(); }));
    c.Add("btnEnemySpeed", "Speed", On(e, [](MazeGenerator& m) { m.EnemySpeedChange(); }));
    c.Add("btnEnemyLimit", "Limits", On(e, [](MazeGenerator& m) { m.EnemyLimitChange(); }));
    c.Add("btnEnemyAreas", "Areas", On(e, [](MazeGenerator& m) { m.EnemyCheckLimits(); }));
    c.Add("btnEnemyDone", "Done", On(e, [](MazeGenerator& m) { m.EnemyDone(); }));
    panel.SetActive(false);
}

void BuildTrapPanel(MazeGenerator& e, GameObject& root) {
    using Tool = MazeGenerator::PointerOperation;
    GameObject& panel = Panel(root, "TrapPanal", {0, 0.5f}, {150, 0}, {280, 1040});
    e.TrapPanal = &panel;
    struct Choice {
        const char* name;
        Tool tool;
    };
    // Each design has its own table of directions, since its cells have different sides; there is
    // none for circle boards.
    const Choice square[] = {{"Up", Tool::PlaceTrapUp},
                             {"Down", Tool::PlaceTrapDown},
                             {"Right", Tool::PlaceTrapRight},
                             {"Left", Tool::PlaceTrapLeft}};
    const Choice hexa[] = {{"Right", Tool::PlaceTrapRight},       {"Left", Tool::PlaceTrapLeft},
                           {"UpRight", Tool::PlaceTrapUpRight},   {"RightDown", Tool::PlaceTrapRightDown},
                           {"DownLeft", Tool::PlaceTrapDownLeft}, {"LeftUp", Tool::PlaceTrapLeftUp}};
    // Caption and tool are paired by this table and not by equal names: on triangles "UpLeft"
    // selects PlaceTrapUpRight. Pairing them by name would change which tool a button picks.
    const Choice triangle[] = {{"Up", Tool::PlaceTrapUp},
                               {"Down", Tool::PlaceTrapDown},
                               {"Right", Tool::PlaceTrapRight},
                               {"Left", Tool::PlaceTrapLeft},
                               {"UpLeft", Tool::PlaceTrapUpRight},
                               {"UpRight", Tool::PlaceTrapLeftUp},
                               {"DownLeft", Tool::PlaceTrapRightDown},
                               {"DownRight", Tool::PlaceTrapDownLeft}};
    // Builds one set of direction buttons under its own object, so a whole set can be shown or
    // hidden at once. The arrays arrive as pointers, so count has to match the table's length: 4,
    // 6 and 8 below.
    const auto group = [&](const char* name, const Choice* choices, int count) {
        GameObject& g = GameObject::Create(name, &panel);
        // The three groups lie on top of each other in the upper 560 units of the panel, which is
        // why each is hidden once built.
        At(g, {0.5f, 1}, {0, -280}, {280, 560});
        Column c{g, -30};
        for (int i = 0; i < count; ++i) {
            // Copied out of the table because the handler outlives it: the arrays are gone when
            // this function returns.
            const Tool tool = choices[i].tool;
            c.Add(std::string("btnTrap") + choices[i].name, choices[i].name,
                  On(e, [tool](MazeGenerator& m) { m.SelectTool(tool); }));
        }
        g.SetActive(false);
    };
    group("Square", square, 4);
    group("Hexa", hexa, 6);
    group("Triangle", triangle, 8);
    // The first of these shared buttons reaches up to -590 + 29 = -561, just below the area of the
    // groups, so they stay usable whichever group is shown.
    Column tail{panel, -590};
    tail.Add("btnTrapSpeed", "Speed", On(e, [](MazeGenerator& m) { m.TrapSpeedChange(); }));
    tail.Add("btnTrapDelay", "Delay", On(e, [](MazeGenerator& m) { m.TrapDelayChange(); }));
    tail.Add("btnTrapDone", "Done", On(e, [](MazeGenerator& m) { m.TrapMenuOff(); }));
    panel.SetActive(false);
}

void BuildSmallPanels(MazeGenerator& e, GameObject& root) {
    GameObject& bonus = Panel(root, "BonusPanal", {0, 0.5f}, {150, 0}, {280, 300});
    e.BonusPanal = &bonus;
    e.BonusCoinInputField = &Input(bonus, "BonusCoinInputField", {0, -45});
    // Starts at -120 to leave room for the input above, which is centred at -45 and ends at -72.
    Column b{bonus, -120};
    b.Add("btnCoin", "Coin", On(e, [](MazeGenerator& m) { m.BonusCoinOperation(); }));
    b.Add("btnBonusDone", "Done", On(e, [](MazeGenerator& m) { m.BonusMenuOff(); }));
    bonus.SetActive(false);

    GameObject& timer = Panel(root, "TimerPanal", {0, 0.5f}, {150, 0}, {280, 220});
    e.TimerPanal = &timer;
    e.timerTxt = &Input(timer, "timerTxt", {0, -45});
    Column t{timer, -120};
    t.Add("btnTimerDone", "Done", On(e, [](MazeGenerator& m) { m.TimerPannalDisable(); }));
    timer.SetActive(false);

    GameObject& regions = Panel(root, "DngnPanal", {0, 0.5f}, {150, 0}, {280, 420});
    e.DngnPanal = &regions;
    // Two fields of width 110 at -60 and 60 share one line, with a gap of 10 between them.
    e.colInputDngn = &Input(regions, "colInputDngn", {-60, -45}, {110, 54});
    e.rowInputDngn = &Input(regions, "rowInputDngn", {60, -45}, {110, 54});
    Column r{regions, -120};
    using Tool = MazeGenerator::PointerOperation;
    r.Add("btnDngnPlace", "Paint", On(e, [](MazeGenerator& m) { m.SelectTool(Tool::PlaceDngn); }));
    r.Add("btnDngnRemove", "Remove", On(e, [](MazeGenerator& m) { m.SelectTool(Tool::RemoveDngn); }));
    // The tool is dropped first, so the pointer stops painting regions once the panel is gone. The
    // way back leads to the main menu, not to the extra panel from which this one is opened.
    r.Add("btnDngnDone", "Done", On(e, [](MazeGenerator& m) {
              m.SelectTool(Tool::None);
              if (GameObject* p = m.DngnPanal.get()) p->SetActive(false);
              if (GameObject* p = m.MenuPanal.get()) p->SetActive(true);
          }));
    regions.SetActive(false);
}

void BuildChoosers(MazeGenerator& e, GameObject& root) {
    GameObject& grid = Popup(root, "GridSelectionPopup", {360, 380});
    auto& chooser = grid.AddComponent<GridSelectionPopup>();
    // These handlers go through the popup's component and not through On, because the component
    // also closes the popup. The handle covers the case where the popup is destroyed before a
    // click.
    engine::Handle<GridSelectionPopup> gridHandle(&chooser);
    Column g{grid};
    const char* designs[] = {"Square", "Hexa", "Triangle", "Circle"};
    for (int id = 1; id <= 4; ++id) {
        // The id from 1 to 4 follows the order of the names above, and SetGrid subtracts one to
        // get the design; the array and the enum therefore have to agree.
        g.Add(std::string("btnGrid") + designs[id - 1], designs[id - 1], [gridHandle, id] {
            if (gridHandle) gridHandle->SetGrid(id);
        });
    }
    // The editor's field has the name of the component class but holds the popup's object, which
    // is what gets shown and hidden.
    e.GridSelectionPopup = &grid;

    GameObject& walls = Popup(root, "WallSizePopup", {360, 320});
    auto& sheets = walls.AddComponent<WallSizePopup>();
    engine::Handle<WallSizePopup> wallHandle(&sheets);
    Column w{walls};
    for (int size = 1; size <= 3; ++size) {
        // The captured size is the number in the caption, handed on unchanged to
        // PlayAfterWallSizeSet.
        w.Add("btnSheet" + std::to_string(size), "Sheet " + std::to_string(size), [wallHandle, size] {
            if (wallHandle) wallHandle->SetSize(size);
        });
    }
    e.WallSizePopup = &walls;

    GameObject& message = Popup(root, "popup", {520, 300});
    // At the top, clear of the board, whose walls are drawn over the interface.
    At(message, {0.5f, 1}, {95, -260}, {520, 300});
    message.AddComponent<popUpScript>();
    engine::Text& text = Label(message, "popupTxt", "", 30);
    // Replaces the insets set by Label: the text becomes 110 units lower than the popup and moves
    // up by 40, which leaves the bottom for the OK button.
    engine::EnsureRectTransform(text.gameObject()).SetSizeDelta({-20, -110});
    engine::EnsureRectTransform(text.gameObject()).SetAnchoredPosition({0, 40});
    engine::Handle<GameObject> messageHandle(&message);
    Button(message, "btnOk", "OK", {0, -230}, [messageHandle] {
        if (GameObject* m = messageHandle.get()) {
            // The script is looked up at the time of the click, so the handler needs only the
            // popup's handle and does nothing if either is gone.
            if (auto* script = m->GetComponent<popUpScript>()) script->onOkBtnPressed();
        }
    });
    e.popup = &message;
}

// A value row: the entry between a minus and a plus button, under a row object that is shown or hidden.
engine::InputField& ValueRow(GameObject& content, const char* name, float y, std::function<void()> minus,
                             std::function<void()> plus) {
    // Name serves three times: as the row's object name with "Row", as the caption, and as the
    // entry's name with "Input". The input is returned so the caller can store it in its
    // component.
    GameObject& row = GameObject::Create(std::string(name) + "Row", &content);
    At(row, {0.5f, 1}, {0, y}, {440, 60});
    Label(row, "Caption", name, 22).gameObject().transform().localPosition = {-170, 0, 0};
    // Within the row the pieces stand side by side: minus from -70 to -10, the entry from -5 to
    // 105, plus from 110 to 170.
    Button(row, "btnMinus", "-", {-40, -30}, std::move(minus), {60, 54});
    engine::InputField& input = Input(row, std::string(name) + "Input", {50, -30}, {110, 54});
    Button(row, "btnPlus", "+", {140, -30}, std::move(plus), {60, 54});
    return input;
}

// One builder for the speed and the delay popup. P has to offer the content and input fields used
// here and convert to a TrapValuePopup handle; field is the editor's slot for the finished panel,
// taken by reference so the same code can fill either one.
template <class P>
void BuildTrapValues(GameObject& root, const char* name, MazeGenerator::ObjectRef& field) {
    GameObject& panel = Popup(root, name, {480, 700});
    auto& values = panel.AddComponent<P>();
    GameObject& content = GameObject::Create("content", &panel);
    At(content, {0.5f, 1}, {0, 0}, {460, 620});
    values.content = &content;
    // The handlers need only the shared base, so they hold a handle to it and not to P.
    engine::Handle<TrapValuePopup> handle(&values);
    // Names and inputs run in parallel, and the index plus one is the direction passed on press.
    // This numbering is not that of the wall panel: 1 is up here but "Left" there.
    const char* rows[] = {"up", "right", "down", "left", "UpRight", "RightDown", "DownLeft", "LeftUp"};
    engine::Handle<engine::InputField>* inputs[] = {
        &values.upInput,      &values.rightInput,     &values.downInput,     &values.leftInput,
        &values.UpRightInput, &values.RightDownInput, &values.DownLeftInput, &values.LeftUpInput};
    // Rows are 70 units apart, so the last of the eight is centred at -20 - 490 = -510, above the
    // close button at -650.
    for (int i = 0; i < 8; ++i) {
        const int direction = i + 1;
        *inputs[i] = &ValueRow(
            content, rows[i], -20.0f - 70.0f * static_cast<float>(i),
            [handle, direction] {
                if (handle) handle->OnMinusPressed(direction);
            },
            [handle, direction] {
                if (handle) handle->OnPlusPressed(direction);
            });
    }
    // Closing hides the panel and does not destroy it, so the editor's field stays valid and the
    // popup can be shown again.
    engine::Handle<GameObject> self(&panel);
    Button(panel, "btnClose", "Close", {0, -650}, [self] {
        if (self) self->SetActive(false);
    });
    field = &panel;
}

void BuildEnemyValues(MazeGenerator& e, GameObject& root) {
    GameObject& speedPanel = Popup(root, "EnemySpeedPopup", {480, 220});
    auto& speed = speedPanel.AddComponent<EnemySpeedPopup>();
    engine::Handle<EnemySpeedPopup> speedHandle(&speed);
    // A speed has no direction, so this popup has a single row and its handlers pass no number.
    speed.speedInput = &ValueRow(
        speedPanel, "speed", -20,
        [speedHandle] {
            if (speedHandle) speedHandle->OnMinusPressed();
        },
        [speedHandle] {
            if (speedHandle) speedHandle->OnPlusPressed();
        });
    engine::Handle<GameObject> speedSelf(&speedPanel);
    Button(speedPanel, "btnClose", "Close", {0, -140}, [speedSelf] {
        if (speedSelf) speedSelf->SetActive(false);
    });
    e.EnemySpeedPopup = &speedPanel;

    GameObject& limitPanel = Popup(root, "EnemyLimitPopup", {480, 420});
    auto& limits = limitPanel.AddComponent<EnemyLimitPopup>();
    engine::Handle<EnemyLimitPopup> limitHandle(&limits);
    // The same order as the first four trap rows, so 1 to 4 mean up, right, down and left in both
    // kinds of popup. Names and inputs must be reordered together.
    const char* rows[] = {"up", "right", "down", "left"};
    engine::Handle<engine::InputField>* inputs[] = {&limits.upInput, &limits.rightInput, &limits.downInput,
                                                    &limits.leftInput};
    for (int i = 0; i < 4; ++i) {
        const int direction = i + 1;
        *inputs[i] = &ValueRow(
            limitPanel, rows[i], -20.0f - 70.0f * static_cast<float>(i),
            [limitHandle, direction] {
                if (limitHandle) limitHandle->OnMinusPressed(direction);
            },
            [limitHandle, direction] {
                if (limitHandle) limitHandle->OnPlusPressed(direction);
            });
    }
    engine::Handle<GameObject> limitSelf(&limitPanel);
    Button(limitPanel, "btnClose", "Close", {0, -330}, [limitSelf] {
        if (limitSelf) limitSelf->SetActive(false);
    });
    // Stored once the rows are wired, like the other popups; the panel is already hidden by Popup.
    e.EnemyLimitPopup = &limitPanel;
}

// Fills in an object that it is handed as root instead of creating one, as the template
// registration in Register requires.
void BuildTeleporterMarker(GameObject& root) {
    engine::EnsureRectTransform(root).SetSizeDelta({70, 70});
    auto& image = root.AddComponent<engine::Image>();
    image.color = Color(1, 0.6f, 0.1f, 0.9f);
    // The marker lies over a cell, and its image must not catch the pointer meant for the board.
    image.raycastTarget = false;
    engine::Text& id = Label(root, "id", "", 40);
    id.color = Color::black();
}

void BuildTrapArrow(GameObject& root) {
    engine::EnsureRectTransform(root).SetSizeDelta({60, 30});
    auto& image = root.AddComponent<engine::Image>();
    image.color = Color(0.9f, 0.15f, 0.15f, 1);
    // As with the teleporter marker, the image lets the pointer through to what lies under it.
    image.raycastTarget = false;
}

}  // namespace

void EditorScene::Register() {
    // Stores the function without running it: nothing of the screen exists until the scene manager
    // calls Build.
    engine::SceneManager::Register(screen_names::kGameEditor, Build);
    // The test run's enemies and shots; the editor's own cannon arrow replaces the board's below.
    RegisterHazardPrefabs();
    engine::Templates::Register("Prefabs/teleporterEditor", BuildTeleporterMarker);
    // Has to come after RegisterHazardPrefabs, or the board's own arrow would take this name back.
    engine::Templates::Register("Prefabs/TrapArrow", BuildTrapArrow);
}

void EditorScene::Build() {
    GameObject::Create("Main Camera");
    GameObject& canvas = GameObject::Create("EditorCanvas");
    engine::EnsureRectTransform(canvas);
    canvas.AddComponent<engine::Canvas>();
    auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {1920, 1080};
    // Zero makes the scale follow the width alone: a screen 1280 wide draws the interface at two
    // thirds of the size given here.
    scaler.matchWidthOrHeight = 0;
    canvas.AddComponent<engine::GraphicRaycaster>();
    // Created as the canvas's first child, so the siblings that follow are drawn over it.
    GameObject& background = GameObject::Create("Background", &canvas);
    auto& bgRect = engine::EnsureRectTransform(background);
    bgRect.SetAnchors({0, 0}, {1, 1});
    bgRect.SetSizeDelta({0, 0});
    background.AddComponent<engine::Image>().color = Color(0.3f, 0.33f, 0.4f, 1);

    // The editor's object stays inactive until every field it reads is in place.
    GameObject& root = GameObject::Create(screen_names::kGameEditor, &canvas);
    auto& rect = engine::EnsureRectTransform(root);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    root.SetActive(false);
    MazeGenerator& editor = root.AddComponent<MazeGenerator>();
    // A sibling of the editor's object and not its child, so the panels can be active while that
    // object is still switched off.
    GameObject& ui = GameObject::Create("EditorUI", &canvas);
    auto& uiRect = engine::EnsureRectTransform(ui);
    uiRect.SetAnchors({0, 0}, {1, 1});
    uiRect.SetSizeDelta({0, 0});
    // Each helper creates its own objects and fills its own fields, so their order does not affect
    // the wiring, but all must run before the activation below. Afterwards only the menu panel and
    // the level bar are showing.
    BuildMenuPanel(editor, ui);
    BuildTopBar(editor, ui);
    BuildSizePanel(editor, ui);
    BuildExtraPanel(editor, ui);
    BuildWallPanel(editor, ui);
    BuildEnemyPanel(editor, ui);
    BuildTrapPanel(editor, ui);
    BuildSmallPanels(editor, ui);
    // The type chooses which values the popup edits, and the last argument must be the editor
    // field of the same kind, since the compiler would accept the other one too.
    BuildTrapValues<TrapSpeedPopup>(ui, "TrapSpeedPopup", editor.TrapSpeedPopup);
    BuildTrapValues<TrapDelayPopup>(ui, "TrapDelayPopup", editor.TrapDelayPopup);
    BuildEnemyValues(editor, ui);
    BuildChoosers(editor, ui);
    root.SetActive(true);
}

}  // namespace game

/*
 * Registers the editor scene under its name and builds it in code: a camera, a canvas, and a board
 * area holding the board, the group holder and the Manager. The Manager is given its objects and
 * sprites first, and the panel of controls is built last around that same Manager.
 */
#include "weekly/editor/PuzzleEditorScene.h"

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/SceneManager.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/input/GraphicRaycaster.h"
#include "weekly/editor/EditorPanel.h"
#include "weekly/editor/Manager.h"

namespace game {

using engine::GameObject;

void PuzzleEditorScene::Register() {
    // Passes the function itself, so nothing is created until the scene manager calls Build.
    engine::SceneManager::Register(kName, Build);
}

void PuzzleEditorScene::Build() {
    GameObject::Create("Main Camera").AddComponent<engine::Camera>();
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::GraphicRaycaster>();
    auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {1136, 640};
    scaler.matchWidthOrHeight = 1;

    GameObject& area = GameObject::Create("BoardArea", &canvas);
    auto& areaRect = area.AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with no extra size make the area fill the canvas.
    areaRect.SetAnchors({0, 0}, {1, 1});
    areaRect.SetSizeDelta({0, 0});
    area.AddComponent<engine::Image>().color = engine::Color::FromRgba8(34, 40, 56);
    GameObject& board = GameObject::Create("Board", &area);
    board.AddComponent<engine::RectTransform>().SetAnchoredPosition({170, 0});
    GameObject& holder = GameObject::Create("GroupHolder", &area);
    auto& holderRect = holder.AddComponent<engine::RectTransform>();
    // Anchored to the middle of the right edge, so the holder keeps its 140 units from that edge
    // when the canvas width changes.
    holderRect.SetAnchors({1, 0.5f}, {1, 0.5f});
    holderRect.SetAnchoredPosition({-140, 0});

    auto& manager = area.AddComponent<Manager>();
    manager.parentTransform = &board;
    manager.groupHolderTransform = &holder;
    // The sprites take their size from the Manager's own width and height, so the component has to
    // exist before they are made. All the hexagons share that size and can stand in for one
    // another on a cell.
    manager.hexaGon = engine::ShapeSprites::Hexagon(manager.width, manager.height, false);
    manager.gridHexaGon =
        engine::ShapeSprites::Hexagon(manager.width, manager.height, false, engine::Color::FromRgba8(214, 222, 235));
    manager.obstacleHexaGon = engine::ShapeSprites::Hexagon(manager.width, manager.height, false);
    manager.grayBg = engine::ShapeSprites::Hexagon(manager.width, manager.height, false, engine::Color(0.5f, 0.5f, 0.5f, 1));
    for (const engine::Color colour : {engine::Color::FromRgba8(230, 110, 90), engine::Color::FromRgba8(240, 190, 80),
                                       engine::Color::FromRgba8(120, 200, 110), engine::Color::FromRgba8(90, 170, 230),
                                       engine::Color::FromRgba8(170, 120, 220), engine::Color::FromRgba8(230, 130, 190)})
        manager.colorHexaGon.push_back(engine::ShapeSprites::Hexagon(manager.width, manager.height, false, colour));
    manager.url = "http://127.0.0.1:8000/";
    // Comes after the fields are filled, so the panel is handed a Manager that already has its
    // board, holder, sprites and url.
    EditorPanel::Build(canvas, manager);
}

}  // namespace game

#pragma once
// The editor scene built as the game builds it, over the packaged default level, on the stepped clock.

#include "editor/EditorScene.h"
#include "editor/MazeGenerator.h"
#include "engine/storage/Paths.h"
#include "engine/testing/AppFixture.h"
#include "profile/UserProfile.h"

namespace game::testing {

class EditorFixture : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::Paths::SetAssetsFolder(CORRIDORS_ASSETS);
        engine::Paths::SetGeneratedAssetsFolder(CORRIDORS_GENERATED_ASSETS);
        UserProfile::SetCurrentLevel(1, LevelType::Easy);
        EditorScene::Register();
        EditorScene::Build();
        Step();
        editor().rand.Seed(7);
    }

    MazeGenerator& editor() { return *MazeGenerator::Instance(); }

    // A closed board of that design and size, built as the size panel builds it.
    void Fresh(BoardDesign design, int columns, int rows) {
        editor().board.LevelBoardDesign = design;
        editor().mazeColumns = columns;
        editor().mazeRows = rows;
        editor().GridGeneratation();
    }
    void Tap(int x, int y) { editor().OnCellClicked(*editor().board.Find(x, y)); }
    engine::GameObject* CellObject(int x, int y) { return editor().CellObject(*editor().board.Find(x, y)); }
};

}  // namespace game::testing

#pragma once
// The level editor's scene component: a thin shell round the plain maze core. The core carves and grades
// at once; this paces what the designer sees (a second per carved region, a tenth between the ways of a
// grade) and owns the one run shown at a time: starting a run stops the one before it, a save's included.

#include <map>
#include <utility>

#include "board/model/LevelStatus.h"
#include "board/model/MazeBoard.h"
#include "board/solver/EditorGrading.h"
#include "board/solver/EditorMaze.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/objects/Component.h"

namespace game {

class MazeGenerator final : public engine::Component {
public:
    // The editor of the scene; null outside the creator build's editor scene.
    static MazeGenerator* Instance() { return instance_.get(); }

    LevelStatus CurruntLevelStatus = LevelStatus::NotDefined;
    int reloads = 0;

    MazeBoard board;
    editor::EditorMaze maze;
    engine::RandomSource rand;  // seeded from the clock
    // The way markers on show: cell index to colour.
    std::map<int, editor::WayColour> shownMarkers;
    bool findingPath = false;  // the "Finding Path.." notice is up

    void Awake() override {
        if (!instance_) instance_ = this;
    }
    void OnDestroy() override {
        if (instance_.get() == this) instance_.Reset();
    }

    // The first outcome of a test run counts; the editor then reloads its level.
    void OnLevelStatusChange(LevelStatus ls) {
        if (CurruntLevelStatus != LevelStatus::NotDefined) return;
        CurruntLevelStatus = ls;
        ++reloads;
    }

    // The create-maze button: the board is carved and graded now, the grade's ways shown after the
    // region pauses.
    void CreateMaze() {
        editor::CreateMaze(board, maze, rand);
        shownMarkers.clear();
        ShowSolve(maze.lastSolve, NonEmptyRegions());
    }

    // A grade again after a change (a start, the end or a wall placed), and the save's grade: whichever
    // run was still being shown stops.
    void RestartSolver() {
        maze.lastSolve = editor::MazeSolveAlgo(board, maze.MazeResult, rand);
        maze.MazeResult = maze.lastSolve.MazeResult;
        ShowSolve(maze.lastSolve, 0);
    }

private:
    static constexpr float kRegionPause = 1.0f;
    static constexpr float kWayPause = 0.1f;

    int NonEmptyRegions() const {
        int count = 0;
        for (const CellList& region : maze.Dongeons) count += region.empty() ? 0 : 1;
        return count;
    }

    // Every run goes under the one name, so a new one stops whatever was still being shown.
    void ShowSolve(editor::EditorSolveRun run, int regionPauses) {
        StopCoroutine("MazeSolveAlgo");
        findingPath = false;
        StartCoroutine("MazeSolveAlgo", Replay(std::move(run), regionPauses));
    }

    engine::Routine Replay(editor::EditorSolveRun run, int regionPauses) {
        for (int i = 0; i < regionPauses; ++i) co_await engine::WaitForSeconds(kRegionPause);
        findingPath = true;
        for (const editor::WayPainting& painting : run.paintings) {
            if (painting.clearAll) {
                shownMarkers.clear();
                continue;
            }
            co_await engine::WaitForSeconds(kWayPause);
            for (const Cell* c : painting.cells) shownMarkers[c->index] = painting.colour;
        }
        findingPath = false;
    }

    static inline engine::Handle<MazeGenerator> instance_;
};

}  // namespace game

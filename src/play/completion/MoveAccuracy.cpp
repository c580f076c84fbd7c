/*
 * Keeps a running accuracy score for a token judged against one fixed solution. Score takes one
 * finished move at a time, finds its cell in the solution and updates the AccuracyTrack it is
 * given; the off-track flag, the cells already charged and the last solution index carry from move
 * to move, so moves must arrive in the order they were played. WrongMovePenalty prices each new
 * departure from a comma-separated list.
 */
#include "play/completion/MoveAccuracy.h"

#include <algorithm>
#include <charconv>

namespace game {

namespace {

// The first occurrence decides. The -1 for a cell outside the solution is what Score tests for and
// also stores.
int PositionIn(const std::vector<Cell*>& solution, const Cell* t) {
    const auto at = std::find(solution.begin(), solution.end(), t);
    return at == solution.end() ? -1 : static_cast<int>(at - solution.begin());
}

bool Contains(const std::vector<const Cell*>& cells, const Cell* t) {
    return std::find(cells.begin(), cells.end(), t) != cells.end();
}

}  // namespace

bool MoveAccuracy::Applies(GameType type, GameModes mode, float accuracy, bool solutionEmpty,
                           bool singleSolution) {
    return type == GameType::NormalMode && (mode == GameModes::ClassicMode || mode == GameModes::HardMode) &&
           accuracy != -1 && !solutionEmpty && singleSolution;
}

int MoveAccuracy::WrongMovePenalty(std::string_view list, int counter) {
    std::vector<std::string_view> entries;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = list.find(',', from);
        entries.push_back(
            list.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    // Clamped at both ends: with "5,7,9" a counter of 2 reads index 1 (7), a counter of 5 stops at
    // index 2 (9) and a counter of 0 reads index 0. The loop above pushes an entry even for an
    // empty list, so size() - 1 cannot wrap.
    const std::size_t index =
        std::min(static_cast<std::size_t>(std::max(counter - 1, 0)), entries.size() - 1);
    std::string_view entry = entries[index];
    while (!entry.empty() && entry.front() == ' ') entry.remove_prefix(1);
    while (!entry.empty() && entry.back() == ' ') entry.remove_suffix(1);
    int points = 0;
    const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), points);
    // The whole entry has to be consumed, so "7x" costs 5 rather than 7.
    if (error != std::errc{} || end != entry.data() + entry.size() || points == 0) return 5;
    return points;
}

void MoveAccuracy::Score(AccuracyTrack& track, const std::vector<Cell*>& solution, const Cell* t,
                         const AccuracyPenalties& penalties) {
    if (track.accuracyyy == -1) return;
    const int position = PositionIn(solution, t);
    if (track.offtrack) {
        // Landing on any solution cell, even an earlier one, ends the departure without a charge
        // and forgets the visited cells.
        if (position >= 0) {
            track.offtrack = false;
            track.offtrackcells.clear();
        } else if (!Contains(track.offtrackcells, t)) {
            track.offtrackcells.push_back(t);
            track.accuracyyy -= static_cast<float>(penalties.secondWrongMovePercentage);
        }
    } else {
        track.offtrackcells.clear();
        // Staying level counts as going back: after index 4, a move ending on index 4 or 2 is
        // wrong, while index 6 is fine.
        if (position < 0 || position <= track.curruntMaxIndexInSolution) {
            track.offtrack = true;
            track.offtrackcells.push_back(t);
            ++track.wrongMoveCounter;
            track.accuracyyy -=
                static_cast<float>(WrongMovePenalty(penalties.wrongMovePercentage, track.wrongMoveCounter));
        }
    }
    // Off the solution this stores -1, so progress is measured from the last move and not from the
    // furthest cell reached.
    track.curruntMaxIndexInSolution = position;
    track.accuracyyy = std::max(track.accuracyyy, 0.0f);
}

}  // namespace game

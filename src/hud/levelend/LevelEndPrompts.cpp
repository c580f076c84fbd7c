/*
 * Holds the small rules behind the level-end prompts as pure functions of their arguments.
 */
#include "hud/levelend/LevelEndPrompts.h"

#include <cstdlib>
#include <sstream>

namespace game {

int LevelEndPrompts::NextRateCount(int count, int limit) {
    const int next = count + 1;
    // With a limit of 3 the stored count runs 0, 1, 2, 0, so a result of 0 tells the caller that
    // the limit was reached.
    return next >= limit ? 0 : next;
}

std::string_view LevelEndPrompts::FeedbackDifficulty(std::string_view mode) {
    if (mode == "Easy") return "easy";
    if (mode == "Medium") return "medium";
    if (mode == "Hard") return "hard";
    return {};
}

std::string LevelEndPrompts::AccuracyLine(PlayerType type, const std::vector<std::string>& accuracies) {
    std::string current = "-1";
    std::string previous = "-1";
    // Just the first two entries are printed, while the mean below covers the whole list. A single
    // entry counts as the current one and leaves the previous at -1.
    if (accuracies.size() >= 2) {
        previous = accuracies[0];
        current = accuracies[1];
    } else if (accuracies.size() == 1) {
        current = accuracies[0];
    }
    float sum = 0;
    // Text that does not start with a number adds 0 but still counts in the mean.
    for (const std::string& entry : accuracies) sum += std::strtof(entry.c_str(), nullptr);
    const float mean = accuracies.empty() ? 0 : sum / static_cast<float>(accuracies.size());
    const char* name = type == PlayerType::Beginner       ? "Beginner"
                       : type == PlayerType::Intermediate ? "Intermediate"
                                                          : "Expert";
    std::ostringstream line;
    line << name << " | cur : " << current << " | pre : " << previous << " | avg : " << mean;
    return line.str();
}

}  // namespace game

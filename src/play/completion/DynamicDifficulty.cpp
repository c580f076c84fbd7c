/*
 * Turns one accuracy or one counter into its next stored value and into a possible move of the
 * player's class. AddAccuracy runs a whole update: it reads the stored text, appends the new
 * value, judges the average with TargetFor and writes the text back. StepToward then limits the
 * move to one class. The two run counters work apart from the list. Nothing is kept between calls,
 * so the caller must store every result itself.
 */
#include "play/completion/DynamicDifficulty.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

#include "engine/core/Math.h"

namespace game {

std::optional<std::vector<double>> DynamicDifficulty::ParseAccuracyList(std::string_view text) {
    std::vector<double> values;
    if (text.empty()) return values;
    std::size_t from = 0;
    // The test is <= so that a trailing comma is seen: after "92," the start equals the size, the
    // entry is empty and the text is refused.
    while (from <= text.size()) {
        const std::size_t comma = text.find(',', from);
        const std::string_view entry =
            text.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
        double value = 0;
        // Parsing stops at the first character that doesn't fit, so the end must be compared too;
        // otherwise "92x" would pass as 92.
        const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), value);
        // "inf" and "nan" read as numbers but are no accuracy; the list is damaged like any other text.
        if (entry.empty() || error != std::errc{} || end != entry.data() + entry.size() ||
            !std::isfinite(value))
            return std::nullopt;
        values.push_back(value);
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    return values;
}

std::string DynamicDifficulty::AccuracyText(double accuracy) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, accuracy);
    if (error != std::errc{}) return "0";
    return std::string(buffer, end);
}

PlayerType DynamicDifficulty::TargetFor(double average, const DifficultyValues& values) {
    if (average >= values.accuracyRangeExpert) return PlayerType::Expert;
    if (average >= values.accuracyRangeIntermediate) return PlayerType::Intermediate;
    return PlayerType::Beginner;
}

AccuracyListChange DynamicDifficulty::AddAccuracy(std::string_view stored, double accuracy,
                                                  const DifficultyValues& values) {
    AccuracyListChange change;
    std::optional<std::vector<double>> list = ParseAccuracyList(stored);
    if (!list) {
        change.corruptedBefore = true;
        list.emplace();
    }
    list->push_back(accuracy);
    const auto keep = static_cast<std::size_t>(std::max(1, values.levelCountForAverage));
    // With a count of 2, stored "92,95.5" and a new 80, the 92 is dropped, the average is 87.75
    // and the target at limits 70 and 90 is Intermediate. A shorter list is stored without a
    // verdict.
    if (list->size() >= keep) {
        list->erase(list->begin(), list->end() - static_cast<std::ptrdiff_t>(keep));
        const double sum = std::accumulate(list->begin(), list->end(), 0.0);
        change.average = sum / static_cast<double>(list->size());
        change.target = TargetFor(*change.average, values);
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (i > 0) change.stored += ',';
        change.stored += AccuracyText((*list)[i]);
    }
    return change;
}

// Works by the order of the enumerators, so reordering PlayerType would change which way the class
// moves.
int DynamicDifficulty::StepToward(PlayerType current, PlayerType target) {
    if (current < target) return 1;
    if (current > target) return -1;
    return 0;
}

RunChange DynamicDifficulty::AfterCleanCompletion(int completeWithoutRescue, const DifficultyValues& values) {
    // At a threshold of 3, a stored 2 becomes 3, which lifts the class and starts the count again
    // from 0.
    const int run = engine::Mathf::SaturatingAdd(completeWithoutRescue, 1);
    if (run < values.levelsWithoutRetryIncreaseDifficultyModes) return {run, false};
    return {0, true};
}

RunChange DynamicDifficulty::AfterFailure(int rescueCounter, const DifficultyValues& values) {
    const int failures = engine::Mathf::SaturatingAdd(rescueCounter, 1);
    if (failures < values.retryForReduceDifficultyModes) return {failures, false};
    // The counter stays where it is, so each further failure before a completion lowers the class again.
    return {rescueCounter, true};
}

}  // namespace game

#pragma once
// The completed-achievement list the profile keeps and the cloud carries: one entry per collection,
// "id_star_flag" (flag 1 when that collection completed the achievement), entries joined by ";",
// for example "6_1_0;6_2_0;6_3_1". "NA" or an empty text is the empty list.

#include <string>
#include <string_view>
#include <vector>

namespace game {

struct CompletedAchievementEntry {
    std::string id;
    int star = 0;
};

class CompletedAchievementList {
public:
    CompletedAchievementList() = delete;

    // The longest list read; the cloud's text is outside input.
    static constexpr std::size_t kMaxTextLength = 4096;

    // The entries in list order. An entry that is not three fields joined by "_", whose id is not a
    // plain decimal number or whose star is not one, is left out with a log line.
    static std::vector<CompletedAchievementEntry> Parse(std::string_view text);
    static std::string Entry(std::string_view id, int star, bool completed);
};

}  // namespace game

/*
 * Makes a week from a picture: flag and value pairs fill a request, which goes to game::WeekMaker.
 * Flags left out keep the request's own defaults. Exit code 2 marks a bad command line, 1 a
 * failure in the maker; success prints one line of JSON.
 */
#include "tools/mazetool/WeeklyCommands.h"

#include <cstdio>
#include <string>

#include "engine/codec/Numbers.h"
#include "weekly/editor/WeekMaker.h"

namespace mazetool {

int RunWeeklyMake(const Args& args) {
    game::WeekRequest request;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (i + 1 >= args.size()) {
            std::fprintf(stderr, "mazetool: missing value after %s\n", flag.c_str());
            return 2;
        }
        const std::string& value = args[++i];
        // Parsed for text flags too, where the result is ignored. A numeric flag without a number,
        // such as "--size big", falls through to the same message as an unknown flag.
        const auto number = engine::Numbers::ParseInt(value);
        if (flag == "--picture") {
            request.picture = value;
        } else if (flag == "--out") {
            request.out = value;
        } else if ((flag == "--size" || flag == "--groups" || flag == "--seed" || flag == "--week") && number) {
            if (flag == "--size") request.gridSize = *number;
            if (flag == "--groups") request.groups = *number;
            if (flag == "--seed") request.seed = static_cast<std::uint32_t>(*number);
            if (flag == "--week") request.week = *number;
        } else {
            std::fprintf(stderr, "mazetool: bad option %s %s\n", flag.c_str(), value.c_str());
            return 2;
        }
    }
    if (request.picture.empty() || request.out.empty()) {
        std::fputs("mazetool: weekly make needs --picture and --out\n", stderr);
        return 2;
    }
    const auto made = game::WeekMaker::Make(request);
    if (!made) {
        std::fprintf(stderr, "mazetool: %s\n", made.error().c_str());
        return 1;
    }
    // Both values come from the result, not from the request.
    std::printf("{\"seed\": %u, \"groups\": %d}\n", made->seed, made->groups);
    return 0;
}

}  // namespace mazetool

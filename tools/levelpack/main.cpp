// levelpack: makes every level the app carries and every download pack from one seed, and checks them.

#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "tools/levelpack/LevelRegions.h"
#include "tools/levelpack/LevelRules.h"
#include "tools/levelpack/PackBuilder.h"

namespace {

// Limits the lines printed, not the count: the summary line and the exit code still go by all
// problems.
constexpr int kMaxProblemsShown = 200;

// The rule texts are passed as arguments and not joined to the format, so a percent sign in them
// prints as it is. One written into the usage text itself would have to be doubled.
void PrintHelp() {
    std::printf(
        "usage:\n"
        "  levelpack build --out DIR [--packs DIR] [--seed N] [--packs-per-mode N] [--only "
        "FOLDER[,FOLDER...]] [--grades]\n"
        "      writes every packaged level folder into DIR (Levels, Levels-Square, Levels-Enemy,\n"
        "      Levels-Slippery, Levels-Trap, Levels-Hard, the three two-player folders, the 36 slot\n"
        "      folders and DefaultLevel.xml) and, with --packs, the download packs as the storage keys\n"
        "      them (Levels/<Classic|Enemy|Slippery|Trap|Hard>/<n>.zip, the levels inside the folder <n>/).\n"
        "      The same seed gives the same bytes. --only makes just those folders and their packs.\n"
        "  levelpack verify DIR [--packs DIR] [--packs-per-mode N] [--grades]\n"
        "      re-reads the packaged root (or one folder of it) and the packs and reports every file\n"
        "      that is missing or breaks a rule; exits 1 when any does.\n"
        "  --grades prints each level's editor grades (0 no way, 1 one way, 2 several, 3 search only)\n"
        "      from the player's and the opponent's start; the summary line always counts them.\n"
        "\n%s\n%s",
        levelpack::RulesText(), levelpack::RegionRulesText());
}

// The whole text must be one number: "12x", "+5", an empty text and a value too big for long long
// all give false. "-3" is accepted, so callers check the range themselves. The value may have
// changed even when the result is false, as with "12x", which leaves 12 behind.
bool ParseNumber(std::string_view text, long long& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Returns the exit code so that callers can report and leave in one statement. 2 means the command
// line was wrong, which keeps it apart from the 1 that Finish gives for problems found.
int Usage(const std::string& reason) {
    std::fprintf(stderr, "levelpack: %s (see levelpack --help)\n", reason.c_str());
    return 2;
}

// "grades 1: 400, 2: 12, 3: 30" over every start of every level.
std::string GradeSummary(const levelpack::Report& report) {
    // Indexed by the grade itself, 0 to 3.
    int counts[4] = {0, 0, 0, 0};
    for (const std::string& line : report.grades) {
        for (const char* who : {"player ", "opponent "}) {
            // Searches from the end because the label in front is a path and could hold the same
            // word. "Levels/Level-1: player 1, opponent -" adds one to counts[1]; the "-" is no
            // digit from 0 to 3 and is passed over.
            const auto at = line.rfind(who);
            if (at == std::string::npos) continue;
            const char g = line[at + std::char_traits<char>::length(who)];
            if (g >= '0' && g <= '3') ++counts[g - '0'];
        }
    }
    std::string text = "grades";
    // Grades with no starts are printed too, so the line keeps its shape: the single level above
    // gives "grades 0: 0, 1: 1, 2: 0, 3: 0".
    for (int g = 0; g < 4; ++g)
        text += (g ? ", " : " ") + std::to_string(g) + ": " + std::to_string(counts[g]);
    return text;
}

// Grades and the summary go to stdout and problems to stderr, so either can be redirected alone.
// The result is the exit code, 0 only when the report has no problems.
int Finish(const char* what, const levelpack::Report& report, double seconds, bool printGrades) {
    if (printGrades) {
        for (const std::string& line : report.grades) std::printf("grade %s\n", line.c_str());
    }
    int shown = 0;
    for (const std::string& problem : report.problems) {
        // With 250 problems, 200 are printed; the 201st turn prints "... and 50 more" and stops.
        if (++shown > kMaxProblemsShown) {
            std::fprintf(stderr, "levelpack: ... and %zu more\n", report.problems.size() - kMaxProblemsShown);
            break;
        }
        std::fprintf(stderr, "levelpack: %s\n", problem.c_str());
    }
    std::printf("levelpack %s: %d levels, %d archives, %zu problems, %s, %.1f s\n", what, report.levels,
                report.archives, report.problems.size(), GradeSummary(report).c_str(), seconds);
    return report.problems.empty() ? 0 : 1;
}

}  // namespace

// Checks the command, reads the options, then runs Build or Verify and lets Finish make the exit
// code. Asking for help gives 0, while an empty command line prints the same text but gives 2, so
// a script that lost its arguments does not pass.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintHelp();
        return args.empty() ? 2 : 0;
    }
    const std::string command = args[0];
    if (command != "build" && command != "verify") return Usage("unknown command '" + command + "'");

    levelpack::BuildOptions options;
    std::string dir;
    bool printGrades = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An option that stands last without its value fails its own branch and falls through to
        // "unexpected argument", so args[++i] below stays within the list.
        const bool hasValue = i + 1 < args.size();
        long long number = 0;
        if (arg == "--out" && hasValue) {
            options.out = args[++i];
        } else if (arg == "--packs" && hasValue) {
            options.packs = args[++i];
        } else if (arg == "--seed" && hasValue) {
            // Compared while still a long long: 4294967296 would turn into 0, and -1 into the
            // largest seed, if the cast came first.
            if (!ParseNumber(args[++i], number) || number < 0 || number > 0xFFFFFFFFll)
                return Usage("--seed needs a whole number from 0 to 4294967295");
            options.seed = static_cast<std::uint32_t>(number);
        } else if (arg == "--packs-per-mode" && hasValue) {
            if (!ParseNumber(args[++i], number) || number < 0 || number > 50)
                return Usage("--packs-per-mode needs a whole number from 0 to 50");
            options.packsPerMode = static_cast<int>(number);
        } else if (arg == "--only" && hasValue) {
            std::string_view list = args[++i];
            // Cuts one name off the front per turn: "Levels,Levels-Trap" gives two names, and a
            // comma at the very end adds nothing. An empty item between two commas is kept and
            // matches the default level's folder. A second --only adds to the first list.
            while (!list.empty()) {
                const auto comma = list.find(',');
                options.only.emplace_back(list.substr(0, comma));
                list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
            }
        } else if (arg == "--grades") {
            printGrades = true;
        } else if (command == "verify" && dir.empty() && arg.rfind("--", 0) != 0) {
            // Takes the first bare word; a second one finds dir filled and is refused. A word
            // starting with "--" is never taken as the directory, so a mistyped option is reported
            // and not checked as a path.
            dir = arg;
        } else {
            return Usage("unexpected argument '" + arg + "'");
        }
    }

    const auto started = std::chrono::steady_clock::now();
    // Called in the arguments of Finish, once the report is complete, so the time covers the whole
    // build or check but not the printing.
    const auto elapsed = [&started] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    if (command == "build") {
        // Tested after the loop because the options may come in any order.
        if (options.out.empty()) return Usage("build needs --out DIR");
        const levelpack::Report report = levelpack::Build(options);
        return Finish("build", report, elapsed(), printGrades);
    }
    if (dir.empty()) return Usage("verify needs the folder to check");
    const levelpack::Report report = levelpack::Verify(dir, options.packs, options.packsPerMode);
    return Finish("verify", report, elapsed(), printGrades);
}

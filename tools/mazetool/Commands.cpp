/*
 * Holds the table of the tool's commands and picks the one to run from the words on the command
 * line. Both the help text and the lookup read that table, so a new entry is listed and can be
 * called without further changes here. Dispatch handles help first, then looks for the matching
 * entry, and hands the words after the command's path to its handler. The handler's result becomes
 * the exit code; 2 is returned here when no command was given or none fits.
 */
#include "tools/mazetool/Commands.h"

#include <cstdio>

#include "tools/mazetool/CloudCommands.h"
#include "tools/mazetool/DataFileCommands.h"
#include "tools/mazetool/LevelCommands.h"
#include "tools/mazetool/PlayCommand.h"
#include "tools/mazetool/WeeklyCommands.h"

namespace mazetool {

// Built on the first call and kept until the program ends, so Dispatch may hold a pointer to an
// entry. An entry gives the path, the usage line, the help text and the handler. Words in a path
// are parted by exactly one space, since Dispatch splits there and compares word by word.
const std::vector<Command>& AllCommands() {
    static const std::vector<Command> commands = {
        {"decrypt", "decrypt FILE", "print a data file (save, cache) deciphered with the game's key",
         RunDecrypt},
        {"encrypt", "encrypt FILE", "print a file enciphered with the game's key, ready to put back",
         RunEncrypt},
        {"level show", "level show FILE", "print the board a level file builds, as JSON", RunLevelShow},
        {"level solve", "level solve FILE",
         "print the way from start to end and whether it is the only one, as JSON", RunLevelSolve},
        {"level grade", "level grade FILE",
         "print the editor's grade from the player's and from the opponent's start, as JSON (player, "
         "opponent: 0 no way, 1 one way, 2 several ways, 3 a way only the search finds; null without "
         "that start)",
         RunLevelGrade},
        {"level generate",
         "level generate --design square|hexa|triangle|circle --columns C --rows R --seed S --out FILE",
         "write a fully generated level (on circle boards columns are rings and rows are ignored); refuses "
         "sizes with no room for an end apart from the start (1 x 1, one-column triangle boards)",
         RunLevelGenerate},
        {"level play",
         "level play FILE [--mode NAME] [--seed S] [--moves DIR,DIR,...] [--solve] [--wait SECONDS] "
         "[--data-dir DIR]",
         "play the level on the real board, headless on a stepped clock: each move (a side name as level "
         "show prints them: L, R, U, D, UR, RD, DL, LU) goes in as the arrow pad's press once the token "
         "rests "
         "and the board takes input; a move the board refuses is skipped and not counted. --solve then walks "
         "the level's own solve from wherever the token rests, one move per resting place on it, until the "
         "end or a place off the way. Runs until the "
         "token rests or the level ends (at most a minute of game time) and prints status, failed_type, "
         "rest, visited (the cells entered in order, teleport jumps included), moves_applied, coins, "
         "accuracy and player_type (the difficulty class after the run) as JSON. Enemies and cannons run "
         "too; a hit they make fails the level as Enemy or Trap. --wait keeps "
         "the board running that many more game seconds after the last move, for hazards to reach a resting "
         "token. --mode takes the names corridors --help lists (default classic); --seed (default 1) seeds "
         "the level's random draws, the hazards' included. The run keeps its data in a temporary folder "
         "unless --data-dir names one, where the accuracy list carries over between runs",
         RunLevelPlay},
        {"cloud sign", "cloud sign FILE",
         "sign a request as the game's cloud client does and print its canonicalRequest, stringToSign "
         "and authorization as JSON. FILE is JSON: region, service, credentials (accessKeyId, "
         "secretAccessKey, sessionToken optional), signingDate (ISO 8601, UTC) and request (method, "
         "hostname, path not yet encoded, query: name to value, headers: name to value or to a list of "
         "values, body optional). A host header is added from hostname when the headers have none",
         RunCloudSign},
        {"weekly make",
         "weekly make --picture FILE --out FOLDER [--week N] [--size N] [--groups G] [--seed S]",
         "make a weekly picture puzzle with the puzzle editor's steps: a size x size board (default 9) over "
         "the picture, cut into G groups (default 14) from the first seed at or after S (default 1) that "
         "gives exactly G, spread over the seven days in order; writes FOLDER/N.xml and FOLDER/N.png (the "
         "picture resized to the board) and prints the seed used and the group count as JSON",
         RunWeeklyMake},
    };
    return commands;
}

// The --help line is added by hand because it is no entry of the table; Dispatch answers it before
// the lookup.
std::string HelpText() {
    std::string text =
        "Usage: mazetool COMMAND [ARGS]\n"
        "The maintainers' tool for Corridors' levels and data files.\n\nCommands:\n";
    for (const Command& c : AllCommands()) text += "  " + c.usage + "\n      " + c.help + "\n";
    text += "  --help\n      show this text\n";
    return text;
}

// Help counts only as the first word: "level --help" goes through the lookup and ends as an
// unknown subcommand of level.
int Dispatch(const Args& args) {
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        // Help that was asked for goes to stdout with 0. With no arguments the same text goes to
        // stderr with 2, so a caller reading the output does not take it for a result.
        std::fputs(HelpText().c_str(), args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    // The longest command path that matches the first words wins.
    const Command* best = nullptr;
    // Starts at 0, so any full match beats having none.
    std::size_t bestWords = 0;
    for (const Command& c : AllCommands()) {
        std::vector<std::string> words;
        std::size_t start = 0;
        // Splits the path at its spaces: "level show" gives "level", then start moves to 6 and the
        // rest, "show", ends the loop through the break.
        while (start <= c.path.size()) {
            const auto space = c.path.find(' ', start);
            words.push_back(
                c.path.substr(start, space == std::string::npos ? std::string::npos : space - start));
            if (space == std::string::npos) break;
            start = space + 1;
        }
        // Must come before the comparison, which reads args[i] for each word of the path. It also
        // means that "level" alone matches nothing and gets the list of subcommands below.
        if (words.size() > args.size()) continue;
        bool match = true;
        for (std::size_t i = 0; i < words.size(); ++i) match = match && words[i] == args[i];
        // Strictly longer, so of two equally long matches the earlier entry stays. If "level" were
        // ever a command of its own, "level show" would still win for "level show FILE".
        if (match && words.size() > bestWords) {
            best = &c;
            bestWords = words.size();
        }
    }
    if (!best) {
        // Inside a command group the word that went wrong is the subcommand, not the group.
        std::string subcommands;
        // The space added to the first word makes it match as a whole: "lev" finds nothing, while
        // "level" collects "show, solve, grade, generate, play". A search limited to position 0
        // tests just the start of the path.
        for (const Command& c : AllCommands()) {
            if (c.path.rfind(args[0] + " ", 0) == 0)
                subcommands += (subcommands.empty() ? "" : ", ") + c.path.substr(args[0].size() + 1);
        }
        // Three cases: "foo" belongs to no group and is an unknown command; "cloud" alone is told
        // that it needs "sign"; "cloud foo" is told that foo is wrong and what cloud has.
        if (subcommands.empty()) {
            std::fprintf(stderr, "mazetool: unknown command '%s' (see mazetool --help)\n", args[0].c_str());
        } else if (args.size() < 2) {
            std::fprintf(stderr, "mazetool %s: needs a subcommand: %s (see mazetool --help)\n",
                         args[0].c_str(), subcommands.c_str());
        } else {
            std::fprintf(stderr, "mazetool %s: unknown subcommand '%s'; %s has %s (see mazetool --help)\n",
                         args[0].c_str(), args[1].c_str(), args[0].c_str(), subcommands.c_str());
        }
        return 2;
    }
    // Drops the words of the path, so handlers see their own arguments alone: "cloud sign a.json"
    // calls RunCloudSign with just "a.json", which is why it can insist on exactly one.
    return best->run(Args(args.begin() + static_cast<long>(bestWords), args.end()));
}

}  // namespace mazetool

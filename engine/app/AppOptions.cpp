/*
 * Turns the command line into an AppOptions in one pass from left to right, and holds the help
 * text that describes it. An option with a value takes the next argument; the first missing or
 * malformed value ends the pass with an error, and nothing of the partly filled options is
 * returned. When an option is repeated, the later value replaces the earlier one. Help and version
 * only set flags and do not stop the pass, so a bad argument after them is still an error.
 */
#include "engine/app/AppOptions.h"

#include <charconv>

namespace engine {

namespace {

// Accepts the text only if all of it is one decimal number that fits an int. Empty text, a leading
// space or plus sign and overflow all fail; a minus sign passes, so callers check the range
// themselves.
bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // For "12x" from_chars reads 12 without an error and stops at the x; comparing with the end is
    // what refuses it.
    return ec == std::errc() && ptr == end;
}

}  // namespace

Result<AppOptions> ParseAppOptions(const std::vector<std::string>& args) {
    AppOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Captures i by reference: taking the value also moves the loop past it, so it is not read
        // as an option next. The argument is taken as it stands, even if it begins with dashes.
        // The text passed in completes the error, as in "--frames needs a number of frames".
        auto value = [&](const char* what) -> Result<std::string> {
            if (i + 1 >= args.size()) return Fail(arg + " needs " + what);
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            auto v = value("a number of frames");
            if (!v) return Fail(v.error());
            // ParseInt writes straight into the options, which is harmless on failure because they
            // are dropped with the return. Zero is accepted.
            if (!ParseInt(*v, options.frames) || options.frames < 0)
                return Fail("--frames needs a whole number");
        } else if (arg == "--data-dir") {
            auto v = value("a folder");
            if (!v) return Fail(v.error());
            // Empty would quietly mean the real default folder: a script's unset variable must not
            // reach the player's saves.
            if (v->empty()) return Fail("--data-dir needs a folder, not an empty text");
            options.dataDir = *v;
        } else if (arg == "--assets") {
            auto v = value("a folder");
            if (!v) return Fail(v.error());
            if (v->empty()) return Fail("--assets needs a folder, not an empty text");
            options.assetsDir = *v;
        } else if (arg == "--generated-assets") {
            auto v = value("a folder");
            if (!v) return Fail(v.error());
            options.generatedAssetsDir = *v;
        } else if (arg == "--size") {
            auto v = value("a size such as 1080x1920");
            if (!v) return Fail(v.error());
            // Splits at the first x: "1080x1920" gives 1080 and 1920, while "540x960x2" leaves
            // "960x2" for the height, which ParseInt refuses. A missing side leaves an empty text
            // and fails the same way.
            const auto x = v->find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseInt(v->substr(0, x), w) || !ParseInt(v->substr(x + 1), h) ||
                w < 64 || h < 64 || w > 8192 || h > 8192) {
                return Fail("--size needs WIDTHxHEIGHT, each from 64 to 8192");
            }
            // Both sides are stored only after both have passed, so the options never hold half a
            // size.
            options.width = w;
            options.height = h;
        } else if (arg == "--landscape") {
            // Works on the size known at this point, so it belongs after --size: 540x960 becomes
            // 960x540. A size that is already wide, or square, stays as it is.
            if (options.height > options.width) std::swap(options.width, options.height);
        } else if (arg == "--script") {
            auto v = value("a script file");
            if (!v) return Fail(v.error());
            options.script = *v;
        } else if (arg == "--screenshot") {
            auto v = value("a PNG file name");
            if (!v) return Fail(v.error());
            options.screenshot = *v;
        } else {
            // An unknown argument is no error here; it is kept in its order for the caller to
            // judge.
            options.rest.push_back(arg);
        }
    }
    return options;
}

// The defaults and the script steps are written out by hand in this text, so a change to either
// has to be repeated here. The program name goes only into the first line.
std::string AppOptionsHelp(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "\n"
           "  --help              show this text and exit\n"
           "  --version           show the version and exit\n"
           "  --headless          run without a window (automatic when there is no display)\n"
           "  --frames N          run N frames, then quit\n"
           "  --data-dir DIR      keep saves and downloads in DIR instead of ~/.local/share/corridors\n"
           "  --assets DIR        read the packaged assets from DIR\n"
           "  --generated-assets DIR  read the levels the build made from DIR\n"
           "  --size WxH          window size in pixels (default 540x960, a phone in portrait)\n"
           "  --landscape         turn the window to landscape\n"
           "  --screenshot FILE   save the last frame as a PNG and quit\n"
           "  --script FILE       run the steps of FILE against the live game, then quit; one step a line:\n"
           "                        wait SECONDS   let the game run\n"
           "                        tap NAME       press and release the pointer on the first active object\n"
           "                                       of that name or path (what lies in front takes the tap)\n"
           "                        swipe FROM TO  drag the pointer from FROM (NAME, NAME/CHILD or X,Y "
           "pixels)\n"
           "                                       to TO (NAME, NAME/CHILD or DX,DY from FROM)\n"
           "                        key NAME       Escape (the back key), Up, Down, Left, Right, Return, Q, "
           "E,\n"
           "                                       A, D, Keypad1 .. Keypad9\n"
           "                        shot FILE.png  save the screen\n"
           "                        expect NAME    fail unless that screen is on top of the screen stack\n"
           "                        text NAME TEXT fail unless that object (or its \"Text\" child) shows "
           "TEXT\n"
           "                        dump FILE.json write the screen stack and the live object tree\n"
           "                        quit           end the run\n"
           "                      a failing step names its line and exits with 1\n"
           "\n"
           "With CORRIDORS_CLOUD_ENDPOINT set (in the environment or the file CORRIDORS_CLOUD_SETTINGS names,\n"
           "as scripts/cloud-server.sh writes it) the game reaches the cloud through its signed client;\n"
           "without it the recording stand-in answers and level packs come from the storage stand-in.\n";
}

}  // namespace engine

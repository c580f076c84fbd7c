/*
 * Takes a language name from the command line, checks it against the names in the locale data and
 * writes it to the preferences. TakeOptions comes first and touches no preferences, so it can run
 * before they are open; Apply writes what it is given without checking it again.
 */
#include "frame/localisation/LaunchLanguage.h"

#include "base/localisation/LocaleData.h"
#include "engine/storage/Prefs.h"

namespace game {

namespace {

std::string Names() {
    std::string names;
    for (const Locale& locale : LocaleData::Load().LocaleManagerData) {
        if (!names.empty()) names += ", ";
        names += locale.languageName;
    }
    return names;
}

}  // namespace

// When the option is repeated the last name wins, and just that one is checked. A missing name
// leaves `args` as it was; an unknown one is reported after the option has been removed.
engine::Result<std::optional<std::string>> LaunchLanguage::TakeOptions(std::vector<std::string>& args) {
    std::optional<std::string> name;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--language") {
            rest.push_back(args[i]);
            continue;
        }
        if (i + 1 >= args.size()) return engine::Fail("--language needs a language name (" + Names() + ")");
        // The next argument is the name whatever it looks like, even if it starts with dashes.
        name = args[++i];
    }
    args = std::move(rest);
    if (!name) return std::optional<std::string>{};
    for (const Locale& locale : LocaleData::Load().LocaleManagerData) {
        if (locale.languageName == *name) return name;
    }
    return engine::Fail("unknown language \"" + *name + "\" (one of " + Names() + ")");
}

void LaunchLanguage::Apply(const std::string& languageName) {
    engine::Prefs::SetString("CurrentLanguage", languageName);
    engine::Prefs::SetInt("DefaultLanguage", 1);
    engine::Prefs::SetInt("systemLanguageOnLaunch", 1);
}

std::string LaunchLanguage::Help() {
    std::string help = "  --language NAME     start in this language, as if picked on the language screen:\n";
    std::string line;
    for (const Locale& locale : LocaleData::Load().LocaleManagerData) {
        // The separator is not counted: a line of 50 characters still takes a 6-letter name and
        // becomes 58 long.
        if (!line.empty() && line.size() + locale.languageName.size() > 56) {
            help += "                      " + line + ",\n";
            line.clear();
        }
        line += (line.empty() ? "" : ", ") + locale.languageName;
    }
    if (!line.empty()) help += "                      " + line + "\n";
    return help;
}

}  // namespace game

/*
 * Picks at most one help or popup for a level start. ReadFirstPlayState gathers preferences, level
 * facts and remote values into one snapshot, ChooseFirstPlayHelp walks the table over it, and
 * StoreFirstPlayChoice writes back what the choice asks for. Choosing stores no preference itself;
 * its one call outwards is the callback for the video powers. The opening rows come first, and if
 * one of them counts as a help, the walk ends at the video powers row and the later rows are not
 * tried.
 */
#include "board/helps/FirstPlayHelp.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "engine/storage/Prefs.h"
#include "profile/remoteconfig/RemoteConfigValues.h"

namespace game {

namespace {

using Kind = FirstPlayChoice::Kind;

// Gates both help 12 and the theme shop offer; a mode missing from this list gets neither.
bool SoloMode(GameModes mode) {
    return mode == GameModes::ClassicMode || mode == GameModes::EnemyMode ||
           mode == GameModes::SlipperyMode || mode == GameModes::TrapMode || mode == GameModes::HardMode;
}

// Runs once as a row's condition and again to build the choice. Both runs agree because the offer
// depends only on the snapshot.
std::optional<ThemeShopOffer> ThemeOfferOf(const FirstPlayState& s) {
    return OfferInGameThemeShop(s.mode, s.level, s.themeLevels, s.ingame_theme_done, s.themeView);
}

bool ThemeShopDue(const FirstPlayState& s) {
    return ThemeOfferOf(s).has_value();
}

FirstPlayChoice Help(int help) {
    FirstPlayChoice c;
    c.kind = Kind::Help;
    c.help = help;
    return c;
}

FirstPlayChoice SquareHelp() {
    FirstPlayChoice c = Help(9);
    // Only a request: the preference changes when the choice is stored. A count of 0 still passes
    // the rows' "below 3" test, so storing it does not stop this help from being chosen again.
    c.resetSquareMazeHelp = true;
    return c;
}

FirstPlayChoice ThemeShop(const FirstPlayState& s) {
    FirstPlayChoice c;
    c.kind = Kind::ThemeShop;
    if (std::optional<ThemeShopOffer> offer = ThemeOfferOf(s)) {
        c.screen = std::move(offer->screen);
        c.ingameThemeDone = std::move(offer->ingameThemeDone);
    }
    return c;
}

FirstPlayChoice SlipperyInfo() {
    FirstPlayChoice c;
    c.kind = Kind::SlipperyInfo;
    c.markSlipperyHelp = true;
    return c;
}

// What a row does once its condition holds. `Counted` rows end the opening rows as if a help started.
enum class Then { Choose, Counted, EndOpening, AskVideoPowers };

struct Row {
    int group;  // 1: the opening rows (at most one applies); 2: after the video powers were asked
    bool (*when)(const FirstPlayState&);
    Then then;
    // Null for rows that do not choose; it is called for Then::Choose alone, so such a row must
    // supply it.
    FirstPlayChoice (*choose)(const FirstPlayState&);
};

bool ClassicFirst(const FirstPlayState& s) {
    return s.mode == GameModes::ClassicMode && s.level == 1;
}

// Read top to bottom; the first row whose condition holds in its group decides that group.
const std::array<Row, 13> kRows = {{
    {1, [](const FirstPlayState& s) { return ClassicFirst(s) && s.JoystickAB != 0; }, Then::Counted, nullptr},
    {1, [](const FirstPlayState& s) { return ClassicFirst(s) && s.SquareMazeHelpDone < 3; }, Then::Choose,
     [](const FirstPlayState&) { return SquareHelp(); }},
    {1, ClassicFirst, Then::EndOpening, nullptr},
    {1,
     [](const FirstPlayState& s) {
         // The count defaults to -1 when it was never stored, which also passes as below 3. At
         // level 12 this row wins over the later help 12, since an opening help ends the walk
         // before that row.
         return s.DragDoneInGameplay == 0 && s.mode == GameModes::ClassicMode && s.level == 12 &&
                s.JoystickAB == 1 && s.SquareMazeHelpDone < 3;
     },
     Then::Choose, [](const FirstPlayState&) { return SquareHelp(); }},
    {1, [](const FirstPlayState& s) { return s.isBonusLevel && s.BonusModeHelpDone == 0; }, Then::Choose,
     [](const FirstPlayState&) { return Help(11); }},
    {2, [](const FirstPlayState&) { return true; }, Then::AskVideoPowers, nullptr},
    {2, [](const FirstPlayState& s) { return SoloMode(s.mode) && s.level >= 12 && s.JoyStickHelpDone == 0; },
     Then::Choose, [](const FirstPlayState&) { return Help(12); }},
    {2, ThemeShopDue, Then::Choose, ThemeShop},
    {2, [](const FirstPlayState& s) { return s.design == BoardDesign::Hexa && s.HexaMazeHelpDone < 3; },
     Then::Choose, [](const FirstPlayState&) { return Help(10); }},
    {2, [](const FirstPlayState& s) { return s.hasTeleporters && s.TeleporterHelpDone == 0; }, Then::Choose,
     [](const FirstPlayState&) { return Help(4); }},
    {2, [](const FirstPlayState& s) { return s.hasIce && s.SlipperyHelpDone == 0; }, Then::Choose,
     [](const FirstPlayState&) { return SlipperyInfo(); }},
    {2, [](const FirstPlayState& s) { return s.hasCannons && s.TrapHelpDone == 0; }, Then::Choose,
     [](const FirstPlayState&) { return Help(7); }},
    {2, [](const FirstPlayState& s) { return s.hasEnemies && s.EnemyHelpDone == 0; }, Then::Choose,
     [](const FirstPlayState&) { return Help(8); }},
}};

}  // namespace

FirstPlayChoice ChooseFirstPlayHelp(const FirstPlayState& state,
                                    const std::function<bool(bool)>& resetWatchVideoPowers) {
    // The two flags differ for one case: EndOpening closes the opening rows without counting as a
    // help. Classic level 1 with JoystickAB 0 and the square help at 3 therefore still reaches the
    // later rows.
    bool counted = false;
    bool openingDecided = false;
    int asked = -1;
    FirstPlayChoice choice;
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const Row& row = kRows[i];
        // Numbers start at 1 and follow the table order, so inserting a row shifts the numbers of
        // those after it.
        const int number = static_cast<int>(i) + 1;
        if (row.group == 1 && openingDecided) continue;
        if (!row.when(state)) continue;
        switch (row.then) {
            case Then::Choose:
                choice = row.choose(state);
                // The choice has just been replaced by a fresh one, so row and asked value must be
                // filled in after that.
                choice.row = number;
                choice.videoPowersAsked = asked;
                // An opening choice does not return yet: the video powers row must still run and
                // make its call with false.
                if (row.group == 2) return choice;
                counted = openingDecided = true;
                break;
            case Then::Counted:
                // The kind stays None, so nothing is shown, yet the later rows are blocked as if a
                // help were.
                choice.row = number;
                counted = openingDecided = true;
                break;
            case Then::EndOpening:
                openingDecided = true;
                break;
            case Then::AskVideoPowers: {
                // A help from the opening rows keeps the video powers for later and ends the choice.
                choice.videoPowersAsked = asked = counted ? 0 : 1;
                // The callback runs even when a help was counted, then with false, and its answer
                // is ignored. A missing callback reads as false, which lets the walk go on to the
                // later rows.
                const bool answered = resetWatchVideoPowers ? resetWatchVideoPowers(!counted) : false;
                if (counted) return choice;
                if (answered) {
                    // The video powers take this level start: the kind is None, the row is 6 and
                    // the asked value is 1.
                    choice.row = number;
                    return choice;
                }
                break;
            }
        }
    }
    // Reached when no later row applied. The kind is None and the row 0, with the asked value at
    // 1.
    return choice;
}

std::optional<ThemeShopOffer> OfferInGameThemeShop(GameModes mode, int level, const std::vector<int>& levels,
                                                   const std::string& ingameThemeDone, int themeView) {
    if (!SoloMode(mode)) return std::nullopt;
    if (std::find(levels.begin(), levels.end(), level) == levels.end()) return std::nullopt;
    // With "12,15," stored, level 15 gets no offer, while a listed level 18 does and makes the
    // text "12,15,18,".
    const std::vector<int> done = ParseThemeDoneLevels(ingameThemeDone);
    if (std::find(done.begin(), done.end(), level) != done.end()) return std::nullopt;
    ThemeShopOffer offer;
    offer.ingameThemeDone = AppendThemeDoneLevel(ingameThemeDone, level);
    // Values 1 and 3 share a screen. A value outside 1 to 3 leaves the name empty, but the offer
    // is still returned with the level recorded.
    if (themeView == 1 || themeView == 3) offer.screen = "CustomizeShopInGame";
    if (themeView == 2) offer.screen = "CustomizeShopInGame_Brenlow";
    return offer;
}

std::vector<int> ParseThemeDoneLevels(const std::string& text) {
    std::vector<int> levels;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(',', start);
        // The last piece is read even without a closing comma.
        if (end == std::string::npos) end = text.size();
        int value = 0;
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        // The number must fill the whole piece: "12,,x,20" gives 12 and 20, and "12a" is dropped,
        // as is a number too large for int.
        const auto [at, error] = std::from_chars(first, last, value);
        // A piece that is not a whole number is damage; what can still be read is kept.
        if (error == std::errc() && at == last && first != last) levels.push_back(value);
        // After the last piece this can lie one past the text's size, which the loop condition
        // accepts as the end.
        start = end + 1;
    }
    return levels;
}

std::string AppendThemeDoneLevel(const std::string& text, int level) {
    std::string out = text;
    // Text that lost its last comma gets one first, otherwise "12" and level 15 would merge into
    // "1215,". Duplicates are not looked for here; OfferInGameThemeShop rules them out before
    // calling.
    if (!out.empty() && out.back() != ',') out += ',';
    return out + std::to_string(level) + ",";
}

FirstPlayState ReadFirstPlayState(GameModes mode, int level, bool isBonusLevel, BoardDesign design,
                                  bool hasTeleporters, bool hasIce, bool hasCannons, bool hasEnemies) {
    using engine::Prefs;
    FirstPlayState s;
    s.mode = mode;
    s.level = level;
    s.isBonusLevel = isBonusLevel;
    s.design = design;
    s.hasTeleporters = hasTeleporters;
    s.hasIce = hasIce;
    s.hasCannons = hasCannons;
    s.hasEnemies = hasEnemies;
    s.JoystickAB = Prefs::GetInt("JoystickAB", 0);
    s.SquareMazeHelpDone = Prefs::GetInt("SquareMazeHelpDone", -1);
    s.DragDoneInGameplay = Prefs::GetInt("DragDoneInGameplay", 0);
    s.BonusModeHelpDone = Prefs::GetInt("BonusModeHelpDone", 0);
    s.JoyStickHelpDone = Prefs::GetInt("JoyStickHelpDone", 0);
    s.ingame_theme_done = Prefs::GetString("ingame_theme_done", "");
    s.HexaMazeHelpDone = Prefs::GetInt("HexaMazeHelpDone", 0);
    s.TeleporterHelpDone = Prefs::GetInt("TeleporterHelpDone", 0);
    s.SlipperyHelpDone = Prefs::GetInt("SlipperyHelpDone", 0);
    s.TrapHelpDone = Prefs::GetInt("TrapHelpDone", 0);
    s.EnemyHelpDone = Prefs::GetInt("EnemyHelpDone", 0);
    const RemoteConfigData& data = RemoteConfigValues();
    // The list is copied, so the snapshot no longer depends on the remote values once it is read.
    s.themeLevels = data.abtest_ingame_theme_display_levelno_list;
    s.themeView = data.abtest_ingame_theme_view;
    return s;
}

// A default choice writes nothing. Of the helps' own flags only the square and slippery ones are
// handled here; choosing another help leaves its preference as it was.
void StoreFirstPlayChoice(const FirstPlayChoice& choice) {
    using engine::Prefs;
    if (choice.resetSquareMazeHelp) Prefs::SetInt("SquareMazeHelpDone", 0);
    if (choice.markSlipperyHelp) Prefs::SetInt("SlipperyHelpDone", 1);
    // Empty means "unchanged"; writing it would wipe the record of levels already offered.
    if (!choice.ingameThemeDone.empty()) Prefs::SetString("ingame_theme_done", choice.ingameThemeDone);
}

}  // namespace game

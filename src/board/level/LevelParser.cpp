/*
 * Turns the XML text of a level into a LevelFile, stopping at the first error. ParseLevelFile runs
 * three readers in turn over the same root, and ReadSingleValues must come first because
 * ReadColumns picks its limit by the design it stored. Points are strict and fail the file when
 * unreadable, while plain numbers and flags mostly fall back to a default. No board exists at this
 * stage, so coordinates are checked only for being numbers; whether they name a cell is decided
 * when the level is loaded.
 */
#include "board/level/LevelParser.h"

#include <string>

#include "board/geometry/BoardBuilder.h"
#include "board/geometry/BoardGeometry.h"
#include "board/level/LevelText.h"
#include "engine/codec/Xml.h"

namespace game {

namespace {

// Prepares file text for an error message. Only the first 40 characters are copied, however long
// the text is, and "..." marks the cut.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kShown = 40;
    std::string shown(text.substr(0, kShown));
    // The reason stays one line whatever the file holds.
    for (char& c : shown) {
        // The cast matters where char is signed: bytes of 0x80 and above would be negative,
        // compare below 0x20 and be blanked as if they were control characters.
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
    if (text.size() > kShown) shown += "...";
    return "\"" + shown + "\"";
}

// The element may be a longer description, not just a tag: ReadChildPoint passes "Enemy 2 Point",
// which gives "<Enemy 2 Point>: missing".
engine::Error BadElement(std::string_view element, std::string_view why) {
    return engine::Fail("<" + std::string(element) + ">: " + std::string(why));
}

// With '-' as separator a coordinate cannot be negative: "-1-2" splits at its first character,
// leaves an empty x and fails.
engine::Result<GridPos> ReadPoint(std::string_view element, std::string_view text, char separator = ',') {
    const auto point = ParseLevelPoint(text, separator);
    if (!point) return BadElement(element, Quoted(text) + " is not a point");
    return *point;
}

// Reads a whole list or fails on its first bad item. With ',' and '-' as separators, "2-3,4-5"
// becomes the points 2,3 and 4,5.
engine::Result<std::vector<GridPos>> ReadPointList(std::string_view element, std::string_view text,
                                                   char listSeparator, char pointSeparator) {
    std::vector<GridPos> points;
    // Splitting yields at least one item, so an empty element fails as not being a point, and so
    // does a trailing separator as in "1,1;".
    const auto items = SplitText(text, listSeparator);
    // The limit is tested before space is reserved for the points.
    if (items.size() > static_cast<std::size_t>(kMaxListedPoints))
        return BadElement(element, "lists " + std::to_string(items.size()) + " cells, more than a board has");
    points.reserve(items.size());
    for (std::string_view item : items) {
        auto point = ReadPoint(element, item, pointSeparator);
        if (!point) return engine::Fail(point.error());
        points.push_back(*point);
    }
    return points;
}

// The number counts from 1 and serves only the error text. Unlike the other children of an enemy
// or trap, an unreadable point is an error, not a 0.
engine::Result<GridPos> ReadChildPoint(const engine::XmlNode& parent, std::string_view parentName,
                                       int number) {
    const engine::XmlNode child = parent.Child("Point");
    const std::string where = std::string(parentName) + " " + std::to_string(number) + " Point";
    if (!child) return BadElement(where, "missing");
    return ReadPoint(where, child.Text());
}

// Children that must be present but whose bad value counts as 0.
bool ReadLenientInt(const engine::XmlNode& parent, std::string_view name, int& out) {
    const engine::XmlNode child = parent.Child(name);
    if (!child) return false;
    // A false return means only that the child is absent, and then out is untouched. A child
    // reading "abc" or "2.5" gives 0 and true.
    out = ParseLevelInt(child.Text()).value_or(0);
    return true;
}

// Follows the same rule as ReadLenientInt for decimals, so "nan" or a value too large for a float
// also counts as 0.
bool ReadLenientNumber(const engine::XmlNode& parent, std::string_view name, float& out) {
    const engine::XmlNode child = parent.Child(name);
    if (!child) return false;
    out = ParseLevelNumber(child.Text()).value_or(0.0f);
    return true;
}

// Gives, for example, "<Enemy> 2: missing child <Speed>".
engine::Error MissingChild(std::string_view parent, int number, std::string_view child) {
    return engine::Fail("<" + std::string(parent) + "> " + std::to_string(number) + ": missing child <" +
                        std::string(child) + ">");
}

// An element that is absent leaves its field unset, which lets the loader carry over the previous
// level's value. An element that is present but unreadable mostly sets a default instead, and so
// overrides the previous value.
engine::Status ReadSingleValues(const engine::XmlNode& root, LevelFile& level) {
    if (const auto node = root.Child("MazeType")) {
        const auto value = ParseLevelInt(node.Text());
        // Anything but the four designs builds the plain square board.
        level.MazeType =
            (value && *value >= 0 && *value <= 3) ? static_cast<BoardDesign>(*value) : BoardDesign::Square;
    }
    if (const auto node = root.Child("LevelAlgoType"))
        level.LevelAlgoType = ParseLevelInt(node.Text()).value_or(0);
    if (const auto node = root.Child("Timer")) {
        // Zero, negative and unreadable times all become -1: "90" stays 90, "0" gives -1.
        const int seconds = ParseLevelInt(node.Text()).value_or(-1);
        level.Timer = seconds <= 0 ? -1 : seconds;
    }
    if (const auto node = root.Child("Difficulty")) {
        const std::string text = node.Text();
        // The names match exactly, including case. Any other text leaves the difficulty unset, so
        // the previous level's difficulty applies.
        if (text == "Easy") level.Difficulty = MazeDifficulty::Easy;
        if (text == "Medium") level.Difficulty = MazeDifficulty::Medium;
        if (text == "Hard") level.Difficulty = MazeDifficulty::Hard;
    }
    if (const auto node = root.Child("Fill")) level.Fill = ParseLevelBool(node.Text()).value_or(false);
    if (const auto node = root.Child("BonusCellsCount")) {
        const int count = ParseLevelInt(node.Text()).value_or(0);
        // The count is clamped to 0 through kMaxListedPoints, not refused.
        level.BonusCellsCount = count < 0 ? 0 : (count > kMaxListedPoints ? kMaxListedPoints : count);
    }

    // Pairs a tag with the field it fills. The pointers reach into level, so the loop writes
    // straight to it.
    struct PointElement {
        const char* name;
        std::optional<GridPos>* out;
    };
    for (const PointElement& e :
         {PointElement{"EndPoint", &level.EndPoint}, PointElement{"StartPoint", &level.StartPoint},
          PointElement{"StartPointOpponent", &level.StartPointOpponent}}) {
        if (const auto node = root.Child(e.name)) {
            auto point = ReadPoint(e.name, node.Text());
            if (!point) return engine::Fail(point.error());
            *e.out = *point;
        }
    }

    struct ListElement {
        const char* name;
        std::vector<GridPos>* out;
        // BonusCells swaps the usual roles: commas stand between the points and '-' inside them.
        char listSeparator;
        char pointSeparator;
    };
    for (const ListElement& e : {ListElement{"MaskedCells", &level.MaskedCells, ';', ','},
                                 ListElement{"MazeSolution", &level.MazeSolution, ';', ','},
                                 ListElement{"TeleportCells", &level.TeleportCells, ';', ','},
                                 ListElement{"BonusCells", &level.BonusCells, ',', '-'}}) {
        if (const auto node = root.Child(e.name)) {
            auto points = ReadPointList(e.name, node.Text(), e.listSeparator, e.pointSeparator);
            if (!points) return engine::Fail(points.error());
            *e.out = std::move(*points);
        }
    }
    // Ice is read apart from the table because its field is an optional list: the loader tells a
    // level without the element from one that has it.
    if (const auto node = root.Child("Ice")) {
        auto points = ReadPointList("Ice", node.Text(), ';', ',');
        if (!points) return engine::Fail(points.error());
        level.Ice = std::move(*points);
    }
    return engine::Status::Ok();
}

// Stores one vector of wall codes per column, in document order; the loader takes the index as the
// column's position.
engine::Status ReadColumns(const engine::XmlNode& root, LevelFile& level) {
    const auto columns = root.Descendants("Column");
    if (columns.empty()) return engine::Fail("<Column>: the level has no columns");
    // Needs MazeType to be read already. A file without one gets the kMaxColumns limit, and the
    // loader checks the size again for the design it really uses.
    const int limit = level.MazeType == BoardDesign::Circle ? kMaxRings : kMaxColumns;
    if (columns.size() > static_cast<std::size_t>(limit))
        return engine::Fail("<Column>: " + std::to_string(columns.size()) + " columns, at most " +
                            std::to_string(limit) + " fit a board");
    level.Columns.reserve(columns.size());
    int number = 0;
    for (const engine::XmlNode& column : columns) {
        ++number;
        // The split items are views into this string, so it must stay a named variable until the
        // codes have been copied out.
        const std::string text = column.Text();
        const auto items = SplitText(text, ',');
        if (items.size() > static_cast<std::size_t>(kMaxCellsPerColumn))
            return engine::Fail("<Column> " + std::to_string(number) + ": " + std::to_string(items.size()) +
                                " cells, at most " + std::to_string(kMaxCellsPerColumn) + " fit a column");
        std::vector<std::string> codes;
        codes.reserve(items.size());
        // Characters beyond the number of sides have no wall to describe and are dropped, which
        // also bounds the length of each stored code.
        for (std::string_view item : items) codes.emplace_back(item.substr(0, kSideCount));
        level.Columns.push_back(std::move(codes));
    }
    return engine::Status::Ok();
}

// Both counts are checked before any enemy or trap is read, so too many traps is reported ahead of
// a fault inside an enemy.
engine::Status ReadEnemiesAndTraps(const engine::XmlNode& root, LevelFile& level) {
    const auto enemies = root.Descendants("Enemy");
    if (enemies.size() > static_cast<std::size_t>(kMaxEnemies))
        return engine::Fail("<Enemy>: " + std::to_string(enemies.size()) + " enemies, at most " +
                            std::to_string(kMaxEnemies));
    const auto traps = root.Descendants("Trap");
    if (traps.size() > static_cast<std::size_t>(kMaxTraps))
        return engine::Fail("<Trap>: " + std::to_string(traps.size()) + " cannons, at most " +
                            std::to_string(kMaxTraps));

    int number = 0;
    for (const engine::XmlNode& node : enemies) {
        ++number;
        LevelEnemy enemy;
        auto point = ReadChildPoint(node, "Enemy", number);
        if (!point) return engine::Fail(point.error());
        enemy.Point = *point;
        // Each child is required, and the first one missing in this order is the one reported.
        if (!ReadLenientNumber(node, "Speed", enemy.Speed)) return MissingChild("Enemy", number, "Speed");
        if (!ReadLenientInt(node, "Left", enemy.Left)) return MissingChild("Enemy", number, "Left");
        if (!ReadLenientInt(node, "Right", enemy.Right)) return MissingChild("Enemy", number, "Right");
        if (!ReadLenientInt(node, "Up", enemy.Up)) return MissingChild("Enemy", number, "Up");
        if (!ReadLenientInt(node, "Down", enemy.Down)) return MissingChild("Enemy", number, "Down");
        level.Enemies.push_back(enemy);
    }
    // Traps are numbered from 1 on their own, so an error points to the n-th Trap element.
    number = 0;
    for (const engine::XmlNode& node : traps) {
        ++number;
        LevelTrap trap;
        auto point = ReadChildPoint(node, "Trap", number);
        if (!point) return engine::Fail(point.error());
        trap.Point = *point;
        if (!ReadLenientNumber(node, "Speed", trap.Speed)) return MissingChild("Trap", number, "Speed");
        if (!ReadLenientNumber(node, "Delay", trap.Delay)) return MissingChild("Trap", number, "Delay");
        if (!ReadLenientInt(node, "Dir", trap.Dir)) return MissingChild("Trap", number, "Dir");
        level.Traps.push_back(trap);
    }
    return engine::Status::Ok();
}

}  // namespace

// Broken XML has no element to blame, so that error starts with "level file:" instead of a tag.
engine::Result<LevelFile> ParseLevelFile(std::string_view xmlText) {
    auto document = engine::XmlDocument::Parse(xmlText);
    if (!document) return engine::Fail("level file: " + document.error());
    const engine::XmlNode root = document->Root();
    LevelFile level;
    if (engine::Status s = ReadSingleValues(root, level); !s) return engine::Fail(s.error());
    if (engine::Status s = ReadColumns(root, level); !s) return engine::Fail(s.error());
    if (engine::Status s = ReadEnemiesAndTraps(root, level); !s) return engine::Fail(s.error());
    return level;
}

}  // namespace game

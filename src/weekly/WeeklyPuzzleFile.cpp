/*
 * Turns the weekly puzzle XML into a WeeklyPuzzle, or into an error at the first thing that does
 * not fit. Load fetches and parses the document through GetLevelXdoc, then Read collects the
 * pieces, the grid size and the day lists. The helpers hand failures upwards as Result values,
 * mostly prefixed with the attribute or element at fault. Neighbours are linked last, once the
 * checks have passed, because linking relies on the corner pieces and stores pointers between the
 * pieces.
 */
#include "weekly/WeeklyPuzzleFile.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "base/Constants.h"
#include "engine/codec/Numbers.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Resources.h"
#include "weekly/PuzzleGeometry.h"

namespace game {

namespace {

using engine::Fail;
using engine::XmlNode;

// The result is a view into the caller's text, so it must not outlive it. The casts matter because
// std::isspace is undefined for negative char values.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Tells a missing attribute apart from an empty one: absence fails here, while an empty value goes
// on to the parser, which decides about it.
engine::Result<std::string> Attribute(const XmlNode& block, const char* name) {
    if (!block.HasAttribute(name)) return Fail(std::string("BlockData without ") + name);
    return block.Attribute(name);
}

// A parse error gets the attribute name in front; the error for a missing attribute already
// carries it and passes through unchanged. The bool and vector versions work the same way.
engine::Result<int> IntAttribute(const XmlNode& block, const char* name) {
    auto text = Attribute(block, name);
    if (!text) return Fail(text.error());
    auto value = engine::Numbers::ParseInt(*text);
    if (!value) return Fail(std::string(name) + ": " + value.error());
    return *value;
}

engine::Result<bool> BoolAttribute(const XmlNode& block, const char* name) {
    auto text = Attribute(block, name);
    if (!text) return Fail(text.error());
    auto value = WeeklyPuzzleFile::ParseBool(*text);
    if (!value) return Fail(std::string(name) + ": " + value.error());
    return *value;
}

engine::Result<engine::Vector2> VectorAttribute(const XmlNode& block, const char* name) {
    auto text = Attribute(block, name);
    if (!text) return Fail(text.error());
    auto value = WeeklyPuzzleFile::ParseVector(*text);
    if (!value) return Fail(std::string(name) + ": " + value.error());
    return *value;
}

// Each table pairs an attribute name with a pointer to the member it fills, so a new attribute of
// a known type needs only one more row. Reading stops at the first bad attribute, and the
// half-filled piece is dropped with it.
engine::Result<PieceDetails> ReadPiece(const XmlNode& block) {
    PieceDetails piece;
    struct IntField {
        const char* name;
        int PieceDetails::*field;
    };
    for (const IntField& f : {IntField{"BlockId", &PieceDetails::pieceId},
                              {"RowId", &PieceDetails::rowId},
                              {"ColId", &PieceDetails::colId},
                              {"GroupId", &PieceDetails::groupId},
                              {"ObstacleId", &PieceDetails::obstacleId}}) {
        auto value = IntAttribute(block, f.name);
        if (!value) return Fail(value.error());
        piece.*f.field = *value;
    }
    // "LeftConnect" and "RightConnect" carry the top and bottom edges.
    struct BoolField {
        const char* name;
        bool PieceDetails::*field;
    };
    for (const BoolField& f : {BoolField{"IsVisible", &PieceDetails::isVisible},
                               {"LeftConnect", &PieceDetails::topConnect},
                               {"RightConnect", &PieceDetails::bottomConnect},
                               {"TopLeftConnect", &PieceDetails::topLeftConnect},
                               {"BottomLeftConnect", &PieceDetails::bottomLeftConnect},
                               {"TopRightConnect", &PieceDetails::topRightConnect},
                               {"BottomRightConnect", &PieceDetails::bottomRightConnect}}) {
        auto value = BoolAttribute(block, f.name);
        if (!value) return Fail(value.error());
        piece.*f.field = *value;
    }
    struct VectorField {
        const char* name;
        engine::Vector2 PieceDetails::*field;
    };
    for (const VectorField& f : {VectorField{"InGroupPosition", &PieceDetails::inGroupPosition},
                                 {"GroupSize", &PieceDetails::groupSize},
                                 {"OriginalPosition", &PieceDetails::originalPosition},
                                 {"MatMainTextureOffset", &PieceDetails::matMainTextureOffset},
                                 {"MatMainTextureScale", &PieceDetails::matMainTextureScale}}) {
        auto value = VectorAttribute(block, f.name);
        if (!value) return Fail(value.error());
        piece.*f.field = *value;
    }
    // Indices start at 0, so 14 is the highest row or column let through. The grid's real size is
    // not known here; Read compares against it later.
    if (piece.rowId < 0 || piece.rowId >= WeeklyPuzzleFile::kMaxGrid || piece.colId < 0 ||
        piece.colId >= WeeklyPuzzleFile::kMaxGrid)
        return Fail("piece " + std::to_string(piece.pieceId) + " lies outside a 15 x 15 grid");
    piece.isManuallySet = true;
    return piece;
}

// A missing element is an error, but an empty one succeeds and leaves hasGrid false with the sizes
// at 0. For example, "7,6,12" gives 7 rows, 6 columns and 12 groups.
engine::Status ReadGrid(const XmlNode& main, WeeklyPuzzle& puzzle) {
    const XmlNode grid = main.Child("GridData");
    if (!grid) return Fail("no GridData");
    // Trim returns only a view, so the text is copied within the same statement, while whatever
    // Text() returned is still alive.
    const std::string text(Trim(grid.Text()));
    if (text.empty()) return engine::Status::Ok();
    auto numbers = WeeklyPuzzleFile::ParseGroupList(text);
    if (!numbers || numbers->size() != 3) return Fail("GridData '" + text + "' is not rows,cols,groups");
    const int rows = (*numbers)[0], cols = (*numbers)[1];
    if (rows < 1 || rows > WeeklyPuzzleFile::kMaxGrid || cols < 1 || cols > WeeklyPuzzleFile::kMaxGrid)
        return Fail("GridData " + text + ": rows and columns must be 1 to 15");
    puzzle.hasGrid = true;
    puzzle.currRow = rows;
    puzzle.currCol = cols;
    puzzle.totalGeneratedGroup = (*numbers)[2];
    return engine::Status::Ok();
}

// For a file that is no weekly level the day lists stay empty and WeeklyLevels is not looked at.
// Otherwise Day_1 to Day_7 must all hold at least one number, and the list for day n ends up at
// index n - 1.
engine::Status ReadDays(const XmlNode& main, WeeklyPuzzle& puzzle) {
    const XmlNode isWeekly = main.Child("IsWeeklyLevel");
    if (!isWeekly) return Fail("no IsWeeklyLevel");
    auto weekly = WeeklyPuzzleFile::ParseBool(isWeekly.Text());
    if (!weekly) return Fail("IsWeeklyLevel: " + weekly.error());
    puzzle.isWeeklyLevel = *weekly;
    puzzle.weeklyLevelsList.clear();
    if (!*weekly) return engine::Status::Ok();
    const XmlNode levels = main.Child("WeeklyLevels");
    for (int day = 1; day <= WeeklyPuzzleFile::kDays; ++day) {
        const std::string name = "Day_" + std::to_string(day);
        // The element is tested inside the loop, so a missing WeeklyLevels is reported as a
        // missing Day_1.
        if (!levels || !levels.HasAttribute(name)) return Fail("WeeklyLevels without " + name);
        auto groups = WeeklyPuzzleFile::ParseGroupList(levels.Attribute(name));
        if (!groups) return Fail(name + ": " + groups.error());
        puzzle.weeklyLevelsList.push_back(std::move(*groups));
    }
    return engine::Status::Ok();
}

// Read uses this only to ask whether the two corner cells exist.
const PieceDetails* At(const PieceList& pieces, int row, int col) {
    for (const auto& piece : pieces)
        if (piece->rowId == row && piece->colId == col) return piece.get();
    return nullptr;
}

}  // namespace

// Case and surrounding blanks do not matter, so " True " reads as true; other spellings such as
// "1" or "yes" fail. The error quotes the trimmed text in its own case.
engine::Result<bool> WeeklyPuzzleFile::ParseBool(std::string_view text) {
    text = Trim(text);
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "true") return true;
    if (lower == "false") return false;
    return Fail("'" + std::string(text) + "' is not true or false");
}

// Anything after a second comma is ignored: "12.5,-60,0" hands "12.5" and "-60" to the number
// parser. Without a second comma, find returns npos and substr keeps the whole rest.
engine::Result<engine::Vector2> WeeklyPuzzleFile::ParseVector(std::string_view text) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) return Fail("'" + std::string(text) + "' is not x,y");
    std::string_view rest = text.substr(comma + 1);
    rest = rest.substr(0, rest.find(','));
    auto x = Constants::FloatParseHandle(text.substr(0, comma));
    auto y = Constants::FloatParseHandle(rest);
    if (!x || !y) return Fail("'" + std::string(text) + "' is not x,y");
    return engine::Vector2{*x, *y};
}

// One bad entry fails the whole list, so a caller never gets part of it. Order and duplicates are
// kept as written.
engine::Result<std::vector<int>> WeeklyPuzzleFile::ParseGroupList(std::string_view text) {
    std::vector<int> numbers;
    if (Trim(text).empty()) return Fail("an empty list");
    std::size_t start = 0;
    // The end position itself is still visited, so a trailing comma is not overlooked: for "3,"
    // the second round starts at 2, equal to the size, and passes an empty entry to ParseInt. For
    // "3,5" the last comma is taken as 3, start becomes 4 and the loop ends.
    while (start <= text.size()) {
        const auto comma = std::min(text.find(',', start), text.size());
        auto number = engine::Numbers::ParseInt(text.substr(start, comma - start));
        if (!number) return Fail("'" + std::string(text) + "' is not a list of whole numbers");
        numbers.push_back(*number);
        start = comma + 1;
    }
    return numbers;
}

engine::Result<engine::XmlDocument> WeeklyPuzzleFile::GetLevelXdoc(std::string_view xmlPath) {
    engine::Log::Info(" xmlPath : " + std::string(xmlPath));
    if (xmlPath.empty()) return Fail("no weekly puzzle located");
    engine::Result<std::string> text = engine::Files::IsFile(std::string(xmlPath))
                                           ? engine::Files::ReadText(std::string(xmlPath), kMaxFileBytes)
                                           : engine::Resources::LoadText(xmlPath);
    if (!text) return Fail(text.error());
    // ReadText was given the limit but LoadText was not, so this check is what bounds a packaged
    // resource before it is parsed.
    if (text->size() > kMaxFileBytes) return Fail("weekly puzzle larger than 1 MB");
    return engine::XmlDocument::Parse(*text, {.maxDepth = 8, .maxBytes = kMaxFileBytes});
}

// The steps depend on each other: the grid check needs the pieces, the corner check needs to know
// whether there is one column, and linking needs the corners.
engine::Result<WeeklyPuzzle> WeeklyPuzzleFile::Read(const engine::XmlDocument& document) {
    const XmlNode main = document.Root().Child("Level-Main");
    if (!main) return Fail("no Level-Main");
    WeeklyPuzzle puzzle;
    const std::vector<XmlNode> blocks = main.Descendants("BlockData");
    // Counted before any piece is built, so an oversized file is refused early; the limit is 15 *
    // 15 = 225.
    if (blocks.size() > static_cast<std::size_t>(kMaxGrid * kMaxGrid))
        return Fail("more BlockData than a 15 x 15 grid holds");
    for (const XmlNode& block : blocks) {
        auto piece = ReadPiece(block, puzzle.colorCheck);
        if (!piece) return Fail(piece.error());
        // Each piece gets its own heap object, so the neighbour pointers stay valid when the list
        // is moved out with the returned puzzle.
        puzzle.listOfPieces.push_back(std::make_unique<PieceDetails>(std::move(*piece)));
    }
    if (auto grid = ReadGrid(main, puzzle); !grid) return Fail(grid.error());
    if (puzzle.hasGrid) {
        for (const auto& piece : puzzle.listOfPieces) {
            // Stricter than the limit in ReadPiece: with 7 rows, a piece in row 7 passes there and
            // fails here.
            if (piece->rowId >= puzzle.currRow || piece->colId >= puzzle.currCol)
                return Fail("piece " + std::to_string(piece->pieceId) + " lies outside GridData");
        }
    }
    // The column layout is read off the two top-left pieces; a one-column grid has no second.
    const bool oneColumn = puzzle.hasGrid && puzzle.currCol == 1;
    if (!At(puzzle.listOfPieces, 0, 0) || (!oneColumn && !At(puzzle.listOfPieces, 0, 1)))
        return Fail("no pieces at row 0, columns 0 and 1");
    if (auto days = ReadDays(main, puzzle); !days) return Fail(days.error());
    PuzzleGeometry::LinkNeighbours(puzzle.listOfPieces);
    return puzzle;
}

// colorCheck is written only when the whole block has been read. Read passes the same variable for
// every block, so the last block's value is the one that remains.
engine::Result<PieceDetails> WeeklyPuzzleFile::ReadPiece(const XmlNode& block, bool& colorCheck) {
    // The qualifier is needed: inside the class, the plain name finds this two-argument member and
    // hides the free function.
    auto piece = game::ReadPiece(block);
    if (!piece) return Fail(piece.error());
    auto color = BoolAttribute(block, "ColorCheck");
    if (!color) return Fail(color.error());
    colorCheck = *color;
    return piece;
}

// An error from either stage is passed on unchanged.
engine::Result<WeeklyPuzzle> WeeklyPuzzleFile::Load(std::string_view xmlPath) {
    auto document = GetLevelXdoc(xmlPath);
    if (!document) return Fail(document.error());
    return Read(*document);
}

}  // namespace game

/*
 * Makes one week's puzzle without the editor's scene: checks the request, decodes the picture,
 * then tries seeds in turn until the generator cuts the board into exactly the wanted number of
 * groups. The first fitting cut is written as a numbered puzzle file with its resized picture
 * beside it.
 */
#include "weekly/editor/WeekMaker.h"

#include "engine/codec/ImageData.h"
#include "engine/core/Random.h"
#include "engine/storage/Files.h"
#include "weekly/editor/EditorBoard.h"
#include "weekly/editor/EditorChecks.h"
#include "weekly/editor/GroupGenerator.h"
#include "weekly/editor/ImageListing.h"
#include "weekly/editor/PuzzleEditorFiles.h"

namespace game {

using engine::Fail;

engine::Result<WeekMade> WeekMaker::Make(const WeekRequest& request) {
    const int size = request.gridSize;
    // Accepts sizes 4 to 15; the upper end is the limit PuzzleEditorFiles applies when reading a
    // file back.
    if (size <= 3 || size > PuzzleEditorFiles::kMaxGrid) return Fail("Please input valid Grid Size for level Create");
    if (request.week < 1) return Fail("the week must be 1 or more");
    // The file size is limited before decoding and the pixel count during it, since a small file
    // can unpack into a huge picture.
    auto bytes = engine::Files::ReadBytes(request.picture, ImageListing::kMaxPictureBytes);
    if (!bytes) return Fail(bytes.error());
    auto picture = engine::ImageData::DecodeBounded(*bytes, ImageListing::kMaxPicturePixels);
    if (!picture) return Fail(request.picture.string() + ": " + picture.error());

    for (std::uint32_t seed = request.seed; seed < request.seed + kSeedsTried; ++seed) {
        // Pieces are made anew for each seed, so a rejected cut leaves no group numbers behind for
        // the next try.
        PieceList pieces = EditorBoard::CreatePieces(size, size, false);
        const int visible = size * size;
        // Nothing checked here depends on the seed, so a refusal ends the search at once.
        if (auto count = EditorChecks::GroupRequest(std::to_string(request.groups), pieces, visible); !count)
            return Fail(count.error());
        GroupGenerator generator;
        // Seeding must come right before Generate, which draws from the shared generator; the seed
        // returned at the end then belongs to this cut.
        engine::Random::InitState(seed);
        const GroupGenerationResult cut =
            generator.Generate(pieces, {}, size, request.groups, engine::Random::Shared());
        if (!cut.done || cut.totalNoOfGroup != request.groups) continue;
        auto days = PuzzleEditorFiles::WeeklyDays(cut.totalNoOfGroup);
        if (!days) return Fail(days.error());
        const std::string name = std::to_string(request.week);
        EditorSave save;
        save.pieces = &pieces;
        save.gridSizeText = std::to_string(size);
        save.totalGeneratedGroup = cut.totalNoOfGroup;
        save.imagePath = name + ".png";
        save.weeklyLevels = std::move(*days);
        auto document = PuzzleEditorFiles::BuildDocument(save);
        if (!document) return Fail(document.error());
        // The folder is created only once a cut has succeeded and its document is built, so a
        // fruitless search writes nothing.
        if (auto folder = engine::Files::CreateFolder(request.out); !folder) return Fail(folder.error());
        const engine::ImageData resized = EditorBoard::BilinearResize(*picture, EditorBoard::PictureWidth(size),
                                                                      EditorBoard::PictureHeight(size));
        auto png = resized.EncodePng();
        if (!png) return Fail(png.error());
        // The picture goes first: if it can't be written, no new puzzle file names a missing
        // picture. For week 3 the pair is "3.png" and "3.xml", matching the imagePath set above.
        if (auto written = engine::Files::WriteAtomic(request.out / (name + ".png"), *png); !written)
            return Fail(written.error());
        if (auto saved = PuzzleEditorFiles::Save(request.out, request.week, *document); !saved)
            return Fail(saved.error());
        return WeekMade{seed, cut.totalNoOfGroup};
    }
    return Fail("no seed from " + std::to_string(request.seed) + " cut the board into exactly " +
                std::to_string(request.groups) + " groups");
}

}  // namespace game

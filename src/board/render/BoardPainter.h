#pragma once
// Draws a board's three pictures: the walls through the theme's wall texture, the outline of ring
// boards and the tinted cell background. Each pass draws its part of the live board (without copying
// it) into an intermediate at the screen area's real pixel size, puts that through the pass material
// into the final, and shows the final on one full-area image. Finals are kept per orientation, so
// turning the device back shows them again without drawing.

#include <functional>
#include <memory>
#include <vector>

#include "board/render/BoardRenderTextures.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/objects/GameObject.h"
#include "engine/render/Bitmap.h"

namespace engine {
class Graphic;
class Material;
class RawImage;
class Renderer;
}  // namespace engine

namespace game {

// What the passes read and write of the board screen.
// Handles, since a new board may replace some of them while a pass waits.
struct BoardPassScene {
    using ObjectRef = engine::Handle<engine::GameObject>;
    ObjectRef parentTransform;         // the board root; its tagged objects are the walls
    ObjectRef mainGridPanel;           // its parent takes the masked images
    ObjectRef cellBG;                  // the cell floors
    std::vector<ObjectRef> followers;  // roots that take the board root's placement
    ObjectRef MainContent;             // its rectangle is the area of every pass
    engine::Handle<engine::RawImage> BoardImage, BoardImageOL, BoardImageBG;
    int BoardThemeIndex = 0;
    bool ringBoard = false;
    float totalMazeHeight = 0, totalMazeHeightL = 0;
    std::function<bool()> portrait;   // read at the start and again before the final is drawn
    std::function<bool()> cancelled;  // a newer drawing took over: the pass stops at its next wait
};

class BoardPainter {
public:
    // The wall texture of each theme id, read through the theme clamp; filled from the theme table when
    // empty.
    std::vector<std::shared_ptr<engine::Bitmap>> maskImage;
    std::vector<engine::Color> OutlineColorList;
    std::vector<engine::Color> BGColorList;
    std::vector<engine::Color> BGBorderColorList;

    BoardPainter();

    // One pass, to its end: each wait is one frame end, so the drawing spreads over a few frames.
    engine::Routine RunPass(BoardPass pass, BoardPassScene scene);
    // True when the pass has a final for the orientation at the area's size (it would only be shown).
    bool HasFinal(BoardPass pass, const BoardPassScene& scene) const;
    // The same, all at once (benchmarks, tools).
    void DrawPassNow(BoardPass pass, const BoardPassScene& scene);

    BoardRenderTextures& textures() { return textures_; }
    // How many times a pass drew its intermediate or its final.
    int drawings() const { return drawings_; }

    // The outline width the last outline pass used.
    float lastOutlineWidth() const { return lastOutlineWidth_; }

    static const char* MaskedImageName(BoardPass pass);
    // Enables or disables the graphics of every tagged descendant, children before their parent.
    static void EnableImageForWalls(engine::GameObject& parent);
    static void DisableImageForWalls(engine::GameObject& parent);

private:
    static engine::Rect SafeRect(const BoardPassScene& scene);
    static engine::Vector2Int PixelSize(const engine::Rect& safe);
    void FillThemeLists();
    std::shared_ptr<engine::Material> MakeMaterial(BoardPass pass, const BoardPassScene& scene,
                                                   const engine::Rect& safe, bool portrait);
    // Step 1 of a pass: the board's part into the intermediate; the pass material made from it.
    std::shared_ptr<engine::Material> DrawSource(BoardPass pass, const BoardPassScene& scene, bool portrait,
                                                 const engine::Rect& safe);
    // The same step in parts, one a frame: the walls of a large board are tens of thousands of images.
    // Draws part `part` and says how many there are; the material follows once all are drawn.
    int DrawSourcePart(BoardPass pass, const BoardPassScene& scene, bool portrait, const engine::Rect& safe,
                       int part);
    std::shared_ptr<engine::Material> SourceMaterial(BoardPass pass, const BoardPassScene& scene, bool portrait,
                                                     const engine::Rect& safe);
    // How many wall images one part of the wall pass draws.
    static constexpr std::size_t kWallImagesPerPart = 8000;
    engine::RawImage& MaskedImage(BoardPass pass, const BoardPassScene& scene, const engine::Rect& safe,
                                  std::shared_ptr<engine::Material> material);
    void AlignFollowers(const BoardPassScene& scene, float lower);
    void Show(BoardPass pass, const BoardPassScene& scene, const engine::RenderTexture& final);
    // Step 3: the masked image into the final of the orientation read now.
    std::shared_ptr<engine::RenderTexture> DrawFinal(BoardPass pass, const BoardPassScene& scene,
                                                     engine::RawImage& masked, const engine::Rect& safe);

    BoardRenderTextures textures_;
    // The mazes whose wall images are switched off; a new one is walked once, and boards drawn in turn
    // (a duel's two) are not walked again at every turn. Ended mazes drop out.
    std::vector<engine::Handle<engine::GameObject>> wallImagesOff_;
    int drawings_ = 0;
    float lastOutlineWidth_ = 0;
};

}  // namespace game

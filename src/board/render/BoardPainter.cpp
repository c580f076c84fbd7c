/*
 * Turns the live board into pictures and puts them on the screen images. A pass goes through four
 * steps: the board is drawn into an intermediate texture, a material is made around it, a
 * temporary masked image carrying that material is rendered into the final, and the final is
 * handed to its board image. RunPass spreads the steps over frame ends and stops when cancelled,
 * while DrawPassNow runs them in one call. Both skip the drawing when a final of the right size
 * exists. The outline pass also leaves its width in lastOutlineWidth_, which the follower
 * alignment reads afterwards, so the material has to be made first.
 */
#include "board/render/BoardPainter.h"

#include <algorithm>
#include <cmath>

#include "board/render/BoardThemes.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/sprites/SpriteAssets.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/widgets/RawImage.h"

namespace game {

namespace {

// The tag joins two uses: the on/off switch touches only graphics of objects carrying it, and the
// wall and outline passes draw through a filter on it. A wall object without the tag would stay
// visible and be missing from the pictures.
constexpr const char* kTag = "RenderTexture";

engine::RectTransform& Rt(engine::GameObject& object) {
    return engine::EnsureRectTransform(object);
}

// Children before their parent, as the tagged objects are switched.
template <class Visit>
void ForEachDescendant(engine::GameObject& parent, const Visit& visit) {
    for (int i = 0; i < parent.childCount(); ++i) {
        engine::GameObject& child = *parent.GetChild(i);
        ForEachDescendant(child, visit);
        visit(child);
    }
}

void SetWallImagesEnabled(engine::GameObject& parent, bool enabled) {
    ForEachDescendant(parent, [enabled](engine::GameObject& object) {
        if (!object.CompareTag(kTag)) return;
        // The first component is the transform. One already destroyed goes at the end of the frame;
        // switching it meanwhile does nothing.
        const auto& components = object.components();
        for (std::size_t i = 1; i < components.size(); ++i) {
            // The role check is what makes the static cast valid; other components are left alone.
            if (components[i]->uiRole() == engine::UiRole::Graphic)
                static_cast<engine::Graphic*>(components[i].get())->SetEnabled(enabled);
        }
    });
}

// Null when the board root has ended or has no child of that name; the caller then leaves the wall
// images as they are.
engine::GameObject* MazeOf(const BoardPassScene& scene) {
    engine::GameObject* root = scene.parentTransform.get();
    return root ? root->FindChild("Maze") : nullptr;
}

}  // namespace

BoardPainter::BoardPainter() {
    FillThemeLists();
}

// Appends one entry per theme in table order, so an index in each list is a theme id. The
// constructor calls it once; a second call would append every colour again.
void BoardPainter::FillThemeLists() {
    for (const BoardTheme& theme : BoardThemes()) {
        OutlineColorList.push_back(theme.outlineColor);
        BGColorList.push_back(theme.backgroundColor);
        BGBorderColorList.push_back(theme.borderColor);
    }
}

const char* BoardPainter::MaskedImageName(BoardPass pass) {
    switch (pass) {
        case BoardPass::Walls:
            return "maskedImage";
        case BoardPass::Outline:
            return "maskedImageOL";
        case BoardPass::Background:
            return "maskedImageBG";
    }
    // Reached only by a value outside the three enumerators, which gets the walls' name.
    return "maskedImage";
}

void BoardPainter::EnableImageForWalls(engine::GameObject& parent) {
    SetWallImagesEnabled(parent, true);
}

void BoardPainter::DisableImageForWalls(engine::GameObject& parent) {
    SetWallImagesEnabled(parent, false);
}

// The area in world units. Without the content object it is an empty rectangle, which PixelSize
// turns into a texture of 1 by 1.
engine::Rect BoardPainter::SafeRect(const BoardPassScene& scene) {
    engine::GameObject* content = scene.MainContent.get();
    return content ? Rt(*content).worldRect() : engine::Rect{};
}

// Fractions are cut off and each side is at least 1: 1080.7 by 0.4 gives 1080 by 1. HasFinal
// compares against this same result, so a final made through it matches as long as the area keeps
// its size.
engine::Vector2Int BoardPainter::PixelSize(const engine::Rect& safe) {
    return {std::max(1, static_cast<int>(safe.width)), std::max(1, static_cast<int>(safe.height))};
}

// Without a portrait callback the board counts as portrait, as in RunPass, DrawFinal and
// DrawPassNow; all four must agree, since the orientation picks the texture slot.
bool BoardPainter::HasFinal(BoardPass pass, const BoardPassScene& scene) const {
    const bool portrait = scene.portrait ? scene.portrait() : true;
    const auto final = textures_.Final(pass, portrait);
    const engine::Vector2Int size = PixelSize(SafeRect(scene));
    // A final of another size (the window changed) would show blurred; it is drawn again.
    return final && !final->released() && final->width() == size.x && final->height() == size.y;
}

// Builds the pass's material without the drawn board, which SourceMaterial adds. The background
// and outline need only a theme colour, white when the list has no entry; the walls need the
// theme's picture and its tiling.
std::shared_ptr<engine::Material> BoardPainter::MakeMaterial(BoardPass pass, const BoardPassScene& scene,
                                                             const engine::Rect& safe, bool portrait) {
    const int theme = scene.BoardThemeIndex;
    if (pass == BoardPass::Background) {
        auto material = std::make_shared<engine::Material>("UI/TintedSilhouette");
        const engine::Color* colour = ThemeEntry(BGColorList, theme);
        material->SetColor("_MainColor", colour ? *colour : engine::Color::white());
        return material;
    }
    if (pass == BoardPass::Outline) {
        auto material = std::make_shared<engine::Material>("UI/Outline");
        const engine::Color* colour = ThemeEntry(OutlineColorList, theme);
        material->SetColor("_OutlineColor", colour ? *colour : engine::Color::white());
        const float s = scene.parentTransform
                            ? static_cast<float>(scene.parentTransform->transform().localScale.x)
                            : 1.0f;
        // Kept in the member because the callers lower the followers by half of it once the
        // material exists.
        lastOutlineWidth_ = OutlineWidth(theme, scene.ringBoard, portrait, safe.height, s);
        material->SetFloat("_OutlineWidth", lastOutlineWidth_);
        return material;
    }
    // Loaded on the first wall pass only. A picture that fails to load still adds a null entry,
    // since leaving it out would shift every later theme to the wrong picture.
    if (maskImage.empty()) {
        for (const BoardTheme& t : BoardThemes()) {
            auto sprite = engine::SpriteAssets::Load(t.wallTexture);
            if (!sprite) engine::Log::Warning("board theme " + std::string(t.name) + ": " + sprite.error());
            maskImage.push_back(sprite ? (*sprite)->texture() : nullptr);
        }
    }
    auto material = std::make_shared<engine::Material>("UI/MaskedTexture");
    const std::shared_ptr<engine::Bitmap>* wall = ThemeEntry(maskImage, theme);
    if (wall && *wall) {
        material->SetTexture("_MainTex", *wall);
    } else {
        // Without its picture the walls still show, in the theme's outline colour.
        auto plain =
            std::make_shared<engine::Bitmap>(1, 1, engine::Rgba8::From(*ThemeEntry(OutlineColorList, theme)));
        material->SetTexture("_MainTex", plain);
    }
    // One repeat of the wall picture spans the board's height.
    const float H = portrait ? scene.totalMazeHeight : scene.totalMazeHeightL;
    // The board height is scaled by the root's own scale to be comparable with safe.height, which
    // is a world measure.
    const float s =
        scene.parentTransform ? static_cast<float>(scene.parentTransform->transform().localScale.x) : 1.0f;
    const float boardHeight = H * s;
    // The check keeps both divisions from a zero height; the material then keeps its default
    // tiling. For a safe.height of 1200 and a board height of 600 the vertical scale is 2, so a
    // repeat covers 600, and the offset is 0.5.
    if (boardHeight > 0 && safe.height > 0) {
        material->SetTextureScale("_MainTex", {1, safe.height / boardHeight});
        material->SetTextureOffset("_MainTex", {0, boardHeight / safe.height});
    }
    return material;
}

// Part 0 is drawn first because its return value tells how many parts follow. All of them are
// drawn in this call, and the material is made last.
std::shared_ptr<engine::Material> BoardPainter::DrawSource(BoardPass pass, const BoardPassScene& scene,
                                                           bool portrait, const engine::Rect& safe) {
    const int parts = DrawSourcePart(pass, scene, portrait, safe, 0);
    for (int part = 1; part < parts; ++part) DrawSourcePart(pass, scene, portrait, safe, part);
    return SourceMaterial(pass, scene, portrait, safe);
}

int BoardPainter::DrawSourcePart(BoardPass pass, const BoardPassScene& scene, bool portrait,
                                 const engine::Rect& safe, int part) {
    // With the same pass, orientation and size every part gets the same slot back, so the parts
    // gather in one texture.
    const auto target = textures_.TakeIntermediate(pass, portrait, PixelSize(safe));
    engine::Renderer* renderer = engine::Renderer::Main();
    // Counted at part 0 only, so a wall drawing split into several parts counts once.
    if (renderer && part == 0) ++drawings_;
    if (pass == BoardPass::Background) {
        if (engine::GameObject* cells = scene.cellBG.get()) {
            if (renderer)
                engine::UiSystem::Get().RenderSubtree(*renderer, *cells, *target, safe,
                                                      engine::Color::clear(), {}, {.root = true});
            // The picture stands in for the floors from now on.
            cells->SetActive(false);
        }
        // The background is never split; a count of 1 ends the caller's loop after part 0.
        return 1;
    }
    engine::GameObject* root = scene.parentTransform.get();
    if (!root) return 1;
    if (part == 0) {
        // The wall images show only through the pictures: switched off once for each new maze (every new
        // board or reload makes one), they are drawn switched off from then on.
        engine::GameObject* maze = MazeOf(scene);
        // Ended mazes are dropped before the search, so the list does not grow with every board
        // played.
        std::erase_if(wallImagesOff_, [](const engine::Handle<engine::GameObject>& m) { return !m; });
        if (maze &&
            std::none_of(wallImagesOff_.begin(), wallImagesOff_.end(),
                         [maze](const engine::Handle<engine::GameObject>& m) { return m.get() == maze; })) {
            SetWallImagesEnabled(*maze, false);
            wallImagesOff_.emplace_back(maze);
        }
    }
    // The wall images have been switched off by now even without a renderer; only the drawing is
    // left out.
    if (!renderer) return 1;
    static const auto tagged = engine::UiSystem::ObjectFilter::Tagged(kTag);
    return engine::UiSystem::Get().RenderSubtreePart(*renderer, *root, *target, safe, part, kWallImagesPerPart,
                                                     engine::Color::clear(), tagged, {.includedGraphics = true});
}

std::shared_ptr<engine::Material> BoardPainter::SourceMaterial(BoardPass pass, const BoardPassScene& scene,
                                                               bool portrait, const engine::Rect& safe) {
    const auto target = textures_.TakeIntermediate(pass, portrait, PixelSize(safe));
    auto material = MakeMaterial(pass, scene, safe, portrait);
    // For the walls _MainTex already holds the theme's picture, so the drawn board goes into
    // _MarkTex, as it does for the outline. The background material has no other picture and takes
    // the board as _MainTex.
    material->SetTexture(pass == BoardPass::Background ? "_MainTex" : "_MarkTex", target->bitmap());
    return material;
}

// Copies position, size, scale and rotation from the board root to each follower that still
// exists. The position is reduced by lower on the y axis: a root at y 20 and an outline width of 3
// give lower 1.5 and a follower at 18.5.
void BoardPainter::AlignFollowers(const BoardPassScene& scene, float lower) {
    engine::GameObject* root = scene.parentTransform.get();
    if (!root) return;
    const engine::RectTransform& from = Rt(*root);
    for (const auto& follower : scene.followers) {
        engine::GameObject* object = follower.get();
        if (!object) continue;
        engine::RectTransform& to = Rt(*object);
        const engine::Vector2 at = from.anchoredPosition();
        to.SetAnchoredPosition({at.x, at.y - lower});
        to.SetSizeDelta(from.sizeDelta());
        to.localScale = from.localScale;
        to.localEulerAngles = from.localEulerAngles;
    }
}

engine::RawImage& BoardPainter::MaskedImage(BoardPass pass, const BoardPassScene& scene,
                                            const engine::Rect& safe,
                                            std::shared_ptr<engine::Material> material) {
    engine::GameObject* panel = scene.mainGridPanel.get();
    // The masked image becomes a sibling of the grid panel; when the panel or its parent is
    // missing, MainContent holds it instead.
    engine::GameObject* holder = panel && panel->parent() ? panel->parent() : scene.MainContent.get();
    engine::GameObject& object = engine::GameObject::Create(MaskedImageName(pass), holder);
    engine::RectTransform& rt = Rt(object);
    // The new object already counts as a child, so childCount - 1 is the last valid index. A
    // holder with six children puts it at 3, one with two children at 1.
    if (holder) rt.SetSiblingIndex(std::min(3, holder->transform().childCount() - 1));
    rt.SetSizeDelta(safe.size());
    rt.localScale = {1, 1, 1};
    rt.SetAnchoredPosition({0, 0});
    auto& image = object.AddComponent<engine::RawImage>();
    image.material = std::move(material);
    image.raycastTarget = false;
    return image;
}

std::shared_ptr<engine::RenderTexture> BoardPainter::DrawFinal(BoardPass pass, const BoardPassScene& scene,
                                                               engine::RawImage& masked,
                                                               const engine::Rect& safe) {
    // The orientation is read again: the final belongs to the one the screen has now.
    const bool portrait = scene.portrait ? scene.portrait() : true;
    const auto final = textures_.TakeFinal(pass, portrait, PixelSize(safe));
    if (engine::Renderer* renderer = engine::Renderer::Main()) {
        // The masked image's own rectangle maps onto the whole final, wherever its holder put it.
        engine::UiSystem::Get().RenderSubtree(*renderer, masked.gameObject(), *final,
                                              masked.rectTransform().worldRect());
        // Shown from the next frame on: filled inside the pass, not in the frame that first shows it.
        renderer->SettleTexture(*final);
        ++drawings_;
    }
    // The final now holds what the masked image showed, so it must not appear on the screen
    // itself. This has to come after the rendering.
    masked.gameObject().SetActive(false);
    return final;
}

void BoardPainter::Show(BoardPass pass, const BoardPassScene& scene, const engine::RenderTexture& final) {
    const engine::Handle<engine::RawImage>& handle = pass == BoardPass::Walls     ? scene.BoardImage
                                                     : pass == BoardPass::Outline ? scene.BoardImageOL
                                                                                  : scene.BoardImageBG;
    engine::RawImage* image = handle.get();
    // The image may have ended with its board; the final stays stored and can be shown by a later
    // call.
    if (!image) return;
    image->texture = final.bitmap();
    image->raycastTarget = false;
    engine::RectTransform& rt = image->rectTransform();
    // The final covers the safe rectangle in screen units; the picture's size is in its parent's units,
    // which differ whenever the canvas is scaled.
    engine::Vector2 size = SafeRect(scene).size();
    // Scales by the parent's ratio of local to world size. An area of 1080 by 1920 under a parent
    // measuring 720 by 1280 locally and 1080 by 1920 in the world gives 720 by 1280. A parent with
    // no world extent leaves the size unconverted.
    if (engine::GameObject* parent = image->gameObject().parent()) {
        engine::RectTransform& parentRt = Rt(*parent);
        const engine::Vector2 local = parentRt.rect().size(), world = parentRt.worldRect().size();
        if (world.x > 0 && world.y > 0) size = {size.x * local.x / world.x, size.y * local.y / world.y};
    }
    rt.SetSizeDelta(size);
    rt.localScale = {1, 1, 1};
    rt.SetAnchoredPosition({0, 0});
    image->gameObject().SetActive(true);
}

// The scene is taken by value because the routine goes on after its caller's statement has ended;
// the cancelled lambda refers to this copy. The rectangle and orientation read here serve the
// whole source step, so that all parts land in one intermediate.
engine::Routine BoardPainter::RunPass(BoardPass pass, BoardPassScene scene) {
    const bool portrait = scene.portrait ? scene.portrait() : true;
    const engine::Rect safe = SafeRect(scene);
    if (HasFinal(pass, scene)) {
        Show(pass, scene, *textures_.Final(pass, portrait));
        co_return;
    }
    const auto cancelled = [&scene] { return scene.cancelled && scene.cancelled(); };
    co_await engine::WaitForEndOfFrame{};
    // No texture has been taken yet, so there is nothing to release. The later exits up to the
    // final give the intermediates back.
    if (cancelled()) co_return;
    // A large board's walls are drawn a part a frame.
    const int parts = DrawSourcePart(pass, scene, portrait, safe, 0);
    for (int part = 1; part < parts; ++part) {
        co_await engine::WaitForEndOfFrame{};
        if (cancelled()) {
            textures_.ReleaseIntermediates(pass);
            co_return;
        }
        DrawSourcePart(pass, scene, portrait, safe, part);
    }
    // Must follow the last part and come before AlignFollowers, since in the outline pass it sets
    // lastOutlineWidth_.
    auto material = SourceMaterial(pass, scene, portrait, safe);
    co_await engine::WaitForEndOfFrame{};
    if (cancelled()) {
        textures_.ReleaseIntermediates(pass);
        co_return;
    }
    if (pass != BoardPass::Background)
        AlignFollowers(scene, pass == BoardPass::Outline ? lastOutlineWidth_ / 2 : 0);
    // Held as a handle, not a reference, because the object can be destroyed during the wait
    // below.
    engine::Handle<engine::RawImage> masked = &MaskedImage(pass, scene, safe, material);
    co_await engine::WaitForEndOfFrame{};
    // A newer drawing, or a new board that took the masked image's holder away, starts over.
    if (cancelled() || !masked) {
        if (masked) masked->gameObject().SetActive(false);
        textures_.ReleaseIntermediates(pass);
        co_return;
    }
    const auto final = DrawFinal(pass, scene, *masked, safe);
    co_await engine::WaitForEndOfFrame{};
    // Released before the cancellation check, so both ways out return the intermediates. A
    // cancelled pass keeps its final, which a later run can show unless it was released meanwhile.
    textures_.ReleaseIntermediates(pass);
    if (cancelled()) co_return;
    Show(pass, scene, *final);
}

// Follows the order of RunPass without waits, so scene can be a reference and cancelled is not
// asked.
void BoardPainter::DrawPassNow(BoardPass pass, const BoardPassScene& scene) {
    const bool portrait = scene.portrait ? scene.portrait() : true;
    const engine::Rect safe = SafeRect(scene);
    if (HasFinal(pass, scene)) {
        Show(pass, scene, *textures_.Final(pass, portrait));
        return;
    }
    auto material = DrawSource(pass, scene, portrait, safe);
    if (pass != BoardPass::Background)
        AlignFollowers(scene, pass == BoardPass::Outline ? lastOutlineWidth_ / 2 : 0);
    engine::RawImage& masked = MaskedImage(pass, scene, safe, material);
    const auto final = DrawFinal(pass, scene, masked, safe);
    // The final already has the picture. The masked reference is dead after this line and must not
    // be used below it.
    engine::DestroyImmediate(masked.gameObject());
    textures_.ReleaseIntermediates(pass);
    Show(pass, scene, *final);
}

}  // namespace game

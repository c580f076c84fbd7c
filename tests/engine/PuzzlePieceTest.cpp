// The puzzle-piece material and the bounded decoding of outside pictures.

#include <gtest/gtest.h>

#include <memory>

#include "engine/codec/ImageData.h"
#include "engine/render/Material.h"
#include "engine/render/PuzzleShader.h"
#include "engine/render/sprites/ShapeSprites.h"

namespace engine {
namespace {

// A 4 x 4 picture whose quarters are red, green, blue and white (left to right, top to bottom).
std::shared_ptr<Bitmap> Quarters() {
    auto bitmap = std::make_shared<Bitmap>(4, 4);
    const Rgba8 colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) bitmap->Set(x, y, colours[(y / 2) * 2 + x / 2]);
    bitmap->Touch();
    return bitmap;
}

Material Piece() {
    Material material(PuzzleShader::kName);
    material.SetTexture("_MainTex", Quarters());
    material.SetTexture("_MarkTex", ShapeSprites::Hexagon(68, 60, false)->texture());
    // The lower-right quarter of the picture: tiling counts from the bottom.
    material.SetTextureScale("_MainTex", {0.5f, 0.5f});
    material.SetTextureOffset("_MainTex", {0.5f, 0});
    return material;
}

TEST(PuzzlePieceTest, ShowsItsWindowInsideTheHexagonWithBevelledEdges) {
    Material material = Piece();
    auto out = material.Render(68, 60);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->At(34, 30), (Rgba8{255, 255, 255, 255}));  // the middle: the window, unshaded
    EXPECT_EQ(out->At(1, 1).a, 0);                            // outside the mask
    // The bottom edge is shaded while its float is not 0, and plain once it is.
    const Rgba8 bevelled = out->At(34, 58);
    EXPECT_LT(bevelled.r, 200);
    material.SetFloat("_Bottom", 0);
    EXPECT_EQ(material.Render(68, 60)->At(34, 58), (Rgba8{255, 255, 255, 255}));

    material.SetFloat("_Alpha", 0.5f);
    EXPECT_NEAR(material.Render(68, 60)->At(34, 30).a, 128, 1);
    material.SetFloat("_Obstacle", 1);
    material.SetColor("_ObstacleColor", Color::FromRgba8(10, 20, 30));
    const Rgba8 obstacle = material.Render(68, 60)->At(34, 30);
    EXPECT_EQ(obstacle.r, 10);
    EXPECT_EQ(obstacle.b, 30);
}

TEST(PuzzlePieceTest, PicturesAreSizedFromTheirHeaderBeforeDecoding) {
    Bytes rgba(3 * 2 * 4, 255);
    const Bytes png = ImageData(3, 2, rgba).EncodePng().value();
    ASSERT_TRUE(ImageData::PeekSize(png).has_value());
    EXPECT_EQ(*ImageData::PeekSize(png), (std::pair{3, 2}));
    EXPECT_TRUE(ImageData::DecodeBounded(png, 6).ok());
    EXPECT_FALSE(ImageData::DecodeBounded(png, 5).ok());

    // A JPEG's frame header after an application segment: 640 wide, 480 high.
    const Bytes jpeg{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF,
                     0xC0, 0x00, 0x11, 0x08, 0x01, 0xE0, 0x02, 0x80, 0x03};
    EXPECT_EQ(ImageData::PeekSize(jpeg), (std::pair{640, 480}));
    EXPECT_FALSE(ImageData::DecodeBounded(jpeg, 1000).ok());

    Bytes huge = png;
    huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x00, huge[19] = 0x00;  // 65536 wide
    EXPECT_FALSE(ImageData::DecodeBounded(huge, std::int64_t(4096) * 4096).ok());
    for (const Bytes& junk : {Bytes{}, Bytes{0xFF, 0xD8}, Bytes(40, 0x41)}) {
        EXPECT_FALSE(ImageData::PeekSize(junk).has_value());
        EXPECT_FALSE(ImageData::DecodeBounded(junk, 100).ok());
    }
}

}  // namespace
}  // namespace engine

#pragma once
// The customisation catalogue as the profile reads it: marker shapes, board themes and avatars in
// display order, each with how it is obtained. A small built-in catalogue stands in until the shop
// brings the real one.

#include <string>
#include <vector>

namespace game {

enum class ProductType { DefaultOn = 0, DefaultOff = 1, Video = 2, Coin = 3 };
enum class Origin { powerPurchase1 = 0, customiseAvatarPurchase = 1, profile = 2, GamePlay = 3, none = 4 };

struct ShapeDetails {
    int Id = 0;
    ProductType productType = ProductType::DefaultOff;
};

struct ThemeDetails {
    int Id = 0;
    ProductType productType = ProductType::DefaultOff;
    bool available = true;
};

struct AvatarDetails {
    int Id = 0;
    ProductType productType = ProductType::DefaultOff;
    std::string AvatarImage;  // sprite name
};

struct CustomiseData_Scriptable {
    std::vector<ShapeDetails> ShapeDataList;
    std::vector<ThemeDetails> ThemeDataList;
    std::vector<AvatarDetails> AvatarDataList;

    // Shape 0, theme 10 and avatar 0 on from the start, a few more owned, the rest sold.
    static CustomiseData_Scriptable Placeholder();
};

}  // namespace game

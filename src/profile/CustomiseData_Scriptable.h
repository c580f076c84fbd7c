#pragma once
// The customisation catalogue: marker shapes, board themes and avatars in display order, each with how
// it is obtained, its price and its pictures. The game's own catalogue is the packaged data file
// "DataFiles/CustomiseData.json"; screens name rows after an item's Id and find the item again by that
// number, so every item's Id must be its position in its list, and a file that breaks this is refused.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace game {

enum class ProductType { DefaultOn = 0, DefaultOff = 1, Video = 2, Coin = 3 };
enum class Origin { powerPurchase1 = 0, customiseAvatarPurchase = 1, profile = 2, GamePlay = 3, none = 4 };

// Pictures are packaged picture paths under the assets folder; an empty one shows nothing.
struct ShapeDetails {
    int Id = 0;
    ProductType productType = ProductType::DefaultOff;
    int Coins = 0;
    std::string ShapeImageStart;
    std::string ShapeImageEnd;
    std::string shapeTitle;  // a string id
    int tileId = 0;
};

struct ThemeDetails {
    int Id = 0;
    ProductType productType = ProductType::DefaultOff;
    bool available = true;
    int Coins = 0;
    std::string ThemeImage;
    std::string ThemeImageInGame;
    std::string themeTitle;  // a string id
    int tileId = 0;
};

struct AvatarDetails {
    int Id = 0;
    ProductType productType = ProductType::DefaultOff;
    std::string AvatarImage;  // the picture's name; its file is "Customise/" + name + ".png"
    int Coins = 0;
};

struct CustomiseData_Scriptable {
    std::vector<ShapeDetails> ShapeDataList;
    std::vector<ThemeDetails> ThemeDataList;
    std::vector<AvatarDetails> AvatarDataList;

    // Shape 0, theme 10 and avatar 0 on from the start, a few more owned, the rest sold: what the
    // game runs on when the packaged catalogue cannot be read.
    static CustomiseData_Scriptable Placeholder();
    // The catalogue in its file form: {"shapes": [...], "themes": [...], "avatars": [...]}.
    static engine::Result<CustomiseData_Scriptable> Parse(std::string_view json);
    // The packaged catalogue, read once per process; the placeholder, with a log line, when it is
    // missing or refused.
    static const CustomiseData_Scriptable& Packaged();
    static constexpr char kPackagedPath[] = "DataFiles/CustomiseData";
};

// The picture file of an avatar name.
std::string AvatarPicturePath(std::string_view avatarImage);

}  // namespace game

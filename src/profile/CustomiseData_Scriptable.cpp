/*
 * Builds the catalogue of shapes, themes and avatars from packaged JSON or, failing that, from a
 * built-in list. Packaged loads the text on first use and gives it to Parse; if either step fails
 * it logs a warning and takes Placeholder, so callers get a catalogue in every case. Parse is all
 * or nothing: the first refused item in any list refuses the whole text. Both ways of building
 * keep one rule, that an item's Id equals its index in its list.
 */
#include "profile/CustomiseData_Scriptable.h"

#include <optional>

#include "engine/codec/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

namespace game {

namespace {

using engine::Json;

// The match is exact, so "coin" is unknown and makes ReadCommon refuse the item. A new product
// type needs a line here before the JSON can use it.
std::optional<ProductType> ProductTypeNamed(std::string_view name) {
    if (name == "DefaultOn") return ProductType::DefaultOn;
    if (name == "DefaultOff") return ProductType::DefaultOff;
    if (name == "Video") return ProductType::Video;
    if (name == "Coin") return ProductType::Coin;
    return std::nullopt;
}

// The fields every kind shares: the Id at its place, a known product type, a price that is not negative
// (and above zero for items sold for coins).
engine::Status ReadCommon(const Json& item, std::string_view list, std::size_t position, int& id,
                          ProductType& type, int& coins) {
    const std::string where = std::string(list) + "[" + std::to_string(position) + "]";
    if (!item.is_object()) return engine::Fail(where + " is not an object");
    const Json* idField = item.contains("Id") ? &item.at("Id") : nullptr;
    if (!idField || !idField->is_number_integer()) return engine::Fail(where + " has no whole-number Id");
    id = idField->get<int>();
    // An item at index 2 must have Id 2. Taking one out of the middle of a list therefore means
    // renumbering those after it, or the catalogue is refused.
    if (id < 0 || static_cast<std::size_t>(id) != position)
        return engine::Fail(where + " has Id " + std::to_string(id) + "; an item's Id must be its position");
    const Json* typeField = item.contains("productType") ? &item.at("productType") : nullptr;
    // A missing field, a value that is not a string and an unknown name all end as nullopt and
    // share one message.
    const std::optional<ProductType> named =
        typeField && typeField->is_string() ? ProductTypeNamed(typeField->get<std::string>()) : std::nullopt;
    if (!named) return engine::Fail(where + " has no known productType");
    type = *named;
    const Json* coinField = item.contains("Coins") ? &item.at("Coins") : nullptr;
    if (coinField && !coinField->is_number_integer())
        return engine::Fail(where + " has a Coins that is not whole");
    // A missing price counts as 0, which is fine for a Video item but refused just below for a
    // Coin item.
    coins = coinField ? coinField->get<int>() : 0;
    if (coins < 0 || (type == ProductType::Coin && coins == 0))
        return engine::Fail(where + " has no usable price");
    return engine::Status::Ok();
}

// Lenient, unlike ReadCommon: a missing or non-string value becomes an empty string and does not
// refuse the item.
std::string Text(const Json& item, const char* key) {
    const auto found = item.find(key);
    return found != item.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// A number written as a string, such as "4", also gives the fallback.
int Whole(const Json& item, const char* key, int fallback) {
    const auto found = item.find(key);
    return found != item.end() && found->is_number_integer() ? found->get<int>() : fallback;
}

// The pointer leads into root, so it holds only while the parsed document lives. An empty array is
// accepted as a list.
const Json* List(const Json& root, const char* key) {
    const auto found = root.find(key);
    return found != root.end() && found->is_array() ? &*found : nullptr;
}

}  // namespace

CustomiseData_Scriptable CustomiseData_Scriptable::Placeholder() {
    CustomiseData_Scriptable data;
    // Id 0 is DefaultOn, 1 and 2 are DefaultOff, and 3 to 5 cost 200 coins.
    for (int id = 0; id < 6; ++id) {
        const ProductType kind = id == 0  ? ProductType::DefaultOn
                                 : id < 3 ? ProductType::DefaultOff
                                          : ProductType::Coin;
        data.ShapeDataList.push_back({id, kind, kind == ProductType::Coin ? 200 : 0, "", "", "", id});
    }
    for (int id = 0; id < 13; ++id) {
        // The test for 10 must come first, as an even id would otherwise end as Video. Ids 0 and 1
        // are DefaultOff; 2, 4, 6, 8 and 12 are Video; 3, 5, 7, 9 and 11 cost 300 coins.
        const ProductType kind = id == 10      ? ProductType::DefaultOn
                                 : id < 2      ? ProductType::DefaultOff
                                 : id % 2 == 0 ? ProductType::Video
                                               : ProductType::Coin;
        data.ThemeDataList.push_back({id, kind, true, kind == ProductType::Coin ? 300 : 0, "", "", "", id});
    }
    for (int id = 0; id < 8; ++id) {
        // Id 0 is DefaultOn, 1 to 3 are DefaultOff, and 4 to 7 cost 150 coins.
        const ProductType kind = id == 0  ? ProductType::DefaultOn
                                 : id < 4 ? ProductType::DefaultOff
                                          : ProductType::Coin;
        data.AvatarDataList.push_back(
            {id, kind, "Avatar_" + std::to_string(id), kind == ProductType::Coin ? 150 : 0});
    }
    return data;
}

engine::Result<CustomiseData_Scriptable> CustomiseData_Scriptable::Parse(std::string_view json) {
    engine::Result<Json> parsed = engine::ParseJson(json);
    if (!parsed) return engine::Fail("the catalogue is not JSON: " + parsed.error());
    const Json& root = *parsed;
    if (!root.is_object()) return engine::Fail("the catalogue is not an object");
    const Json* shapes = List(root, "shapes");
    const Json* themes = List(root, "themes");
    const Json* avatars = List(root, "avatars");
    if (!shapes || !themes || !avatars)
        return engine::Fail("the catalogue needs shapes, themes and avatars lists");

    CustomiseData_Scriptable data;
    for (std::size_t i = 0; i < shapes->size(); ++i) {
        const Json& item = (*shapes)[i];
        ShapeDetails shape;
        if (engine::Status ok = ReadCommon(item, "shapes", i, shape.Id, shape.productType, shape.Coins); !ok)
            return engine::Fail(ok.error());
        shape.ShapeImageStart = Text(item, "ShapeImageStart");
        shape.ShapeImageEnd = Text(item, "ShapeImageEnd");
        shape.shapeTitle = Text(item, "shapeTitle");
        // Falls back to the Id, so ReadCommon must have filled that in first.
        shape.tileId = Whole(item, "tileId", shape.Id);
        data.ShapeDataList.push_back(std::move(shape));
    }
    for (std::size_t i = 0; i < themes->size(); ++i) {
        const Json& item = (*themes)[i];
        ThemeDetails theme;
        if (engine::Status ok = ReadCommon(item, "themes", i, theme.Id, theme.productType, theme.Coins); !ok)
            return engine::Fail(ok.error());
        const auto available = item.find("available");
        // Only an explicit false takes a theme out; a missing field or a value of another type,
        // such as 0, leaves it available.
        theme.available = available == item.end() || !available->is_boolean() || available->get<bool>();
        theme.ThemeImage = Text(item, "ThemeImage");
        theme.ThemeImageInGame = Text(item, "ThemeImageInGame");
        theme.themeTitle = Text(item, "themeTitle");
        theme.tileId = Whole(item, "tileId", theme.Id);
        // The fallback Id is never negative at this point, so only a tileId written in the JSON
        // can fail here.
        if (theme.tileId < 0) return engine::Fail("themes[" + std::to_string(i) + "] has a negative tileId");
        data.ThemeDataList.push_back(std::move(theme));
    }
    for (std::size_t i = 0; i < avatars->size(); ++i) {
        const Json& item = (*avatars)[i];
        AvatarDetails avatar;
        if (engine::Status ok = ReadCommon(item, "avatars", i, avatar.Id, avatar.productType, avatar.Coins);
            !ok)
            return engine::Fail(ok.error());
        avatar.AvatarImage = Text(item, "AvatarImage");
        data.AvatarDataList.push_back(std::move(avatar));
    }
    return data;
}

const CustomiseData_Scriptable& CustomiseData_Scriptable::Packaged() {
    // The lambda runs once, at the first call, and its result, fallback included, stays until the
    // program ends.
    static const CustomiseData_Scriptable packaged = [] {
        engine::Result<std::string> text = engine::Resources::LoadText(kPackagedPath);
        if (!text) {
            engine::Log::Warning("the customisation catalogue is missing (" + text.error() +
                                 "); the built-in one is used");
            return Placeholder();
        }
        engine::Result<CustomiseData_Scriptable> data = Parse(*text);
        if (!data) {
            engine::Log::Warning("the customisation catalogue is refused: " + data.error() +
                                 "; the built-in one is used");
            return Placeholder();
        }
        return std::move(data).value();
    }();
    return packaged;
}

// "Avatar_3" gives "Customise/Avatar_3.png", so the catalogue holds names without folder or
// extension.
std::string AvatarPicturePath(std::string_view avatarImage) {
    return "Customise/" + std::string(avatarImage) + ".png";
}

}  // namespace game

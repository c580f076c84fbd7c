#include "profile/CustomiseData_Scriptable.h"

namespace game {

CustomiseData_Scriptable CustomiseData_Scriptable::Placeholder() {
    CustomiseData_Scriptable data;
    for (int id = 0; id < 6; ++id) {
        const ProductType kind = id == 0  ? ProductType::DefaultOn
                                 : id < 3 ? ProductType::DefaultOff
                                          : ProductType::Coin;
        data.ShapeDataList.push_back({id, kind});
    }
    for (int id = 0; id < 13; ++id) {
        const ProductType kind = id == 10      ? ProductType::DefaultOn
                                 : id < 2      ? ProductType::DefaultOff
                                 : id % 2 == 0 ? ProductType::Video
                                               : ProductType::Coin;
        data.ThemeDataList.push_back({id, kind, true});
    }
    for (int id = 0; id < 8; ++id) {
        const ProductType kind = id == 0  ? ProductType::DefaultOn
                                 : id < 4 ? ProductType::DefaultOff
                                          : ProductType::Coin;
        data.AvatarDataList.push_back({id, kind, "Avatar_" + std::to_string(id)});
    }
    return data;
}

}  // namespace game

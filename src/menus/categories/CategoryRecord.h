/*
 * Plain value records for the category manager, which keeps a vector of each type. Both start from
 * defaults, Easy and Unlock for a category and version 0 for an update file, and a second
 * constructor fills in the identifying values. Neither constructor checks its input, so an id or
 * file name has to be checked before it becomes part of a path.
 */
#pragma once
// One level category: a themed set of levels with its name, icon, difficulty, level count, price and
// VIP mark, built in or described by the downloaded category list.

#include <memory>
#include <string>

#include "engine/render/sprites/Sprite.h"

namespace game {

enum class CategoryType { Easy = 0, Medium = 1, Hard = 2 };
enum class Category { Unlock = 0, Locked = 1, VIP = 2 };

struct MainCategoryDownloadedDataList {
    std::string CategoryId;
    std::string CategoryName;
    CategoryType categoryType = CategoryType::Easy;
    int Order = 0;
    std::string PhotoId;
    int LevelCount = 0;
    int CoinValue = 0;
    int keyValue = 0;
    int isVIP = 0;
    int CurrentLevel = 0;
    // Stays null until an icon is assigned, as no constructor sets it; copies of a record share
    // one sprite.
    std::shared_ptr<engine::Sprite> CategoryIcon;
    Category category = Category::Unlock;

    MainCategoryDownloadedDataList() = default;
    MainCategoryDownloadedDataList(std::string categoryId, std::string categoryName, CategoryType type,
                                   int order, std::string photoId, int levelCount, int coinValue, int key,
                                   int vip, Category state)
        : CategoryId(std::move(categoryId)),
          CategoryName(std::move(categoryName)),
          categoryType(type),
          Order(order),
          PhotoId(std::move(photoId)),
          LevelCount(levelCount),
          CoinValue(coinValue),
          keyValue(key),
          isVIP(vip),
          category(state) {}
};

struct FileVersionData {
    int version = 0;
    std::string filename;
    bool isCSV = false;
    bool isLocalized = false;

    FileVersionData() = default;
    FileVersionData(int v, std::string name) : version(v), filename(std::move(name)) {}
};

}  // namespace game

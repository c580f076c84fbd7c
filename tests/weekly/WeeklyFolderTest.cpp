// Which files of a downloaded week's folder are its puzzle and its picture.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/Files.h"
#include "menus/weekly/WeeklyLocation.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Each row writes its files into subfolder 3 and asks for number 3. The jpg and png files compete
// in one sorted list, so b.png beats a.jpg.
TEST(WeeklyFolderTest, NamesAreMatchedByTheirEndingInSortedOrder) {
    struct Row {
        const char* what;
        std::vector<std::string> files;
        std::string xml, image;  // expected names; empty when unset
    };
    const Row rows[] = {
        {"a backup beside the puzzle is no puzzle", {"3.xml", "3.xml.bak", "3.png"}, "3.xml", "3.png"},
        {"only a backup", {"3.xml.bak", "3.png.old"}, "", ""},
        {"the last in sorted order wins", {"b.png", "a.jpg", "z.xml", "m.xml"}, "z.xml", "b.png"},
        {"an ending inside a name is not an ending", {"my.xmlfile", "shot.jpgs", "x.jpg"}, "", "x.jpg"},
    };
    const fs::path root = fs::temp_directory_path() / "corridors-weekly-folder";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The folder is emptied for every row, or files of an earlier row would be found again.
        fs::remove_all(root);
        for (const std::string& file : row.files)
            ASSERT_TRUE(engine::Files::WriteAtomic(root / "3" / file, "x").ok());
        // A new Paths for each row matters too: a kind of file that is not found must leave its
        // path empty, not holding the previous row's.
        weekly_location::Paths paths;
        weekly_location::FromDataFolder(root, 3, paths);
        EXPECT_EQ(paths.xmlPath, row.xml.empty() ? "" : (root / "3" / row.xml).string());
        EXPECT_EQ(paths.imagePath, row.image.empty() ? "" : (root / "3" / row.image).string());
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace game

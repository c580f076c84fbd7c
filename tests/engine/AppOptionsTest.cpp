/*
 * Checks that a folder option is refused when its value is missing or empty, and that a given path
 * reaches dataDir unchanged.
 */
#include <gtest/gtest.h>

#include "engine/app/AppOptions.h"

namespace {

TEST(AppOptionsTest, FolderOptionsRefuseAnEmptyValue) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
    };
    const Case cases[] = {
        {{"--data-dir", ""}, false},
        {{"--assets", ""}, false},
        {{"--data-dir"}, false},
        {{"--data-dir", "/tmp/corridors-elsewhere"}, true},
    };
    for (const Case& c : cases) {
        // The case with no value has no args[1] to print.
        SCOPED_TRACE(c.args.size() > 1 ? c.args[0] + " '" + c.args[1] + "'" : c.args[0]);
        const auto options = engine::ParseAppOptions(c.args);
        EXPECT_EQ(options.ok(), c.ok) << (options ? "" : options.error());
    }
    EXPECT_EQ(engine::ParseAppOptions({"--data-dir", "/tmp/x"})->dataDir, "/tmp/x");
}

}  // namespace

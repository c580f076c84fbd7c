/*
 * Checks the text handling behind the house ads without a scene: plain strings go in, and rows,
 * lists, links or widths come out. ParseCatalogue turns a download into rows plus this app's own
 * row, whose priority lists are then matched against those rows by the filter and build functions.
 * The packaged catalogue, stamp files, store links, banner types and strip widths are tested
 * separately. The parsers and most list functions are given the app's own ids, so that it does not
 * advertise itself.
 */
#include <gtest/gtest.h>

#include "ads/house/SpotAdCatalogue.h"

namespace game::spot_ad {
namespace {

// The Android package and the Windows store id; a row that matches either one counts as this app
// when a parent list is made.
const OwnApp kOwn{"com.corridors.game", "9NCORRIDORS"};

// Builds a line of `count` comma-separated fields, blank except at the positions that matter.
// Positions start at 0, so Fields(11) ends at position 10: it has the platform at 9 but not the
// code at 11, which appears from Fields(12) on.
std::string Fields(int count, std::string_view first = "APP") {
    std::string line(first);
    for (int i = 1; i < count; ++i) {
        line += ",";
        if (i == 2) line += "icon.png";
        if (i == 3) line += "banner.png";
        if (i == 6) line += "com.other.app";
        if (i == 9) line += "google";
        if (i == 11) line += "abc";
        if (i == 18) line += "2024-01-02";
    }
    return line;
}

// Eleven fields are the least a row needs. The twelfth brings the campaign code, upper-cased from
// "abc", and the nineteenth the date stamp, so 18 fields still give an empty stamp.
TEST(SpotAdCatalogueTest, LinesAreReadByTheirFieldCount) {
    struct Case {
        int fields;
        bool kept;
        std::string code;
        std::string stamp;
    };
    for (const Case& c : {Case{10, false, "", ""}, Case{11, true, "", ""}, Case{12, true, "ABC", ""},
                          Case{18, true, "ABC", ""}, Case{19, true, "ABC", "2024-01-02"}}) {
        const DownloadedCatalogue catalogue = ParseCatalogue("header\n" + Fields(c.fields), kOwn);
        ASSERT_EQ(catalogue.rows.size(), c.kept ? 1u : 0u) << c.fields << " fields";
        if (!c.kept) continue;
        EXPECT_EQ(catalogue.rows[0].ReferalShuffix, c.code) << c.fields;
        EXPECT_EQ(catalogue.rows[0].UpdateDateAndTime, c.stamp) << c.fields;
        EXPECT_EQ(catalogue.rows[0].Plateform, "GOOGLE") << "upper-cased before the platform test";
    }
}

// The first line is dropped for its position, even though it would pass as a row. " FIRST " is
// trimmed before ids are compared, which makes the next row its duplicate. "android-google" is
// accepted, so the platform needs to contain GOOGLE rather than equal it, and a blank platform is
// refused.
TEST(SpotAdCatalogueTest, HeaderBlankLinesDuplicatesAndPlatforms) {
    const std::string text =
        "HEAD,h,h.png,hb.png,,,com.h,,,GOOGLE,GAME\n"
        "   \n"
        " FIRST ,one,f.png,fb.png,,,com.f,,,android-google,GAME\n"
        "FIRST,two,g.png,gb.png,,,com.g,,,GOOGLE,GAME\n"
        "IOSONLY,i,i.png,ib.png,,,com.i,,,IOS,GAME\n"
        "NOPLATFORM,n,n.png,nb.png,,,com.n,,, ,GAME\n";
    const DownloadedCatalogue catalogue = ParseCatalogue(text, kOwn);
    ASSERT_EQ(catalogue.rows.size(), 1u)
        << "the data-like header, the blank line, the duplicate and iOS dropped";
    EXPECT_EQ(catalogue.rows[0].GameId, "FIRST");
    EXPECT_EQ(catalogue.rows[0].GameName, "one") << "the first row of an id wins";
    EXPECT_TRUE(ParseCatalogue("", kOwn).rows.empty());
}

// Tries each bad name on the check itself and then as an icon in an otherwise valid row, which
// must disappear. Slashes, backslashes, "..", a drive prefix and an empty name are refused, so a
// catalogue entry cannot point outside its folder.
TEST(SpotAdCatalogueTest, ImageNamesMustBePlainFileNames) {
    for (const char* bad : {"../x.png", "a/b.png", "/abs.png", "a\\b.png", "..", "", "c:x.png"}) {
        EXPECT_FALSE(IsBareFileName(bad)) << bad;
        const std::string line = std::string("BAD,n,") + bad + ",b.png,,,p,,,GOOGLE,GAME";
        EXPECT_TRUE(ParseCatalogue("h\n" + line, kOwn).rows.empty()) << bad;
    }
    EXPECT_TRUE(IsBareFileName("icon_1.png"));
}

TEST(SpotAdCatalogueTest, OwnRowGivesListsAndCodeAndIsLeftOutOfTheGeneralList) {
    // The SELF row is found by its package. Its parent and child lists are at positions 7 and 8,
    // and its code "cc" is at 11.
    const std::string text =
        "h\n"
        "SELF,us,s.png,sb.png,,,com.corridors.game,A;B;C;SELF;d,K,GOOGLE,GAME,cc\n"
        "A,a,a.png,ab.png,,,com.a,,,GOOGLE,GAME\n"
        "C,c,c.png,cb.png,,,com.c,,,GOOGLE,KIDS\n"
        "D,d,d.png,db.png,,,com.d,,,GOOGLE,GAME\n"
        "W,w,w.png,wb.png,,9NCORRIDORS,com.w,,,GOOGLE,GAME\n";
    const DownloadedCatalogue catalogue = ParseCatalogue(text, kOwn);
    ASSERT_TRUE(catalogue.own);
    EXPECT_EQ(catalogue.own->priorityParent, "A;B;C;SELF;d");
    EXPECT_EQ(catalogue.own->referalShuffix, "CC");
    EXPECT_EQ(catalogue.rows.size(), 5u) << "the own row is a catalogue row too";
    // Ids are compared with their case, so "d" does not find row D. W has a package of its own but
    // carries our Windows id, so the next check drops it too.
    EXPECT_EQ(FilterParentList(catalogue.own->priorityParent, catalogue.rows, kOwn), "A;C")
        << "no row B, the own app and a lower-case id dropped";
    EXPECT_EQ(FilterParentList("A;W", catalogue.rows, kOwn), "A") << "our Windows id is us";
    // The child filter asks just for a matching row, so SELF survives here; it is AppendChildList
    // below that leaves our own app out.
    EXPECT_EQ(FilterChildList("C;SELF;x", catalogue.rows), "C;SELF");
    EXPECT_EQ(FilterParentList("", catalogue.rows, kOwn), "");

    const auto parents = BuildParentList("A;SELF;C", catalogue.rows, kOwn);
    ASSERT_EQ(parents.size(), 2u);
    EXPECT_EQ(parents[1].GameId, "C");
    std::vector<SpotAdDetails> kids;
    // Both calls add to the same vector, and an id already in it is skipped, so three mentions of
    // C give one entry.
    AppendChildList("C;SELF;C", catalogue.rows, kOwn, kids);
    AppendChildList("C", catalogue.rows, kOwn, kids);
    ASSERT_EQ(kids.size(), 1u) << "no id twice, never our own app";
}

// This layout lacks the two list columns, so later fields sit two places earlier than in the
// download: platform 7, type 8, code 9 and stamp 16. Rows that are dropped as our own still set
// the code, which is why it goes from "xy" through "last" to "Z".
TEST(SpotAdCatalogueTest, PackagedCatalogueHasItsOwnLayout) {
    const std::string text =
        "h\n"
        "K1,kids,k.png,kb.png,,,com.k,google,kids,xy,,,,,,,2023\n"
        "SELF,us,s.png,sb.png,,,com.corridors.game,GOOGLE,GAME,last,\n"
        "WIN,w,w.png,wb.png,,9NCORRIDORS,com.w,GOOGLE,GAME,z,\n";
    const PackagedCatalogue catalogue = ParsePackagedCatalogue(text, kOwn);
    ASSERT_EQ(catalogue.rows.size(), 1u) << "neither our package nor our Windows id";
    EXPECT_EQ(catalogue.rows[0].GameType, "KIDS");
    EXPECT_EQ(catalogue.rows[0].UpdateDateAndTime, "2023");
    EXPECT_EQ(catalogue.referalShuffix, "Z") << "every line read sets the code; the last wins";
}

// "B" has no ";" and is dropped. Writing the stamps back puts a comma after each entry, the last
// one included.
TEST(SpotAdCatalogueTest, StampFilesKeepOnlyEntriesWithASeparator) {
    const auto stamps = ParseStamps("A;x,B,C;y");
    ASSERT_EQ(stamps.size(), 2u);
    EXPECT_EQ(stamps[0].GameId, "A");
    EXPECT_EQ(stamps[1].UpdateDateAndTime, "y");
    EXPECT_EQ(FormatStamps(stamps), "A;x,C;y,");
    EXPECT_TRUE(ParseStamps("").empty());
}

// Undoes one level of percent escapes, so "%3D" becomes "=". A "%" without two characters after it
// is copied as it stands, and two characters that do not start with a hex digit would make
// std::stoi throw.
std::string Decode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The code is escaped twice, once inside the referrer and once with the whole referrer. For "A&x=1
// B" the first decoding still shows no "&x=", and the second gives back the original text. The 9
// skipped is the length of "referrer=" and also of "campaign=".
TEST(SpotAdCatalogueTest, StoreLinksCarryTheCampaignCodeSafely) {
    const auto link = StoreLink("com.example.app", "ABC");
    ASSERT_TRUE(link);
    EXPECT_EQ(*link, "market://details?id=com.example.app&referrer=utm_source%3DSA%26utm_campaign%3DABC");
    EXPECT_EQ(Decode(link->substr(link->find("referrer=") + 9)), "utm_source=SA&utm_campaign=ABC");

    const auto odd = StoreLink("com.example", "A&x=1 B");
    ASSERT_TRUE(odd);
    const std::string referrer = Decode(odd->substr(odd->find("referrer=") + 9));
    EXPECT_EQ(referrer.find("&x="), std::string::npos) << "the code adds no parameter to the referrer";
    EXPECT_EQ(Decode(referrer.substr(referrer.find("campaign=") + 9)), "A&x=1 B");

    // An id with a character that could change the link, or with a non-ASCII letter, yields no
    // link at all.
    for (const char* bad : {"", "com.x&id=evil", "com/x", "com x", "ü.app"})
        EXPECT_FALSE(StoreLink(bad, "ABC")) << bad;
}

// The part before ";" lists Name_type pairs, matched without regard to case or outer spaces. The
// last match wins, so "A_1,B_2,A_3;0" gives 3 for "a". A type that is not a number gives 0, and
// the 5 in "A_;5" is not used instead. A bare "1" applies to any parent, while "12" gives 0.
TEST(SpotAdCatalogueTest, HouseBannerTypeFromTheRemoteValue) {
    struct Case {
        const char* value;
        const char* parent;
        int type;
    };
    for (const Case& c :
         {Case{"LevelCompletedPopup_1;0", "levelcompletedpopup", 1},
          Case{"LevelCompletedPopup_1;0", " LEVELCOMPLETEDPOPUP ", 1},
          Case{"LevelCompletedPopup_1;0", "Gameplay", 0}, Case{"A_1,B_2,A_3;0", "a", 3},
          Case{"A_x;0", "a", 0}, Case{"A_;5", "a", 0}, Case{"1;x", "anything", 1}, Case{"1", "anything", 1},
          Case{"12", "anything", 0}, Case{" ", "anything", 0}, Case{"", "anything", 0}})
        EXPECT_EQ(HouseAdTypeFor(c.value, c.parent), c.type) << c.value << " / " << c.parent;
}

// The same widths as on the real strips, here from the plain function. `resized` adds 40 to the
// gameplay strip, 420 to 460, and nothing to the level-complete one, and the parent's 300 caps the
// result. The widths are whole numbers, which a float holds exactly, so EXPECT_EQ is enough.
TEST(SpotAdCatalogueTest, StripWidthsFollowTheAppCountAndTheParent) {
    struct Case {
        StripKind kind;
        int apps;
        float parent;
        bool resized;
        float width;
    };
    for (const Case& c :
         {Case{StripKind::Gameplay, 4, 1080, false, 420}, Case{StripKind::Gameplay, 4, 1080, true, 460},
          Case{StripKind::LevelComplete, 4, 1080, false, 570},
          Case{StripKind::LevelComplete, 4, 1080, true, 570}, Case{StripKind::Gameplay, 0, 1080, false, 0},
          Case{StripKind::Gameplay, 0, 1080, true, 40}, Case{StripKind::LevelComplete, 0, 1080, false, 30},
          Case{StripKind::Gameplay, 4, 300, true, 300}, Case{StripKind::LevelComplete, 4, 300, false, 300}})
        EXPECT_EQ(StripWidth(c.kind, c.apps, c.parent, c.resized), c.width)
            << c.apps << " apps in " << c.parent;
}

}  // namespace
}  // namespace game::spot_ad

/*
 * Checks that XML and JSON text is parsed into trees, refused with an error when it is malformed
 * or too large, and printed back in a stable form. Parsing returns a result that is tested first,
 * then dereferenced for the value or asked for its error. An XmlNode acts as a handle into its
 * document: edits made through one appear when the document is printed. The last test sets depth
 * and size limits against both parsers.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/codec/Json.h"
#include "engine/codec/Xml.h"

namespace {

using engine::XmlDocument;
using engine::XmlNode;

TEST(XmlTest, ReadsElementsAttributesAndText) {
    // The text opens with a UTF-8 byte order mark and a declaration; both must be passed over
    // before the root is found.
    const auto doc = XmlDocument::Parse(
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<resources><string name=\"play\">Spil</string><string name=\"amp\">a &amp; b &lt;c&gt;</string>"
        "<!-- note --><group id=\"1\"><string name=\"deep\">x<![CDATA[<y>]]></string></group></resources>");
    ASSERT_TRUE(doc) << doc.error();
    const XmlNode root = doc->Root();
    EXPECT_EQ(root.Name(), "resources");
    const auto strings = root.Children("string");
    ASSERT_EQ(strings.size(), 2u);
    EXPECT_EQ(strings[0].Attribute("name"), "play");
    EXPECT_EQ(strings[0].Text(), "Spil");
    EXPECT_EQ(strings[1].Text(), "a & b <c>");
    EXPECT_EQ(root.Children().size(), 3u);  // the comment is not an element
    // InnerText joins the plain x with the CDATA content, whose angle brackets are text and do not
    // open an element.
    EXPECT_EQ(root.Child("group").Child("string").InnerText(), "x<y>");
    // Both ways of reaching the second string give nodes that compare equal.
    EXPECT_EQ(root.Child("string").NextSibling("string"), strings[1]);
    EXPECT_EQ(strings[0].Parent(), root);
    EXPECT_FALSE(root.Parent());

    // Absent things are empty, not errors.
    EXPECT_FALSE(root.Child("missing"));
    // An empty node can be asked for children and text in turn, so a long path needs no check at
    // each step.
    EXPECT_EQ(root.Child("missing").Child("deeper").Text(), "");
    EXPECT_EQ(strings[0].Attribute("absent", "fallback"), "fallback");
    EXPECT_FALSE(strings[0].HasAttribute("absent"));
}

TEST(XmlTest, RejectsWhatIsNotADocument) {
    // Besides broken markup this covers text with no root element, and text with two of them.
    for (const char* bad :
         {"", "   ", "not xml", "<a><b></a>", "<a attr=x/>", "<a/><b/>", "<!-- only a comment -->"}) {
        EXPECT_FALSE(XmlDocument::Parse(bad)) << bad;
    }
}

TEST(XmlTest, BuildsAndPrintsWithADeclarationAndReadsBack) {
    XmlDocument doc;
    XmlNode root = doc.AppendRoot("UserData");
    root.AppendChild("coins").SetText("120");
    root.AppendChild("name").SetText("Åse & \"Bo\" <3");
    root.AppendChild("item").SetAttribute("id", "7").SetAttribute("state", "a<b");
    root.Child("item").SetAttribute("id", "8");  // replaces, does not duplicate
    root.Child("coins").SetText("130");
    const std::string text = doc.ToString();
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n", 0), 0u) << text;

    const auto back = XmlDocument::Parse(text);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->Root().Child("coins").Text(), "130");
    EXPECT_EQ(back->Root().Child("name").Text(), "Åse & \"Bo\" <3");
    // Attributes keep the order in which they were first set; replacing the id did not move it
    // behind state.
    EXPECT_EQ(back->Root().Child("item").Attributes(),
              (std::vector<std::pair<std::string, std::string>>{{"id", "8"}, {"state", "a<b"}}));
    EXPECT_EQ(back->ToString(), text);  // printing is stable
    const std::string compact = back->ToString(false);
    EXPECT_EQ(std::count(compact.begin(), compact.end(), '\n'), 2);  // after the declaration and at the end

    EXPECT_TRUE(root.RemoveChild(root.Child("name")));
    EXPECT_TRUE(root.Child("item").RemoveAttribute("state"));
    // Printing a node gives just its element, with no declaration and no line breaks.
    EXPECT_EQ(root.ToString(), "<UserData><coins>130</coins><item id=\"8\"/></UserData>");
}

// A name read from a file through character references (or as raw bytes) may hold what XML 1.0 cannot:
// printed again it must not, or stricter readers than ours refuse the whole document.
TEST(XmlTest, WhatXmlCannotHoldIsLeftOutWhenWritten) {
    // The reader lets these three references through, which is how such characters can reach the
    // writer.
    const auto read = XmlDocument::Parse("<R><N>a&#1;b&#xFFFE;c&#xFFFF;d</N></R>");
    ASSERT_TRUE(read) << read.error();
    struct Case {
        std::string text;
        std::string written;
    };
    // 0x1F is dropped, but 0x7F is allowed in XML 1.0 and stays. In the third case ED A0 80
    // encodes a surrogate, C0 AF is an overlong form and FF never occurs in UTF-8, so all six
    // bytes go. The last case has valid four-byte and three-byte characters, which must pass
    // unchanged.
    for (const Case& c : {Case{read->Root().Child("N").Text(), "abcd"}, Case{"x\x1f\x7fy", "x\x7fy"},
                          Case{"ok\xED\xA0\x80\xC0\xAF\xFF!", "ok!"},
                          Case{"\xF0\x9F\x98\x80 \xE2\x82\xAC", "\xF0\x9F\x98\x80 \xE2\x82\xAC"}}) {
        XmlDocument doc;
        XmlNode root = doc.AppendRoot("UserData");
        root.AppendChild("name").SetText(c.text);
        root.AppendChild("item").SetAttribute("id", c.text);
        const auto back = XmlDocument::Parse(doc.ToString());
        ASSERT_TRUE(back) << back.error();
        EXPECT_EQ(back->Root().Child("name").Text(), c.written);
        EXPECT_EQ(back->Root().Child("item").Attribute("id"), c.written);
    }
}

TEST(JsonTest, ParsesAndReportsErrors) {
    const auto value = engine::ParseJson(R"({"price": 2.5, "names": ["a", "b"], "on": true})");
    ASSERT_TRUE(value) << value.error();
    EXPECT_EQ((*value)["price"].get<double>(), 2.5);
    EXPECT_EQ((*value)["names"].size(), 2u);
    EXPECT_EQ(value->value("missing", 7), 7);
    // Keys are printed in sorted order, not in the order read: price came first in the input.
    EXPECT_EQ(engine::DumpJson(*value), R"({"names":["a","b"],"on":true,"price":2.5})");
    for (const char* bad : {"", "{", "{\"a\":}", "[1,]", "nul"}) EXPECT_FALSE(engine::ParseJson(bad)) << bad;
}

TEST(OutsideTextTest, DeepNestingAndLargeTextsAreRefusedBeforeUse) {
    constexpr int kDeep = 60000;  // about what a 120 KB answer holds
    const std::string deepJson = std::string(kDeep, '[') + std::string(kDeep, ']');
    const auto json = engine::ParseJson(deepJson);
    ASSERT_FALSE(json);
    EXPECT_NE(json.error().find("nested deeper than 64"), std::string::npos) << json.error();
    // Brackets inside strings are text, and a shallow document passes.
    EXPECT_TRUE(engine::ParseJson(R"({"a": ")" + std::string(500, '[') + R"(", "b": [[1]]})"));
    // The limit is inclusive: 64 levels pass and 65 do not.
    EXPECT_TRUE(engine::ParseJson(std::string(64, '[') + std::string(64, ']')));
    EXPECT_FALSE(engine::ParseJson(std::string(65, '[') + std::string(65, ']')));
    // With its quotes the text is 202 bytes, over the limit of 100, and it has no nesting, so only
    // the size can refuse it.
    EXPECT_FALSE(engine::ParseJson("\"" + std::string(200, 'x') + "\"",
                                   engine::JsonLimits{.maxDepth = 64, .maxBytes = 100}));

    std::string deepXml;
    for (int i = 0; i < kDeep; ++i) deepXml += "<a>";
    for (int i = 0; i < kDeep; ++i) deepXml += "</a>";
    // This text is 420000 bytes long, and the error must still name the depth as the reason.
    const auto xml = engine::XmlDocument::Parse(deepXml);
    ASSERT_FALSE(xml);
    EXPECT_NE(xml.error().find("nested deeper than"), std::string::npos) << xml.error();
    std::string shallow = "<r>";
    for (int i = 0; i < 40; ++i) shallow += "<a>";
    shallow += "x";
    for (int i = 0; i < 40; ++i) shallow += "</a>";
    EXPECT_TRUE(engine::XmlDocument::Parse(shallow + "</r>"));
    EXPECT_FALSE(engine::XmlDocument::Parse("<r>" + std::string(200, 'x') + "</r>",
                                            engine::XmlLimits{.maxDepth = 64, .maxBytes = 100}));
}

}  // namespace

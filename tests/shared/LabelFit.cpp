/*
 * Walks an object tree and checks the words and line widths of its active labels. The lines a
 * label was broken into are split back into words and compared with those of its source text;
 * where the label wraps or sizes itself to fit, each line is then measured against the box.
 * Failures go through gtest's EXPECT, so the walk carries on to the remaining labels.
 */
#include "LabelFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "engine/core/objects/GameObject.h"
#include "engine/render/text/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/TextMesh.h"

namespace game::testing {

namespace {

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\n') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

void Check(const engine::Text& text, const std::string& context) {
    if (text.text.get().empty() || dynamic_cast<const engine::TextMesh*>(&text)) return;
    const std::string where = context + ": " + text.gameObject().name() + " \"" + text.text.get() + "\"";
    const std::vector<std::string> lines = text.Lines();
    std::string shown;
    for (const auto& line : lines) shown += line + "\n";
    // A word cut over two lines comes back as two, so "settings" would give "set" and "tings", and
    // a dropped line leaves words out; either way the lists differ.
    EXPECT_EQ(Words(shown), Words(text.text)) << where << " shows\n" << shown;

    const engine::Rect box = text.rectTransform().rect();
    const bool wraps = text.horizontalOverflow == engine::Text::HorizontalWrapMode::Wrap;
    // A text that neither wraps nor fits itself may run past its box, so its width is not judged.
    if (box.width <= 0 || (!wraps && !text.resizeTextForBestFit)) return;
    const float scale = text.canvasScale();
    // Widths are compared in scaled pixels, so font size and box are both multiplied: a box of 200
    // at scale 0.5 allows 100 pixels, plus 1 of slack.
    const int pixels = std::max(1, static_cast<int>(std::lround(text.cachedFontSize() * scale)));
    auto font =
        text.font.get().empty() ? engine::Font::Default(pixels) : engine::Font::Load(text.font, pixels);
    if (!font) return;
    for (const auto& line : lines)
        EXPECT_LE(font->MeasureWidth(line), box.width * scale + 1) << where << " line \"" << line << "\"";
}

void Walk(const engine::GameObject& object, const std::string& context) {
    if (!object.activeInHierarchy()) return;
    if (const auto* text = object.GetComponent<engine::Text>()) Check(*text, context);
    for (int i = 0; i < object.childCount(); ++i) Walk(*object.GetChild(i), context);
}

}  // namespace

void ExpectLabelsFit(const engine::GameObject& root, const std::string& context) {
    Walk(root, context);
}

}  // namespace game::testing

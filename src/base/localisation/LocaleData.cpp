/*
 * Turns the packaged XML language list into Locale records in file order. Load fetches the text
 * and passes it to Parse, which reads each element through ReadEntry and then decides whether to
 * keep it. Parse reports failure of the whole document to its caller, while Load logs it and
 * returns an empty list.
 */
#include "base/localisation/LocaleData.h"

#include <set>
#include <string>

#include "base/ExtentionMenthods.h"
#include "base/localisation/LocaleManager.h"
#include "engine/codec/Xml.h"
#include "engine/core/Log.h"

namespace game {

namespace {

Locale ReadEntry(const engine::XmlNode& node) {
    Locale locale;
    locale.languageName = node.Attribute("languageName");
    // The title falls back to the name, so the name has to be read first.
    locale.languageTitle = node.Attribute("languageTitle", locale.languageName);
    locale.languageLocale = node.Attribute("languageLocale");
    const std::string type = node.Attribute("languageType", "LTR");
    locale.languageType =
        (type == "RTL" || type == "0") ? Locale::LanguageType::RTL : Locale::LanguageType::LTR;
    locale.languageScaleFactor =
        ExtentionMenthods::TryParseFloat(node.Attribute("languageScaleFactor"), 1.0f);
    locale.languageFlag = node.Attribute("languageFlag");
    const std::string available = node.Attribute("isAvailable", "true");
    // Only the exact texts "false" and "0" switch a language off; another spelling such as "False"
    // leaves it available.
    locale.isAvailable = !(available == "false" || available == "0");
    locale.languageLineSpacing = ExtentionMenthods::TryParseInt(node.Attribute("languageLineSpacing"), 100);
    return locale;
}

}  // namespace

engine::Result<LocaleData> LocaleData::Parse(std::string_view xml) {
    auto document = engine::XmlDocument::Parse(xml);
    if (!document) return engine::Fail("language list: " + document.error());
    engine::XmlNode list = document->Root().Child("LocaleManagerData");
    if (!list) return engine::Fail("language list: no LocaleManagerData element");
    LocaleData data;
    std::set<std::string> names;
    for (const engine::XmlNode& node : list.Children("Locale")) {
        Locale locale = ReadEntry(node);
        if (locale.languageName.empty() || locale.languageLocale.empty()) {
            engine::Log::Warning("language list: an entry without name or code is skipped");
            continue;
        }
        // The first entry of a name wins. Codes are not compared, so two names may share one
        // string table.
        if (!names.insert(locale.languageName).second) {
            engine::Log::Warning("language list: second entry named " + locale.languageName + " is skipped");
            continue;
        }
        data.LocaleManagerData.push_back(std::move(locale));
    }
    // A list element without usable entries is still a success, with an empty list.
    return data;
}

LocaleData LocaleData::Load() {
    auto text = LocaleManager::LoadTextResource("Locale");
    if (!text) {
        engine::Log::Warning("language list: " + text.error());
        return {};
    }
    auto data = Parse(*text);
    if (!data) {
        // Parse's errors already start with "language list:", so no prefix is added here as it is
        // above.
        engine::Log::Warning(data.error());
        return {};
    }
    return std::move(data).value();
}

}  // namespace game

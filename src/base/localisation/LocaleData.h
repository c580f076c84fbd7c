#pragma once
// The packaged language list "Locale": the ordered languages the game offers.
//
//   <LocaleData><LocaleManagerData>
//     <Locale languageName="English" languageTitle="English" languageLocale="EN" languageType="LTR"
//             languageScaleFactor="1" languageFlag="Flags/flag_EN" isAvailable="true"
//             languageLineSpacing="100"/>
//   </LocaleManagerData></LocaleData>
//
// Attributes left out take the defaults of Locale. An entry without a name or code, or with a name used
// before, is skipped with a warning so a bad edit cannot make two rows answer to one stored name.

#include <string_view>
#include <vector>

#include "base/localisation/Locale.h"
#include "engine/core/Result.h"

namespace game {

struct LocaleData {
    std::vector<Locale> LocaleManagerData;

    static engine::Result<LocaleData> Parse(std::string_view xml);
    // The packaged list; an empty list with a warning when it is missing or unreadable.
    static LocaleData Load();
};

}  // namespace game

/*
 * Keeps the drop-down's caption and its ready-made row objects in step with the option texts and
 * the chosen index. Changes to the options or the choice end in RefreshShownValue, which redraws
 * both from `options` and `value`, so code that writes those public fields directly has to call it
 * itself.
 */
#include "menus/support/SupportTypeList.h"

#include "engine/core/objects/GameObject.h"
#include "engine/ui/widgets/Text.h"

namespace game {

void SupportTypeList::ClearOptions() {
    // `value` outlives the clearing: the caption goes blank until AddOptions brings an option at
    // that index again.
    options.clear();
    RefreshShownValue();
}

void SupportTypeList::AddOptions(const std::vector<std::string>& texts) {
    options.insert(options.end(), texts.begin(), texts.end());
    RefreshShownValue();
}

void SupportTypeList::RefreshShownValue() {
    if (captionText) {
        captionText->text = value >= 0 && value < static_cast<int>(options.size())
                                ? options[static_cast<std::size_t>(value)]
                                : "";
    }
    // Rows are reused, not created: with 3 options and 5 rows, rows 0 to 2 get texts and rows 3
    // and 4 are hidden.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;
        items[i]->SetActive(i < options.size());
        if (i >= options.size()) continue;
        if (engine::GameObject* label = items[i]->FindChild("Text")) {
            if (auto* text = label->GetComponent<engine::Text>()) text->text = options[i];
        }
    }
}

void SupportTypeList::Toggle() {
    if (list) list->SetActive(!list->activeSelf());
}

void SupportTypeList::Choose(int index) {
    if (index < 0 || index >= static_cast<int>(options.size())) return;
    if (list) list->SetActive(false);
    value = index;
    RefreshShownValue();
    // Called last, so a listener that reads `value` or the caption finds the new choice.
    if (onValueChanged) onValueChanged(index);
}

}  // namespace game

#pragma once
// A UI image whose picture depends on the language: loadFolderName/imageID_<code>. A language without
// its own picture hides the image rather than showing another language's.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/objects/Component.h"

namespace engine {
class Image;
}

namespace game {

class LocaleImage final : public engine::Component {
public:
    std::string imageID;  // empty: the image is left as authored
    std::string loadFolderName;
    bool doOverrideNativeSize = false;
    engine::Handle<engine::Image> thisImage;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCurrentPicture();

    engine::Subscription localeChanged_;
};

}  // namespace game

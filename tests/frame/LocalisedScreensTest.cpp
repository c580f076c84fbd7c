// The screens built so far show their texts from the string tables, in the current language.

#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "base/localisation/LocaleManager.h"
#include "engine/audio/Audio.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/QuitGamePopup.h"
#include "menus/MainMenu.h"

namespace game::testing {
namespace {

class LocalisedScreensTest : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        engine::Audio::UseSilent();
        // The popup's template has to be registered before a test spawns it by name; the main menu
        // is prespawned by the tests instead.
        QuitGamePopup::RegisterTemplate();
    }
    // A missing object or widget gives the marker "<no text>", so the caller's comparison fails
    // with a readable message instead of a null access.
    std::string TextOf(const std::string& path) {
        engine::GameObject* object = Find(path);
        EXPECT_NE(object, nullptr) << path;
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string("<no text>");
    }
};

TEST_F(LocalisedScreensTest, QuitPopupAndMenuTitleFollowTheLanguage) {
    Prespawn("MainMenu", true);
    stack().SpawnUIScreen("MainMenu");
    stack().SpawnUIScreen("QuitGamePopup");
    Step();
    const std::string popup = "Canvas/QuitGamePopup/MainContent/";
    EXPECT_EQ(TextOf(popup + "Text-Title"), "Quit Game");
    EXPECT_EQ(TextOf(popup + "btn-yes/Text"), "Yes");
    EXPECT_EQ(TextOf("Canvas/MainMenu/Text-Title"), "Corridors");

    // Both screens are already open here. Their texts have to change in place, without being
    // spawned again.
    LocaleManager::Instance().ChangeLocale("German");
    EXPECT_EQ(TextOf(popup + "Text-Message"), "Möchtest du das Spiel wirklich verlassen?");
    EXPECT_EQ(TextOf(popup + "btn-no/Text"), "Nein");
    LocaleManager::Instance().ChangeLocale("Russian");
    EXPECT_EQ(TextOf(popup + "Text-Title"), "Выход из игры");
}

TEST_F(LocalisedScreensTest, QuitPopupNoButtonClosesIt) {
    Prespawn("MainMenu", true);
    stack().SpawnUIScreen("MainMenu");
    stack().SpawnUIScreen("QuitGamePopup");
    Step();
    Find("Canvas/QuitGamePopup/MainContent/btn-no")->GetComponent<engine::Button>()->Press();
    // Closing takes time after the press, so the stack is read only after 0.3 s; by then the menu
    // is on top again.
    Advance(0.3);
    EXPECT_EQ(stack().PeekScreenName(), "MainMenu");
}

}  // namespace
}  // namespace game::testing

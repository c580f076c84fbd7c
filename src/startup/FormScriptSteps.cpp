/*
 * Adds two script steps that stand in for a player filling in a form: one types text, the other
 * supplies a photo. Typing needs a focused field at that moment and fails otherwise. The photo
 * step waits for the main scene, then loads a PNG or draws a test picture, stores it in the
 * profile and opens the crop popup. The help text at the end describes both steps and is kept by
 * hand.
 */
#include "startup/FormScriptSteps.h"

#include <charconv>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/ScriptRunner.h"
#include "engine/core/objects/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Bitmap.h"
#include "engine/ui/widgets/InputField.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"

namespace game {

namespace {

// Reads WIDTHxHEIGHT and gives nothing for any other text, which the caller then takes as a file
// name. "640x480" gives 640 by 480. "box.png" is refused because "bo" is not a number, and
// "640x480.png" because characters remain after 480.
std::optional<engine::Vector2Int> PictureSize(std::string_view argument) {
    const auto x = argument.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    int width = 0;
    int height = 0;
    const auto w = std::from_chars(argument.data(), argument.data() + x, width);
    const auto h = std::from_chars(argument.data() + x + 1, argument.data() + argument.size(), height);
    // Both numbers must parse and must use up their whole part; without the pointer tests "64ax48"
    // would pass as 64 by 48.
    if (w.ec != std::errc{} || w.ptr != argument.data() + x || h.ec != std::errc{} ||
        h.ptr != argument.data() + argument.size())
        return std::nullopt;
    // Each side may run from 1 to 4096. A size outside that, such as "5000x10", also ends up being
    // tried as a file name, so the error will speak of loading a file.
    if (width < 1 || height < 1 || width > 4096 || height > 4096) return std::nullopt;
    return engine::Vector2Int{width, height};
}

// Four coloured quarters with a white cross, so a turn or a mirror shows in a screenshot.
engine::Bitmap TestPicture(engine::Vector2Int size) {
    engine::Bitmap picture(size.x, size.y);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const bool right = x >= size.x / 2;
            const bool lower = y >= size.y / 2;
            engine::Rgba8 colour = !right && !lower  ? engine::Rgba8{220, 70, 60, 255}
                                   : right && !lower ? engine::Rgba8{70, 150, 220, 255}
                                   : !right          ? engine::Rgba8{240, 200, 60, 255}
                                                     : engine::Rgba8{80, 180, 100, 255};
            // The distance test keeps five pixels: with a width of 100 the upright bar covers
            // columns 48 to 52. If either side is 5 pixels or less, the cross covers the whole
            // picture and no quarter can be seen, so use larger sizes.
            if (std::abs(x - size.x / 2) < 3 || std::abs(y - size.y / 2) < 3) colour = {255, 255, 255, 255};
            picture.Set(x, y, colour);
        }
    }
    return picture;
}

std::optional<engine::Status> TypeText(std::string_view argument) {
    engine::GameObject* selected = engine::EventSystem::Get().currentSelectedGameObject();
    // Being selected is not enough: the object must have an InputField and that field must be
    // focused. The step does not wait for this, so a script has to focus the field first.
    auto* field = selected ? selected->GetComponent<engine::InputField>() : nullptr;
    if (!field || !field->isFocused()) return engine::Fail("type: no text field has the focus");
    field->OnTextInput(argument);
    return engine::Status::Ok();
}

std::optional<engine::Status> LoadPhoto(std::string_view argument) {
    UserProfile* profile = UserProfile::Instance();
    StackManager* stack = StackManager::Instance();
    if (!profile || !stack) return std::nullopt;  // the main scene is still coming
    std::shared_ptr<engine::Bitmap> photo;
    // The size form is tried first, so a file whose whole name looks like "640x480" cannot be
    // loaded by that bare name; "./640x480" would reach the loader.
    if (const auto size = PictureSize(argument)) {
        photo = std::make_shared<engine::Bitmap>(TestPicture(*size));
    } else {
        auto loaded = engine::Bitmap::LoadPng(std::string(argument));
        // A file that cannot be loaded ends the step at once and leaves the profile's picture as
        // it was.
        if (!loaded) return engine::Fail("load-photo: " + loaded.error());
        photo = std::make_shared<engine::Bitmap>(std::move(*loaded));
    }
    // The photo must be in the profile before the popup opens, because the popup reads it from
    // there. If the popup then fails to open, the new photo stays in the profile.
    profile->ownPuzzleTexture = std::move(photo);
    if (!stack->SpawnUIScreen("OwnPuzzleCropPopup", false, true))
        return engine::Fail("load-photo: the crop popup is not registered");
    return engine::Status::Ok();
}

}  // namespace

void RegisterFormScriptSteps() {
    engine::ScriptRunner::AddStep("type", {"type TEXT",
                                           [](std::string_view argument) -> engine::Status {
                                               // Only empty text is refused; spaces are fine, since
                                               // the step types the rest of the line.
                                               if (!argument.empty()) return engine::Status::Ok();
                                               return engine::Fail("type needs the text to type");
                                           },
                                           TypeText});
    engine::ScriptRunner::AddStep("load-photo",
                                  {"load-photo FILE.png|WIDTHxHEIGHT",
                                   [](std::string_view argument) -> engine::Status {
                                       // This checks only that something was given. Whether it is
                                       // a size or a readable file is found out when the step
                                       // runs.
                                       if (!argument.empty()) return engine::Status::Ok();
                                       return engine::Fail("load-photo needs a PNG file or a size");
                                   },
                                   LoadPhoto});
}

// These lines repeat the usage texts registered above, so a change to a step's form has to be made
// in both places.
std::string FormScriptStepsHelp() {
    return "    type TEXT           types the rest of the line into the focused text field\n"
           "    load-photo FILE.png|WIDTHxHEIGHT  puts a photo (or a drawn test picture) where the "
           "own-photo\n"
           "                        crop popup reads it and opens the popup\n";
}

}  // namespace game

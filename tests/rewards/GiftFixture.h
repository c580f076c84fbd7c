#pragma once
// The gift popups in a miniature main scene: a scaled UI canvas, the screen stack, the profile, the
// interface sounds on the silent backend and every template of the game, with helpers to open a popup
// and read what it shows.

#include <string>
#include <vector>

#include "engine/audio/SilentAudioBackend.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfigData.h"
#include "tests/shared/MiniSceneFixture.h"

namespace game::testing {

class GiftFixture : public MiniSceneFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The remote values in use, made editable.
    RemoteConfigData& Remote();
    // Opens a screen by name through the stack, as its openers do.
    engine::GameObject& Open(const std::string& name);
    // The text the object at `path` (or its "Text" child) shows.
    std::string TextAt(const std::string& path) const;
    // Makes the ad stand-in hold a loaded video (or none).
    void VideoReady(bool ready);
};

}  // namespace game::testing

#pragma once
// The sound device the audio sources play through. On first use it opens SDL2_mixer, or falls back
// to the silent backend when there is no device, when CORRIDORS_AUDIO=silent is set, or when
// SDL_AUDIODRIVER is "dummy"/"disk" (headless runs).
//
// Tests call Audio::UseSilent() and read the recorded calls from what it returns.

#include <memory>
#include <string_view>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Result.h"

namespace engine {

class SilentAudioBackend;

class Audio {
public:
    static AudioBackend& Backend();
    static SilentAudioBackend& UseSilent();
    // Closes the device; the next use chooses again.
    static void Shutdown();

    static int NewSourceId();

    // A packaged sound by resource path without extension ("Sounds/ButtonTap"), cached by path.
    static Result<std::shared_ptr<AudioClip>> LoadClip(std::string_view path);
};

}  // namespace engine

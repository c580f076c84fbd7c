#pragma once
// The developer sound tool's store of downloaded replacement sounds, by the name of the clip they
// replace. Empty unless a developer has downloaded sounds; every interface sound looks here first.

#include <map>
#include <memory>
#include <string>

#include "base/Singleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/objects/GameObject.h"

namespace game {

class AudioReplaceManager final : public Singleton<AudioReplaceManager> {
public:
    std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> dict_downloadedFiles;

    void Awake() override {
        engine::DontDestroyOnLoad(gameObject());
        RegisterOrRemove();
    }

    // The replacement of the clip's name, or the clip itself; never asks for a manager that is not there.
    static std::shared_ptr<engine::AudioClip> Replacement(const std::shared_ptr<engine::AudioClip>& clip) {
        if (!clip || !Exists()) return clip;
        const auto& files = Instance().dict_downloadedFiles;
        auto it = files.find(clip->name());
        return it != files.end() && it->second ? it->second : clip;
    }
};

}  // namespace game

#pragma once
// Where interface sounds look for a downloaded replacement of the same name. The developer sound tool
// sits above everything that plays sounds, so the start-up wiring hands its lookup in here; until it
// does every clip plays as it is.

#include <functional>
#include <memory>
#include <utility>

namespace engine {
class AudioClip;
}

namespace game {

class ClipReplacement {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    using Lookup = std::function<Clip(const Clip&)>;

    static void SetLookup(Lookup lookup) { lookup_ = std::move(lookup); }

    // The replacement of the clip, or the clip itself.
    static Clip Of(const Clip& clip) { return lookup_ ? lookup_(clip) : clip; }

private:
    static inline Lookup lookup_;
};

}  // namespace game

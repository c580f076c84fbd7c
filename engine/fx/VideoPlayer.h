#pragma once
// A video player as the game sees one: it takes a file, prepares it, plays, pauses and stops, tells
// how far it has played, and reports when it is prepared, when the clip reaches its end and when it
// fails. The stand-in decodes nothing: a clip plays for its scripted length (a default, or per file
// name) in unscaled time, a file that is missing fails at once, and a file can be scripted to fail a
// given number of seconds in. Nothing is drawn; the screen around the player is the game's.

#include <map>
#include <string>

#include "engine/core/objects/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class VideoPlayer : public Component {
public:
    static constexpr double kDefaultLength = 30;

    // The stand-in's script, by file name (the last part of the path): how long a clip plays, and after
    // how many seconds it fails. Tests and maintainers set it; Reset forgets it.
    static void ScriptLength(const std::string& fileName, double seconds);
    static void ScriptError(const std::string& fileName, double afterSeconds);
    static void ResetScript();

    std::string url;  // the file to play
    UiEvent<VideoPlayer&> prepareCompleted;
    UiEvent<VideoPlayer&> loopPointReached;
    UiEvent<VideoPlayer&, const std::string&> errorReceived;

    void Play();
    void Pause();
    void Stop();
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    double time() const { return time_; }
    double length() const { return length_; }

    void Update() override;

private:
    bool Prepare();

    bool prepared_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool ended_ = false;
    double time_ = 0;
    double length_ = 0;
    double errorAt_ = -1;
    std::string preparedUrl_;
};

}  // namespace engine

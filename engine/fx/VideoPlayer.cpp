/*
 * Plays a clip as a clock without decoding it. Play prepares the file, then Update adds unscaled
 * time until the scripted failure or the clip's length is reached, and events report each outcome.
 * The script is shared by all players and read only in Prepare, so a change to it reaches a clip
 * when it is next prepared.
 */
#include "engine/fx/VideoPlayer.h"

#include <filesystem>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

struct Script {
    std::mutex mutex;
    std::map<std::string, double> lengths;
    std::map<std::string, double> errors;
};

Script& TheScript() {
    static Script script;
    return script;
}

std::string FileNameOf(const std::string& url) {
    return std::filesystem::path(url).filename().string();
}

}  // namespace

void VideoPlayer::ScriptLength(const std::string& fileName, double seconds) {
    std::lock_guard lock(TheScript().mutex);
    TheScript().lengths[fileName] = seconds;
}

void VideoPlayer::ScriptError(const std::string& fileName, double afterSeconds) {
    std::lock_guard lock(TheScript().mutex);
    TheScript().errors[fileName] = afterSeconds;
}

void VideoPlayer::ResetScript() {
    std::lock_guard lock(TheScript().mutex);
    TheScript().lengths.clear();
    TheScript().errors.clear();
}

bool VideoPlayer::Prepare() {
    // The same file keeps its time, so Play after Pause goes on from there; a changed url starts
    // from zero.
    if (prepared_ && preparedUrl_ == url) return true;
    prepared_ = false;
    time_ = 0;
    ended_ = false;
    // With an error code the file check reports trouble as false instead of throwing.
    std::error_code error;
    if (url.empty() || !std::filesystem::is_regular_file(url, error)) {
        Log::Warning("video: cannot open " + url);
        errorReceived.Invoke(*this, "cannot open " + url);
        return false;
    }
    const std::string name = FileNameOf(url);
    {
        // The lock ends with this block, before listeners run: one that called ScriptLength under
        // it would deadlock.
        std::lock_guard lock(TheScript().mutex);
        const auto length = TheScript().lengths.find(name);
        length_ = length != TheScript().lengths.end() ? length->second : kDefaultLength;
        const auto failure = TheScript().errors.find(name);
        // A negative time means no failure; 0 fails on the first Update.
        errorAt_ = failure != TheScript().errors.end() ? failure->second : -1;
    }
    prepared_ = true;
    preparedUrl_ = url;
    prepareCompleted.Invoke(*this);
    return true;
}

void VideoPlayer::Play() {
    if (!Prepare()) return;
    if (ended_) {
        time_ = 0;
        ended_ = false;
    }
    playing_ = true;
    paused_ = false;
}

void VideoPlayer::Pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void VideoPlayer::Stop() {
    playing_ = false;
    paused_ = false;
    // Forces the next Play to prepare again, which rereads the script and repeats
    // prepareCompleted.
    prepared_ = false;
    ended_ = false;
    time_ = 0;
}

void VideoPlayer::Update() {
    if (!playing_) return;
    time_ += Time::unscaledDeltaTime;
    // Checked before the end: a failure at 5 s wins over a length of 5 s.
    if (errorAt_ >= 0 && time_ >= errorAt_) {
        playing_ = false;
        errorReceived.Invoke(*this, "scripted failure of " + FileNameOf(url));
        return;
    }
    if (time_ >= length_) {
        time_ = length_;
        // State is settled before the event, so a listener can call Play to start the clip over.
        playing_ = false;
        ended_ = true;
        loopPointReached.Invoke(*this);
    }
}

}  // namespace engine

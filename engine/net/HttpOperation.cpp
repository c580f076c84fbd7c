/*
 * Turns a finished response into an error text, a picture or a sound, where a failed request
 * yields its error text instead of being decoded.
 */
#include "engine/net/HttpOperation.h"

namespace engine {

std::string HttpOperation::error() const {
    if (!done_) return "not finished";
    if (!response_.error.empty()) return response_.error;
    if (!response_.ok()) return "HTTP " + std::to_string(response_.status);
    return {};
}

Result<ImageData> HttpOperation::Image() const {
    if (!ok()) return Fail(error());
    return ImageData::Decode(response_.body);
}

Result<std::shared_ptr<AudioClip>> HttpOperation::Audio() const {
    if (!ok()) return Fail(error());
    // Names the clip after the file: ".../sfx/boom.ogg?v=2" gives "boom". A leading dot is kept,
    // so ".ogg" doesn't become empty.
    std::string name = request_.url;
    if (const auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (const auto query = name.find_first_of("?#"); query != std::string::npos) name.resize(query);
    if (const auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    return AudioClip::FromBytes(name, response_.body);
}

}  // namespace engine

#pragma once
// Pictures the content downloads keep in the data folder hold their bytes in reverse order over the
// whole file; readers turn them back before decoding. A file whose path contains ".xml" is text and
// is never turned.

#include <filesystem>
#include <memory>

#include "engine/codec/Bytes.h"
#include "engine/codec/ImageData.h"
#include "engine/render/sprites/Sprite.h"

namespace game::stored_picture {

bool IsExempt(const std::filesystem::path& path);
// Reverses `bytes` unless `path` is exempt; the same call turns a picture either way.
void Turn(engine::Bytes& bytes, const std::filesystem::path& path);
// Rewrites the file at `path` in the stored order (atomically); exempt files stay as they are.
[[nodiscard]] bool StoreInPlace(const std::filesystem::path& path);

// The picture stored at `path`, turned back and decoded; null with one log line when the file is
// missing or does not decode.
std::shared_ptr<engine::Sprite> Load(const std::filesystem::path& path);
// A sprite of the whole decoded picture; null with one log line for an empty one.
std::shared_ptr<engine::Sprite> FromImage(const std::filesystem::path& name, const engine::ImageData& image);
// An ordinary encoded picture (PNG, JPEG) at `path`, decoded as it stands; null with one log line.
std::shared_ptr<engine::Sprite> LoadEncoded(const std::filesystem::path& path);

}  // namespace game::stored_picture

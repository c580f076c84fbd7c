#pragma once
// The developer screens of a creator build (the creator panel, the sound tool) speak in plain captions:
// they are never shown to players, so their texts are not looked up in the language tables.

#include "engine/core/objects/GameObject.h"
#include "engine/ui/widgets/Text.h"

namespace game {

engine::Text& DeveloperCaption(engine::GameObject& parent, const char* name, const char* text, int size);

}  // namespace game

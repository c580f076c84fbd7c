#pragma once
// Screen templates: builder functions registered by name that lay out a widget tree under a new root.
// Instantiating one names the root after the last "/"-separated part of the name plus "(Clone)".

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Templates {
public:
    using Builder = std::function<void(GameObject& root)>;

    static void Register(std::string name, Builder builder);
    static bool Exists(std::string_view name);
    // Null when there is no template of that name. The root's Awake and OnEnable hooks, and those of
    // everything the builder made, run after the whole tree is built.
    static GameObject* Instantiate(std::string_view name, GameObject* parent = nullptr);
    static std::vector<std::string> Names();
};

}  // namespace engine

/*
 * Keeps one shared map from template name to builder function and turns a name into a finished
 * object tree. Instantiate looks up the builder, creates the root under the given parent and has
 * the builder fill it in.
 */
#include "engine/core/objects/Templates.h"

#include <map>

#include "engine/core/Runtime.h"
#include "engine/core/objects/GameObject.h"

namespace engine {

namespace {

// Built on first use, so other files can register during their own static initialisation whatever
// the order.
std::map<std::string, Templates::Builder, std::less<>>& registry() {
    static std::map<std::string, Templates::Builder, std::less<>> builders;
    return builders;
}

}  // namespace

void Templates::Register(std::string name, Builder builder) {
    // Registering a name again replaces the earlier builder.
    registry()[std::move(name)] = std::move(builder);
}

bool Templates::Exists(std::string_view name) {
    return registry().count(name) > 0;
}

GameObject* Templates::Instantiate(std::string_view name, GameObject* parent) {
    auto it = registry().find(name);
    if (it == registry().end()) return nullptr;
    const auto slash = name.rfind('/');
    const std::string_view shortName = slash == std::string_view::npos ? name : name.substr(slash + 1);
    GameObject* root = nullptr;
    {
        // The inner block closes this scope before the return.
        Runtime::ConstructionScope scope;
        root = &GameObject::Create(std::string(shortName) + "(Clone)", parent);
        it->second(*root);
    }
    return root;
}

std::vector<std::string> Templates::Names() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : registry()) names.push_back(name);
    return names;
}

}  // namespace engine

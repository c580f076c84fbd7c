/*
 * Returns the object a handle still holds, or else instantiates its template and stores the
 * result.
 */
#include "board/scene/PrefabSpawner.h"

#include "board/scene/BoardPrefabs.h"
#include "engine/core/objects/Templates.h"

namespace game {

engine::GameObject* PrefabSpawner::Kept(Ref& field, std::string_view path, bool inactive) {
    if (engine::GameObject* kept = field.get(); kept && !kept->destroyRequested()) return kept;
    RegisterBoardPrefabs();
    engine::GameObject* made = engine::Templates::Instantiate(path);
    if (made != nullptr && inactive) made->SetActive(false);
    // A null result is stored too, so the next call tries again.
    field = made;
    return made;
}

}  // namespace game

#pragma once
// Keeps one object per board effect, made from its "Prefabs/" template on first use and handed out as
// it is afterwards; a kept object that was destroyed is made again on the next read.

#include <string_view>

#include "base/Singleton.h"
#include "engine/core/objects/GameObject.h"

namespace game {

class PrefabSpawner final : public Singleton<PrefabSpawner> {
public:
    engine::GameObject* cannon_wall_blast() {
        return Kept(_cannon_wall_blast, "Prefabs/cannon_wall_blast", false);
    }
    engine::GameObject* player_die() { return Kept(_player_die, "Prefabs/player_die", false); }
    engine::GameObject* player_spawn() { return Kept(_player_spawn, "Prefabs/player_spawn", false); }
    engine::GameObject* player_spawn_blue() {
        return Kept(_player_spawn_blue, "Prefabs/player_spawnBlue", false);
    }
    engine::GameObject* player_spawn_green() {
        return Kept(_player_spawn_green, "Prefabs/player_spawnGreen", false);
    }
    engine::GameObject* player_spawn_yellow() {
        return Kept(_player_spawn_yellow, "Prefabs/player_spawnYellow", false);
    }
    engine::GameObject* EnemyPath() { return Kept(_EnemyPath, "Prefabs/EnemyPath", false); }
    engine::GameObject* PossiblePath() { return Kept(_PossiblePath, "Prefabs/direction_particle", true); }
    engine::GameObject* PossiblePathBlue() {
        return Kept(_PossiblePathBlue, "Prefabs/direction_particle_blue", true);
    }
    engine::GameObject* PossiblePathGreen() {
        return Kept(_PossiblePathGreen, "Prefabs/direction_particle_green", true);
    }
    engine::GameObject* PossiblePathYellow() {
        return Kept(_PossiblePathYellow, "Prefabs/direction_particle_yellow", true);
    }
    engine::GameObject* iceShineDot() { return Kept(_iceShineDot, "Prefabs/ice_shines", false); }

    // The one-off effects placed where something happened on the board (a blast, the token's death or
    // appearance) go, as they would no longer sit on their cell once the board is laid out again. Makes
    // nothing that is not there.
    void HidePlacedEffects() {
        for (Ref* effect : {&_cannon_wall_blast, &_player_die, &_player_spawn, &_player_spawn_blue,
                            &_player_spawn_green, &_player_spawn_yellow}) {
            if (engine::GameObject* object = effect->get()) object->SetActive(false);
        }
    }

private:
    using Ref = engine::Handle<engine::GameObject>;
    static engine::GameObject* Kept(Ref& field, std::string_view path, bool inactive);

    Ref _cannon_wall_blast, _player_die, _player_spawn, _player_spawn_blue, _player_spawn_green,
        _player_spawn_yellow, _EnemyPath, _PossiblePath, _PossiblePathBlue, _PossiblePathGreen,
        _PossiblePathYellow, _iceShineDot;
};

}  // namespace game

#pragma once
// A small particle emitter drawn in the UI tree: particles leave from the object's position (or from a
// circle around it) in a cone, live for a while, move, fall, shrink and fade between two colours.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/sprites/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct Particle {
    Vector2 position;  // world units
    Vector2 velocity;  // world units per second
    float remainingLifetime = 0;
    float startLifetime = 1;
    float size = 10;
    float rotation = 0;
    Color color = Color::white();
};

class ParticleSystem : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;  // a soft dot when none
    bool playOnAwake = true;
    bool loop = true;
    float duration = 1;       // of one emission cycle
    float emissionRate = 10;  // particles per second; 0 stops the stream
    int burstCount = 0;       // particles at the start of each cycle
    float startLifetime = 1;
    float startSpeed = 100;
    float startSize = 10;
    float endSizeFactor = 1;  // size at the end of life, as a part of the start size
    Color startColor = Color::white();
    Color endColor = Color(1, 1, 1, 0);
    Vector2 gravity{0, 0};
    float direction = 90;     // degrees, counter-clockwise from the right; 90 is up
    float spread = 30;        // degrees either side of the direction
    float shapeRadius = 0;    // particles start anywhere on a disc of this radius
    float shapeRotation = 0;  // turns the emission cone (degrees)
    int maxParticles = 200;
    bool useUnscaledTime = false;
    // The particle renderer's place in the drawing: it sorts by these, not by the canvas it sits under.
    Watched<std::string> sortingLayerName{this, Change::Structure, std::string(SortingLayer::kDefault)};
    Watched<int> sortingOrder{this, Change::Structure, 0};

    ParticleSystem() { raycastTarget = false; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void Play();
    // Stops emitting; existing particles live on unless cleared.
    void Stop(bool clear = false);
    void Pause() { paused_ = true; }
    void Clear() { particles_.clear(); }
    void Emit(int count);

    bool isPlaying() const { return playing_ && !paused_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // The live particles, for effects that steer them (attractors).
    std::vector<Particle>& particles() { return particles_; }

    void PopulateMesh(Mesh& mesh, Color tint) override;
    std::shared_ptr<Bitmap> mainTexture() override;
    std::optional<SortingKey> OwnSorting() const override {
        return SortingKey{SortingLayer::GetLayerValueFromName(sortingLayerName), sortingOrder};
    }

private:
    void Step(float dt);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    bool burstDone_ = false;
};

}  // namespace engine

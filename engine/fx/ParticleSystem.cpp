/*
 * Emits, moves, ages and draws particles in world units. Update hands the chosen frame time to
 * Step, which advances the live particles, removes the dead, then sends the cycle's burst and the
 * steady stream through Emit. PopulateMesh makes one tinted quad for each particle. The object's
 * position and scale are read only on emission, so particles already out don't follow it.
 */
#include "engine/fx/ParticleSystem.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

RandomSource& EffectRandom() {
    // Effects draw from their own source so they never change the game's seeded draws.
    static RandomSource source(0xfeed);
    return source;
}

const std::shared_ptr<Sprite>& DefaultDot() {
    static const std::shared_ptr<Sprite> dot = ShapeSprites::Circle(16);
    return dot;
}

}  // namespace

void ParticleSystem::Awake() {
    Graphic::Awake();
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Playing again while already playing only lifts a pause; after a stop the cycle starts over
    // and its burst comes again.
    if (!playing_) {
        cycleTime_ = 0;
        burstDone_ = false;
        emitDebt_ = 0;
    }
    playing_ = true;
    paused_ = false;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    RandomSource& random = EffectRandom();
    const Vector2 origin = transform().position().xy();
    const float scale = std::fabs(transform().lossyScale().x);
    // The cap counts all live particles. Those that don't fit are dropped, not owed to a later
    // step.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        // With direction 90, no rotation and spread 30, particles leave between 60 and 120
        // degrees.
        const float angle = (direction + shapeRotation + random.Range(-spread, spread)) * Mathf::Deg2Rad;
        Vector2 start = origin;
        if (shapeRadius > 0) {
            const float a = random.Range(0.0f, 2 * Mathf::PI);
            // The square root spreads starts evenly over the disc's area: a draw of 0.25 lands at
            // half the radius, which encloses a quarter of the area.
            const float r = shapeRadius * std::sqrt(random.Value()) * scale;
            start += Vector2{std::cos(a) * r, std::sin(a) * r};
        }
        p.position = start;
        p.velocity = Vector2{std::cos(angle), std::sin(angle)} * (startSpeed * scale);
        // The lower limit keeps the age divisions in Step and PopulateMesh away from zero.
        p.startLifetime = p.remainingLifetime = std::max(0.01f, startLifetime);
        p.size = startSize * scale;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0 || paused_) return;
    // Live particles move every step, and the last ones leaving must be wiped: either way the picture
    // changes, so the mesh is made again. A system with nothing alive leaves the frame idle.
    if (!particles_.empty()) SetVerticesDirty();
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        const float age = 1 - Mathf::Clamp01(p.remainingLifetime / p.startLifetime);
        // Colour is worked out afresh from age, so one written through particles() lasts only
        // until the next step.
        p.color = Color::Lerp(startColor, endColor, age);
    }
    // Removing the dead before emitting frees their room under maxParticles.
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
    if (!playing_) return;
    if (!burstDone_ && burstCount > 0) {
        Emit(burstCount);
        burstDone_ = true;
    }
    // Fractions of a particle carry over: at 10 per second and steps of 0.016 s the debt grows by
    // 0.16, so the seventh step emits one and keeps 0.12.
    emitDebt_ += emissionRate * dt;
    const int due = static_cast<int>(emitDebt_);
    if (due > 0) {
        Emit(due);
        emitDebt_ -= static_cast<float>(due);
    }
    if (!particles_.empty()) SetVerticesDirty();
    cycleTime_ += dt;
    if (cycleTime_ >= duration) {
        if (loop) {
            // The overshoot is kept so that cycles don't drift; the next burst leaves on the
            // following step.
            cycleTime_ -= duration;
            burstDone_ = false;
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::Update() {
    Step(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

void ParticleSystem::PopulateMesh(Mesh& mesh, Color tint) {
    const std::shared_ptr<Sprite>& s = sprite ? sprite : DefaultDot();
    for (const Particle& p : particles_) {
        const float age = 1 - Mathf::Clamp01(p.remainingLifetime / p.startLifetime);
        // Size 10 with an end factor of 0.5 is 7.5 wide at half its life, so `half` is 3.75.
        const float half = p.size * Mathf::LerpUnclamped(1, endSizeFactor, age) / 2;
        const Vector2 corners[4] = {p.position + Vector2{-half, -half}, p.position + Vector2{half, -half},
                                    p.position + Vector2{half, half}, p.position + Vector2{-half, half}};
        const Vector2 uvs[4] = {s->Uv({0, 0}), s->Uv({1, 0}), s->Uv({1, 1}), s->Uv({0, 1})};
        const Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
        mesh.AddQuad(corners, uvs, c);
    }
}

std::shared_ptr<Bitmap> ParticleSystem::mainTexture() {
    // Has to pick the same sprite as PopulateMesh, whose texture coordinates come from it.
    return (sprite ? sprite : DefaultDot())->texture();
}

}  // namespace engine

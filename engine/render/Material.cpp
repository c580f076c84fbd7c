/*
 * Holds the table of shaders by name, the built-in shader functions, and the materials that feed
 * them. Material::Render works out a fingerprint from the edit count, the size and the versions of
 * the input textures, returns its stored picture when that matches, and otherwise finds the
 * function by name and runs it on a fresh bitmap. Every setter must therefore raise edits_, or the
 * old picture would go on being shown. The shader table has its own mutex; a material has none,
 * and even the const Render writes its cache.
 */
#include "engine/render/Material.h"

#include <atomic>
#include <cmath>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/render/PuzzleShader.h"

namespace engine {

namespace {

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Maps an output pixel centre to texture coordinates through a property's tiling and offset.
Vector2 Uv(const Material& m, std::string_view name, int x, int y, const Bitmap& out) {
    const Vector2 scale = m.GetTextureScale(name);
    const Vector2 offset = m.GetTextureOffset(name);
    const float u = (x + 0.5f) / out.width();
    const float v = (y + 0.5f) / out.height();
    // Tiling and offset count from the bottom of the picture, as y grows upwards everywhere else.
    const float vUp = 1 - v;
    // With scale.y = 2 and no offset in a picture 100 high, the bottom row has vUp = 0.005 and
    // samples at 0.99; the top row gives -0.99, which wrapping turns into 0.01.
    return {u * scale.x + offset.x, 1 - (vUp * scale.y + offset.y)};
}

void DefaultShader(const Material& m, Bitmap& out) {
    const auto main = m.GetTexture("_MainTex");
    const Color tint = m.GetColor("_Color");
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            const Vector2 uv = Uv(m, "_MainTex", x, y, out);
            // Sampled with wrapping, so a scale above 1 repeats the texture; with no texture the
            // tint alone fills the picture.
            const Color c = main ? main->Sample(uv.x, uv.y, true) : Color::white();
            out.Set(x, y, Rgba8::From(Multiply(c, tint)));
        }
    }
}

void MaskedTextureShader(const Material& m, Bitmap& out) {
    const auto main = m.GetTexture("_MainTex");
    const auto mark = m.GetTexture("_MarkTex");
    const Color tint = m.GetColor("_Color");
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            const Vector2 uv = Uv(m, "_MainTex", x, y, out);
            Color c = main ? main->Sample(uv.x, uv.y, true) : Color::white();
            const float u = (x + 0.5f) / out.width(), v = (y + 0.5f) / out.height();
            // The mask is sampled without tiling, so it keeps its place while the texture repeats
            // under it. No mask means nothing shows.
            c.a *= mark ? mark->Sample(u, v).a : 0.0f;
            out.Set(x, y, Rgba8::From(Multiply(c, tint)));
        }
    }
}

void TintedSilhouetteShader(const Material& m, Bitmap& out) {
    const auto main = m.GetTexture("_MainTex");
    const Color colour = m.GetColor("_MainColor");
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            const float u = (x + 0.5f) / out.width(), v = (y + 0.5f) / out.height();
            Color c = colour;
            // Only the texture's alpha counts; its own colours are ignored, and without a texture
            // the result is clear.
            c.a *= main ? main->Sample(u, v).a : 0.0f;
            out.Set(x, y, Rgba8::From(c));
        }
    }
}

void OutlineShader(const Material& m, Bitmap& out) {
    const auto mark = m.GetTexture("_MarkTex");
    if (!mark) {
        out.Fill({});
        return;
    }
    const Color outline = m.GetColor("_OutlineColor", Color::black());
    const int reach = std::max(0, static_cast<int>(std::lround(m.GetFloat("_OutlineWidth"))));
    // The mark is first resampled to the output size, so reach counts output pixels whatever the
    // texture's size.
    Bitmap source(out.width(), out.height());
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            source.Set(x, y, Rgba8::From(mark->Sample((x + 0.5f) / out.width(), (y + 0.5f) / out.height())));
        }
    }
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            std::uint8_t grown = 0;
            // Takes the strongest alpha within a disc: reach 1 covers the pixel and its four
            // neighbours, as a diagonal has 1 + 1 > 1. Rows stop once 255 is found, since nothing
            // can exceed it.
            for (int dy = -reach; dy <= reach && grown < 255; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    if (dx * dx + dy * dy > reach * reach) continue;
                    grown = std::max(grown, source.At(x + dx, y + dy).a);
                }
            }
            const Color top = source.At(x, y).ToColor();
            Color edge = outline;
            edge.a *= grown / 255.0f;
            // Source over the grown edge.
            const float a = top.a + edge.a * (1 - top.a);
            Color c = Color::clear();
            // Colours are not premultiplied, so the sum is divided by the total alpha, which must
            // not be zero. A top alpha of 0.5 over a solid edge gives a = 1 and half of each
            // colour.
            if (a > 0) {
                c = {(top.r * top.a + edge.r * edge.a * (1 - top.a)) / a,
                     (top.g * top.a + edge.g * edge.a * (1 - top.a)) / a,
                     (top.b * top.a + edge.b * edge.a * (1 - top.a)) / a, a};
            }
            out.Set(x, y, Rgba8::From(c));
        }
    }
}

struct ShaderTable {
    std::mutex mutex;
    std::map<std::string, ShaderFunction, std::less<>> shaders{
        {"UI/Default", DefaultShader},
        {"UI/MaskedTexture", MaskedTextureShader},
        {"UI/TintedSilhouette", TintedSilhouetteShader},
        {"UI/Outline", OutlineShader},
        {PuzzleShader::kName, PuzzleShader::Draw},
    };
};

ShaderTable& Shaders() {
    static ShaderTable table;
    return table;
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    return (h ^ v) * 1099511628211ull;
}

}  // namespace

void Shader::Register(std::string name, ShaderFunction function) {
    std::lock_guard lock(Shaders().mutex);
    Shaders().shaders[std::move(name)] = std::move(function);
}

bool Shader::Exists(std::string_view name) {
    return Find(name) != nullptr;
}

const ShaderFunction* Shader::Find(std::string_view name) {
    std::lock_guard lock(Shaders().mutex);
    auto it = Shaders().shaders.find(name);
    // The pointer outlives the lock: a map's entries stay where they are when others are added.
    return it == Shaders().shaders.end() ? nullptr : &it->second;
}

std::uint64_t Material::NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

void Material::SetShader(std::string shader) {
    shader_ = std::move(shader);
    ++edits_;
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Bitmap> texture) {
    textures_[name] = std::move(texture);
    ++edits_;
}

std::shared_ptr<Bitmap> Material::GetTexture(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

void Material::SetColor(const std::string& name, Color color) {
    colors_[name] = color;
    ++edits_;
}

Color Material::GetColor(std::string_view name, Color fallback) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? fallback : it->second;
}

void Material::SetFloat(const std::string& name, float value) {
    floats_[name] = value;
    ++edits_;
}

float Material::GetFloat(std::string_view name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

void Material::SetTextureScale(const std::string& name, Vector2 scale) {
    scales_[name] = scale;
    ++edits_;
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    auto it = scales_.find(name);
    return it == scales_.end() ? Vector2::one() : it->second;
}

void Material::SetTextureOffset(const std::string& name, Vector2 offset) {
    offsets_[name] = offset;
    ++edits_;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    auto it = offsets_.find(name);
    return it == offsets_.end() ? Vector2::zero() : it->second;
}

std::uint64_t Material::Fingerprint(int width, int height) const {
    std::uint64_t h = 1469598103934665603ull;
    // A count, not the values: two materials edited equally often may get the same number, so
    // compare it only within one material.
    h = Mix(h, edits_);
    // Width and height take separate halves, so 200 by 100 differs from 100 by 200.
    h = Mix(h, static_cast<std::uint64_t>(width) << 32 | static_cast<std::uint32_t>(height));
    // Catches a texture whose pixels changed in place, provided Touch was called on it.
    for (const auto& [name, texture] : textures_) h = Mix(h, texture ? texture->version() : 0);
    return h;
}

std::shared_ptr<Bitmap> Material::Render(int width, int height) const {
    if (width <= 0 || height <= 0) return nullptr;
    const std::uint64_t key = Fingerprint(width, height);
    // Only the last size is kept, so asking for two sizes in turn draws each time.
    if (cache_ && cacheKey_ == key) return cache_;
    const ShaderFunction* shader = Shader::Find(shader_);
    if (!shader) {
        Log::Warning("no shader named '" + shader_ + "'; drawing with UI/Default");
        shader = Shader::Find("UI/Default");
    }
    auto out = std::make_shared<Bitmap>(width, height);
    (*shader)(*this, *out);
    // Set does not move the version, so it is moved once after the shader is done.
    out->Touch();
    cache_ = out;
    cacheKey_ = key;
    return cache_;
}

}  // namespace engine

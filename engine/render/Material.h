#pragma once
// A shader by name with named properties (textures, colours, numbers, texture tiling and offset): drawing a
// texture through another as a mask, tinting a silhouette, outlining one. A graphic with a material shows
// the shader's output instead of its sprite. The renderer draws the built-in shaders itself (see
// ShaderProgram.h); the functions over bitmaps here say what each one means, make the picture for shaders
// registered only here, and serve as the reference the renderer's pictures are checked against.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"

namespace engine {

class Material;

// Fills `out` (already sized to what the graphic needs) from the material's properties.
using ShaderFunction = std::function<void(const Material&, Bitmap& out)>;

class Shader {
public:
    // Built in: "UI/Default" (_MainTex times _Color), "UI/MaskedTexture" (_MainTex, tiled by its scale and
    // offset, through the alpha of _MarkTex), "UI/TintedSilhouette" (_MainColor in the shape of _MainTex's
    // alpha), "UI/Outline" (_MarkTex's shape grown by _OutlineWidth pixels in _OutlineColor, with _MarkTex on
    // top).
    static void Register(std::string name, ShaderFunction function);
    static bool Exists(std::string_view name);
    static const ShaderFunction* Find(std::string_view name);
};

class Material {
public:
    explicit Material(std::string shader = "UI/Default") : shader_(std::move(shader)) {}

    // Tells materials apart for as long as the program runs (a copy keeps its original's).
    std::uint64_t id() const { return id_; }

    const std::string& shader() const { return shader_; }
    void SetShader(std::string shader);

    void SetTexture(const std::string& name, std::shared_ptr<Bitmap> texture);
    std::shared_ptr<Bitmap> GetTexture(std::string_view name) const;
    void SetColor(const std::string& name, Color color);
    Color GetColor(std::string_view name, Color fallback = Color::white()) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(std::string_view name, float fallback = 0) const;
    void SetTextureScale(const std::string& name, Vector2 scale);
    Vector2 GetTextureScale(std::string_view name) const;
    void SetTextureOffset(const std::string& name, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view name) const;

    // The shader's picture at the given pixel size; remade only when a property or an input texture changed.
    std::shared_ptr<Bitmap> Render(int width, int height) const;
    // Moves whenever the picture at this size would change: a property, or an input texture's content.
    std::uint64_t Fingerprint(int width, int height) const;

private:
    static std::uint64_t NextId();

    std::string shader_;
    std::map<std::string, std::shared_ptr<Bitmap>, std::less<>> textures_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vector2, std::less<>> scales_;
    std::map<std::string, Vector2, std::less<>> offsets_;
    std::uint64_t id_ = NextId();
    std::uint64_t edits_ = 0;
    mutable std::shared_ptr<Bitmap> cache_;
    mutable std::uint64_t cacheKey_ = 0;
};

}  // namespace engine

#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Texture.h"

namespace engine {

// Named colour, float and texture properties a renderer reads.
class Material {
public:
    std::string name;
    Color color = Color::White();  // the main colour, also "_Color"

    void SetColor(const std::string& property, Color c);
    Color GetColor(const std::string& property) const;
    void SetFloat(const std::string& property, float v) {
        floats_[property] = v;
        ++version_;
    }
    float GetFloat(const std::string& property) const;
    // The float when the material has it, else fallback.
    float GetFloat(const std::string& property, float fallback) const;
    void SetTexture(const std::string& property, std::shared_ptr<const Texture> t) {
        textures_[property] = std::move(t);
        ++version_;
    }
    std::shared_ptr<const Texture> GetTexture(const std::string& property) const;
    bool HasProperty(const std::string& property) const;
    // Grows with every Set call, so a view drawn from the material can tell it changed
    // (the public color is compared by value).
    uint64_t Version() const { return version_; }

private:
    uint64_t version_ = 0;
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, std::shared_ptr<const Texture>> textures_;
};

// What draws a 3D object: its material.
// A world view draws it as a unit quad in its object's x-y plane, "_MainTex"
// tinted by "_Color".
class MeshRenderer : public Behaviour {
public:
    std::shared_ptr<Material> material = std::make_shared<Material>();
    int sortingOrder = 0;
    void OnEnable() override;
    void OnDisable() override;
};

// A light source; only data until a renderer uses it.
class Light : public Behaviour {
public:
    enum class Type { Directional, Point, Spot };
    Type type = Type::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;
    void OnEnable() override;
    void OnDisable() override;
};

// Scene-wide drawing settings of the current engine.
struct RenderSettings {
    enum class FogMode { Linear, Exponential, ExponentialSquared };
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    Color ambientLight{0.2f, 0.2f, 0.2f, 1};
    // The sky a world view draws behind everything: "_MainTex" as a panorama
    // turned by "_Rotation" degrees, or else a gradient of "_SkyColor",
    // "_HorizonColor" and "_GroundColor"; tinted by "_Tint", scaled by "_Exposure".
    std::shared_ptr<Material> skybox;

    static RenderSettings& Current();
};

}  // namespace engine

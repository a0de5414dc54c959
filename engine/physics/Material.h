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
    void SetFloat(const std::string& property, float v) { floats_[property] = v; }
    float GetFloat(const std::string& property) const;
    void SetTexture(const std::string& property, std::shared_ptr<const Texture> t) { textures_[property] = std::move(t); }
    std::shared_ptr<const Texture> GetTexture(const std::string& property) const;
    bool HasProperty(const std::string& property) const;

private:
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, std::shared_ptr<const Texture>> textures_;
};

// What draws a 3D object: its material.
class MeshRenderer : public Behaviour {
public:
    std::shared_ptr<Material> material = std::make_shared<Material>();
};

// A light source; only data until a renderer uses it.
class Light : public Behaviour {
public:
    enum class Type { Directional, Point, Spot };
    Type type = Type::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;
};

// Scene-wide drawing settings of the current engine.
struct RenderSettings {
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;
    Color ambientLight{0.2f, 0.2f, 0.2f, 1};

    static RenderSettings& Current();
};

}  // namespace engine

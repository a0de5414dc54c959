#include "engine/physics/Material.h"

#include "engine/ui/PerEngine.h"

namespace engine {

void Material::SetColor(const std::string& property, Color c) {
    if (property == "_Color") color = c;
    colors_[property] = c;
    ++version_;
}

Color Material::GetColor(const std::string& property) const {
    auto it = colors_.find(property);
    if (it != colors_.end()) return it->second;
    return property == "_Color" ? color : Color::Clear();
}

float Material::GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

float Material::GetFloat(const std::string& property, float fallback) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

std::shared_ptr<const Texture> Material::GetTexture(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

bool Material::HasProperty(const std::string& property) const {
    return property == "_Color" || colors_.count(property) || floats_.count(property) || textures_.count(property);
}

namespace {
struct RenderSettingsHolder {
    explicit RenderSettingsHolder(Engine&) {}
    RenderSettings settings;
};
}  // namespace

RenderSettings& RenderSettings::Current() {
    static RenderSettings detached;
    auto* h = PerEngine<RenderSettingsHolder>::Get();
    return h ? h->settings : detached;
}

}  // namespace engine

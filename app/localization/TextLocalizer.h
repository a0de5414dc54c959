#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/localization/LocalizationManager.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Font;
class Text;
}  // namespace engine

// A font to use for one language, with optional best-fit sizes.
struct CustomFont {
    std::string Language;
    std::shared_ptr<const engine::Font> TargetFont;
    int FontSizeMin = 0;
    int FontSizeMax = 0;
};

// Shows the texts of its keys in its text controls, in the current language.
class TextLocalizer : public engine::Behaviour, public ILocalizable {
public:
    bool capitalize = false;
    bool isLower = false;
    std::vector<engine::Ref<engine::Text>> TargetText;
    std::vector<std::string> TargetKeys{std::string()};
    bool SelfTarget = true;
    std::vector<CustomFont> Fonts;

    // With SelfTarget: the key of the own text control, shown at once.
    void SetTargetID(const std::string& key);

    void Refresh() override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};

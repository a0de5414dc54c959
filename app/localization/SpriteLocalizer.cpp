/*
 * Subscribes to language loads and rebuilds each sprite path from its key and the selected
 * language, without looking anything up in the text table.
 */
#include "app/localization/SpriteLocalizer.h"

#include "engine/Engine.h"
#include "engine/Texture.h"
#include "engine/ui/Image.h"

void SpriteLocalizer::Awake() {
    LocalizationManager::Instance().Subscribe(this);
    if (SelfTarget) {
        TargetSprite.clear();
        if (auto* own = GetComponent<engine::Image>()) TargetSprite.push_back(own);
    }
}

void SpriteLocalizer::Refresh() {
    // Targets and keys pair up by index; unequal lists leave the images as they are.
    if (TargetSprite.empty() || TargetSprite.size() != TargetKeys.size()) return;
    const std::string& language = LocalizationManager::Instance().selectedLanguage;
    for (size_t i = 0; i < TargetSprite.size(); ++i) {
        engine::Image* image = TargetSprite[i].Get();
        if (!image) continue;
        // Key "logo" in French loads "UI/Icons/LocalizedImage/logo_French".
        image->sprite = engine::Resources::Get().Load<engine::Sprite>(kFolder + TargetKeys[i] + "_" + language);
    }
}

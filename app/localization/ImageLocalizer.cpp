/*
 * Subscribes to language loads and, on each refresh, loads the sprites whose resource paths the
 * language table holds.
 */
#include "app/localization/ImageLocalizer.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Texture.h"
#include "engine/ui/Image.h"

void ImageLocalizer::Awake() {
    LocalizationManager::Instance().Subscribe(this);
    if (SelfTarget) {
        // Replaces whatever list was set; without an own Image it stays empty and Refresh does
        // nothing.
        TargetImage.clear();
        if (auto* own = GetComponent<engine::Image>()) TargetImage.push_back(own);
    }
}

void ImageLocalizer::Refresh() {
    // Images and keys pair up by index, so unequal lists change nothing.
    if (TargetImage.empty() || TargetImage.size() != TargetKeys.size()) return;
    for (size_t i = 0; i < TargetImage.size(); ++i) {
        engine::Image* image = TargetImage[i].Get();
        if (!image) continue;
        std::string path = LocalizationManager::Instance().GetText(TargetKeys[i]);
        // A carriage return left in the table's text would become part of the resource path.
        path.erase(std::remove(path.begin(), path.end(), '\r'), path.end());
        image->sprite = engine::Resources::Get().Load<engine::Sprite>(path);
    }
}

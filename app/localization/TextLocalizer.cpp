/*
 * Fills text controls from the language table and gives them the font set for the selected
 * language. Awake subscribes, and enabling, a language load or SetTargetID then leads to Refresh,
 * which applies the font first and the texts after it.
 */
#include "app/localization/TextLocalizer.h"

#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "platform/text/Text.h"

void TextLocalizer::Awake() {
    LocalizationManager::Instance().Subscribe(this);
    if (SelfTarget) {
        // Any list set beforehand is replaced by the own control.
        TargetText.clear();
        if (auto* own = GetComponent<engine::Text>()) TargetText.push_back(own);
    }
}

void TextLocalizer::OnEnable() { Refresh(); }

void TextLocalizer::OnDestroy() { LocalizationManager::Instance().UnSubscribe(this); }

void TextLocalizer::SetTargetID(const std::string& key) {
    // Does nothing for a component that drives other controls.
    if (!SelfTarget) return;
    if (TargetKeys.empty()) TargetKeys.emplace_back();
    // Only the first key changes; if there are more, the lists differ in length and Refresh leaves
    // the control alone.
    TargetKeys[0] = key;
    TargetText.clear();
    if (auto* own = GetComponent<engine::Text>()) TargetText.push_back(own);
    Refresh();
}

void TextLocalizer::Refresh() {
    if (TargetText.size() != TargetKeys.size()) return;
    LocalizationManager& manager = LocalizationManager::Instance();
    for (const CustomFont& font : Fonts) {
        if (font.Language != manager.selectedLanguage) continue;
        for (const auto& ref : TargetText) {
            engine::Text* text = ref.Get();
            if (!text) continue;
            text->font = font.TargetFont;
            // Both sizes must be set; otherwise the control keeps its own sizes and only the font
            // changes.
            if (font.FontSizeMax != 0 && font.FontSizeMin != 0) {
                text->resizeTextMaxSize = font.FontSizeMax;
                text->resizeTextMinSize = font.FontSizeMin;
                text->fontSize = font.FontSizeMax;
            }
        }
        // The first entry for a language wins; later ones are ignored.
        break;
    }
    // An empty first key leaves all the texts as they are, although the font has already been
    // applied.
    if (TargetKeys.empty() || TargetKeys[0].empty()) return;
    for (size_t i = 0; i < TargetText.size(); ++i) {
        engine::Text* text = TargetText[i].Get();
        if (!text) continue;
        std::string value = manager.GetText(TargetKeys[i]);
        // capitalize turns the whole text to upper case and wins when isLower is set too.
        if (capitalize) value = platform::Text::ToUpper(value);
        else if (isLower) value = platform::Text::ToLower(value);
        text->text = value;
    }
}

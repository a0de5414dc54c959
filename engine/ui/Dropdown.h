#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Texture.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;
class Image;
class Object;

// A button that opens a list of options; choosing one sets value. The open list
// is an object "Dropdown List" with one child "Item <i>: <text>" per option,
// above a full-screen "Blocker" that closes it when tapped.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<const Sprite> image;
    };

    std::vector<OptionData> options;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    float itemHeight = 0;  // 0: the dropdown's own height
    Event<int> onValueChanged;

    int Value() const { return value_; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(int v, bool notify);
    int value_ = 0;
    Ref<Object> list_;
    Ref<Object> blocker_;
};

}  // namespace engine

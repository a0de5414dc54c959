#pragma once

#include <memory>
#include <vector>

#include "app/screens/BaseView.h"
#include "engine/Math.h"

namespace engine {
class Image;
class Text;
struct Sprite;
}  // namespace engine

// A screen with a regular and a VIP look, switched by image alphas, swapped
// sprites and text colours, at once or with a fade.
class VeltraBase : public BaseView {
public:
    bool isVIPEnabled = false;
    std::vector<engine::Ref<engine::Image>> vipImages;
    std::vector<engine::Ref<engine::Image>> regularImages;
    std::vector<engine::Ref<engine::Text>> vipText;
    std::vector<engine::Ref<engine::Image>> replaceImages;
    std::vector<std::shared_ptr<const engine::Sprite>> vipTextures;
    std::vector<std::shared_ptr<const engine::Sprite>> regularTextures;
    float speed = 0.2f;  // alpha per second
    engine::Color vipColor{83 / 255.0f, 34 / 255.0f, 1 / 255.0f, 1.0f};
    engine::Color regColor{56 / 255.0f, 60 / 255.0f, 67 / 255.0f, 1.0f};

    void Start() override;
    void ConvertToVIP(bool enable, bool playAnimation);

private:
    engine::Routine Fade(bool toVIP);
};

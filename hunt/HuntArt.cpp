#include "hunt/HuntArt.h"

#include <cmath>
#include <functional>

#include "platform/image/ImageDecoder.h"

namespace HuntArt {
namespace {

// A square picture with each pixel's colour from its position (0..1, y up).
std::shared_ptr<const engine::Sprite> Paint(int size, const std::function<engine::Color(float, float)>& colourAt,
                                            engine::Vector2 pivot, const char* name) {
    auto texture = std::make_shared<engine::Texture>();
    texture->width = size;
    texture->height = size;
    texture->name = name;
    texture->pixels.resize(static_cast<size_t>(size) * size * 4);
    for (int row = 0; row < size; ++row)
        for (int col = 0; col < size; ++col) {
            const engine::Color c = colourAt((col + 0.5f) / size, 1 - (row + 0.5f) / size);
            uint8_t* p = &texture->pixels[(static_cast<size_t>(row) * size + col) * 4];
            for (int k = 0; k < 4; ++k) {
                const float v = k == 0 ? c.r : k == 1 ? c.g : k == 2 ? c.b : c.a;
                p[k] = static_cast<uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255));
            }
        }
    return platform::ImageDecoder::MakeSprite(texture, pivot, name);
}

}  // namespace

// An arrowhead pointing up the picture, on a white disc.
std::shared_ptr<const engine::Sprite> PlayerArrow() {
    static const auto sprite = Paint(64, [](float x, float y) -> engine::Color {
        const float dx = x - 0.5f, dy = y - 0.5f, r = std::sqrt(dx * dx + dy * dy);
        const bool head = y > 0.18f && y < 0.86f && std::fabs(dx) < (0.86f - y) * 0.5f && !(y < 0.4f && std::fabs(dx) < (0.4f - y) * 1.4f);
        if (head) return {0.10f, 0.46f, 0.90f, 1};
        if (r < 0.48f) return {1, 1, 1, 0.9f};
        return engine::Color::Clear();
    }, {0.5f, 0.5f}, "player");
    return sprite;
}

// A round pin with a point at the bottom, standing on its point.
std::shared_ptr<const engine::Sprite> VenuePin() {
    static const auto sprite = Paint(64, [](float x, float y) -> engine::Color {
        const float dx = x - 0.5f, dy = y - 0.64f, r = std::sqrt(dx * dx + dy * dy);
        if (r < 0.12f) return {1, 1, 1, 1};
        if (r < 0.32f) return {0.98f, 0.76f, 0.18f, 1};
        if (y < 0.5f && std::fabs(dx) < y * 0.55f) return {0.98f, 0.76f, 0.18f, 1};
        return engine::Color::Clear();
    }, {0.5f, 0.0f}, "venue");
    return sprite;
}

// An upright card with a gold frame and a star, standing on its lower edge.
std::shared_ptr<const engine::Sprite> InstantCard() {
    static const auto sprite = Paint(64, [](float x, float y) -> engine::Color {
        const float dx = std::fabs(x - 0.5f), dy = std::fabs(y - 0.5f);
        if (dx > 0.34f) return engine::Color::Clear();
        if (dx > 0.28f || dy > 0.44f) return {0.98f, 0.76f, 0.18f, 1};
        const float sx = x - 0.5f, sy = y - 0.52f;
        const float angle = std::atan2(sy, sx), r = std::sqrt(sx * sx + sy * sy);
        const float star = 0.11f + 0.07f * std::cos(5 * angle);
        if (r < star) return {1, 1, 1, 1};
        return {0.10f, 0.30f, 0.62f, 1};
    }, {0.5f, 0.0f}, "instant");
    return sprite;
}

// A white ring for the aiming point, coloured by its image.
std::shared_ptr<const engine::Sprite> Ring() {
    static const auto sprite = Paint(128, [](float x, float y) -> engine::Color {
        const float r = std::sqrt((x - 0.5f) * (x - 0.5f) + (y - 0.5f) * (y - 0.5f));
        if (r > 0.40f && r < 0.48f) return engine::Color::White();
        if (r < 0.03f) return engine::Color::White();
        return engine::Color::Clear();
    }, {0.5f, 0.5f}, "ring");
    return sprite;
}

// The capture view's picture until a camera shows the room: a dim wall over a floor.
std::shared_ptr<const engine::Texture> RoomBackdrop() {
    static const auto sprite = Paint(64, [](float, float y) -> engine::Color {
        const float shade = y > 0.4f ? 0.16f + 0.10f * y : 0.10f + 0.05f * y;
        return {shade, shade * 1.05f, shade * 1.2f, 1};
    }, {0.5f, 0.5f}, "room");
    return sprite->texture;
}

engine::AnimationCurve LightByHour() {
    return engine::AnimationCurve({{0, 0.35f}, {6, 0.6f}, {12, 1.0f}, {18, 0.7f}, {24, 0.35f}});
}

engine::AnimationCurve SkyByHour() {
    return engine::AnimationCurve({{0, 0.15f}, {6, 0.6f}, {12, 1.0f}, {18, 0.6f}, {24, 0.15f}});
}

}  // namespace HuntArt

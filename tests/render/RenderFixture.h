#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Texture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "support/Harness.h"

namespace rendertest {

using engine::Color;
using engine::Object;
using engine::RectTransform;
using engine::Texture;
using engine::Vector2;

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// Within tol of each channel.
inline ::testing::AssertionResult Near(const Rgba& got, const Rgba& want, int tol = 3) {
    if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol &&
        std::abs(got.a - want.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got << ", want " << want;
}

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

// A screen of kSize x kSize points painted into an image of the same number of
// pixels, so a point is a pixel; the engine runs on the manual clock.
class RenderTest : public ::testing::Test {
protected:
    static constexpr int kSize = 100;

    RenderTest() {
        engine::Screen::SetSize(kSize, kSize);
        renderer = std::make_unique<engine::Renderer>(kSize, kSize);
        renderer->Attach(h.Engine());
    }
    ~RenderTest() override {
        renderer.reset();
        engine::Screen::SetSize(1080, 1920);
    }

    // One frame, painted in its render phase; returns the picture.
    Texture Paint() {
        h.Frame();
        return renderer->Snapshot();
    }

    // Removes a tree before the next case of a table.
    void Clear(Object* root) {
        engine::Destroy(root);
        h.Engine().FlushDestroyed();
    }

    Object* MakeCanvas(const std::string& name, int order = 0) {
        Object* o = Object::Create(name);
        RectTransform::Ensure(o);
        o->AddComponent<engine::Canvas>()->sortingOrder = order;
        return o;
    }
    // A rectangle by its lower-left corner in the parent's lower-left based space.
    static RectTransform* MakeRect(const std::string& name, Object* parent, Vector2 lowerLeft, Vector2 size) {
        Object* o = Object::Create(name, parent);
        auto* rt = RectTransform::Ensure(o);
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = lowerLeft;
        rt->sizeDelta = size;
        return rt;
    }
    static engine::Image* MakeImage(const std::string& name, Object* parent, Vector2 lowerLeft, Vector2 size,
                                    Color color = Color::White()) {
        auto* img = MakeRect(name, parent, lowerLeft, size)->GetObject()->AddComponent<engine::Image>();
        img->color = color;
        return img;
    }

    // The pixel covering screen point (x, y), y up.
    static Rgba At(const Texture& t, int x, int y) {
        int row = t.height - 1 - y;
        if (x < 0 || row < 0 || x >= t.width || row >= t.height) return {-1, -1, -1, -1};
        const uint8_t* p = t.pixels.data() + (static_cast<size_t>(row) * t.width + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    // A texture from rows of colours, the first row at the top.
    static std::shared_ptr<const Texture> MakeTexture(const std::vector<std::vector<Rgba>>& rows) {
        auto t = std::make_shared<Texture>();
        t->height = static_cast<int>(rows.size());
        t->width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
        for (const auto& row : rows)
            for (const Rgba& c : row)
                t->pixels.insert(t->pixels.end(), {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g),
                                                   static_cast<uint8_t>(c.b), static_cast<uint8_t>(c.a)});
        return t;
    }
    static std::shared_ptr<const engine::Sprite> MakeSprite(std::shared_ptr<const Texture> texture) {
        auto s = std::make_shared<engine::Sprite>();
        s->rect = engine::Rect(0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height));
        s->texture = std::move(texture);
        return s;
    }

    // 6 x 6 pixels with 2-pixel borders: red corners, green edges, a blue middle.
    static std::shared_ptr<engine::Sprite> PanelSprite() {
        std::vector<std::vector<Rgba>> rows(6, std::vector<Rgba>(6));
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                bool edgeX = x < 2 || x >= 4, edgeY = y < 2 || y >= 4;
                rows[y][x] = edgeX && edgeY ? kRed : (edgeX || edgeY) ? kGreen : kBlue;
            }
        auto sprite = std::make_shared<engine::Sprite>(*MakeSprite(MakeTexture(rows)));
        sprite->border = {2, 2, 2, 2};
        return sprite;
    }

    test::Harness h;
    std::unique_ptr<engine::Renderer> renderer;
};

}  // namespace rendertest

/*
 * Gives UI tests a running harness, a fixed 800 x 600 screen and static or member helpers that
 * build canvases, rectangles and images. The screen size is global, so the constructor sets it and
 * the destructor puts 1080 x 1920 back for tests that follow.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "support/Harness.h"
#include "support/UiDriver.h"

namespace uitest {

using engine::Object;
using engine::RectTransform;
using engine::Vector2;

// A harness with an 800 x 600 screen and helpers to build UI trees.
class UiTest : public ::testing::Test {
protected:
    UiTest() : ui(h) { engine::Screen::SetSize(800, 600); }
    ~UiTest() override { engine::Screen::SetSize(1080, 1920); }

public:
    // Public way to MakeRect for code outside the fixture, such as a plain TEST.
    static RectTransform* MakeRectFor(const std::string& name, Object* parent, Vector2 pos, Vector2 size) {
        return MakeRect(name, parent, pos, size);
    }

protected:
    Object* MakeCanvas(const std::string& name, int order = 0) {
        Object* o = Object::Create(name);
        RectTransform::Ensure(o);
        o->AddComponent<engine::Canvas>()->sortingOrder = order;
        return o;
    }
    // A rectangle with anchors at one point, positioned by its centre.
    static RectTransform* MakeRect(const std::string& name, Object* parent, Vector2 pos, Vector2 size, Vector2 anchor = {0.5f, 0.5f}) {
        Object* o = Object::Create(name, parent);
        auto* rt = RectTransform::Ensure(o);
        // With both anchors at one point, sizeDelta is the rectangle's actual size. A caller that
        // spreads the anchors later turns it into a difference from the parent's size.
        rt->anchorMin = rt->anchorMax = anchor;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return rt;
    }
    static engine::Image* MakeImage(const std::string& name, Object* parent, Vector2 pos, Vector2 size) {
        return MakeRect(name, parent, pos, size)->GetObject()->AddComponent<engine::Image>();
    }

    // Must stay declared before ui, which is constructed from it.
    test::Harness h;
    test::UiDriver ui;
};

}  // namespace uitest

#pragma once

// Reads a screen on show as a person would: what is drawn where, after masks
// cut it. A finding is one line naming the screen's prefab and the part.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/Theme.h"

namespace screenreading {

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float W() const { return x1 - x0; }
    float H() const { return y1 - y0; }
    bool Empty() const { return W() <= 0.5f || H() <= 0.5f; }
    Box Cut(const Box& o) const { return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)}; }
};

inline Box BoxOf(const engine::Object* o) {
    engine::Vector3 c[4];
    engine::RectTransform::Of(const_cast<engine::Object*>(o))->GetWorldCorners(c);
    return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
}

// The part of an object that shows: its rectangle cut by every mask above it and by the screen.
inline Box Shown(const engine::Object* o) {
    Box b = BoxOf(o);
    for (const engine::Object* p = o->Parent(); p; p = p->Parent())
        if (p->GetComponent<engine::Mask>() && engine::RectTransform::Of(p)) b = b.Cut(BoxOf(p));
    return b.Cut({0, 0, static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)});
}

// Seen at all: on, drawn in a colour that shows, under no faded group.
inline bool Drawn(const engine::Graphic* g) {
    if (!g->IsActiveAndEnabled() || g->color.a <= 0.05f) return false;
    for (const engine::Object* p = g->GetObject(); p; p = p->Parent())
        if (const auto* group = p->GetComponent<engine::CanvasGroup>(); group && group->alpha <= 0.05f) return false;
    return !Shown(g->GetObject()).Empty();
}

// A text's ink: its laid-out lines placed in its rectangle as its alignment puts them.
inline Box Ink(const engine::Text* t) {
    const Box r = BoxOf(t->GetObject());
    const engine::TextLayout& l = t->Layout();
    const float w = std::min(l.width, r.W()), h = std::min(l.height, r.H());
    const int a = static_cast<int>(t->alignment);
    const int col = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    const float x0 = col == 0 ? r.x0 : col == 1 ? (r.x0 + r.x1 - w) / 2 : r.x1 - w;
    const float y1 = row == 0 ? r.y1 : row == 1 ? (r.y0 + r.y1 + h) / 2 : r.y0 + h;
    return {x0, y1 - h, x0 + w, y1};
}

inline bool EndsCut(const std::string& s) { return s.size() >= 3 && s.compare(s.size() - 3, 3, "\xE2\x80\xA6") == 0; }

// 44 points of a phone 540 points wide, in the 1080-wide layout's units.
constexpr float kMinTarget = 88;

struct Options {
    // Parts whose overlap is the design (a badge on its picture, a label on its button), by name.
    std::set<std::pair<std::string, std::string>> overlapsByDesign;
};

inline bool Related(const engine::Object* a, const engine::Object* b) {
    return a == b || a->IsChildOf(const_cast<engine::Object*>(b)) || b->IsChildOf(const_cast<engine::Object*>(a));
}

// The pop-up or sub-screen in front, when one is: the topmost raycast target at the screen's middle that
// spans the screen. What is not under it lies behind it and is not read.
inline engine::Object* Front() {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events) return nullptr;
    const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
    for (const auto& hit : events->RaycastAll({w / 2, h / 2})) {
        const Box b = BoxOf(hit.gameObject);
        if (b.W() < w * 0.95f || b.H() < h * 0.9f) continue;
        // A pop-up's own backdrop holds the pop-up; a bare catcher is a child of it.
        if (hit.gameObject->ChildCount() > 0 || !hit.gameObject->Parent()) return hit.gameObject;
        return hit.gameObject->Parent();
    }
    return nullptr;
}

// What is wrong with the screen under root, a line each, named "screen: path: what".
inline std::vector<std::string> Read(const std::string& screen, engine::Object* root, const Options& options = {}) {
    std::vector<std::string> findings;
    if (engine::Object* front = Front()) root = front;
    auto name = [&](const engine::Object* o) { return screen + ": " + o->Path(); };
    std::vector<const engine::Text*> texts;
    std::vector<const engine::Image*> icons;
    for (const engine::Text* t : root->GetComponentsInChildren<engine::Text>(false)) {
        if (!Drawn(t) || t->PlainText().empty()) continue;
        texts.push_back(t);
        const engine::TextLayout& l = t->Layout();
        const std::string plain = t->PlainText();
        const Box r = BoxOf(t->GetObject());
        if ((l.truncated || l.wordBroken || l.width > r.W() + 1) && !EndsCut(plain))
            findings.push_back(name(t->GetObject()) + ": \"" + plain + "\" does not fit its " + std::to_string(int(r.W())) +
                               " x " + std::to_string(int(r.H())) + " box");
        if (Shown(t->GetObject()).W() + 1 < Ink(t).W() && Ink(t).Cut(Shown(t->GetObject())).W() < Ink(t).W() - 1)
            findings.push_back(name(t->GetObject()) + ": \"" + plain + "\" is cut by what holds it");
    }
    for (const engine::Image* i : root->GetComponentsInChildren<engine::Image>(false)) {
        if (!Drawn(i)) continue;
        if (i->color == theme::kPicture && !i->sprite && !i->GetObject()->GetComponent<engine::Mask>())
            findings.push_back(name(i->GetObject()) + ": a picture without its sprite");
        if (i->sprite) icons.push_back(i);
    }
    auto byDesign = [&](const engine::Object* a, const engine::Object* b) {
        for (const engine::Object* x : {a, b})
            for (const engine::Object* y : {a, b})
                if (x != y)
                    for (const engine::Object* p = x; p; p = p->Parent())
                        for (const engine::Object* q = y; q; q = q->Parent())
                            if (options.overlapsByDesign.count({p->Name(), q->Name()})) return true;
        return false;
    };
    for (size_t i = 0; i < texts.size(); ++i) {
        const Box a = Ink(texts[i]).Cut(Shown(texts[i]->GetObject()));
        for (size_t j = i + 1; j < texts.size(); ++j) {
            if (Related(texts[i]->GetObject(), texts[j]->GetObject()) || byDesign(texts[i]->GetObject(), texts[j]->GetObject()))
                continue;
            const Box o = a.Cut(Ink(texts[j]).Cut(Shown(texts[j]->GetObject())));
            if (o.W() > 2 && o.H() > 2)
                findings.push_back(name(texts[i]->GetObject()) + ": \"" + texts[i]->PlainText() + "\" overlaps \"" +
                                   texts[j]->PlainText() + "\" of " + texts[j]->GetObject()->Path());
        }
        for (const engine::Image* icon : icons) {
            const Box ib = Shown(icon->GetObject());
            // Pictures that fill a panel lie under its texts by design; icons are small.
            if (ib.W() > 260 || ib.H() > 260) continue;
            if (Related(texts[i]->GetObject(), icon->GetObject()) || byDesign(texts[i]->GetObject(), icon->GetObject())) continue;
            const Box o = a.Cut(ib);
            if (o.W() > 2 && o.H() > 2)
                findings.push_back(name(texts[i]->GetObject()) + ": \"" + texts[i]->PlainText() + "\" overlaps the icon " +
                                   icon->GetObject()->Path());
        }
    }
    engine::EventSystem* events = engine::EventSystem::Current();
    for (const engine::Selectable* s : root->GetComponentsInChildren<engine::Selectable>(false)) {
        if (!s->IsActiveAndEnabled() || !s->IsInteractable()) continue;
        const Box shown = Shown(s->GetObject());
        if (shown.Empty()) continue;
        const Box full = BoxOf(s->GetObject());
        if (full.W() < kMinTarget - 0.5f || full.H() < kMinTarget - 0.5f)
            findings.push_back(name(s->GetObject()) + ": a control of " + std::to_string(int(full.W())) + " x " +
                               std::to_string(int(full.H())) + ", under 44 x 44 points");
        // A row scrolled mostly out of its list is not where a person taps it.
        if (!events || shown.W() < full.W() * 0.5f || shown.H() < full.H() * 0.5f) continue;
        const engine::Vector2 centre{(shown.x0 + shown.x1) / 2, (shown.y0 + shown.y1) / 2};
        auto hits = events->RaycastAll(centre);
        if (hits.empty()) continue;
        engine::Object* top = hits.front().gameObject;
        if (top != s->GetObject() && !top->IsChildOf(const_cast<engine::Object*>(s->GetObject())) &&
            !byDesign(s->GetObject(), top))
            findings.push_back(name(s->GetObject()) + ": covered by " + top->Path());
    }
    return findings;
}

}  // namespace screenreading

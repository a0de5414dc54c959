// Every prefab the app registers is built, off screen, and read: each part a
// component declares it reads must be bound, no two parts under one parent may
// share a name (a lookup by name would find either), and each text's colour must
// stand out from the surface painted under it by 4.5:1 (WCAG AA), by the colours the
// builder gave (a text over a picture is left to the rendered legibility check). The list comes from the registry, so a prefab added later is read
// without this file changing.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/RegisterGame.h"
#include "support/Harness.h"
#include "ui/LayoutTree.h"
#include "ui/Theme.h"

namespace {

constexpr float kMinContrast = 4.5f;

// What is painted where, in drawing order: each graphic with its rectangle.
struct Layer {
    const engine::Object* object;
    const engine::Graphic* graphic;
    float x0, y0, x1, y1;
};

void Rectangle(const engine::Object* o, float& x0, float& y0, float& x1, float& y1) {
    engine::Vector3 c[4];
    engine::RectTransform::Of(o)->GetWorldCorners(c);
    x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
    y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
}

void Paint(const engine::Object* o, std::vector<Layer>& layers) {
    if (engine::RectTransform::Of(o))
        for (const auto& owned : o->Components()) {
            const auto* g = dynamic_cast<const engine::Graphic*>(owned.get());
            if (!g) continue;
            Layer l{o, g, 0, 0, 0, 0};
            Rectangle(o, l.x0, l.y0, l.x1, l.y1);
            layers.push_back(l);
        }
    for (const engine::Object* child : o->Children()) Paint(child, layers);
}

// Whether `o` shows whenever `text` does: every switched-off object above it (up to the prefab's
// root) is above the text too.
bool ShowsWith(const engine::Object* o, const engine::Object* text, const engine::Object* root) {
    for (const engine::Object* p = o; p && p != root->Parent(); p = p->Parent())
        if (!p->ActiveSelf() && p != text && !text->IsChildOf(p)) return false;
    return true;
}

// The colour a text is drawn on: the plain images painted before it under its middle, over the
// backdrop. Nothing when the nearest one shows a picture, whose colours only a render can tell.
std::optional<engine::Color> SurfaceUnder(const engine::Text* text, const std::vector<Layer>& layers,
                                          const engine::Object* root) {
    float x0, y0, x1, y1;
    Rectangle(text->GetObject(), x0, y0, x1, y1);
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    std::vector<engine::Color> under;  // nearest first
    size_t at = 0;
    while (at < layers.size() && layers[at].graphic != text) ++at;
    for (size_t i = at; i-- > 0;) {
        const Layer& l = layers[i];
        // A surface lies under the text's middle and most of its box, not under a corner of it.
        if (cx < l.x0 || cx > l.x1 || cy < l.y0 || cy > l.y1) continue;
        const float overlap = std::max(0.0f, std::min(x1, l.x1) - std::max(x0, l.x0)) *
                              std::max(0.0f, std::min(y1, l.y1) - std::max(y0, l.y0));
        if (overlap < 0.5f * (x1 - x0) * (y1 - y0)) continue;
        if (!l.graphic->Enabled() || l.graphic->color.a <= 0.01f || !ShowsWith(l.object, text->GetObject(), root)) continue;
        if (dynamic_cast<const engine::Text*>(l.graphic)) continue;
        if (const auto* mask = l.object->GetComponent<engine::Mask>(); mask && !mask->showMaskGraphic) continue;
        const auto* image = dynamic_cast<const engine::Image*>(l.graphic);
        // An image tinted as a picture shows a sprite its view sets later.
        if (!image || image->sprite || image->color == theme::kPicture) {
            if (under.empty()) return std::nullopt;
            break;
        }
        under.push_back(image->color);
        if (image->color.a >= 0.999f) break;
    }
    engine::Color surface = theme::kBackground;
    for (auto it = under.rbegin(); it != under.rend(); ++it) surface = theme::Over(*it, surface);
    return surface;
}

std::vector<std::string> RepeatedNames(const engine::Object& root) {
    std::vector<std::string> repeated;
    std::set<std::string> seen;
    for (const engine::Object* child : root.Children()) {
        if (!seen.insert(child->Name()).second) repeated.push_back(child->Path());
        for (const std::string& r : RepeatedNames(*child)) repeated.push_back(r);
    }
    return repeated;
}

std::vector<std::string> FaintTexts(const engine::Object& root) {
    std::vector<std::string> faint;
    std::vector<Layer> layers;
    Paint(&root, layers);
    for (const engine::Text* t : root.GetComponentsInChildren<engine::Text>(true)) {
        if (t->color.a <= 0.01f || !engine::RectTransform::Of(t->GetObject())) continue;  // hidden until shown
        auto surface = SurfaceUnder(t, layers, &root);
        if (!surface) continue;
        const float ratio = theme::Contrast(theme::Over(t->color, *surface), *surface);
        if (ratio < kMinContrast) {
            std::ostringstream why;
            why << t->GetObject()->Path() << ": contrast " << ratio << ":1";
            faint.push_back(why.str());
        }
    }
    return faint;
}

// What is wrong with one built prefab, a line each.
std::vector<std::string> Read(engine::Object& root) {
    std::vector<std::string> findings;
    for (const std::string& u : layout::UnboundParts(root)) findings.push_back("unbound part " + u);
    for (const std::string& r : RepeatedNames(root)) findings.push_back("name used twice: " + r);
    for (const std::string& f : FaintTexts(root)) findings.push_back("faint text " + f);
    return findings;
}

// Builds a prefab as the app does, under a live object; no frame runs, so nothing starts.
engine::Object* BuildOffScreen(const engine::Prefab& prefab) {
    return engine::Instantiate(prefab, engine::Object::Create("Holder"));
}

TEST(AllPrefabs, EveryRegisteredPrefabBindsItsPartsNamesThemOnceAndKeepsItsTextsLegible) {
    test::Harness h;
    RegisterGame(h.Engine());
    const std::vector<std::string> paths = h.Engine().GetResources().PrefabPaths();
    ASSERT_GE(paths.size(), 100u) << "the app's prefabs are registered";
    std::string report;
    int built = 0;
    for (const std::string& path : paths) {
        auto prefab = h.Engine().GetResources().Load<engine::Prefab>(path);
        ASSERT_NE(prefab, nullptr) << path;
        engine::Object* root = BuildOffScreen(*prefab);
        ASSERT_NE(root, nullptr) << path;
        ++built;
        for (const std::string& f : Read(*root)) report += "\n  " + path + ": " + f;
        engine::Destroy(root->Parent());
        h.Engine().FlushDestroyed();
    }
    EXPECT_TRUE(report.empty()) << report;
    EXPECT_EQ(built, static_cast<int>(paths.size()));
}

// A component that reads two parts, for the cases below.
struct Reader : engine::Behaviour {
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Object> badge;
    static const layout::DeclaredParts& Parts() {
        static const auto parts = layout::Reads<Reader>("Reader").Part("Title", &Reader::title).Part("Badge", &Reader::badge).Done();
        return parts;
    }
};

layout::Part ReaderCard(bool withBadge) {
    auto card = layout::Panel("Card").Size(300, 200).Fill(theme::kSurface).With<Reader>();
    std::vector<layout::Part> parts{layout::Text("Title").Size(280, 60).Ink(theme::kTextOnDark, theme::kBody)};
    if (withBadge) parts.push_back(layout::Image("Badge").Size(40, 40).Fill(theme::kDanger));
    return card.Holds(std::move(parts));
}

TEST(AllPrefabs, ADescriptionMissingADeclaredPartIsRefusedAtRegistrationWithPrefabAndPart) {
    test::Harness h;
    try {
        layout::Register(h.Engine().GetResources(), "Prefabs/Test/Card", ReaderCard(false));
        FAIL() << "a description without the badge its reader declares was registered";
    } catch (const layout::MissingPart& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("Prefabs/Test/Card"), std::string::npos) << what;
        EXPECT_NE(what.find("Reader: Badge"), std::string::npos) << what;
    }
    EXPECT_FALSE(h.Engine().GetResources().HasPrefab("Prefabs/Test/Card"));

    layout::Register(h.Engine().GetResources(), "Prefabs/Test/Card", ReaderCard(true));
    auto prefab = h.Engine().GetResources().Load<engine::Prefab>("Prefabs/Test/Card");
    engine::Object* root = BuildOffScreen(*prefab);
    auto* reader = root->GetComponent<Reader>();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->title.Get(), root->Find("Title")->GetComponent<engine::Text>());
    EXPECT_EQ(reader->badge.Get(), root->Find("Badge"));
    EXPECT_TRUE(Read(*root).empty());
}

// The same three faults in a prefab built by hand, as the unmoved builders are: the check over
// every prefab names each one.
TEST(AllPrefabs, TheCheckNamesAnUnboundPartARepeatedNameAndAFaintText) {
    test::Harness h;
    layout::Register(h.Engine().GetResources(), "Prefabs/Test/Card", ReaderCard(true));  // declares Reader's parts
    engine::Prefab bad;
    bad.path = "Prefabs/Test/Bad";
    bad.name = "Bad";
    bad.build = [](engine::Object& root) {
        engine::RectTransform::Ensure(&root)->sizeDelta = {600, 400};
        auto* reader = root.AddComponent<Reader>();
        engine::Object* title = engine::Object::Create("Title", &root);
        engine::RectTransform::Ensure(title);
        reader->title = title->AddComponent<engine::Text>();
        reader->title->color = theme::kTextOnDark;
        engine::RectTransform::Ensure(engine::Object::Create("Title", &root));
        engine::Object* light = engine::Object::Create("Light", &root);
        engine::RectTransform::Ensure(light)->sizeDelta = {300, 100};
        light->AddComponent<engine::Image>()->color = theme::kLight;
        engine::Object* caption = engine::Object::Create("Caption", light);
        engine::RectTransform::Ensure(caption)->sizeDelta = {200, 50};
        caption->AddComponent<engine::Text>()->color = theme::kTextMutedOnDark;
    };
    engine::Object* root = BuildOffScreen(bad);
    const std::vector<std::string> findings = Read(*root);
    std::string all;
    for (const std::string& f : findings) all += f + "\n";
    ASSERT_EQ(findings.size(), 3u) << all;
    EXPECT_NE(all.find("unbound part Holder/Bad(Clone)/Reader: Badge"), std::string::npos) << all;
    EXPECT_NE(all.find("name used twice: Holder/Bad(Clone)/Title"), std::string::npos) << all;
    EXPECT_NE(all.find("faint text Holder/Bad(Clone)/Light/Caption"), std::string::npos) << all;
}

}  // namespace

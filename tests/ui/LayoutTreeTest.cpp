// The layout description's rules, built on a 1000 x 800 panel and laid out, against
// rectangles worked out by hand (x, y of the lower-left corner from the panel's
// lower-left corner, then width and height).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"
#include "ui/LayoutTree.h"
#include "ui/Theme.h"

namespace {

using layout::Padding;
using layout::Part;

struct Box {
    float x, y, w, h;
};

// One row of the table: a description, the part to look up in it, and the rectangle expected for
// that part.
struct Case {
    const char* rule;
    Part panel;          // laid out as a 1000 x 800 part in the middle of the screen
    std::string target;  // a path under it
    Box want;
};

// Preferred is the size a row or column reads. A grid imposes its own cell size instead, which is
// why the grid cases expect 100 x 100 from the same part.
Part Cell(const std::string& name) { return layout::Image(name).Preferred(200, 100).Size(200, 100); }

// Heights are measured up from the panel's bottom, while columns, rows and grids fill from the
// top. In the column case A spans 780 down to 680, and B ends at 680 - 10 - 100 = 570. In the grid
// case D opens the second line at 800 - 100 - 10 - 100 = 590.
std::vector<Case> Cases() {
    auto panel = [] { return layout::Panel("Panel").Size(1000, 800); };
    // Insets and padding are given as left, right, top, bottom: {10, 20, 30, 40} leaves 1000 - 10
    // - 20 = 970 by 800 - 30 - 40 = 730, with the corner at (10, 40). A centred part is offset by
    // its middle, so At(10, 20) with size 100 x 50 starts at 500 + 10 - 50 = 460 and 400 + 20 - 25
    // = 395. On a stretched axis Size is added to the span, so a width of 0 means the full 1000.
    return {
        {"a sized part sits at its offset from the centre", panel().Holds({layout::Image("A").At(10, 20).Size(100, 50)}),
         "A", {460, 395, 100, 50}},
        {"a stretched part keeps its insets", panel().Holds({layout::Image("A").Stretch({10, 20, 30, 40})}), "A",
         {10, 40, 970, 730}},
        {"a top-left anchor measures from that corner",
         panel().Holds({layout::Image("A").Anchored(layout::kTopLeft).At(5, -5).Size(100, 50)}), "A", {5, 745, 100, 50}},
        {"a top edge spans the width", panel().Holds({layout::Image("A").Anchored(layout::kTopEdge).Size(0, 100)}), "A",
         {0, 700, 1000, 100}},
        {"a bottom-right part keeps its pivot in the corner",
         panel().Holds({layout::Image("A").Anchored({{1, 0}, {1, 0}, {1, 0}}).At(-10, 10).Size(100, 50)}), "A",
         {890, 10, 100, 50}},
        {"a column stacks from the top inside its padding, with spacing",
         panel().Column(10, Padding::All(20)).ExpandChildren(false, false).Holds({Cell("A"), Cell("B")}), "B",
         {20, 570, 200, 100}},
        {"a row runs from the left inside its padding, with spacing",
         panel().Row(10, {20, 0, 20, 0}).ExpandChildren(false, false).Holds({Cell("A"), Cell("B")}), "B",
         {230, 680, 200, 100}},
        {"a grid wraps after its column count",
         panel().Grid({100, 100}, {10, 10}, 3).Holds({Cell("A"), Cell("B"), Cell("C"), Cell("D")}), "D",
         {0, 590, 100, 100}},
        {"a grid fills a row first", panel().Grid({100, 100}, {10, 10}, 3).Holds({Cell("A"), Cell("B"), Cell("C")}), "C",
         {220, 700, 100, 100}},
        {"a flexible child takes what its preferred neighbours leave",
         panel().Row().ExpandChildren(false, false).Holds({Cell("A"), Cell("B").Flexible(1, 0)}), "B",
         {200, 700, 800, 100}},
        {"a child that ignores layout keeps its own place",
         panel().Column().Holds({Cell("A"), layout::Image("B").At(0, 0).Size(50, 50).IgnoreLayout()}), "B",
         {475, 375, 50, 50}},
    };
}

// Each case is built, laid out, measured and destroyed in turn under one harness, and the rule
// text is attached to each check so that a failure names its case.
TEST(LayoutTree, PartsLandWhereTheRulesPutThem) {
    test::Harness h;
    engine::Screen::SetSize(2000, 2000);
    for (const Case& c : Cases()) {
        engine::Object* root = c.panel.BuildUnder(nullptr);
        // Lays the tree out at once, so the corners can be read without running a frame.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(engine::RectTransform::Of(root));
        engine::Vector3 origin[4], corners[4];
        engine::RectTransform::Of(root)->GetWorldCorners(origin);
        engine::Object* target = root->Find(c.target);
        ASSERT_NE(target, nullptr) << c.rule;
        engine::RectTransform::Of(target)->GetWorldCorners(corners);
        // Corner 0 is the lower left and corner 2 the upper right. Subtracting the panel's own
        // lower-left corner makes the result independent of where the panel stands on the screen.
        const Box got{corners[0].x - origin[0].x, corners[0].y - origin[0].y, corners[2].x - corners[0].x,
                      corners[2].y - corners[0].y};
        EXPECT_NEAR(got.x, c.want.x, 0.5f) << c.rule;
        EXPECT_NEAR(got.y, c.want.y, 0.5f) << c.rule;
        EXPECT_NEAR(got.w, c.want.w, 0.5f) << c.rule;
        EXPECT_NEAR(got.h, c.want.h, 0.5f) << c.rule;
        // Destroy only marks the panel; the flush removes it before the next case is built.
        engine::Destroy(root);
        h.Engine().FlushDestroyed();
    }
    // The screen size is static state that outlives this harness, so it is set again for the tests
    // that follow.
    engine::Screen::SetSize(1080, 1920);
}

// Builds one small tree and checks that each described property ends up on the right component.
// Three kinds of "off" are kept apart: Hidden makes the object inactive, Disabled switches off
// just the image, and a false second argument to Fill stops the image taking pointer hits.
TEST(LayoutTree, PartsCarryTheLookAndStateTheyDescribe) {
    test::Harness h;
    // The description is kept in a variable because it is queried again with Repeated() after it
    // has been built.
    auto description = layout::Panel("Root").Size(400, 300).Holds({
        layout::Button("Go").Size(200, 80).Fill(theme::kPrimary).Holds(
            {layout::Text("Text").Stretch().Ink(theme::kTextOnPrimary, theme::kBody).Says("Go").Bold()}),
        layout::Image("Shade").Stretch().Fill(theme::kScrim, false).Hidden(),
        layout::Image("Cover").Size(10, 10).Disabled(),
    });
    engine::Object* root = description.BuildUnder(nullptr);
    auto* button = root->Find("Go")->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    // The button's target graphic is the image on the same object, the one that Fill colours.
    EXPECT_EQ(button->targetGraphic.Get(), root->Find("Go")->GetComponent<engine::Image>());
    auto* label = root->Find("Go/Text")->GetComponent<engine::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Go");
    EXPECT_EQ(label->fontSize, theme::kBody);
    EXPECT_EQ(label->fontStyle, engine::FontStyle::Bold);
    // The description doesn't ask for this: a text ignores pointer hits by default, so a label
    // covering its button doesn't intercept them.
    EXPECT_FALSE(label->raycastTarget);
    EXPECT_FALSE(root->Find("Shade")->ActiveSelf());
    EXPECT_FALSE(root->Find("Shade")->GetComponent<engine::Image>()->raycastTarget);
    EXPECT_FALSE(root->Find("Cover")->GetComponent<engine::Image>()->Enabled());
    EXPECT_TRUE(description.Repeated().empty());
    // Siblings sharing a name give the same path, and Find looks parts up by path. Repeated
    // reports such a path from the root down, once for the pair.
    EXPECT_EQ(layout::Panel("P").Holds({layout::Image("A"), layout::Image("A")}).Repeated(),
              std::vector<std::string>{"P/A"});
}

}  // namespace

/*
 * Guards the theme palette: text and surface colours that are used together must reach a minimum
 * contrast, and the contrast and blending helpers behind that check are tested against known
 * results.
 */
#include <gtest/gtest.h>

#include "ui/Theme.h"

namespace {

struct Pair {
    const char* name;
    engine::Color text, surface;
};

TEST(ThemeTest, EveryTextColourIsLegibleOnTheSurfacesItIsFor) {
    // Contrast is measured against the colour that is finally seen, so translucent layers such as
    // the pattern and the scrims are first blended onto their base with Over, top layer first. A
    // new text and surface combination needs its own row here to be covered.
    const Pair pairs[] = {
        {"on background", theme::kTextOnDark, theme::kBackground},
        {"on surface", theme::kTextOnDark, theme::kSurface},
        {"on raised", theme::kTextOnDark, theme::kSurfaceRaised},
        {"muted on background", theme::kTextMutedOnDark, theme::kBackground},
        {"muted on surface", theme::kTextMutedOnDark, theme::kSurface},
        {"on light", theme::kTextOnLight, theme::kLight},
        {"muted on light", theme::kTextMutedOnLight, theme::kLight},
        {"on primary", theme::kTextOnPrimary, theme::kPrimary},
        {"on accent", theme::kTextOnAccent, theme::kAccent},
        {"on danger", theme::kTextOnDanger, theme::kDanger},
        {"on disabled", theme::kTextOnDark, theme::kDisabled},
        {"on vip", theme::kTextOnVip, theme::kVipSurface},
        {"on vip primary", theme::kTextOnVip, theme::kVipPrimary},
        {"on special", theme::kTextOnSpecial, theme::kSpecialSurface},
        {"warning on background", theme::kTextWarningOnDark, theme::kBackground},
        {"warning on surface", theme::kTextWarningOnDark, theme::kSurface},
        {"accent on dark", theme::kTextAccentOnDark, theme::kBackground},
        {"accent on surface", theme::kTextAccentOnDark, theme::kSurface},
        {"accent on vip", theme::kVipAccent, theme::kVipSurface},
        {"on light shade", theme::kTextOnLight, theme::kLightShade},
        {"on light under its pattern", theme::kTextOnLight, theme::Over(theme::kPattern, theme::kLight)},
        {"on light under a spinner", theme::kTextOnLight, theme::Over(theme::kScrimLight, theme::kLight)},
        {"on scrim over light", theme::kTextOnDark, theme::Over(theme::kScrim, theme::kLight)},
    };
    // 4.5 is the WCAG AA minimum for normal-size text. EXPECT lets the loop go on, so one run
    // names all failing pairs.
    for (const Pair& p : pairs) EXPECT_GE(theme::Contrast(p.text, p.surface), 4.5f) << p.name;
}

TEST(ThemeTest, ContrastMatchesKnownValues) {
    // The two extremes of the scale: (1 + 0.05) / (0 + 0.05) = 21 for white on black, and 1 for
    // equal colours.
    EXPECT_NEAR(theme::Contrast(engine::Color::White(), engine::Color::Black()), 21.0f, 0.01f);
    EXPECT_NEAR(theme::Contrast(engine::Color::White(), engine::Color::White()), 1.0f, 0.001f);
    // #767676 on white is the classic 4.54:1 boundary.
    EXPECT_NEAR(theme::Contrast(theme::Rgb(118, 118, 118), engine::Color::White()), 4.54f, 0.02f);
    // Half-transparent black on white gives 0 * 0.5 + 1 * 0.5 = 0.5, so channels are mixed as
    // stored, without conversion to linear light.
    const engine::Color half = theme::Over(engine::Color(0, 0, 0, 0.5f), engine::Color::White());
    EXPECT_NEAR(half.r, 0.5f, 1e-6f);
}

}  // namespace

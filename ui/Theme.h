#pragma once

#include "engine/Math.h"

// The app's one palette and type scale. Prefab builders take every colour and font size from here so
// screens stay legible together: each text colour is paired with the surface it is meant to sit on, and
// each pair keeps a contrast of at least 4.5:1.
namespace theme {

using engine::Color;

constexpr Color Rgb(int r, int g, int b, float a = 1.0f) {
    return Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, a);
}

// Surfaces, darkest first.
inline constexpr Color kBackground = Rgb(14, 20, 36);     // scene backdrop
inline constexpr Color kSurface = Rgb(28, 37, 60);        // panels, cells, bars
inline constexpr Color kSurfaceRaised = Rgb(44, 56, 86);  // selected cells, inputs
inline constexpr Color kLight = Rgb(244, 245, 248);       // dialogs, cards laid on dark
inline constexpr Color kLightShade = Rgb(214, 219, 230);  // placeholders and wells on kLight
inline constexpr Color kScrim = Rgb(0, 0, 0, 0.6f);       // behind pop-ups
inline constexpr Color kScrimLight = Rgb(0, 0, 0, 0.35f); // behind a spinner, the screen still readable
inline constexpr Color kClear = Color(1, 1, 1, 0);        // invisible hit areas
// The shape a mask clips to; never drawn.
inline constexpr Color kMaskShape = Color(1, 1, 1, 1);
// A picture's own colours: the tint of every image that shows a sprite.
inline constexpr Color kPicture = Color(1, 1, 1, 1);
// A faint pattern laid over a light surface.
inline constexpr Color kPattern = Rgb(200, 210, 235, 0.35f);

// Brand.
inline constexpr Color kPrimary = Rgb(26, 118, 70);    // pitch green: main actions
inline constexpr Color kAccent = Rgb(250, 194, 46);    // gold: coins, levels, highlights
inline constexpr Color kDanger = Rgb(208, 44, 52);     // badges, destructive actions
inline constexpr Color kDivider = Rgb(96, 108, 138);   // separators, outlines
inline constexpr Color kDisabled = Rgb(72, 80, 100);   // inactive buttons

// Text, each for the surface in its name.
inline constexpr Color kTextOnDark = Rgb(240, 242, 247);     // on kBackground, kSurface, kSurfaceRaised
inline constexpr Color kTextMutedOnDark = Rgb(170, 178, 196);
inline constexpr Color kTextOnLight = Rgb(20, 24, 36);        // on kLight
inline constexpr Color kTextMutedOnLight = Rgb(84, 90, 108);
inline constexpr Color kTextOnPrimary = Rgb(255, 255, 255);   // on kPrimary
inline constexpr Color kTextOnAccent = Rgb(24, 20, 8);        // on kAccent
inline constexpr Color kTextOnDanger = Rgb(255, 255, 255);
inline constexpr Color kTextWarningOnDark = Rgb(255, 140, 130);  // form warnings, on kBackground and kSurface
inline constexpr Color kTextAccentOnDark = kAccent;           // figures and headings on the dark surfaces

// The VIP look swaps the brand colours for deep purple and gold.
inline constexpr Color kVipSurface = Rgb(46, 22, 70);
inline constexpr Color kVipPrimary = Rgb(120, 60, 170);
inline constexpr Color kVipAccent = Rgb(236, 190, 80);
inline constexpr Color kTextOnVip = Rgb(250, 244, 255);

// A special (event) theme: night blue with a cyan accent.
inline constexpr Color kSpecialSurface = Rgb(10, 40, 66);
inline constexpr Color kSpecialAccent = Rgb(64, 210, 230);
inline constexpr Color kTextOnSpecial = Rgb(236, 250, 255);

// Card rarity frames.
inline constexpr Color kRarityCommon = Rgb(150, 156, 168);
inline constexpr Color kRarityRare = Rgb(64, 132, 230);
inline constexpr Color kRarityEpic = Rgb(160, 84, 220);
inline constexpr Color kRarityLegend = Rgb(250, 194, 46);

// A colour with another opacity.
constexpr Color Faded(Color c, float a) { return Color(c.r, c.g, c.b, a); }

// The card look: faces, backs and strips, and the badges and marks laid over a card.
inline constexpr Color kCardFace = Color(0.78f, 0.84f, 0.92f, 1);       // a card's face before its picture comes
inline constexpr Color kCardThumb = Color(0.95f, 0.96f, 0.98f, 1);      // a copy's thumbnail before it loads
inline constexpr Color kCardBack = Color(0.2f, 0.27f, 0.45f, 1);        // a small card's back
inline constexpr Color kCardBackPanel = Color(0.12f, 0.17f, 0.3f, 1);   // the big card's back, under its figures
inline constexpr Color kCardStrip = Color(0.08f, 0.1f, 0.16f, 0.85f);   // the dark strips texts sit on
inline constexpr Color kCardShade = Color(0, 0, 0, 0.55f);              // dims a card under its overlay text
inline constexpr Color kScrimDeep = Color(0, 0, 0, 0.72f);              // behind a card shown large
inline constexpr Color kCopiesFrame = Color(0.15f, 0.17f, 0.22f, 1);    // the frame of the copies list
inline constexpr Color kGlint = Color(1, 1, 1, 0.25f);                  // a shining card's sheen
inline constexpr Color kGlintSoft = Color(1, 1, 1, 0.2f);               // the big card's sheen
inline constexpr Color kBarTrack = Color(1, 1, 1, 0.2f);                // behind an attribute bar
inline constexpr Color kCardGreen = Color(0.3f, 0.8f, 0.55f, 1);        // attribute bars, copies held
inline constexpr Color kCardGold = Color(0.95f, 0.78f, 0.25f, 1);       // print runs, special frames
inline constexpr Color kBadgeNew = Color(0.1f, 0.5f, 0.22f, 1);  // dark enough for white text
inline constexpr Color kBadgeCount = Color(0.85f, 0.2f, 0.2f, 1);
inline constexpr Color kBookmark = Color(0.95f, 0.3f, 0.35f, 1);
inline constexpr Color kWishList = Color(0.95f, 0.75f, 0.2f, 1);
inline constexpr Color kMarkOff = Color(0.7f, 0.7f, 0.75f, 1);          // a bookmark or wish not set
inline constexpr Color kTradeOn = Color(0.2f, 0.55f, 0.95f, 1);         // trade toggles and icons
inline constexpr Color kTradeOff = Color(0.6f, 0.6f, 0.65f, 1);
inline constexpr Color kTradePicked = Color(0.2f, 0.55f, 0.95f, 0.3f);  // over a card picked for a trade
inline constexpr Color kChase = Color(0.95f, 0.5f, 0.15f, 1);           // a card being chased
inline constexpr Color kShimmer = Rgb(255, 255, 255, 0.08f);             // a cell's faint sheen

// Type scale, in canvas pixels (the app's screen is 1080 x 1920 points; the home screens lay out on 1536 x 2732).
inline constexpr int kDisplay = 64;  // big figures, reveal titles
inline constexpr int kTitle = 52;    // screen titles
inline constexpr int kHeading = 44;  // section and cell titles
inline constexpr int kBody = 38;     // normal text and buttons
inline constexpr int kCaption = 32;  // secondary lines
inline constexpr int kSmall = 26;    // badges, fine print
inline constexpr int kTiny = 22;     // the small print of a card cell
inline constexpr int kFigure = 96;   // one big count on a cell

// WCAG relative luminance and contrast ratio, for checks on what is drawn.
float Luminance(Color c);
float Contrast(Color a, Color b);
// `top` drawn with its alpha over the opaque `under`.
Color Over(Color top, Color under);

}  // namespace theme

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;

// The project's own pictures, drawn with Cairo in one style: flat shapes with
// round joins on a transparent ground, a soft shadow under each glyph. The same
// drawing code renders the icons checked in under resources/Images and the card,
// pack and box art the local backend serves.
namespace artwork {

struct Rgb {
    double r, g, b;
};

// The app's palette, as its theme holds it.
namespace palette {
inline constexpr Rgb kBackground{14 / 255.0, 20 / 255.0, 36 / 255.0};
inline constexpr Rgb kSurface{28 / 255.0, 37 / 255.0, 60 / 255.0};
inline constexpr Rgb kSurfaceRaised{44 / 255.0, 56 / 255.0, 86 / 255.0};
inline constexpr Rgb kLight{244 / 255.0, 245 / 255.0, 248 / 255.0};
inline constexpr Rgb kInk{20 / 255.0, 24 / 255.0, 36 / 255.0};
inline constexpr Rgb kPrimary{26 / 255.0, 118 / 255.0, 70 / 255.0};
inline constexpr Rgb kAccent{250 / 255.0, 194 / 255.0, 46 / 255.0};
inline constexpr Rgb kDanger{208 / 255.0, 44 / 255.0, 52 / 255.0};
inline constexpr Rgb kDivider{96 / 255.0, 108 / 255.0, 138 / 255.0};
inline constexpr Rgb kVipSurface{46 / 255.0, 22 / 255.0, 70 / 255.0};
inline constexpr Rgb kVipPrimary{120 / 255.0, 60 / 255.0, 170 / 255.0};
inline constexpr Rgb kVipAccent{236 / 255.0, 190 / 255.0, 80 / 255.0};
inline constexpr Rgb kSpecialSurface{10 / 255.0, 40 / 255.0, 66 / 255.0};
inline constexpr Rgb kSpecialAccent{64 / 255.0, 210 / 255.0, 230 / 255.0};
inline constexpr Rgb kRarityCommon{150 / 255.0, 156 / 255.0, 168 / 255.0};
inline constexpr Rgb kRarityRare{64 / 255.0, 132 / 255.0, 230 / 255.0};
inline constexpr Rgb kRarityEpic{160 / 255.0, 84 / 255.0, 220 / 255.0};
inline constexpr Rgb kRarityLegend{250 / 255.0, 194 / 255.0, 46 / 255.0};
}  // namespace palette

// A picture of the icon set: its resource path without extension, its size in
// pixels and how to draw it into a 100 x 100 unit box (y down).
struct Picture {
    std::string path;
    int width, height;
    std::function<void(cairo_t*)> draw;
};

// Every icon and image resource the screens name, in a fixed order.
const std::vector<Picture>& Icons();

// PNG bytes of a picture: drawn into an ARGB surface of its size, the 100-unit box
// stretched over it. Empty when Cairo fails.
std::string RenderPng(const Picture& picture);

// Card art for the local backend. Rarity 0 common ... 3 legend; special cards get a frame of their own.
struct CardFace {
    std::string playerName;
    std::string position;
    std::string teamName;
    Rgb teamPrimary, teamSecondary;
    int serial = 0;       // 0: none printed
    int printRun = 0;
    int rarity = 0;
    bool special = false;
    std::string specialType;  // the special kind's name, printed on its ribbon
};
std::string CardFrontPng(const CardFace& card, int width, int height);
std::string CardBackPng(const CardFace& card, int width, int height);
// A pack of a brand (sealed foil) and a box of them.
std::string PackPng(const std::string& brand, const std::string& title, Rgb colour, int width, int height);
std::string BoxPng(const std::string& brand, const std::string& title, Rgb colour, int width, int height);
// The other pictures the local backend serves, each in a colour taken from its name:
// a banner or scene (a pitch under a ball), a club badge, an avatar, a collection's
// emblem (fanned cards) and a heap of coins.
enum class Art { Banner, Badge, Avatar, Emblem, Coins };
std::string ArtPng(Art kind, const std::string& name, int width, int height);
// A street map of a world-fixed grid in metres: streets, blocks, parks and water.
// Pixel (0, 0)'s corner lies westMetres east and northMetres north of the grid's
// origin; each pixel covers metresPerPixel on both axes, so two maps of the same
// scale show the same streets, shifted by the distance between their corners.
std::string StreetMapPng(double westMetres, double northMetres, double metresPerPixel, int width, int height);
// A club badge in the colours its cards wear.
std::string BadgePng(const std::string& teamName, int width, int height);
// A stable colour for a name, from the palette's saturated range.
Rgb ColourOf(const std::string& name);
// The name's second colour (a club's away colour): as stable, and of a hue far enough from
// ColourOf(name) that the two tell apart on a badge or a card.
Rgb SecondColourOf(const std::string& name);

}  // namespace artwork

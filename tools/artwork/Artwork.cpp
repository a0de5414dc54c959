/*
 * Draws pictures as Cairo vector shapes and returns them as PNG bytes, with an empty string as the
 * sign of failure. The public functions hand a painter to Draw, which makes the surface and
 * context, and pass the result to PngOf, which encodes and destroys it. Fixed icons are listed
 * once by MakeIcons and drawn in a box of 100 x 100 units stretched to their pixel size; cards,
 * packs, boxes, banners and maps set up their own units. The helpers share one context, so its
 * path, source and line settings carry over from one call to the next and the order of calls
 * decides what covers what. Colours for named things are hashed from the name, so a name keeps its
 * colours from run to run.
 */
#include "tools/artwork/Artwork.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace artwork {
namespace {

// Cairo's angles are radians that grow from the right towards the bottom, because y points down:
// -kPi / 2 is the top of a circle and kPi / 2 its bottom.
constexpr double kPi = 3.14159265358979323846;
// How far apart (degrees) a name's two hues must be to read as two colours.
constexpr int kMinHueApart = 90;
using namespace palette;

// The source stays on the context until it is replaced or a restore brings back an older one, so
// each change of colour needs its own call before the fill or stroke.
void Set(cairo_t* cr, Rgb c, double a = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// t = 0 gives a and t = 1 gives b, with no clamping outside that range. Mixing a channel of 0.8 a
// quarter of the way to black gives 0.8 - 0.8 * 0.25 = 0.6.
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Fills the current path with a linear blend from one colour at (x0, y0) to another at (x1, y1).
void FillBlend(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb from, Rgb to) {
    cairo_pattern_t* blend = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgb(blend, 0, from.r, from.g, from.b);
    cairo_pattern_add_color_stop_rgb(blend, 1, to.r, to.g, to.b);
    // The context takes its own reference to the pattern, so the destroy below gives up only the
    // one held here.
    cairo_set_source(cr, blend);
    cairo_fill(cr);
    cairo_pattern_destroy(blend);
}

// Only adds to the path; the caller fills or strokes. The new sub-path keeps the first arc from
// being joined to an earlier point, and Cairo itself draws the straight sides between the four
// corner arcs. r should be at most half the shorter side, or the corners overlap.
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// The first point is a move, so a polygon can join other shapes in one path without a line running
// between them.
void Poly(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
    bool first = true;
    for (auto [x, y] : points) {
        if (first) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
        first = false;
    }
    cairo_close_path(cr);
}

// A glyph: its path drawn twice, a soft shadow first and the glyph over it.
template <class Path>
void Glyph(cairo_t* cr, Rgb colour, bool fill, double width, Path path) {
    // These line settings are made outside the save below and remain on the context after the
    // call. The width matters only when the path is stroked.
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // path is called once per pass and must build the same shape both times. The save and restore
    // around each pass undo the shadow's shift and put back the caller's source.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_save(cr);
        if (pass == 0) {
            // The shift is in the current units, so the shadow grows with the picture's scale, and
            // in a turned glyph such as a sword it falls along the turned axis.
            cairo_translate(cr, 0, 2.5);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        } else {
            Set(cr, colour);
        }
        // Drops leftovers of an earlier path, which would otherwise be filled or stroked together
        // with this one.
        cairo_new_path(cr);
        path();
        if (fill) cairo_fill(cr);
        else cairo_stroke(cr);
        cairo_restore(cr);
    }
}

// The ground of a top-bar button: a disc in the look's surface with a thin ring.
void Disc(cairo_t* cr, Rgb surface, Rgb ring) {
    // cairo_arc draws a line from the current point if there is one, so Disc expects an empty
    // path, as at the start of a picture or after a fill. The path is kept through the fill for
    // the ring, whose outer edge reaches 44 + 1.5 = 45.5.
    cairo_arc(cr, 50, 50, 44, 0, 2 * kPi);
    Set(cr, surface);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    Set(cr, ring);
    cairo_stroke(cr);
}

void HousePath(cairo_t* cr) {
    // The doorway is part of the outline, which climbs from (57, 74) to (57, 58) and comes down
    // again at x = 43, so one fill leaves the door open.
    Poly(cr, {{50, 24}, {76, 46}, {70, 46}, {70, 74}, {57, 74}, {57, 58}, {43, 58}, {43, 74}, {30, 74}, {30, 46}, {24, 46}});
}
void BagPath(cairo_t* cr) {
    RoundRect(cr, 28, 40, 44, 36, 5);
    cairo_new_sub_path(cr);
    // Running backwards from 0 to kPi passes over the top, which makes the handle; its feet at y =
    // 42 end just inside the bag, whose top edge is at 40.
    cairo_arc_negative(cr, 50, 42, 11, 0, kPi);
}
void ArrowPath(cairo_t* cr, bool left) {
    // d mirrors the arrow about x = 50: the tip lies at 50 - 14 = 36 when it points left and at 64
    // when it points right.
    const double d = left ? 1 : -1;
    cairo_move_to(cr, 50 + 4 * d, 30);
    cairo_line_to(cr, 50 - 14 * d, 50);
    cairo_line_to(cr, 50 + 4 * d, 70);
    cairo_move_to(cr, 50 - 12 * d, 50);
    cairo_line_to(cr, 50 + 18 * d, 50);
}
void CratePath(cairo_t* cr) {
    // A hexagon for the outline, then three edges meeting at (50, 50), which turn it into a box
    // seen from a corner. BarIcon is told to stroke this path, as the inner edges enclose no area
    // of their own.
    Poly(cr, {{50, 26}, {74, 38}, {74, 64}, {50, 76}, {26, 64}, {26, 38}});
    cairo_move_to(cr, 26, 38);
    cairo_line_to(cr, 50, 50);
    cairo_line_to(cr, 74, 38);
    cairo_move_to(cr, 50, 50);
    cairo_line_to(cr, 50, 76);
}
void Star(cairo_t* cr, double cx, double cy, double outer, double inner) {
    // Ten points 36 degrees apart take the outer and the inner radius by turns, beginning with a
    // tip at the top. Star(cr, 50, 49, 15, 6.5) starts at (50, 34) and has an inner corner at (50,
    // 55.5). Only the path is made; the caller fills it.
    for (int i = 0; i < 10; ++i) {
        double a = -kPi / 2 + i * kPi / 5, r = i % 2 ? inner : outer;
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}
// A small crown over a VIP icon's top right.
void Crown(cairo_t* cr) {
    cairo_save(cr);
    // The zigzag is written about its own origin, so this shift alone places it: x from -14 to 14
    // becomes 54 to 82.
    cairo_translate(cr, 68, 14);
    Glyph(cr, kVipAccent, true, 1, [cr] {
        Poly(cr, {{0, 14}, {-12, 14}, {-14, 2}, {-8, 8}, {-6, 0}, {-2, 8}, {0, 0}, {2, 8}, {6, 0}, {8, 8}, {14, 2}, {12, 14}});
    });
    cairo_restore(cr);
}

// The look picks a button's surface, ink and ring through the three functions below, and Vip also
// gets the crown. A value added here without a branch there would come out in the regular colours.
enum class Look { Regular, Vip, Special };

Rgb SurfaceOf(Look look) { return look == Look::Vip ? kVipSurface : look == Look::Special ? kSpecialSurface : kSurfaceRaised; }
Rgb InkOf(Look look) { return look == Look::Vip ? kVipAccent : look == Look::Special ? kSpecialAccent : kLight; }
Rgb RingOf(Look look) { return look == Look::Vip ? kVipAccent : look == Look::Special ? kSpecialAccent : kDivider; }

// The lambda outlives this call inside the Picture, so it copies look, path and fill instead of
// referring to them. The disc goes first, the glyph over it and the crown last.
Picture BarIcon(const std::string& name, Look look, void (*path)(cairo_t*), bool fill) {
    return {"Images/TopBar/" + name, 150, 150, [look, path, fill](cairo_t* cr) {
                Disc(cr, SurfaceOf(look), RingOf(look));
                Glyph(cr, InkOf(look), fill, 6, [cr, path] { path(cr); });
                if (look == Look::Vip) Crown(cr);
            }};
}

// BarIcon takes a plain function of the context alone, so these two fix the arrow's direction.
void Back(cairo_t* cr) { ArrowPath(cr, true); }
void Next(cairo_t* cr) { ArrowPath(cr, false); }

void Coin(cairo_t* cr) {
    // The darker disc sits 4 units lower than the bright one painted over it, and the strip left
    // showing at the bottom reads as the coin's edge.
    cairo_arc(cr, 50, 52, 36, 0, 2 * kPi);
    Set(cr, Mix(kAccent, {0.55, 0.35, 0.0}, 0.45));
    cairo_fill(cr);
    cairo_arc(cr, 50, 48, 36, 0, 2 * kPi);
    Set(cr, kAccent);
    cairo_fill(cr);
    cairo_arc(cr, 50, 48, 27, 0, 2 * kPi);
    cairo_set_line_width(cr, 4);
    Set(cr, Mix(kAccent, {1, 1, 1}, 0.45));
    cairo_stroke(cr);
    Star(cr, 50, 49, 15, 6.5);
    Set(cr, Mix(kAccent, {0.55, 0.35, 0.0}, 0.5));
    cairo_fill(cr);
}
// A gold hexagon with a light ring: the ground the level's number is written on.
void LevelBadge(cairo_t* cr) {
    // The first corner lies at 30 degrees, which puts points at the top and bottom and upright
    // sides left and right. With r = 44 the lowest point is at y = 94.
    auto hexagon = [cr](double r) {
        for (int i = 0; i < 6; ++i) {
            const double a = kPi / 6 + i * kPi / 3;
            if (i == 0) cairo_move_to(cr, 50 + std::cos(a) * r, 50 + std::sin(a) * r);
            else cairo_line_to(cr, 50 + std::cos(a) * r, 50 + std::sin(a) * r);
        }
        cairo_close_path(cr);
    };
    Glyph(cr, kAccent, true, 1, [&] { hexagon(44); });
    hexagon(35);
    cairo_set_line_width(cr, 4);
    Set(cr, Mix(kAccent, {1, 1, 1}, 0.45));
    cairo_stroke(cr);
}
void Bolt(cairo_t* cr) {
    Glyph(cr, kAccent, true, 1, [cr] { Poly(cr, {{56, 14}, {28, 56}, {46, 56}, {40, 86}, {72, 40}, {53, 40}}); });
}
// A sealed foil pack: crimped ends and a band across.
void PackShape(cairo_t* cr, Rgb colour) {
    Glyph(cr, colour, true, 1, [cr] {
        Poly(cr, {{30, 14}, {35, 18}, {40, 14}, {45, 18}, {50, 14}, {55, 18}, {60, 14}, {65, 18}, {70, 14},
                  {72, 86}, {67, 82}, {62, 86}, {57, 82}, {52, 86}, {47, 82}, {42, 86}, {37, 82}, {32, 86}, {28, 86}});
    });
    // The band lies over the foil, and the star on it takes the pack's own colour, so it looks
    // like a hole in the band.
    cairo_rectangle(cr, 31, 42, 40, 14);
    Set(cr, kLight, 0.85);
    cairo_fill(cr);
    Star(cr, 51, 49, 6, 2.6);
    Set(cr, colour);
    cairo_fill(cr);
}
void LockIn(cairo_t* cr, Rgb body) {
    // The shackle goes first because the body, which starts at y = 42, has to cover its ends at y
    // = 44.
    Glyph(cr, kLight, false, 7, [cr] { cairo_arc_negative(cr, 50, 44, 14, 0, kPi); });
    Glyph(cr, body, true, 1, [cr] { RoundRect(cr, 28, 42, 44, 36, 6); });
    // The circle and the slot below it go round in the same direction, so their overlap stays
    // filled and one fill gives the whole keyhole.
    cairo_arc(cr, 50, 56, 5, 0, 2 * kPi);
    cairo_rectangle(cr, 47.5, 56, 5, 11);
    Set(cr, kInk);
    cairo_fill(cr);
}
void Lock(cairo_t* cr) { LockIn(cr, kAccent); }
// A card's lock mark: the lock on a dark disc, so it reads on any card's picture;
// its body tells what holds the card (a trade or bid, a contest).
void CardLock(cairo_t* cr, Rgb body) {
    cairo_arc(cr, 50, 52, 46, 0, 2 * kPi);
    Set(cr, kInk, 0.85);
    cairo_fill(cr);
    cairo_save(cr);
    // The shifts and the scale act on the lock in reverse order: its keyhole at (50, 56) moves to
    // the origin, shrinks to nine tenths with the rest and lands on the disc's centre at (50, 52).
    cairo_translate(cr, 50, 52);
    cairo_scale(cr, 0.9, 0.9);
    cairo_translate(cr, -50, -56);
    LockIn(cr, body);
    cairo_restore(cr);
}
void Ribbon(cairo_t* cr) { Poly(cr, {{32, 16}, {68, 16}, {68, 84}, {50, 68}, {32, 84}}); }
void Bookmark(cairo_t* cr, bool on) {
    if (on) Glyph(cr, kAccent, true, 1, [cr] { Ribbon(cr); });
    else Glyph(cr, kLight, false, 6, [cr] { Ribbon(cr); });
}
void Heart(cairo_t* cr) {
    // Starts at the lower tip and goes up the left side; the last two curves mirror the first two
    // about x = 50, so a change to one side has to be made on the other too.
    cairo_move_to(cr, 50, 80);
    cairo_curve_to(cr, 14, 56, 16, 22, 38, 24);
    cairo_curve_to(cr, 45, 25, 49, 30, 50, 34);
    cairo_curve_to(cr, 51, 30, 55, 25, 62, 24);
    cairo_curve_to(cr, 84, 22, 86, 56, 50, 80);
    cairo_close_path(cr);
}
// Three cards fanned, the top one with a star.
void CardStack(cairo_t* cr) {
    const Rgb colours[3] = {kRarityRare, kRarityEpic, kAccent};
    // i - 1 runs over -1, 0 and 1, so the cards lean about 15 degrees left, stand upright and lean
    // 15 degrees right. The last one drawn lies on top, and the star is added upright after the
    // turn has been undone.
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 50, 54);
        cairo_rotate(cr, (i - 1) * 0.26);
        Glyph(cr, colours[i], true, 1, [cr] { RoundRect(cr, -17, -27, 34, 48, 4); });
        cairo_restore(cr);
    }
    Star(cr, 50, 52, 10, 4.2);
    Set(cr, kLight);
    cairo_fill(cr);
}
void TwoArrows(cairo_t* cr) {
    Glyph(cr, kAccent, false, 7, [cr] {
        cairo_move_to(cr, 24, 38);
        cairo_line_to(cr, 72, 38);
        cairo_move_to(cr, 60, 26);
        cairo_line_to(cr, 72, 38);
        cairo_line_to(cr, 60, 50);
    });
    Glyph(cr, kLight, false, 7, [cr] {
        cairo_move_to(cr, 76, 64);
        cairo_line_to(cr, 28, 64);
        cairo_move_to(cr, 40, 52);
        cairo_line_to(cr, 28, 64);
        cairo_line_to(cr, 40, 76);
    });
}
void Bubble(cairo_t* cr) {
    Glyph(cr, kLight, true, 1, [cr] {
        RoundRect(cr, 18, 22, 64, 44, 12);
        Poly(cr, {{30, 62}, {30, 82}, {50, 64}});
    });
    // Lifting the pen after each circle keeps the next arc from being joined to it by a line.
    for (int i = 0; i < 3; ++i) cairo_arc(cr, 36 + 14 * i, 44, 4.5, 0, 2 * kPi), cairo_new_sub_path(cr);
    Set(cr, kSurfaceRaised);
    cairo_fill(cr);
}
void Trophy(cairo_t* cr) {
    // The forward arc from the bottom to the top passes on the left, and the backward one passes
    // on the right, so the handles face outwards. They are drawn before the cup, which covers
    // their inner ends.
    Glyph(cr, kAccent, false, 6, [cr] {
        cairo_arc(cr, 30, 36, 9, kPi / 2, 3 * kPi / 2);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, 70, 36, 9, kPi / 2, -kPi / 2);
    });
    Glyph(cr, kAccent, true, 1, [cr] {
        cairo_move_to(cr, 30, 22);
        cairo_line_to(cr, 70, 22);
        cairo_curve_to(cr, 70, 50, 60, 60, 50, 60);
        cairo_curve_to(cr, 40, 60, 30, 50, 30, 22);
        cairo_close_path(cr);
        cairo_rectangle(cr, 45, 58, 10, 12);
        RoundRect(cr, 34, 70, 32, 10, 3);
    });
}
void People(cairo_t* cr) {
    // s shrinks the head and shoulders, but the head's centre at y = 38 and the baseline at y = 80
    // stay put. The smaller, muted person is drawn first and so stands behind the other.
    auto person = [cr](double x, double s) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, 38, 11 * s, 0, 2 * kPi);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, 80, 22 * s, kPi, 2 * kPi);
        cairo_close_path(cr);
    };
    Glyph(cr, kDivider, true, 1, [&] { person(64, 0.85); });
    Glyph(cr, kLight, true, 1, [&] { person(42, 1.0); });
}
void Calendar(cairo_t* cr) {
    Glyph(cr, kLight, true, 1, [cr] { RoundRect(cr, 22, 26, 56, 52, 7); });
    cairo_rectangle(cr, 22, 26, 56, 14);
    Set(cr, kDanger);
    cairo_fill(cr);
    // Six day squares with their left edges at 30, 45 and 60 and their tops at 47 and 61 gather in
    // one path for a single fill.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) cairo_rectangle(cr, 30 + c * 15, 47 + r * 14, 9, 8);
    Set(cr, kSurfaceRaised);
    cairo_fill(cr);
    Glyph(cr, kDivider, false, 5, [cr] {
        cairo_move_to(cr, 36, 18);
        cairo_line_to(cr, 36, 30);
        cairo_move_to(cr, 64, 18);
        cairo_line_to(cr, 64, 30);
    });
}
void Swords(cairo_t* cr) {
    for (int side = 0; side < 2; ++side) {
        cairo_save(cr);
        cairo_translate(cr, 50, 50);
        // Each sword is drawn upright about the origin and turned 45 degrees to its side. The
        // guard starts at y = 14 and covers the end of the blade at 16.
        cairo_rotate(cr, side ? kPi / 4 : -kPi / 4);
        Glyph(cr, kLight, true, 1, [cr] { Poly(cr, {{-4, 16}, {-4, -30}, {0, -38}, {4, -30}, {4, 16}}); });
        Glyph(cr, kAccent, true, 1, [cr] {
            RoundRect(cr, -13, 14, 26, 6, 2);
            cairo_rectangle(cr, -3, 20, 6, 14);
        });
        cairo_restore(cr);
    }
}
// A dot of a pager: the selected one in the accent, the others muted.
void Dot(cairo_t* cr, bool selected) {
    if (selected) {
        cairo_arc(cr, 50, 50, 42, 0, 2 * kPi);
        Set(cr, kAccent);
        cairo_fill(cr);
        return;
    }
    // A light disc in a dark ring stands out on dark and light banners alike.
    cairo_arc(cr, 50, 50, 38, 0, 2 * kPi);
    Set(cr, kInk);
    cairo_fill(cr);
    cairo_arc(cr, 50, 50, 28, 0, 2 * kPi);
    Set(cr, kLight);
    cairo_fill(cr);
}
// One half of an on/off switch (200 x 100): rounded on its outer side.
void SwitchHalf(cairo_t* cr, bool left, bool on) {
    cairo_save(cr);
    // DrawPicture has already scaled a 200 x 100 picture by 2 and 1; doubling y makes both 2, so
    // the arcs stay circular and the outline has an even width.
    cairo_scale(cr, 1, 2);  // the 100-unit box is stretched over a 2:1 picture; draw in 100 x 50
    const double r = 22;
    cairo_new_path(cr);
    if (left) {
        // The straight edges run to the picture's very edge at x = 100, and those of the right
        // half start at x = 0, so the halves meet without a gap when placed side by side.
        cairo_arc(cr, 4 + r, 25, r, kPi / 2, 3 * kPi / 2);
        cairo_line_to(cr, 100, 3);
        cairo_line_to(cr, 100, 47);
    } else {
        cairo_move_to(cr, 0, 3);
        cairo_arc(cr, 96 - r, 25, r, -kPi / 2, kPi / 2);
        cairo_line_to(cr, 0, 47);
    }
    cairo_close_path(cr);
    // A lit left half takes the primary colour and a lit right half the danger colour; unlit, both
    // look the same.
    Set(cr, on ? (left ? kPrimary : kDanger) : kSurfaceRaised);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    Set(cr, on ? kLight : kDivider, on ? 0.6 : 1);
    cairo_stroke(cr);
    cairo_restore(cr);
}
// A card-sized placeholder: the card's outline and a ball.
void CardPlaceholder(cairo_t* cr) {
    RoundRect(cr, 4, 4, 92, 92, 6);
    Set(cr, kSurfaceRaised);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    Set(cr, kDivider);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    cairo_scale(cr, 1, 0.71);  // the box is a 5:7 card; keep the ball round
    cairo_arc(cr, 0, 0, 16, 0, 2 * kPi);
    // The path is not part of the saved state and keeps its shape after the restore. In a 250 x
    // 350 picture the radius is 16 * 2.5 = 40 pixels across and 16 * 0.71 * 3.5, about 39.8, down.
    cairo_restore(cr);
    cairo_set_line_width(cr, 3);
    Set(cr, kDivider);
    cairo_stroke(cr);
}
// The frame of a special card: a gold border with corner gems, clear inside.
void SpecialFrame(cairo_t* cr) {
    // Under the even-odd rule the area inside both rectangles counts twice and stays clear,
    // leaving only the border. They run in the same direction, so the default winding rule would
    // fill the whole card; it is put back below because the rule stays on the context.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    RoundRect(cr, 1, 1, 98, 98, 6);
    // The insets differ because the picture is stretched: at 250 x 350, 7 units across and 5 units
    // down are both 17.5 pixels.
    RoundRect(cr, 7, 5, 86, 90, 4);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, 0, 100, 100);
    cairo_pattern_add_color_stop_rgb(gold, 0, 1.0, 0.9, 0.5);
    cairo_pattern_add_color_stop_rgb(gold, 0.5, kAccent.r, kAccent.g, kAccent.b);
    cairo_pattern_add_color_stop_rgb(gold, 1, 0.7, 0.45, 0.05);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_pattern_destroy(gold);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The scale keeps the gems from being stretched on the tall card. Colour is set after the
    // restore, which would throw away a source chosen inside it, while the star's path lives on.
    for (auto [x, y] : {std::pair{7.0, 5.0}, {93.0, 5.0}, {7.0, 95.0}, {93.0, 95.0}}) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1, 0.71);
        Star(cr, 0, 0, 6, 2.5);
        cairo_restore(cr);
        Set(cr, kLight);
        cairo_fill(cr);
    }
}
// The frame of a regular card: a thin light border, clear inside.
void CardFrame(cairo_t* cr) {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    RoundRect(cr, 1, 1, 98, 98, 5);
    RoundRect(cr, 3.5, 2.5, 93, 95, 4);
    Set(cr, kLight, 0.85);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}
void Badge(cairo_t* cr) {
    cairo_arc(cr, 50, 50, 44, 0, 2 * kPi);
    Set(cr, kDanger);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 5);
    Set(cr, kLight);
    cairo_stroke(cr);
}
void Glow(cairo_t* cr) {
    // The halo fades to alpha 0 at radius 50 and the gradient holds its last colour beyond that,
    // so the corners stay clear. The disc hides the middle, and only a thin rim of light shows
    // round it.
    cairo_pattern_t* glow = cairo_pattern_create_radial(50, 50, 10, 50, 50, 50);
    cairo_pattern_add_color_stop_rgba(glow, 0, kAccent.r, kAccent.g, kAccent.b, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 0.6, kAccent.r, kAccent.g, kAccent.b, 0.35);
    cairo_pattern_add_color_stop_rgba(glow, 1, kAccent.r, kAccent.g, kAccent.b, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    Disc(cr, kSurfaceRaised, kAccent);
    // The lit Next of the top bar's right button: it points on, as "next" does.
    Glyph(cr, kAccent, false, 6, [cr] { ArrowPath(cr, false); });
}
// Three linked dots: hand the card on.
void ShareGlyph(cairo_t* cr) {
    Glyph(cr, kLight, false, 6, [cr] {
        // The lines come first so that the dots drawn afterwards cover their ends.
        cairo_move_to(cr, 68, 28);
        cairo_line_to(cr, 32, 50);
        cairo_line_to(cr, 68, 72);
    });
    for (const std::pair<double, double>& dot : {std::pair{68.0, 28.0}, {32.0, 50.0}, {68.0, 72.0}}) {
        const double x = dot.first, y = dot.second;  // plain names: clang 14 cannot capture a binding
        Glyph(cr, kAccent, true, 1, [cr, x, y] { cairo_arc(cr, x, y, 10, 0, 2 * kPi); });
    }
}
// Two arrows chasing each other round: turn the card over.
void FlipGlyph(cairo_t* cr) {
    for (int half = 0; half < 2; ++half) {
        // The halves are the same arc half a turn apart: the first runs from -162 to -27 degrees,
        // the second from 18 to 153. That leaves 45 degrees between them for each arrowhead.
        const double from = half == 0 ? -kPi * 0.9 : kPi * 0.1, to = from + kPi * 0.75;
        const Rgb ink = half == 0 ? kLight : kAccent;
        Glyph(cr, ink, false, 7, [cr, from, to] { cairo_arc(cr, 50, 50, 26, from, to); });
        // The arc's end, where the arrowhead's base is centred. For the first half that is about
        // (73.2, 38.2), and the tip, 12 units further along the turn, lies near (78.6, 48.9).
        const double ex = 50 + 26 * std::cos(to), ey = 50 + 26 * std::sin(to);
        Glyph(cr, ink, true, 1, [cr, ex, ey, to] {
            const double tx = -std::sin(to), ty = std::cos(to);  // along the turn
            const double nx = std::cos(to), ny = std::sin(to);   // across it
            cairo_move_to(cr, ex + tx * 12, ey + ty * 12);
            cairo_line_to(cr, ex - nx * 10, ey - ny * 10);
            cairo_line_to(cr, ex + nx * 10, ey + ny * 10);
            cairo_close_path(cr);
        });
    }
}
// A ring with a bright arc, turned by the spinner that shows it.
void SpinnerGlyph(cairo_t* cr) {
    cairo_set_line_width(cr, 10);
    cairo_arc(cr, 50, 50, 36, 0, 2 * kPi);
    cairo_set_source_rgba(cr, kLight.r, kLight.g, kLight.b, 0.25);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The bright arc runs from the top through 117 degrees, over the faint full ring. Both are
    // centred on the picture, so the ring seems to stand still while the image turns.
    cairo_arc(cr, 50, 50, 36, -kPi / 2, kPi * 0.15);
    Set(cr, kAccent);
    cairo_stroke(cr);
}
// A numbered print: "#" on a disc.
void PrintRunGlyph(cairo_t* cr) {
    Disc(cr, kSurfaceRaised, kAccent);
    // Each row is one line as x, y to x, y. The table is static, which lets the lambda use it
    // without a capture.
    static constexpr double kStrokes[][4] = {{42, 28, 36, 72}, {62, 28, 56, 72}, {28, 42, 72, 42}, {26, 58, 70, 58}};
    Glyph(cr, kAccent, false, 6, [cr] {
        for (const auto& st : kStrokes) {
            cairo_move_to(cr, st[0], st[1]);
            cairo_line_to(cr, st[2], st[3]);
        }
    });
}
// Rings about a centre: the card chased.
void ChaseGlyph(cairo_t* cr) {
    Glyph(cr, kLight, false, 6, [cr] { cairo_arc(cr, 50, 50, 30, 0, 2 * kPi); });
    Glyph(cr, kDanger, false, 6, [cr] { cairo_arc(cr, 50, 50, 17, 0, 2 * kPi); });
    Glyph(cr, kDanger, true, 1, [cr] { cairo_arc(cr, 50, 50, 6, 0, 2 * kPi); });
}

// The picture of someone who has not chosen one: a head and shoulders on a disc.
void DefaultAvatar(cairo_t* cr) {
    cairo_arc(cr, 50, 50, 48, 0, 2 * kPi);
    Set(cr, kSurfaceRaised);
    cairo_fill(cr);
    // The clip keeps the shoulders, a half circle whose base lies at the disc's lower edge, from
    // sticking out at the sides. It can only be lifted by the restore, so it must stay inside this
    // pair.
    cairo_save(cr);
    cairo_arc(cr, 50, 50, 48, 0, 2 * kPi);
    cairo_clip(cr);
    Set(cr, kDivider);
    cairo_arc(cr, 50, 40, 17, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_arc(cr, 50, 98, 36, kPi, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A tile for an achievement or a collection: a rounded square in a colour and its glyph.
Picture Tile(const std::string& path, Rgb ground, std::function<void(cairo_t*)> glyph) {
    return {path, 128, 128, [ground, glyph](cairo_t* cr) {
                RoundRect(cr, 4, 4, 92, 92, 16);
                FillBlend(cr, 0, 4, 0, 96, Mix(ground, {1, 1, 1}, 0.12), Mix(ground, {0, 0, 0}, 0.25));
                cairo_save(cr);
                // Shrinks the glyph to 80 percent about the centre, so its 0 to 100 box becomes 10
                // to 90 and leaves a margin inside the tile.
                cairo_translate(cr, 50, 50);
                cairo_scale(cr, 0.8, 0.8);
                cairo_translate(cr, -50, -50);
                glyph(cr);
                cairo_restore(cr);
            }};
}

// A side-menu entry's ground (480 x 130), white so the entry's colour tints it: a
// plate with a bright edge on the left and a chevron on the right.
void MenuEntry(cairo_t* cr) {
    cairo_save(cr);
    // The picture's own scale is 4.8 across and 1.3 down; 1.3 * 480 / 130 = 4.8 makes the two
    // equal.
    cairo_scale(cr, 1, 480.0 / 130.0);  // draw in 100 x 27 units, round corners stay round
    const double h = 100 * 130.0 / 480.0;
    RoundRect(cr, 1, 1.5, 98, h - 3, 4);
    FillBlend(cr, 0, 0, 100, 0, {1, 1, 1}, {0.78, 0.78, 0.78});
    // The blend has used up the plate's path, so this is a fresh shape: the bright strip along the
    // left edge.
    RoundRect(cr, 1, 1.5, 3, h - 3, 1.5);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, 90, h / 2 - 5);
    cairo_line_to(cr, 94, h / 2);
    cairo_line_to(cr, 90, h / 2 + 5);
    cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A page of the home's middle carousel (700 x 340): a ground in the feature's
// colour, a pitch's lines and the feature's glyphs, drawn in 100 x 48.6 units.
constexpr double kPageHeight = 100 * 340.0 / 700.0;
template <class Glyphs>
void CarouselPage(cairo_t* cr, Rgb ground, Glyphs glyphs) {
    cairo_save(cr);
    cairo_scale(cr, 1, 700.0 / 340.0);
    const double h = kPageHeight;
    RoundRect(cr, 0.5, 0.5, 99, h - 1, 4);
    FillBlend(cr, 0, 0, 0, h, Mix(ground, {1, 1, 1}, 0.15), Mix(ground, {0, 0, 0}, 0.35));
    // The halfway line and centre circle, faint.
    cairo_set_line_width(cr, 0.6);
    Set(cr, kLight, 0.18);
    cairo_move_to(cr, 50, 0.5);
    cairo_line_to(cr, 50, h - 0.5);
    cairo_stroke(cr);
    cairo_arc(cr, 50, h / 2, 12, 0, 2 * kPi);
    cairo_stroke(cr);
    glyphs(cr);
    cairo_restore(cr);
}
// Draws a 100-unit glyph into a square of side size centred at (x, y), turned by angle.
template <class Glyph100>
void Placed(cairo_t* cr, double x, double y, double size, double angle, Glyph100 glyph) {
    // The steps act on the glyph from the last to the first: its middle goes to the origin, it
    // shrinks, turns and moves into place. At x = 50, size 30 and no turn, its box runs from 35 to
    // 65. Line widths shrink along with it, so a stroke of 7 becomes 2.1.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, size / 100, size / 100);
    cairo_translate(cr, -50, -50);
    glyph(cr);
    cairo_restore(cr);
}
// A card face down in a colour, as the trade page fans them.
void TradeCard(cairo_t* cr, Rgb colour) {
    Glyph(cr, colour, true, 1, [cr] { RoundRect(cr, 22, 8, 56, 84, 6); });
    RoundRect(cr, 28, 14, 44, 72, 4);
    cairo_set_line_width(cr, 2.5);
    Set(cr, kLight, 0.7);
    cairo_stroke(cr);
    Star(cr, 50, 50, 12, 5);
    Set(cr, kLight);
    cairo_fill(cr);
}
void TradePage(cairo_t* cr) {
    // The two cards lean away from each other and the arrows are placed last, over the inner edges
    // of both.
    CarouselPage(cr, kPrimary, [](cairo_t* c) {
        Placed(c, 27, kPageHeight / 2, 40, -0.18, [](cairo_t* g) { TradeCard(g, kRarityRare); });
        Placed(c, 73, kPageHeight / 2, 40, 0.18, [](cairo_t* g) { TradeCard(g, kRarityLegend); });
        Placed(c, 50, kPageHeight / 2, 30, 0, TwoArrows);
    });
}
void PackBattlePage(cairo_t* cr) {
    CarouselPage(cr, kVipPrimary, [](cairo_t* c) {
        Placed(c, 25, kPageHeight / 2, 42, -0.2, [](cairo_t* g) { PackShape(g, kDanger); });
        Placed(c, 75, kPageHeight / 2, 42, 0.2, [](cairo_t* g) { PackShape(g, kRarityRare); });
        Placed(c, 50, kPageHeight / 2, 32, 0, Swords);
    });
}
void AchievementsPage(cairo_t* cr) {
    CarouselPage(cr, kSpecialSurface, [](cairo_t* c) {
        Placed(c, 50, kPageHeight / 2 + 1, 40, 0, Trophy);
        // Each row holds x, y and the outer radius. The stars come in pairs mirrored about x = 50,
        // such as 24 and 76.
        const double stars[][3] = {{24, 14, 4}, {32, 34, 3}, {76, 14, 4}, {68, 34, 3}, {16, 28, 2.5}, {84, 28, 2.5}};
        for (const auto& st : stars) {
            Star(c, st[0], st[1], st[2], st[2] * 0.42);
            Set(c, kAccent);
            cairo_fill(c);
        }
    });
}

// Each entry pairs a path with a pixel size and a draw function, and the size sets how the
// 100-unit box is stretched. Square entries can share any square glyph, while the drawings for 200
// x 100, 480 x 130, 700 x 340 and 250 x 350 correct for that one proportion; a changed size there
// needs a change in the drawing too.
std::vector<Picture> MakeIcons() {
    std::vector<Picture> p;
    // Makes home, back and inventory, then the same three again with the Vip suffix and look.
    for (auto [look, suffix] : {std::pair{Look::Regular, ""}, {Look::Vip, "Vip"}}) {
        p.push_back(BarIcon(std::string("home") + suffix, look, HousePath, true));
        p.push_back(BarIcon(std::string("back") + suffix, look, Back, false));
        p.push_back(BarIcon(std::string("inventory") + suffix, look, CratePath, false));
    }
    p.push_back(BarIcon("store", Look::Regular, BagPath, false));
    p.push_back(BarIcon("next", Look::Regular, Next, false));
    p.push_back({"Images/TopBar/backGlow", 150, 150, Glow});
    p.push_back(BarIcon("themeHome", Look::Special, HousePath, true));
    p.push_back(BarIcon("themeBack", Look::Special, Back, false));
    p.push_back(BarIcon("themeStore", Look::Special, BagPath, false));
    p.push_back(BarIcon("themeInventory", Look::Special, CratePath, false));

    p.push_back(Tile("Images/Collection/o90", kSurfaceRaised, [](cairo_t* cr) { Bookmark(cr, true); }));
    p.push_back(Tile("Images/Collection/o91", kVipPrimary, [](cairo_t* cr) {
        Glyph(cr, kDanger, true, 1, [cr] { Heart(cr); });
    }));
    p.push_back(Tile("Images/Collection/o92", kPrimary, CardStack));

    p.push_back(Tile("Images/Achievements/open_pack", kSurfaceRaised, [](cairo_t* cr) { PackShape(cr, kDanger); }));
    p.push_back(Tile("Images/Achievements/complete_trade", kPrimary, TwoArrows));
    p.push_back(Tile("Images/Achievements/win_battle", kVipPrimary, Swords));
    p.push_back(Tile("Images/Achievements/collect_cards", kSpecialSurface, CardStack));
    p.push_back(Tile("Images/Achievements/daily_login", kSurfaceRaised, Calendar));

    p.push_back({"Images/Common/coins", 128, 128, Coin});
    p.push_back({"Images/Common/xp", 128, 128, Bolt});
    p.push_back({"Images/Common/level", 128, 128, LevelBadge});
    p.push_back({"Images/Common/pack", 128, 128, [](cairo_t* cr) { PackShape(cr, kDanger); }});
    p.push_back({"Images/Common/lock", 128, 128, Lock});
    p.push_back({"Images/Cards/tradeLock", 96, 96, [](cairo_t* cr) { CardLock(cr, {0.95, 0.55, 0.1}); }});
    p.push_back({"Images/Cards/contestLock", 96, 96, [](cairo_t* cr) { CardLock(cr, kRarityEpic); }});
    p.push_back({"Images/Common/bookmark", 128, 128, [](cairo_t* cr) { Bookmark(cr, false); }});
    p.push_back({"Images/Common/bookmarkOn", 128, 128, [](cairo_t* cr) { Bookmark(cr, true); }});
    p.push_back({"Images/Common/wish", 128, 128, [](cairo_t* cr) {
                     Glyph(cr, kLight, false, 6, [cr] { Heart(cr); });
                 }});
    p.push_back({"Images/Common/wishOn", 128, 128, [](cairo_t* cr) {
                     Glyph(cr, kDanger, true, 1, [cr] { Heart(cr); });
                 }});
    p.push_back({"Images/Common/badge", 64, 64, Badge});
    // A bare halo without a disc: alpha 0.75 out to radius 20, then fading to nothing at the edge.
    p.push_back({"Images/Common/glow", 220, 220, [](cairo_t* cr) {
                     cairo_pattern_t* glow = cairo_pattern_create_radial(50, 50, 20, 50, 50, 50);
                     cairo_pattern_add_color_stop_rgba(glow, 0, kAccent.r, kAccent.g, kAccent.b, 0.75);
                     cairo_pattern_add_color_stop_rgba(glow, 1, kAccent.r, kAccent.g, kAccent.b, 0);
                     cairo_set_source(cr, glow);
                     cairo_paint(cr);
                     cairo_pattern_destroy(glow);
                 }});
    p.push_back({"Images/Common/dotSelected", 32, 32, [](cairo_t* cr) { Dot(cr, true); }});
    p.push_back({"Images/Common/dotUnselected", 32, 32, [](cairo_t* cr) { Dot(cr, false); }});
    p.push_back({"Images/Common/left_on", 200, 100, [](cairo_t* cr) { SwitchHalf(cr, true, true); }});
    p.push_back({"Images/Common/left_off", 200, 100, [](cairo_t* cr) { SwitchHalf(cr, true, false); }});
    p.push_back({"Images/Common/right_on", 200, 100, [](cairo_t* cr) { SwitchHalf(cr, false, true); }});
    p.push_back({"Images/Common/right_off", 200, 100, [](cairo_t* cr) { SwitchHalf(cr, false, false); }});

    p.push_back({"Images/Common/avatar", 256, 256, DefaultAvatar});
    // What stands in for a profile picture that has no address (the tour's bot) or did not load.
    p.push_back({"Images/Social/dummypic", 256, 256, DefaultAvatar});
    p.push_back({"Images/Common/share", 128, 128, ShareGlyph});
    p.push_back({"Images/Common/flip", 128, 128, FlipGlyph});
    p.push_back({"Images/Common/spinner", 128, 128, SpinnerGlyph});
    p.push_back({"Images/Common/printRun", 128, 128, PrintRunGlyph});
    p.push_back({"Images/Common/chase", 128, 128, ChaseGlyph});
    p.push_back({"Images/Common/copies", 128, 128, CardStack});
    p.push_back({"Images/Inbox/trade", 128, 128, TwoArrows});
    p.push_back({"Images/Inbox/chat", 128, 128, Bubble});
    p.push_back({"Images/Inbox/contest", 128, 128, Trophy});
    p.push_back({"Images/Inbox/social", 128, 128, People});

    p.push_back({"Images/SideMenu/moduleCell", 480, 130, MenuEntry});
    p.push_back({"Images/Home/trade", 700, 340, TradePage});
    p.push_back({"Images/Home/packBattle", 700, 340, PackBattlePage});
    p.push_back({"Images/Home/achievements", 700, 340, AchievementsPage});

    p.push_back({"Images/Cards/cardPlaceholder", 250, 350, CardPlaceholder});
    p.push_back({"Images/Cards/insertFrame", 250, 350, SpecialFrame});
    // The card-face painter further down is also called CardFrame. It is not yet declared here, so
    // the name means just one function; moved above this list, it would make the name ambiguous.
    p.push_back({"Images/Cards/cardFrame", 250, 350, CardFrame});
    return p;
}

// Cairo hands over the file in pieces, and closure is the string they are added to in order. Any
// status other than success would stop the writing.
cairo_status_t AppendPng(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Leaves the surface to the caller. If encoding fails midway the string already holds some bytes,
// so it is cleared: the result is a whole PNG or nothing.
std::string ToPng(cairo_surface_t* surface) {
    std::string out;
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png_stream(surface, AppendPng, &out) != CAIRO_STATUS_SUCCESS) out.clear();
    return out;
}

// A surface of the given size with the drawing on it; null when Cairo fails.
template <class Painter>
cairo_surface_t* Draw(int width, int height, Painter draw) {
    // The limit also bounds the memory: 4096 x 4096 at four bytes a pixel is 64 MiB.
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports a failed creation through the surface's status and does not return null, so a
    // null check would miss it.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_t* cr = cairo_create(surface);
    // The painter gets an unscaled context, one unit to a pixel, on a surface that is clear to
    // begin with; places it leaves unpainted stay transparent.
    draw(cr);
    // A Cairo error sticks to the context and turns later drawing into no-ops, so one look at the
    // end covers the whole painter. It has to come before the context is destroyed; the surface
    // survives that and passes to the caller.
    bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    if (!ok) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

// Scales x and y separately: a 150 x 150 icon gets 1.5 both ways, while a 700 x 340 page gets 7
// and 3.4 and would look squashed if its drawing did not correct for it.
cairo_surface_t* DrawPicture(const Picture& picture) {
    return Draw(picture.width, picture.height, [&](cairo_t* cr) {
        cairo_scale(cr, picture.width / 100.0, picture.height / 100.0);
        picture.draw(cr);
    });
}

// Takes over the surface and destroys it whether or not the encoding worked. A null from Draw
// becomes an empty string, so callers can nest the two calls without a check between them.
std::string PngOf(cairo_surface_t* surface) {
    if (!surface) return {};
    std::string png = ToPng(surface);
    cairo_surface_destroy(surface);
    return png;
}

// Text centred on x at baseline y, shrunk until it fits maxWidth.
void Label(cairo_t* cr, const std::string& text, double x, double y, double size, double maxWidth, bool bold = true) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_text_extents_t e;
    // Each round takes a tenth off the size and measures again. Once the size is 6 or less the
    // loop ends even if the text is still too wide, so a very long name runs past maxWidth: from
    // 14 the last size tried is about 5.4.
    for (;;) {
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, text.c_str(), &e);
        if (e.x_advance <= maxWidth || size <= 6) break;
        size *= 0.9;
    }
    cairo_move_to(cr, x - e.x_advance / 2, y);
    // Uses the source set by the caller. Afterwards the current point sits behind the last letter,
    // so what follows must begin its own sub-path, as RoundRect, Star and cairo_rectangle do; a
    // bare arc would trail a line.
    cairo_show_text(cr, text.c_str());
}

// Values other than 1, 2 and 3, including 0 and negatives, count as common.
Rgb RarityColour(int rarity) {
    switch (rarity) {
        case 1: return kRarityRare;
        case 2: return kRarityEpic;
        case 3: return kRarityLegend;
        default: return kRarityCommon;
    }
}

// Light or dark ink, whichever reads on the colour.
Rgb InkOn(Rgb c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b > 0.55 ? kInk : kLight; }

// The player as a flat figure: head, shoulders in the team's shirt with a stripe.
void Player(cairo_t* cr, double cx, double top, double scale, Rgb shirt, Rgb stripe) {
    // The figure hangs from (cx, top) in its own units, 48 to either side and down to 100, so
    // scale 1.55 makes the shirt end 155 units below top.
    cairo_save(cr);
    cairo_translate(cr, cx, top);
    cairo_scale(cr, scale, scale);
    cairo_new_path(cr);
    cairo_move_to(cr, -48, 100);
    cairo_curve_to(cr, -48, 62, -30, 54, 0, 54);
    cairo_curve_to(cr, 30, 54, 48, 62, 48, 100);
    cairo_close_path(cr);
    Set(cr, shirt);
    cairo_fill(cr);
    cairo_rectangle(cr, -7, 56, 14, 44);
    Set(cr, stripe);
    cairo_fill(cr);
    cairo_arc(cr, 0, 30, 20, 0, 2 * kPi);
    Set(cr, {0.86, 0.7, 0.56});
    cairo_fill(cr);
    // The hair is the upper part of a slightly larger circle, closed by a straight line and
    // painted over the head.
    cairo_arc(cr, 0, 26, 20.5, kPi * 1.05, kPi * 1.95);
    cairo_close_path(cr);
    Set(cr, {0.22, 0.15, 0.1});
    cairo_fill(cr);
    cairo_restore(cr);
}

// A round club badge in the team's colours.
void TeamBadge(cairo_t* cr, double cx, double cy, double r, Rgb primary, Rgb secondary) {
    // Discs painted over each other: with r = 46 the inner one has radius 35.9, which leaves a
    // ring of about 10 in the second colour. The path must be empty at the call, since the first
    // arc would be joined to an open point.
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    Set(cr, secondary);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r * 0.78, 0, 2 * kPi);
    Set(cr, primary);
    cairo_fill(cr);
    Star(cr, cx, cy, r * 0.45, r * 0.19);
    Set(cr, secondary);
    cairo_fill(cr);
}

}  // namespace

// The list is built at the first call and then kept for the life of the program, so references
// into it stay valid. Initialising a local static is thread-safe in C++.
const std::vector<Picture>& Icons() {
    static const std::vector<Picture> icons = MakeIcons();
    return icons;
}

std::string RenderPng(const Picture& picture) { return PngOf(DrawPicture(picture)); }

namespace {
// An FNV-1a hash whose product wraps at 32 bits by design. Reading the characters as unsigned
// keeps bytes above 127 from being sign-extended, so a name gets the same hue on every platform.
// The result is 0 to 359.
int HueOf(const std::string& name) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    return static_cast<int>(hash % 360);
}

// The hue at a fixed saturation and value, so every colour is strong.
Rgb FromHue(int hue) {
    // Hues of 360 and above wrap round, but a negative one would index outside the table. The
    // usual HSV steps follow: c is 0.78 * 0.65 = 0.507 and m is 0.273. Hue 90 gives h = 1.5,
    // sector 1 and x = 0.2535, so the colour is (0.5265, 0.78, 0.273).
    const double h = (hue % 360) / 60.0, s = 0.65, v = 0.78;
    const double c = v * s, x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1)), m = v - c;
    const int sector = static_cast<int>(h) % 6;
    const double rgb[6][3] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
    return {rgb[sector][0] + m, rgb[sector][1] + m, rgb[sector][2] + m};
}
}  // namespace

Rgb ColourOf(const std::string& name) { return FromHue(HueOf(name)); }

Rgb SecondColourOf(const std::string& name) {
    // Two hashed hues land close now and then (a badge all one blue); such a pair takes the opposite hue.
    const int first = HueOf(name), second = HueOf(name + "/away");
    // The difference can run the long way round the wheel, so the shorter way is compared. Hues
    // 350 and 20 differ by 330, which is really 30 and too close; the second becomes 350 + 180 =
    // 530, which FromHue takes as 170.
    const int apart = std::abs(first - second) % 360;
    return FromHue(std::min(apart, 360 - apart) < kMinHueApart ? first + 180 : second);
}

namespace {
// A card's 250 x 350 unit box over the picture and its frame by rarity (gold for specials); the frame's colour.
Rgb CardFrame(cairo_t* cr, const CardFace& card, int width, int height) {
    // There is no save here on purpose of use: the scale stays on the context, and the callers go
    // on drawing in 250 x 350 units whatever the pixel size. Their inner field starts 10 units in,
    // which leaves the frame showing all round.
    cairo_scale(cr, width / 250.0, height / 350.0);
    const Rgb frame = card.special ? kAccent : RarityColour(card.rarity);
    RoundRect(cr, 0, 0, 250, 350, 16);
    Set(cr, frame);
    cairo_fill(cr);
    return frame;
}
}  // namespace

std::string CardFrontPng(const CardFace& card, int width, int height) {
    // The layers go on from back to front: frame, field, sash, player and badge, then the plates
    // with their text. Moving a step changes what it covers.
    return PngOf(Draw(width, height, [&](cairo_t* cr) {
        const Rgb frame = CardFrame(cr, card, width, height);
        // The pitch-coloured field in the team's colours.
        RoundRect(cr, 10, 10, 230, 330, 10);
        // The gradient's ends are in card units, as the scale is already set, and match the
        // field's top at 10 and bottom at 340.
        cairo_pattern_t* field = cairo_pattern_create_linear(0, 10, 0, 340);
        Rgb top = Mix(card.teamPrimary, {1, 1, 1}, 0.15), bottom = Mix(card.teamPrimary, {0, 0, 0}, 0.45);
        cairo_pattern_add_color_stop_rgb(field, 0, top.r, top.g, top.b);
        cairo_pattern_add_color_stop_rgb(field, 1, bottom.r, bottom.g, bottom.b);
        cairo_set_source(cr, field);
        cairo_fill(cr);
        cairo_pattern_destroy(field);
        // A sash of the second colour behind the player.
        Poly(cr, {{10, 220}, {240, 90}, {240, 130}, {10, 260}});
        Set(cr, card.teamSecondary, 0.55);
        cairo_fill(cr);
        // The shirt takes the second colour and the stripe the first, the reverse of the badge,
        // because the field behind the player is already in the first colour.
        Player(cr, 125, 62, 1.55, card.teamSecondary, card.teamPrimary);
        TeamBadge(cr, 206, 44, 22, card.teamPrimary, card.teamSecondary);
        // Position in the top left.
        RoundRect(cr, 20, 24, 58, 36, 8);
        Set(cr, kBackground, 0.8);
        cairo_fill(cr);
        Set(cr, kLight);
        Label(cr, card.position.empty() ? "-" : card.position, 49, 50, 20, 50);
        // The name plate.
        cairo_rectangle(cr, 10, 238, 230, 60);
        Set(cr, kBackground, 0.88);
        cairo_fill(cr);
        Set(cr, kLight);
        Label(cr, card.playerName, 125, 266, 22, 210);
        Set(cr, frame);
        Label(cr, card.teamName, 125, 289, 14, 210, false);
        // Serial in the foot.
        RoundRect(cr, 70, 306, 110, 26, 8);
        Set(cr, frame);
        cairo_fill(cr);
        // The plate has the frame's colour, which may be light or dark, so the ink is chosen to
        // suit it.
        Set(cr, InkOn(frame));
        // Serial 12 of a run of 250 reads "12 / 250", and without a run just "12". With no serial
        // the plate is blank if there is a run and reads "BASE" if there is none.
        const std::string run = card.printRun > 0 ? " / " + std::to_string(card.printRun) : "";
        // A picture serves every copy: without the copy's number the plate stays blank for the app's own
        // count ("12/250") to sit on, rather than reading "#".
        const std::string serial = card.serial > 0 ? std::to_string(card.serial) + run : card.printRun > 0 ? "" : "BASE";
        if (!serial.empty()) Label(cr, serial, 125, 325, 15, 100);
        if (card.special) {
            // The special kind's ribbon under the badge.
            cairo_rectangle(cr, 10, 68, 230, 22);
            // The ribbon's top at y = 68 lies just under the badge, whose lower edge is at 44 + 22
            // = 66.
            Set(cr, kDanger, 0.92);
            cairo_fill(cr);
            Set(cr, kLight);
            Label(cr, card.specialType.empty() ? "SPECIAL" : card.specialType, 125, 84, 14, 220);
        }
    }));
}

std::string CardBackPng(const CardFace& card, int width, int height) {
    return PngOf(Draw(width, height, [&](cairo_t* cr) {
        CardFrame(cr, card, width, height);
        // A dark field the back's statistics are written on, with a faint pattern.
        RoundRect(cr, 10, 10, 230, 330, 10);
        Set(cr, Mix(kBackground, card.teamPrimary, 0.18));
        cairo_fill(cr);
        // The clip is set before the pattern's lines are laid, or it would take them as its own path.
        cairo_save(cr);
        // The fill above used up the field's path, so it is laid again for the clip.
        RoundRect(cr, 10, 10, 230, 330, 10);
        cairo_clip(cr);
        cairo_set_line_width(cr, 1.5);
        Set(cr, card.teamPrimary, 0.3);
        // The lines lean at 45 degrees, 330 across for 330 down. They start from x = 10 up to 10 +
        // 47 * 12 = 574, and the last one ends at 244, just past the field's right edge at 240, so
        // 48 of them cover it to the corner.
        for (int i = 0; i < 48; ++i) {
            cairo_move_to(cr, 10 + i * 12, 10);
            cairo_line_to(cr, 10 + i * 12 - 330, 340);
        }
        cairo_stroke(cr);
        // Lifts the clip and puts back the old line width before the badge is drawn.
        cairo_restore(cr);
        TeamBadge(cr, 125, 175, 44, Mix(card.teamPrimary, kBackground, 0.2), Mix(card.teamSecondary, kBackground, 0.2));
    }));
}

namespace {
// The dark band across a pack or box: the brand in the accent over the title.
void BrandBand(cairo_t* cr, double x, double y, double w, double h, const std::string& brand, const std::string& title,
               double size) {
    // Both baselines are fractions of the band's height. For a pack's band at y = 140 and 70 high,
    // the brand sits at 172.2 and the title at 198.1, each kept to the band's width less 20.
    cairo_rectangle(cr, x, y, w, h);
    Set(cr, kBackground, 0.85);
    cairo_fill(cr);
    Set(cr, kAccent);
    Label(cr, brand, x + w / 2, y + h * 0.46, size, w - 20);
    Set(cr, kLight);
    Label(cr, title, x + w / 2, y + h * 0.83, size * 0.6, w - 20, false);
}

void PackArt(cairo_t* cr, const std::string& brand, const std::string& title, Rgb colour) {
    // A foil pack: crimped top and bottom, a shine, the brand's band and title.
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 20);
    // Eleven points 21 apart reach from x = 20 to 230, with the odd ones 8 units further in. The
    // bottom edge is walked from right to left so that the outline carries on round the pack.
    for (int i = 0; i <= 10; ++i) cairo_line_to(cr, 20 + i * 21, i % 2 ? 28 : 20);
    cairo_line_to(cr, 226, 330);
    for (int i = 10; i >= 0; --i) cairo_line_to(cr, 20 + i * 21, i % 2 ? 322 : 330);
    cairo_close_path(cr);
    cairo_pattern_t* foil = cairo_pattern_create_linear(20, 0, 230, 0);
    Rgb dark = Mix(colour, {0, 0, 0}, 0.35), light = Mix(colour, {1, 1, 1}, 0.35);
    // Dark at both sides and light a little left of the middle, at 20 + 0.45 * 210 = 114.5, which
    // makes the foil look curved.
    cairo_pattern_add_color_stop_rgb(foil, 0, dark.r, dark.g, dark.b);
    cairo_pattern_add_color_stop_rgb(foil, 0.45, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(foil, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, foil);
    cairo_fill(cr);
    cairo_pattern_destroy(foil);
    BrandBand(cr, 20, 140, 210, 70, brand, title, 24);
    Star(cr, 125, 90, 34, 14);
    Set(cr, kLight, 0.9);
    cairo_fill(cr);
}
}  // namespace

std::string PackPng(const std::string& brand, const std::string& title, Rgb colour, int width, int height) {
    return PngOf(Draw(width, height, [&](cairo_t* cr) {
        cairo_scale(cr, width / 250.0, height / 350.0);
        PackArt(cr, brand, title, colour);
    }));
}

std::string BoxPng(const std::string& brand, const std::string& title, Rgb colour, int width, int height) {
    return PngOf(Draw(width, height, [&](cairo_t* cr) {
        // Works in a square box of 300 units, unlike cards and packs, so a size that is not square
        // stretches the drawing.
        cairo_scale(cr, width / 300.0, height / 300.0);
        // A box seen from the front and a little above: lid, front and side.
        Poly(cr, {{40, 80}, {200, 80}, {260, 50}, {100, 50}});
        Set(cr, Mix(colour, {1, 1, 1}, 0.3));
        cairo_fill(cr);
        // Shares the corners (200, 80) and (260, 50) with the lid, and its left edge with the
        // front. A lighter lid and a darker side make the light seem to come from above.
        Poly(cr, {{200, 80}, {260, 50}, {260, 230}, {200, 270}});
        Set(cr, Mix(colour, {0, 0, 0}, 0.45));
        cairo_fill(cr);
        cairo_rectangle(cr, 40, 80, 160, 190);
        Set(cr, colour);
        cairo_fill(cr);
        BrandBand(cr, 40, 150, 160, 60, brand, title, 22);
        Star(cr, 120, 115, 22, 9);
        Set(cr, kLight, 0.9);
        cairo_fill(cr);
    }));
}

}  // namespace artwork

namespace artwork {
namespace {

// A ball: a light disc with a dark pentagon and its seams.
void Ball(cairo_t* cr, double cx, double cy, double r) {
    // The shadow is a disc of the same size shifted by a small share of r, so it grows with the
    // ball and shows at the lower right.
    cairo_arc(cr, cx + r * 0.06, cy + r * 0.08, r, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    Set(cr, kLight);
    cairo_fill(cr);
    cairo_new_path(cr);
    for (int i = 0; i < 5; ++i) {
        const double a = -kPi / 2 + i * 2 * kPi / 5;
        if (i == 0) cairo_move_to(cr, cx + std::cos(a) * r * 0.38, cy + std::sin(a) * r * 0.38);
        else cairo_line_to(cr, cx + std::cos(a) * r * 0.38, cy + std::sin(a) * r * 0.38);
    }
    cairo_close_path(cr);
    Set(cr, kInk);
    cairo_fill(cr);
    cairo_set_line_width(cr, r * 0.07);
    // The same angles as the pentagon's, so each seam starts on a corner. It stops at 0.98 of the
    // radius, just inside the ball's edge.
    for (int i = 0; i < 5; ++i) {
        const double a = -kPi / 2 + i * 2 * kPi / 5;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.38, cy + std::sin(a) * r * 0.38);
        cairo_line_to(cr, cx + std::cos(a) * r * 0.98, cy + std::sin(a) * r * 0.98);
    }
    cairo_stroke(cr);
}

// A pitch seen from above under the name's colour, fading to the background, with a ball.
void Banner(cairo_t* cr, Rgb colour, int width, int height) {
    // Draws in pixels, since a banner may have any proportion. Positions follow the width and
    // height, while round shapes follow the shorter side: at 1000 x 300 the circle's radius is 84
    // and the ball, of radius 78, sits at x = 680.
    const double w = width, h = height, u = std::min(w, h);
    cairo_pattern_t* ground = cairo_pattern_create_linear(0, 0, w, h);
    const Rgb a = Mix(colour, kBackground, 0.2), b = Mix(colour, kBackground, 0.75);
    cairo_pattern_add_color_stop_rgb(ground, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(ground, 1, b.r, b.g, b.b);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, ground);
    cairo_fill(cr);
    cairo_pattern_destroy(ground);
    // The pitch's markings, faint.
    cairo_set_line_width(cr, std::max(1.5, u * 0.02));
    Set(cr, kLight, 0.22);
    cairo_move_to(cr, w * 0.5, 0);
    cairo_line_to(cr, w * 0.5, h);
    cairo_stroke(cr);
    cairo_arc(cr, w * 0.5, h * 0.5, u * 0.28, 0, 2 * kPi);
    cairo_stroke(cr);
    // Both goal areas run past the picture's edge, so their outer sides are cut off and only three
    // sides show.
    cairo_rectangle(cr, -u * 0.02, h * 0.2, w * 0.14, h * 0.6);
    cairo_stroke(cr);
    cairo_rectangle(cr, w * 0.86, h * 0.2, w * 0.16, h * 0.6);
    cairo_stroke(cr);
    // Two stars and the ball, a third in from the right.
    Star(cr, w * 0.18, h * 0.3, u * 0.09, u * 0.038);
    Set(cr, kAccent, 0.9);
    cairo_fill(cr);
    Star(cr, w * 0.3, h * 0.72, u * 0.06, u * 0.025);
    Set(cr, kAccent, 0.7);
    cairo_fill(cr);
    Ball(cr, w * 0.68, h * 0.52, u * 0.26);
}

void Avatar(cairo_t* cr, Rgb colour) {
    cairo_arc(cr, 50, 50, 48, 0, 2 * kPi);
    Set(cr, Mix(colour, kBackground, 0.35));
    cairo_fill(cr);
    // The shoulders reach down to y = 14 + 85 = 99 and would stick out of the disc, so the player
    // is drawn inside a clip.
    cairo_save(cr);
    cairo_arc(cr, 50, 50, 48, 0, 2 * kPi);
    cairo_clip(cr);
    Player(cr, 50, 14, 0.85, colour, kLight);
    cairo_restore(cr);
    // Drawn after the clip is lifted, this ring covers radius 45 to 48 and so hides the cut edge
    // of the shirt.
    cairo_arc(cr, 50, 50, 46.5, 0, 2 * kPi);
    cairo_set_line_width(cr, 3);
    Set(cr, kLight, 0.8);
    cairo_stroke(cr);
}

void Emblem(cairo_t* cr, Rgb colour) {
    RoundRect(cr, 4, 4, 92, 92, 16);
    Set(cr, Mix(colour, kBackground, 0.3));
    cairo_fill(cr);
    RoundRect(cr, 8, 8, 84, 84, 13);
    cairo_set_line_width(cr, 2);
    Set(cr, kLight, 0.35);
    cairo_stroke(cr);
    // The stack's shapes set their own colours, so the name's colour shows only in the ground.
    CardStack(cr);
}

// Coins heaped in a pile: one, two or three by the bundle's size in its name.
void Coins(cairo_t* cr, const std::string& name) {
    // Looks for the words anywhere in the name, in lower case only, and tries "large" first. A
    // name with neither word gets a single full-size coin.
    const int count = name.find("large") != std::string::npos ? 3 : name.find("medium") != std::string::npos ? 2 : 1;
    if (count == 1) {
        Coin(cr);
        return;
    }
    const double two[2][2] = {{38, 42}, {62, 58}}, three[3][2] = {{50, 38}, {30, 60}, {70, 60}};
    for (int i = 0; i < count; ++i) {
        const double* at = count == 2 ? two[i] : three[i];
        cairo_save(cr);
        // Moves the coin's middle to its place and shrinks it to 72 percent. Later coins cover
        // earlier ones, so in a pile of three the top one is behind the two below.
        cairo_translate(cr, at[0], at[1]);
        cairo_scale(cr, 0.72, 0.72);
        cairo_translate(cr, -50, -50);
        Coin(cr);
        cairo_restore(cr);
    }
}

}  // namespace

std::string ArtPng(Art kind, const std::string& name, int width, int height) {
    const Rgb colour = ColourOf(name);
    return PngOf(Draw(width, height, [&](cairo_t* cr) {
        // The banner is handled before the scale because it works in pixels; the other kinds
        // expect the 100-unit box. Its empty case in the switch below is there only to name every
        // kind.
        if (kind == Art::Banner) {
            Banner(cr, colour, width, height);
            return;
        }
        cairo_scale(cr, width / 100.0, height / 100.0);
        switch (kind) {
            case Art::Badge: TeamBadge(cr, 50, 50, 46, colour, SecondColourOf(name)); break;
            case Art::Avatar: Avatar(cr, colour); break;
            case Art::Emblem: Emblem(cr, colour); break;
            case Art::Coins: Coins(cr, name); break;
            case Art::Banner: break;
        }
    }));
}

std::string BadgePng(const std::string& teamName, int width, int height) { return ArtPng(Art::Badge, teamName, width, height); }

namespace {
// A stable number for a grid cell.
uint32_t CellHash(int64_t i, int64_t j) {
    // The casts make negative cells wrap in a defined way. The shifts and multiplications stir the
    // high bits into the low ones, since only the lower 32 are returned. A cell gets the same
    // number in each picture, so neighbouring maps agree along their edges.
    uint64_t h = static_cast<uint64_t>(i) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(j) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    return static_cast<uint32_t>(h);
}
}  // namespace

std::string StreetMapPng(double westMetres, double northMetres, double metresPerPixel, int width, int height) {
    // Written as a negated comparison so that NaN is refused along with zero and negative scales.
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096 || !(metresPerPixel > 0) ||
        !std::isfinite(westMetres) || !std::isfinite(northMetres))
        return {};
    constexpr double kCell = 160;       // metres from one street's middle to the next
    constexpr double kStreet = 14;      // an ordinary street's width
    constexpr double kAvenue = 30;      // every fifth street
    const Rgb street{0.96, 0.95, 0.91}, block{0.86, 0.84, 0.80}, house{0.78, 0.75, 0.71}, park{0.62, 0.80, 0.56},
            water{0.55, 0.73, 0.90}, ground{0.92, 0.90, 0.86};
    return PngOf(Draw(width, height, [&](cairo_t* cr) {
        // The streets are never drawn themselves: the whole picture starts in their colour, and
        // the blocks laid over it leave them showing.
        Set(cr, street);
        cairo_paint(cr);
        // The arguments give the top left corner. Metres grow to the north while pixels grow
        // downwards, so the lower edge is found by subtracting.
        const double east = westMetres + width * metresPerPixel, south = northMetres - height * metresPerPixel;
        // floor and not a plain cast, which would round negatives towards zero: -10 / 160 has to
        // give cell -1, not 0. One more cell is added on each side as a margin.
        const int64_t i0 = static_cast<int64_t>(std::floor(westMetres / kCell)) - 1;
        const int64_t i1 = static_cast<int64_t>(std::floor(east / kCell)) + 1;
        const int64_t j0 = static_cast<int64_t>(std::floor(south / kCell)) - 1;
        const int64_t j1 = static_cast<int64_t>(std::floor(northMetres / kCell)) + 1;
        // At 2 metres a pixel, a point 160 metres east of the left edge lands at pixel 80; py
        // measures down from the northern edge in the same way.
        auto px = [&](double x) { return (x - westMetres) / metresPerPixel; };
        auto py = [&](double y) { return (northMetres - y) / metresPerPixel; };
        for (int64_t i = i0; i <= i1; ++i) {
            for (int64_t j = j0; j <= j1; ++j) {
                // Half of each bordering street's width is taken off the cell.
                const double westGap = (i % 5 == 0 ? kAvenue : kStreet) / 2, eastGap = ((i + 1) % 5 == 0 ? kAvenue : kStreet) / 2;
                const double southGap = (j % 5 == 0 ? kAvenue : kStreet) / 2, northGap = ((j + 1) % 5 == 0 ? kAvenue : kStreet) / 2;
                // Cell 4 has an ordinary street to the west and an avenue to the east, so it runs
                // from 640 + 7 = 647 to 800 - 15 = 785 metres.
                const double x0 = px(i * kCell + westGap), x1 = px((i + 1) * kCell - eastGap);
                const double y0 = py((j + 1) * kCell - northGap), y1 = py(j * kCell + southGap);
                if (x1 < 0 || y1 < 0 || x0 > width || y0 > height) continue;
                const uint32_t hash = CellHash(i, j);
                // Of the hundred values, 0 to 4 are water, 5 to 16 parks and the rest blocks with
                // houses, so about 5, 12 and 83 percent of the cells.
                const uint32_t kind = hash % 100;
                if (kind < 5) {
                    // Water fills the cell and the streets around it.
                    Set(cr, water);
                    // Uses the full cell out to the middle of its streets, so two water cells side
                    // by side join up with no street between them.
                    cairo_rectangle(cr, px(i * kCell), py((j + 1) * kCell), kCell / metresPerPixel, kCell / metresPerPixel);
                    cairo_fill(cr);
                    continue;
                }
                Set(cr, kind < 17 ? park : ground);
                cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
                cairo_fill(cr);
                if (kind < 17) continue;
                // Houses: a grid of two to four across, set in from the pavement.
                const int across = 2 + static_cast<int>((hash >> 8) % 3);
                // The gaps are 6 metres, one more than there are houses. An ordinary cell of 146
                // metres with three across has houses (146 - 24) / 3, about 40.7, wide and (146 -
                // 18) / 2 = 64 deep.
                const double inset = 6 / metresPerPixel, w = (x1 - x0 - inset * (across + 1)) / across;
                const double h = (y1 - y0 - inset * 3) / 2;
                if (w <= 0 || h <= 0) continue;
                for (int a = 0; a < across; ++a)
                    for (int b = 0; b < 2; ++b) {
                        // A bit of the cell's hash picks the shade, so a house looks the same
                        // whenever its cell is drawn.
                        Set(cr, ((hash >> (12 + a + 3 * b)) & 1) ? house : block);
                        cairo_rectangle(cr, x0 + inset + a * (w + inset), y0 + inset + b * (h + inset), w, h);
                        cairo_fill(cr);
                    }
            }
        }
    }));
}

}  // namespace artwork

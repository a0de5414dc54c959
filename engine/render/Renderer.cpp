#include "engine/render/Renderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <type_traits>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/render/Bands.h"
#include "engine/render/Bilinear.h"
#include "engine/render/Coverage.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/SurfaceCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Large scaled pictures are painted in bands on up to this many threads, one per so many pixels.
constexpr int kMaxThreads = 4;
constexpr int64_t kPixelsPerThread = 256 * 1024;

cairo_matrix_t ToCairo(const Affine2D& m) {
    cairo_matrix_t c;
    cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.tx, m.ty);
    return c;
}

// The bounds of a rectangle under a transform.
void Bounds(const Affine2D& m, const Rect& r, float& x0, float& y0, float& x1, float& y1) {
    const Vector2 c[4] = {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMax(), r.yMin()}), m.Apply({r.xMax(), r.yMax()}),
                          m.Apply({r.xMin(), r.yMax()})};
    x0 = x1 = c[0].x;
    y0 = y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
}

uint32_t Rgb8(const Color& c) {
    auto ch = [](float v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 255.0f)); };
    return ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
}

// The wedge or band of a filled image that fillAmount leaves visible, as a path in local space.
void FillPath(cairo_t* cr, FillMethod method, int origin, bool clockwise, float amount, const Rect& r) {
    origin = ((origin % 4) + 4) % 4;
    if (method == FillMethod::Horizontal) {
        double w = r.width * amount;
        cairo_rectangle(cr, origin == 1 ? r.xMax() - w : r.x, r.y, w, r.height);
        return;
    }
    if (method == FillMethod::Vertical) {
        double h = r.height * amount;
        cairo_rectangle(cr, r.x, origin == 1 ? r.yMax() - h : r.y, r.width, h);
        return;
    }
    // Radial fills sweep in the rectangle's own proportions: a unit space around
    // the pivot is stretched over the part of the rectangle the sweep covers.
    double px, py, sx, sy, start, sweep;
    if (method == FillMethod::Radial360) {
        static const double kDir[4] = {-90, 0, 90, 180};  // bottom, right, top, left
        px = r.x + r.width * 0.5;
        py = r.y + r.height * 0.5;
        sx = r.width * 0.5;
        sy = r.height * 0.5;
        start = kDir[origin];
        sweep = 360.0 * amount;
    } else if (method == FillMethod::Radial180) {
        // Pivot at the middle of the origin edge: bottom, left, top, right.
        static const double kCentre[4] = {90, 0, -90, 180};
        const double edgeX[4] = {0.5, 0, 0.5, 1}, edgeY[4] = {0, 0.5, 1, 0.5};
        px = r.x + r.width * edgeX[origin];
        py = r.y + r.height * edgeY[origin];
        bool across = origin == 0 || origin == 2;
        sx = across ? r.width * 0.5 : r.width;
        sy = across ? r.height : r.height * 0.5;
        start = clockwise ? kCentre[origin] + 90 : kCentre[origin] - 90;
        sweep = 180.0 * amount;
    } else {
        // Pivot at the origin corner: bottom-left, top-left, top-right, bottom-right.
        static const double kCentre[4] = {45, -45, -135, 135};
        const double cornerX[4] = {0, 0, 1, 1}, cornerY[4] = {0, 1, 1, 0};
        px = r.x + r.width * cornerX[origin];
        py = r.y + r.height * cornerY[origin];
        sx = r.width;
        sy = r.height;
        start = clockwise ? kCentre[origin] + 45 : kCentre[origin] - 45;
        sweep = 90.0 * amount;
    }
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_scale(cr, sx, sy);
    cairo_move_to(cr, 0, 0);
    double a0 = start * kPi / 180.0, a1 = (clockwise ? start - sweep : start + sweep) * kPi / 180.0;
    // Radius 3 reaches past every corner of the unit space; the rectangle bounds the rest.
    if (clockwise) cairo_arc_negative(cr, 0, 0, 3, a0, a1);
    else cairo_arc(cr, 0, 0, 3, a0, a1);
    cairo_close_path(cr);
    cairo_restore(cr);
}

}  // namespace

struct Renderer::Impl {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    int width = 0, height = 0;
    GlyphCache glyphs;
    SurfaceCache surfaces;

    Engine* engine = nullptr;
    uint64_t runId = 0, system = 0;

    // Screen points to pixels for the frame being painted, and the item's space to pixels.
    Affine2D base;
    double scale = 1;
    Affine2D current;
    bool building = false;  // painting into a surface for the cache, not the frame
    // Masks met this frame: their rectangle's space to pixels when turned.
    std::unordered_map<const RectTransform*, std::optional<Affine2D>> turnedMasks;

    // What the last painted frame showed, item by item, so the next frame repaints
    // only the pixels of what changed.
    struct Shown {
        const Graphic* graphic = nullptr;
        uint64_t look = 0;  // everything painting the item depends on
        PixelBox box;       // the pixels it may touch
        bool operator==(const Shown& o) const { return graphic == o.graphic && look == o.look && box == o.box; }
    };
    std::vector<Shown> shown;
    uint64_t shownFrame = 0;  // the background and screen the list was painted on
    bool whole = true;        // the next frame repaints everything
    std::vector<PixelBox> painted;
    uint64_t paints = 0;

    ~Impl() { Release(); }

    void Release() {
        if (cr) cairo_destroy(cr);
        if (surface) cairo_surface_destroy(surface);
        cr = nullptr;
        surface = nullptr;
    }

    // An opaque background gives a frame without alpha: pixman's fast paths for
    // enlarging an opaque picture (a screen's backdrop) onto it are several times
    // quicker than its general path onto a frame with alpha.
    bool opaqueFrame = true;

    bool Create(int w, int h, bool opaque) {
        if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return false;
        cairo_surface_t* s = cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, w, h);
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            return false;
        }
        cairo_t* c = cairo_create(s);
        if (cairo_status(c) != CAIRO_STATUS_SUCCESS) {
            cairo_destroy(c);
            cairo_surface_destroy(s);
            return false;
        }
        Release();
        whole = true;
        opaqueFrame = opaque;
        surface = s;
        cr = c;
        width = w;
        height = h;
        return true;
    }

    void Paint(const std::vector<DrawItem>& items, const Color& background);
    // The item's look and the pixels it may touch under m; false when it paints nothing.
    bool Describe(const DrawItem& item, const Affine2D& m, Shown& out) const;
    // The boxes of pixels that differ between what was shown and what is to be shown.
    std::vector<PixelBox> Changes(const std::vector<Shown>& now) const;
    void PaintItem(const DrawItem& item, const Affine2D& toScreen);
    void PaintImage(const Image& image, const DrawItem& item);
    void PaintRawImage(const RawImage& raw, const DrawItem& item);
    void PaintText(const Text& text, const DrawItem& item, const Affine2D& m);
    // A glyph of a text to be drawn: its colour and the bitmap it is drawn from, straight
    // (upright, the pen on whole pixel penX) or under the text's whole transform.
    struct GlyphDraw {
        const PlacedGlyph* glyph = nullptr;
        Color color;
        double pixelSize = 0, unitPixels = 0;  // em size in pixels, pixels per local unit
        bool straight = false;
        double penX = 0;
        float size = 0, subpixel = 0;  // the bitmap's
    };
    template <class Each>
    void ForEachGlyph(const Text& text, const DrawItem& item, const Affine2D& m, Each&& each);
    // Rasterizes together the glyphs the frame's texts in the boxes will draw.
    void PrepareGlyphs(const std::vector<std::pair<const DrawItem*, Affine2D>>& items, const std::vector<PixelBox>& boxes);
    void FlatRect(const Rect& r, const Color& c);
    void ClipToTurnedMasks(const DrawItem& item);
    // The graphic's space to screen points when a rect on its way up turns about x or
    // y, which the draw list leaves out; false (and toScreen untouched) otherwise.
    static bool SeenFlatOn(const Graphic& graphic, Affine2D& toScreen);
    // Fills the current path, at an alpha below one through a clip.
    void FillWithAlpha(float alpha);
    // Part of a texture (pixels from the lower-left corner) stretched over dest. An
    // isolated part is sampled on its own, so its neighbours in the texture do not bleed in.
    void PaintTexture(const std::shared_ptr<const Texture>& texture, Rect src, const Rect& dest, const Color& c,
                      bool isolated = false);
    void PaintSliced(const Sprite& sprite, const Rect& r, const Color& c);
    void PaintSlices(const Sprite& sprite, const Rect& r, const Color& c);

    // A texture region as a Cairo surface and where the region starts in it.
    struct Source {
        cairo_surface_t* surface = nullptr;
        double x = 0, y = 0, w = 0, h = 0;  // pixels, rows from the top
    };
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    bool SourceFor(const std::shared_ptr<const Texture>& texture, const Rect& src, uint32_t rgb, bool isolated, Source& out);
    void SetSource(const Source& source, const cairo_matrix_t& toSource);
    // The device pixels an upright rectangle (in the current item's space) covers; false when it is not upright.
    bool Snap(const Rect& dest, PixelRect& out) const;
    void Blit(cairo_surface_t* made, const PixelRect& at, float alpha);
    // Our own bilinear scaling of an opaque source over whole pixels, the same picture as
    // Cairo's and several times quicker; false (nothing drawn) where Cairo must draw it.
    static bool OwnScaling(const Source& source, const PixelRect& at);
    bool ScaleOntoFrame(const Source& source, const PixelRect& at);
    cairo_surface_t* ScaledSurface(const Source& source, const PixelRect& at);
    // The frame's boxes of pixels under the current clip, when drawing straight into
    // them gives Cairo's picture (no group, the usual operator, a clip of whole pixels).
    // False when Cairo must draw.
    bool DirectClip(std::vector<PixelBox>& parts, PixelBox& bounds);
    // The parts of the clip inside box, and their bounds.
    static std::vector<PixelBox> Within(const std::vector<PixelBox>& clip, const PixelBox& box, PixelBox& bounds);
    bool cairoOnly = false;  // tests compare pictures with everything drawn by Cairo
    // Paints into a new surface of the given size (painting reaches it through cr) and
    // hands it to the cache under key.
    template <class Paint>
    void MakeAndStore(const SurfaceCache::Key& key, const PixelRect& size, bool opaque, Paint paint) {
        cairo_surface_t* made = cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, size.w, size.h);
        cairo_t* context = cairo_create(made);
        if (cairo_status(context) == CAIRO_STATUS_SUCCESS) {
            std::swap(cr, context);
            building = true;
            paint();
            building = false;
            std::swap(cr, context);
            cairo_surface_flush(made);
            surfaces.Store(key, made);
        } else {
            cairo_surface_destroy(made);
        }
        cairo_destroy(context);
    }
    void PaintTiled(const Sprite& sprite, const Rect& r, const Color& c);
    bool OffSurface(const Affine2D& m, const Rect& r) const;
};

// FNV-1a over the values a look is made of.
struct LookHash {
    uint64_t h = 1469598103934665603ull;
    template <class T>
    void Add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* b = reinterpret_cast<const unsigned char*>(&v);
        for (size_t i = 0; i < sizeof v; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    void Add(const Rect& r) {
        Add(r.x);
        Add(r.y);
        Add(r.width);
        Add(r.height);
    }
};

bool Renderer::Impl::Describe(const DrawItem& item, const Affine2D& m, Shown& out) const {
    LookHash h;
    h.Add(m);
    h.Add(item.rect);
    h.Add(item.color);
    h.Add(item.clipped);
    if (item.clipped) h.Add(item.clip);
    Rect r = item.rect;
    if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
        h.Add(1);
        h.Add(text->font ? text->font.get() : Font::Default().get());
        h.Add(text->color);
        h.Add(text->tint);
        float x0 = r.xMin(), y0 = r.yMin(), x1 = r.xMax(), y1 = r.yMax();
        for (const PlacedGlyph& g : text->Layout().glyphs) {
            h.Add(g.codepoint);
            h.Add(g.x);
            h.Add(g.y);
            h.Add(g.size);
            h.Add(g.color);
            h.Add(g.bold);
            h.Add(g.italic);
            // Text may overflow its rectangle; descenders, slant and the bold pass reach past the advance.
            x0 = std::min(x0, g.x - g.size * 0.5f);
            x1 = std::max(x1, g.x + g.advance + g.size * 0.5f);
            y0 = std::min(y0, g.y - g.size * 0.5f);
            y1 = std::max(y1, g.y + g.size * 1.5f);
        }
        r = Rect(x0, y0, x1 - x0, y1 - y0);
    } else if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
        h.Add(2);
        const Sprite* sprite = image->sprite.get();
        h.Add(sprite);
        if (sprite) {
            h.Add(sprite->texture.get());
            if (sprite->texture) h.Add(sprite->texture->stamp.Value());
            h.Add(sprite->rect);
            h.Add(sprite->border);
        }
        h.Add(image->type);
        h.Add(image->fillMethod);
        h.Add(image->fillOrigin);
        h.Add(image->fillClockwise);
        h.Add(image->FillAmount());
        h.Add(image->preserveAspect);
    } else if (const auto* raw = dynamic_cast<const RawImage*>(item.graphic)) {
        h.Add(3);
        h.Add(raw->texture.get());
        if (raw->texture) h.Add(raw->texture->stamp.Value());
        h.Add(raw->uvRect);
    }
    if (item.clipped) {
        // A turned mask clips by its outline, which its bounds on screen do not tell.
        for (Object* o = item.graphic->GetObject()->Parent(); o; o = o->Parent()) {
            RectTransform* rt = RectTransform::Of(o);
            if (!rt || !rt->Parts().mask || !rt->Parts().mask->IsActiveAndEnabled()) continue;
            h.Add(rt->LocalToWorld());
            h.Add(rt->GetRect());
        }
    }
    out.graphic = item.graphic;
    out.look = h.h;

    float x0, y0, x1, y1;
    Bounds(m, r, x0, y0, x1, y1);
    if (item.clipped) {
        const Rect& k = item.clip;
        Vector2 lo = base.Apply({k.xMin(), k.yMax()}), hi = base.Apply({k.xMax(), k.yMin()});
        x0 = std::max(x0, lo.x);
        y0 = std::max(y0, lo.y);
        x1 = std::min(x1, hi.x);
        y1 = std::min(y1, hi.y);
    }
    // Antialiased edges and whole-pixel snapping reach a pixel or so past the exact bounds.
    auto edge = [](float v, float pad, int limit) {
        double p = std::isfinite(v) ? static_cast<double>(v) + pad : (v < 0 ? -1e9 : 1e9);
        return static_cast<int>(std::clamp(pad < 0 ? std::floor(p) : std::ceil(p), 0.0, static_cast<double>(limit)));
    };
    out.box = {edge(x0, -2, width), edge(y0, -2, height), edge(x1, 2, width), edge(y1, 2, height)};
    return !out.box.Empty();
}

namespace {

bool Overlap(const PixelBox& a, const PixelBox& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

PixelBox Union(const PixelBox& a, const PixelBox& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Few boxes: touching ones and ones whose joint box costs little more become one.
std::vector<PixelBox> Merge(std::vector<PixelBox> boxes) {
    std::erase_if(boxes, [](const PixelBox& b) { return b.Empty(); });
    constexpr size_t kMaxBoxes = 24;
    if (boxes.size() > kMaxBoxes) {
        PixelBox all = boxes.front();
        for (const PixelBox& b : boxes) all = Union(all, b);
        return {all};
    }
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < boxes.size() && !merged; ++i)
            for (size_t j = i + 1; j < boxes.size() && !merged; ++j) {
                PixelBox u = Union(boxes[i], boxes[j]);
                if (Overlap(boxes[i], boxes[j]) || u.Area() <= (boxes[i].Area() + boxes[j].Area()) * 5 / 4) {
                    boxes[i] = u;
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
    }
    return boxes;
}

}  // namespace

std::vector<PixelBox> Renderer::Impl::Changes(const std::vector<Shown>& now) const {
    std::vector<PixelBox> out;
    bool sameItems = shown.size() == now.size();
    for (size_t i = 0; sameItems && i < now.size(); ++i) sameItems = shown[i].graphic == now[i].graphic;
    if (sameItems) {
        for (size_t i = 0; i < now.size(); ++i)
            if (!(shown[i] == now[i])) {
                out.push_back(shown[i].box);
                out.push_back(now[i].box);
            }
        return out;
    }
    // Items came, went or moved in the painting order: what came or went changes its
    // pixels, and the rest must keep their order, or everything is repainted.
    using Key = std::tuple<const Graphic*, uint64_t, int, int, int, int>;
    auto key = [](const Shown& s) { return Key{s.graphic, s.look, s.box.x0, s.box.y0, s.box.x1, s.box.y1}; };
    auto kept = [&](const std::vector<Shown>& from, const std::vector<Shown>& in, std::vector<const Shown*>& keep) {
        std::map<Key, int> count;
        for (const Shown& s : in) ++count[key(s)];
        for (const Shown& s : from) {
            auto it = count.find(key(s));
            if (it != count.end() && it->second > 0) {
                --it->second;
                keep.push_back(&s);
            } else {
                out.push_back(s.box);
            }
        }
    };
    std::vector<const Shown*> keptBefore, keptNow;
    kept(shown, now, keptBefore);
    kept(now, shown, keptNow);
    for (size_t i = 0; i < keptNow.size(); ++i)
        if (!(*keptBefore[i] == *keptNow[i])) return {PixelBox{0, 0, width, height}};
    return out;
}

void Renderer::Impl::Paint(const std::vector<DrawItem>& items, const Color& background) {
    if ((background.a >= 1) != opaqueFrame) Create(width, height, background.a >= 1);
    turnedMasks.clear();
    painted.clear();
    const double sw = Screen::width, sh = Screen::height;
    const bool fits = sw > 0 && sh > 0;
    double ox = 0, oy = 0;
    if (fits) {
        // Fit the screen into the image, centred on whole pixels.
        scale = std::min(width / sw, height / sh);
        ox = std::floor((width - sw * scale) * 0.5);
        oy = std::floor((height - sh * scale) * 0.5);
        base = Affine2D{static_cast<float>(scale), 0, 0, static_cast<float>(-scale), static_cast<float>(ox),
                        static_cast<float>(height - oy)};
    }
    LookHash frame;
    frame.Add(background);
    frame.Add(sw);
    frame.Add(sh);
    std::vector<Shown> now;
    std::vector<std::pair<const DrawItem*, Affine2D>> toPaint;
    if (fits) {
        for (const DrawItem& item : items) {
            if (!item.visible || !item.graphic) continue;
            if (item.clipped && (item.clip.width <= 0 || item.clip.height <= 0)) continue;
            Affine2D toScreen = item.toScreen;
            SeenFlatOn(*item.graphic, toScreen);
            if (!(base * toScreen).Invertible()) continue;
            Shown s;
            if (!Describe(item, base * toScreen, s)) continue;
            now.push_back(s);
            toPaint.emplace_back(&item, toScreen);
        }
    }
    std::vector<PixelBox> boxes;
    if (whole || frame.h != shownFrame) boxes = {PixelBox{0, 0, width, height}};
    else boxes = Merge(Changes(now));
    shown = std::move(now);
    shownFrame = frame.h;
    whole = false;
    if (boxes.empty()) return;
    ++paints;
    painted = boxes;

    cairo_save(cr);
    for (const PixelBox& b : boxes) cairo_rectangle(cr, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
    cairo_clip(cr);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, background.r, background.g, background.b, background.a);
    cairo_paint(cr);
    cairo_restore(cr);
    if (fits) {
        PrepareGlyphs(toPaint, boxes);
        if (ox > 0 || oy > 0) {
            cairo_rectangle(cr, ox, oy, width - 2 * ox, height - 2 * oy);
            cairo_clip(cr);
        }
        for (size_t i = 0; i < toPaint.size(); ++i) {
            const PixelBox& at = shown[i].box;
            if (std::any_of(boxes.begin(), boxes.end(), [&](const PixelBox& b) { return Overlap(at, b); }))
                PaintItem(*toPaint[i].first, toPaint[i].second);
        }
    }
    cairo_restore(cr);
    cairo_surface_flush(surface);
    surfaces.EndFrame();
}

bool Renderer::Impl::OffSurface(const Affine2D& m, const Rect& r) const {
    float x0, y0, x1, y1;
    Bounds(m, r, x0, y0, x1, y1);
    return x1 < 0 || y1 < 0 || x0 > width || y0 > height;
}

bool Renderer::Impl::SeenFlatOn(const Graphic& graphic, Affine2D& toScreen) {
    auto isRoot = [](const RectTransform* rt) {
        const Canvas* c = rt->Parts().canvas;
        return c && c->IsActiveAndEnabled() && c->IsRootCanvas();
    };
    RectTransform* self = graphic.GetRectTransform();
    bool turned = false;
    for (RectTransform* rt = self; rt && !turned; rt = isRoot(rt) ? nullptr : rt->ParentRect())
        turned = rt->localEulerAngles.x != 0 || rt->localEulerAngles.y != 0;
    if (!turned) return false;
    // A turn about x or y, seen straight on, squeezes (or mirrors) the rectangle in its
    // own plane: the flat part of the rotation that turns z, then x, then y.
    Affine2D m;
    for (RectTransform* rt = self; rt;) {
        bool root = isRoot(rt);
        Vector2 lp;
        if (root) {
            Rect r;
            rt->Resolve(Rect(0, 0, Screen::width, Screen::height), false, r, lp);
        } else {
            Vector3 p = rt->LocalPosition();
            lp = {p.x, p.y};
        }
        const Vector3& e = rt->localEulerAngles;
        float cx = std::cos(e.x * kDeg2Rad), sx = std::sin(e.x * kDeg2Rad);
        float cy = std::cos(e.y * kDeg2Rad), sy = std::sin(e.y * kDeg2Rad);
        float cz = std::cos(e.z * kDeg2Rad), sz = std::sin(e.z * kDeg2Rad);
        Affine2D local{(cy * cz + sy * sx * sz) * rt->localScale.x, cx * sz * rt->localScale.x,
                       (-cy * sz + sy * sx * cz) * rt->localScale.y, cx * cz * rt->localScale.y, lp.x, lp.y};
        m = local * m;
        rt = root ? nullptr : rt->ParentRect();
    }
    toScreen = m;
    return true;
}

void Renderer::Impl::PaintItem(const DrawItem& item, const Affine2D& toScreen) {
    Affine2D m = base * toScreen;
    if (!m.Invertible()) return;
    const Text* text = dynamic_cast<const Text*>(item.graphic);
    // Text may overflow its rectangle; its glyphs are culled one by one instead.
    if (!text && OffSurface(m, item.rect)) return;
    cairo_save(cr);
    if (item.clipped) {
        const Rect& k = item.clip;
        Vector2 lo = base.Apply({k.xMin(), k.yMax()});
        cairo_rectangle(cr, lo.x, lo.y, k.width * scale, k.height * scale);
        cairo_clip(cr);
        ClipToTurnedMasks(item);
    }
    cairo_matrix_t cm = ToCairo(m);
    cairo_set_matrix(cr, &cm);
    current = m;
    if (text) {
        PaintText(*text, item, m);
    } else if (auto* image = dynamic_cast<const Image*>(item.graphic)) {
        PaintImage(*image, item);
    } else if (auto* raw = dynamic_cast<const RawImage*>(item.graphic)) {
        PaintRawImage(*raw, item);
    } else {
        FlatRect(item.rect, item.color);
    }
    cairo_restore(cr);
}

void Renderer::Impl::ClipToTurnedMasks(const DrawItem& item) {
    // The draw list clips by the masks' bounds on screen, which is exact for upright
    // masks; a turned mask also clips by its own outline.
    for (Object* o = item.graphic->GetObject()->Parent(); o; o = o->Parent()) {
        RectTransform* rt = RectTransform::Of(o);
        if (!rt) continue;
        const Mask* mask = rt->Parts().mask;
        if (!mask || !mask->IsActiveAndEnabled()) continue;
        auto it = turnedMasks.find(rt);
        if (it == turnedMasks.end()) {
            Affine2D w = rt->LocalToWorld();
            bool turned = std::fabs(w.b) > 1e-6f || std::fabs(w.c) > 1e-6f;
            it = turnedMasks.emplace(rt, turned ? std::optional<Affine2D>(base * w) : std::nullopt).first;
        }
        if (!it->second) continue;
        cairo_matrix_t cm = ToCairo(*it->second);
        cairo_set_matrix(cr, &cm);
        Rect r = rt->GetRect();
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        cairo_clip(cr);
    }
    cairo_identity_matrix(cr);
}

void Renderer::Impl::FlatRect(const Rect& r, const Color& c) {
    if (c.a <= 0) return;
    cairo_set_source_rgba(cr, c.r, c.g, c.b, std::min(c.a, 1.0f));
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_fill(cr);
}

bool Renderer::Impl::SourceFor(const std::shared_ptr<const Texture>& texture, const Rect& src, uint32_t rgb,
                               bool isolated, Source& out) {
    const double top = texture->height - (src.y + src.height);  // rows from the top
    out.x = src.x;
    out.y = top;
    out.w = src.width;
    out.h = src.height;
    if (rgb == 0xffffff && !isolated) {
        out.surface = surfaces.Get(texture);
        return out.surface != nullptr;
    }
    // Only the region is copied (and tinted); its origin moves to the region's corner.
    double x0 = std::floor(std::min<double>(src.x, src.x + src.width));
    double x1 = std::ceil(std::max<double>(src.x, src.x + src.width));
    double y0 = std::floor(std::min(top, top + src.height)), y1 = std::ceil(std::max(top, top + src.height));
    out.surface = surfaces.GetTinted(texture, static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                                     static_cast<int>(y1 - y0), rgb);
    out.x -= std::clamp(x0, 0.0, static_cast<double>(texture->width));
    out.y -= std::clamp(y0, 0.0, static_cast<double>(texture->height));
    return out.surface != nullptr;
}

void Renderer::Impl::SetSource(const Source& source, const cairo_matrix_t& toSource) {
    cairo_pattern_t* p = cairo_pattern_create_for_surface(source.surface);
    cairo_pattern_set_matrix(p, &toSource);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(p, CAIRO_FILTER_GOOD);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

bool Renderer::Impl::Snap(const Rect& dest, PixelRect& out) const {
    const Affine2D& m = current;
    if (building || std::fabs(m.b) > 1e-6f * std::fabs(m.a) || std::fabs(m.c) > 1e-6f * std::fabs(m.d) || m.a <= 0 ||
        m.d >= 0)
        return false;
    // Each edge rounds on its own, so rectangles that touch still touch.
    int x0 = static_cast<int>(std::lround(m.a * dest.xMin() + m.tx)), x1 = static_cast<int>(std::lround(m.a * dest.xMax() + m.tx));
    int y0 = static_cast<int>(std::lround(m.d * dest.yMax() + m.ty)), y1 = static_cast<int>(std::lround(m.d * dest.yMin() + m.ty));
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

void Renderer::Impl::Blit(cairo_surface_t* made, const PixelRect& at, float alpha) {
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, made, at.x, at.y);
    cairo_rectangle(cr, at.x, at.y, at.w, at.h);
    FillWithAlpha(alpha);
}

namespace {

PixelPlane Plane(cairo_surface_t* s) {
    return {cairo_image_surface_get_data(s), cairo_image_surface_get_width(s), cairo_image_surface_get_height(s),
            cairo_image_surface_get_stride(s)};
}

}  // namespace

bool Renderer::Impl::OwnScaling(const Source& source, const PixelRect& at) {
    if (!SurfaceCache::Opaque(source.surface) || at.w <= 0 || at.h <= 0 || !(source.w > 0) || !(source.h > 0)) return false;
    // At its own size on whole pixels (a world view's buffer) it is a copy, which pixman does faster.
    if (source.w == at.w && source.h == at.h && source.x == std::floor(source.x) && source.y == std::floor(source.y))
        return false;
    // Cairo filters a shrink below three quarters otherwise (a box filter).
    return source.w / at.w < 1.0 / 0.75 && source.h / at.h < 1.0 / 0.75;
}

cairo_surface_t* Renderer::Impl::ScaledSurface(const Source& source, const PixelRect& at) {
    if (cairoOnly || !OwnScaling(source, at)) return nullptr;
    cairo_surface_t* made = cairo_image_surface_create(CAIRO_FORMAT_RGB24, at.w, at.h);
    if (cairo_surface_status(made) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(made);
        return nullptr;
    }
    cairo_surface_flush(source.surface);
    cairo_surface_flush(made);
    const PixelPlane from = Plane(source.surface);
    UprightMap map;
    map.kx = source.w / at.w;
    map.ky = source.h / at.h;
    map.tx = source.x;
    map.ty = source.y;
    map.centreX = at.w * 0.5;
    map.centreY = at.h * 0.5;
    ScaleOpaque(from, map, cairo_image_surface_get_data(made), cairo_image_surface_get_stride(made), 0, 0, at.w, at.h);
    cairo_surface_mark_dirty(made);
    return made;
}

bool Renderer::Impl::DirectClip(std::vector<PixelBox>& parts, PixelBox& bounds) {
    parts.clear();
    bounds = {width, height, 0, 0};
    if (cairoOnly || building || cairo_get_group_target(cr) != surface || cairo_get_operator(cr) != CAIRO_OPERATOR_OVER)
        return false;
    // The clip's rectangles in device pixels; the matrix stays as it was.
    cairo_matrix_t kept;
    cairo_get_matrix(cr, &kept);
    cairo_identity_matrix(cr);
    cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
    cairo_set_matrix(cr, &kept);
    bool whole = clip->status == CAIRO_STATUS_SUCCESS;
    for (int i = 0; whole && i < clip->num_rectangles; ++i) {
        const cairo_rectangle_t& r = clip->rectangles[i];
        whole = r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.width == std::floor(r.width) && r.height == std::floor(r.height);
        PixelBox b{std::max(0, static_cast<int>(r.x)), std::max(0, static_cast<int>(r.y)),
                   std::min(width, static_cast<int>(r.x + r.width)), std::min(height, static_cast<int>(r.y + r.height))};
        if (!whole || b.Empty()) continue;
        parts.push_back(b);
        bounds = Union(bounds, b);
    }
    cairo_rectangle_list_destroy(clip);
    if (!whole) return false;
    cairo_surface_flush(surface);
    return true;
}

std::vector<PixelBox> Renderer::Impl::Within(const std::vector<PixelBox>& clip, const PixelBox& box, PixelBox& bounds) {
    std::vector<PixelBox> parts;
    bounds = {box.x1, box.y1, box.x0, box.y0};
    for (const PixelBox& c : clip) {
        PixelBox b{std::max(c.x0, box.x0), std::max(c.y0, box.y0), std::min(c.x1, box.x1), std::min(c.y1, box.y1)};
        if (b.Empty()) continue;
        parts.push_back(b);
        bounds = Union(bounds, b);
    }
    return parts;
}

bool Renderer::Impl::ScaleOntoFrame(const Source& source, const PixelRect& at) {
    if (!OwnScaling(source, at)) return false;
    std::vector<PixelBox> clip;
    PixelBox clipBounds;
    if (!DirectClip(clip, clipBounds)) return false;
    PixelBox bounds;
    const std::vector<PixelBox> parts = Within(clip, {at.x, at.y, at.x + at.w, at.y + at.h}, bounds);
    if (parts.empty()) return true;
    cairo_surface_flush(source.surface);
    const PixelPlane from = Plane(source.surface);
    UprightMap map;
    map.kx = source.w / at.w;
    map.ky = source.h / at.h;
    map.tx = source.x - at.x * map.kx;
    map.ty = source.y - at.y * map.ky;
    // Cairo makes its filter exact at the middle of what it draws.
    map.centreX = (bounds.x0 + bounds.x1) * 0.5;
    map.centreY = (bounds.y0 + bounds.y1) * 0.5;
    uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (const PixelBox& b : parts) {
        // A screen-sized backdrop is worth a few threads.
        ScaleOpaque(from, map, data, stride, b.x0, b.y0, b.x1, b.y1, BandThreads(b.Area(), kPixelsPerThread, kMaxThreads));
        cairo_surface_mark_dirty_rectangle(surface, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
    }
    return true;
}

void Renderer::Impl::PaintTexture(const std::shared_ptr<const Texture>& texture, Rect src, const Rect& dest,
                                  const Color& c, bool isolated) {
    if (dest.width == 0 || dest.height == 0 || src.width == 0 || src.height == 0) return;
    const uint32_t rgb = Rgb8(c);
    Source source;
    if (!SourceFor(texture, src, rgb, isolated, source)) {
        FlatRect(dest, c);
        return;
    }
    PixelRect at;
    if (Snap(dest, at)) {
        // Upright: whole pixels, and a copy at the drawn size once the same draw comes
        // again, so a still screen costs copies rather than filtered scaling.
        if (at.w <= 0 || at.h <= 0) return;
        SurfaceCache::Key key;
        key.Of(*texture);
        key.kind = isolated ? 2 : 1;
        // The region in the texture, not in the (possibly cut out) source surface.
        key.x = src.x;
        key.y = static_cast<float>(texture->height) - (src.y + src.height);
        key.w = src.width;
        key.h = src.height;
        key.rgb = rgb;
        key.width = at.w;
        key.height = at.h;
        SurfaceCache::Made& made = surfaces.Find(texture, key);
        cairo_matrix_t toSource;
        cairo_matrix_init(&toSource, source.w / at.w, 0, 0, source.h / at.h, source.x, source.y);
        if (!made.surface && made.requests >= 2) {
            if (cairo_surface_t* scaled = ScaledSurface(source, at)) {
                surfaces.Store(key, scaled);
            } else {
                MakeAndStore(key, at, SurfaceCache::Opaque(source.surface), [&] {
                    SetSource(source, toSource);
                    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
                    cairo_paint(cr);
                });
            }
        }
        if (made.surface) {
            Blit(made.surface, at, c.a);
            return;
        }
        if (c.a >= 1 && ScaleOntoFrame(source, at)) return;
        cairo_identity_matrix(cr);
        cairo_matrix_t shifted = toSource;
        cairo_matrix_translate(&shifted, -at.x, -at.y);
        SetSource(source, shifted);
        cairo_rectangle(cr, at.x, at.y, at.w, at.h);
        FillWithAlpha(c.a);
        return;
    }
    double kx = src.width / dest.width, ky = src.height / dest.height;
    cairo_matrix_t pm;
    cairo_matrix_init(&pm, kx, 0, 0, -ky, source.x - dest.x * kx, source.y + dest.yMax() * ky);
    SetSource(source, pm);
    cairo_rectangle(cr, dest.x, dest.y, dest.width, dest.height);
    FillWithAlpha(c.a);
}

void Renderer::Impl::FillWithAlpha(float alpha) {
    if (alpha >= 1) {
        cairo_fill(cr);
        return;
    }
    cairo_save(cr);
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

void Renderer::Impl::PaintSliced(const Sprite& sprite, const Rect& r, const Color& c) {
    PixelRect at;
    if (Snap(r, at)) {
        // Upright: the nine parts are put together once at the drawn size and copied after.
        if (at.w <= 0 || at.h <= 0) return;
        SurfaceCache::Key key;
        key.Of(*sprite.texture);
        key.kind = 3;
        key.x = sprite.rect.x;
        key.y = sprite.rect.y;
        key.w = sprite.rect.width;
        key.h = sprite.rect.height;
        key.rgb = Rgb8(c);
        key.width = at.w;
        key.height = at.h;
        const Sprite::Border& b = sprite.border;
        key.border[0] = b.left;
        key.border[1] = b.bottom;
        key.border[2] = b.right;
        key.border[3] = b.top;
        SurfaceCache::Made& made = surfaces.Find(sprite.texture, key);
        cairo_surface_t* whole = surfaces.Get(sprite.texture);
        if (!whole) {
            FlatRect(r, c);
            return;
        }
        if (!made.surface && made.requests >= 2) {
            MakeAndStore(key, at, SurfaceCache::Opaque(whole), [&] {
                // The made surface maps the rectangle onto its pixels, y down.
                cairo_matrix_t fit;
                cairo_matrix_init(&fit, at.w / r.width, 0, 0, -at.h / r.height, -r.x * at.w / r.width,
                                  r.yMax() * at.h / r.height);
                cairo_set_matrix(cr, &fit);
                PaintSlices(sprite, r, c);
            });
        }
        if (made.surface) {
            Blit(made.surface, at, c.a);
            return;
        }
    }
    cairo_save(cr);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_clip(cr);
    bool group = c.a < 1;
    if (group) cairo_push_group(cr);
    PaintSlices(sprite, r, c);
    if (group) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, c.a);
    }
    cairo_restore(cr);
}

void Renderer::Impl::PaintSlices(const Sprite& sprite, const Rect& r, const Color& c) {
    const Sprite::Border& b = sprite.border;
    const Rect& sr = sprite.rect;
    float left = std::clamp(b.left, 0.0f, sr.width), right = std::clamp(b.right, 0.0f, sr.width - left);
    float bottom = std::clamp(b.bottom, 0.0f, sr.height), top = std::clamp(b.top, 0.0f, sr.height - bottom);
    // Borders wider than the rectangle shrink together.
    float kx = left + right > r.width && left + right > 0 ? r.width / (left + right) : 1.0f;
    float ky = bottom + top > r.height && bottom + top > 0 ? r.height / (bottom + top) : 1.0f;
    const float sxs[4] = {sr.x, sr.x + left, sr.xMax() - right, sr.xMax()};
    const float sys[4] = {sr.y, sr.y + bottom, sr.yMax() - top, sr.yMax()};
    const float dxs[4] = {r.x, r.x + left * kx, r.xMax() - right * kx, r.xMax()};
    const float dys[4] = {r.y, r.y + bottom * ky, r.yMax() - top * ky, r.yMax()};
    cairo_save(cr);
    // The nine parts meet without antialiased seams; the rectangle's clip smooths the outer edge.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Rect src(sxs[col], sys[row], sxs[col + 1] - sxs[col], sys[row + 1] - sys[row]);
            Rect dest(dxs[col], dys[row], dxs[col + 1] - dxs[col], dys[row + 1] - dys[row]);
            if (src.width <= 0 || src.height <= 0 || dest.width <= 0 || dest.height <= 0) continue;
            PaintTexture(sprite.texture, src, dest, Color(c.r, c.g, c.b, 1), true);
        }
    }
    cairo_restore(cr);
}

void Renderer::Impl::PaintTiled(const Sprite& sprite, const Rect& r, const Color& c) {
    const Rect& sr = sprite.rect;
    // Tiles smaller than a pixel would only cost time; draw the sprite stretched instead.
    if (sr.width * scale < 1 || sr.height * scale < 1) {
        PaintTexture(sprite.texture, sr, r, c);
        return;
    }
    const Texture& t = *sprite.texture;
    int x = static_cast<int>(std::floor(sr.x)), y = static_cast<int>(std::floor(t.height - sr.yMax()));
    int w = static_cast<int>(std::ceil(sr.width)), h = static_cast<int>(std::ceil(sr.height));
    cairo_surface_t* s = surfaces.GetTinted(sprite.texture, x, y, w, h, Rgb8(c));
    if (!s) {
        FlatRect(r, c);
        return;
    }
    cairo_pattern_t* p = cairo_pattern_create_for_surface(s);
    // Whole tiles start at the lower-left corner.
    cairo_matrix_t pm;
    cairo_matrix_init(&pm, 1, 0, 0, -1, -r.x, r.y + cairo_image_surface_get_height(s));
    cairo_pattern_set_matrix(p, &pm);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    FillWithAlpha(c.a);
    cairo_pattern_destroy(p);
}

void Renderer::Impl::PaintImage(const Image& image, const DrawItem& item) {
    const Color& c = item.color;
    if (c.a <= 0) return;
    std::shared_ptr<const Sprite> sprite = image.sprite;
    bool art = sprite && sprite->texture && SurfaceCache::Drawable(*sprite->texture) && sprite->rect.width > 0 &&
               sprite->rect.height > 0;
    if (!art) sprite.reset();
    Rect dest = art ? image.DrawRect() : item.rect;
    if (image.type == ImageType::Filled) {
        float amount = image.FillAmount();
        if (amount <= 0) return;
        if (amount < 1) {
            FillPath(cr, image.fillMethod, image.fillOrigin, image.fillClockwise, amount, dest);
            cairo_clip(cr);
        }
    }
    // Without art a sprite is a flat shape in its colour, so a screen reads before its artwork exists.
    if (!sprite) {
        FlatRect(dest, c);
        return;
    }
    if (image.type == ImageType::Sliced && sprite->border.Any()) {
        PaintSliced(*sprite, item.rect, c);
    } else if (image.type == ImageType::Tiled) {
        PaintTiled(*sprite, item.rect, c);
    } else {
        PaintTexture(sprite->texture, sprite->rect, image.type == ImageType::Sliced ? item.rect : dest, c);
    }
}

void Renderer::Impl::PaintRawImage(const RawImage& raw, const DrawItem& item) {
    const Color& c = item.color;
    if (c.a <= 0) return;
    std::shared_ptr<const Texture> texture = raw.texture;
    if (!texture || !SurfaceCache::Drawable(*texture)) {
        FlatRect(item.rect, c);
        return;
    }
    const Rect& uv = raw.uvRect;
    Rect src(uv.x * texture->width, uv.y * texture->height, uv.width * texture->width, uv.height * texture->height);
    PaintTexture(texture, src, item.rect, c);
}

template <class Each>
void Renderer::Impl::ForEachGlyph(const Text& text, const DrawItem& item, const Affine2D& m, Each&& each) {
    const TextLayout& layout = text.Layout();
    if (layout.glyphs.empty()) return;
    // Each glyph keeps its own (rich-text) colour; tint and group alpha apply on top.
    float baseAlpha = text.color.a * text.tint.a;
    float groupAlpha = baseAlpha > 1e-6f ? item.color.a / baseAlpha : CanvasGroup::EffectiveAlpha(text.GetObject());
    if (groupAlpha <= 0) return;
    const double det = std::fabs(static_cast<double>(m.Determinant()));
    const double s = std::sqrt(det);  // pixels per local unit
    const bool upright = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && m.a > 0 && m.d < 0 &&
                         std::fabs(m.a + m.d) <= 1e-4f * m.a;
    for (const PlacedGlyph& g : layout.glyphs) {
        GlyphDraw d;
        d.glyph = &g;
        d.color = {g.color.r * text.tint.r, g.color.g * text.tint.g, g.color.b * text.tint.b, g.color.a * text.tint.a * groupAlpha};
        if (d.color.a <= 0 || g.codepoint == ' ') continue;
        d.pixelSize = g.size * s;
        d.unitPixels = s;
        if (d.pixelSize < 0.5) continue;
        d.straight = upright && !g.italic && d.pixelSize <= GlyphCache::kMaxPixelSize;
        if (d.straight) {
            // Whole-pixel baseline and quarter-pixel pen positions keep small text crisp.
            double px = m.a * g.x + m.tx;
            d.penX = std::floor(px);
            int steps = static_cast<int>(std::lround((px - d.penX) * GlyphCache::kSteps));
            if (steps == GlyphCache::kSteps) {
                d.penX += 1;
                steps = 0;
            }
            d.size = static_cast<float>(d.pixelSize);
            d.subpixel = static_cast<float>(steps) / GlyphCache::kSteps;
        } else {
            // Turned, mirrored, slanted or very large: a bitmap at the glyph's pixel size under the full transform.
            d.size = static_cast<float>(std::min(d.pixelSize, static_cast<double>(GlyphCache::kMaxPixelSize)));
        }
        each(d);
    }
}

void Renderer::Impl::PrepareGlyphs(const std::vector<std::pair<const DrawItem*, Affine2D>>& items, const std::vector<PixelBox>& boxes) {
    std::vector<GlyphCache::Request> requests;
    for (size_t i = 0; i < items.size(); ++i) {
        const auto* text = dynamic_cast<const Text*>(items[i].first->graphic);
        if (!text || !std::any_of(boxes.begin(), boxes.end(), [&](const PixelBox& b) { return Overlap(shown[i].box, b); })) continue;
        std::shared_ptr<const Font> font = text->font ? text->font : Font::Default();
        if (!font->HasOutlines()) continue;
        ForEachGlyph(*text, *items[i].first, base * items[i].second, [&](const GlyphDraw& d) {
            requests.push_back({font, d.glyph->codepoint, d.size, d.subpixel});
        });
    }
    glyphs.Prepare(requests, kMaxThreads);
}

void Renderer::Impl::PaintText(const Text& text, const DrawItem& item, const Affine2D& m) {
    std::shared_ptr<const Font> font = text.font ? text.font : Font::Default();
    // Upright glyphs go straight into the frame where they can (direct 1), else through Cairo (-1).
    int direct = 0;
    std::vector<PixelBox> parts;
    PixelBox clipBox;
    uint8_t* frame = cairo_image_surface_get_data(surface);
    const int frameStride = cairo_image_surface_get_stride(surface);
    bool touched = false;
    ForEachGlyph(text, item, m, [&](const GlyphDraw& d) {
        const PlacedGlyph& g = *d.glyph;
        const Color& gc = d.color;
        const double pixelSize = d.pixelSize, s = d.unitPixels;
        cairo_set_source_rgba(cr, gc.r, gc.g, gc.b, std::min(gc.a, 1.0f));
        if (!font->HasOutlines()) {
            // The metrics-only stand-in font draws boxes where the glyphs go.
            cairo_matrix_t cm = ToCairo(m);
            cairo_set_matrix(cr, &cm);
            double asc = font->Ascent(g.size) * 0.7;
            cairo_rectangle(cr, g.x + g.advance * 0.15, g.y, g.advance * 0.7, asc);
            cairo_set_line_width(cr, std::max(0.5, g.size / 16.0));
            cairo_stroke(cr);
            return;
        }
        const double boldShift = std::max(1.0, std::round(pixelSize / 24.0));
        const GlyphCache::Glyph* glyph = glyphs.Get(font, g.codepoint, d.size, d.subpixel);
        if (!glyph || !glyph->pattern) return;
        if (d.straight) {
            double X = d.penX + glyph->x0, Y = std::round(m.d * g.y + m.ty) + glyph->y0;
            if (X > width || Y > height || X + glyph->width + boldShift < 0 || Y + glyph->height < 0) return;
            if (direct == 0) direct = DirectClip(parts, clipBox) ? 1 : -1;
            if (direct > 0) {
                // Straight into the frame, as Cairo would composite the glyph's coverage.
                cairo_surface_t* bitmap = nullptr;
                cairo_pattern_get_surface(glyph->pattern, &bitmap);
                const uint8_t* coverage = cairo_image_surface_get_data(bitmap);
                const int coverageStride = cairo_image_surface_get_stride(bitmap);
                const uint32_t colour = SolidPixel(gc.r, gc.g, gc.b, std::min(gc.a, 1.0f));
                const int x = static_cast<int>(X), y = static_cast<int>(Y);
                for (int pass = 0; pass < (g.bold ? 2 : 1); ++pass)
                    for (const PixelBox& b : parts)
                        MaskSolid(colour, coverage, glyph->width, glyph->height, coverageStride, x + pass * static_cast<int>(boldShift), y,
                                  frame, frameStride, b.x0, b.y0, b.x1, b.y1);
                touched = true;
                return;
            }
            cairo_identity_matrix(cr);
            for (int pass = 0; pass < (g.bold ? 2 : 1); ++pass) {
                cairo_matrix_t pm;
                cairo_matrix_init_translate(&pm, -(X + pass * boldShift), -Y);
                cairo_pattern_set_matrix(glyph->pattern, &pm);
                cairo_mask(cr, glyph->pattern);
            }
            return;
        }
        double k = pixelSize / d.size / s;  // local units per bitmap pixel
        for (int pass = 0; pass < (g.bold ? 2 : 1); ++pass) {
            cairo_matrix_t cm = ToCairo(m);
            cairo_set_matrix(cr, &cm);
            cairo_translate(cr, g.x + pass * boldShift / s, g.y);
            if (g.italic) {
                cairo_matrix_t shear;
                cairo_matrix_init(&shear, 1, 0, 0.2, 1, 0, 0);
                cairo_transform(cr, &shear);
            }
            cairo_scale(cr, k, -k);
            cairo_matrix_t pm;
            cairo_matrix_init_translate(&pm, -glyph->x0, -glyph->y0);
            cairo_pattern_set_matrix(glyph->pattern, &pm);
            cairo_mask(cr, glyph->pattern);
        }
    });
    if (touched && !clipBox.Empty())
        cairo_surface_mark_dirty_rectangle(surface, clipBox.x0, clipBox.y0, clipBox.x1 - clipBox.x0, clipBox.y1 - clipBox.y0);
}

Renderer::Renderer(int width, int height) : impl_(std::make_unique<Impl>()) {
    if (!impl_->Create(width, height, true)) impl_->Create(1, 1, true);
}

Renderer::~Renderer() { Detach(); }

bool Renderer::Resize(int width, int height) {
    if (width == impl_->width && height == impl_->height) return true;
    return impl_->Create(width, height, impl_->opaqueFrame);
}

int Renderer::Width() const { return impl_->width; }
int Renderer::Height() const { return impl_->height; }

void Renderer::Render() {
    UiSystem* ui = UiSystem::Find();
    Render(ui ? ui->BuildDrawList() : std::vector<DrawItem>{});
}

void Renderer::Render(const std::vector<DrawItem>& items) { impl_->Paint(items, background); }

void Renderer::Attach(Engine& engine) {
    Detach();
    impl_->engine = &engine;
    impl_->runId = engine.RunId();
    impl_->system = engine.AddSystem(Phase::Render, [this] { Render(); });
}

void Renderer::Detach() {
    // The engine may already be gone; only the live one still holds the system.
    Engine* e = impl_->engine;
    if (e && Engine::Current() == e && e->RunId() == impl_->runId) e->RemoveSystem(impl_->system);
    impl_->engine = nullptr;
    impl_->system = 0;
}

bool Renderer::Attached() const {
    Engine* e = impl_->engine;
    return e && Engine::Current() == e && e->RunId() == impl_->runId;
}

Texture Renderer::Snapshot() const {
    Texture t;
    t.width = impl_->width;
    t.height = impl_->height;
    t.pixels.resize(static_cast<size_t>(t.width) * t.height * 4);
    cairo_surface_flush(impl_->surface);
    const uint8_t* data = cairo_image_surface_get_data(impl_->surface);
    const int stride = cairo_image_surface_get_stride(impl_->surface);
    uint8_t* out = t.pixels.data();
    for (int y = 0; y < t.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < t.width; ++x, out += 4) {
            uint32_t p = row[x];
            uint32_t a = impl_->opaqueFrame ? 255 : p >> 24;  // a frame without alpha leaves its top byte undefined
            auto un = [a](uint32_t c) { return static_cast<uint8_t>(a == 0 ? 0 : std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
            out[0] = un(p >> 16 & 0xff);
            out[1] = un(p >> 8 & 0xff);
            out[2] = un(p & 0xff);
            out[3] = static_cast<uint8_t>(a);
        }
    }
    return t;
}

const uint8_t* Renderer::Pixels() const {
    cairo_surface_flush(impl_->surface);
    return cairo_image_surface_get_data(impl_->surface);
}

int Renderer::Stride() const { return cairo_image_surface_get_stride(impl_->surface); }

const std::vector<PixelBox>& Renderer::Painted() const { return impl_->painted; }
uint64_t Renderer::Paints() const { return impl_->paints; }
void Renderer::Invalidate() { impl_->whole = true; }

void Renderer::DrawAllWithCairo(bool on) { impl_->cairoOnly = on; }

size_t Renderer::CachedGlyphs() const { return impl_->glyphs.Size(); }
size_t Renderer::CachedSurfaces() const { return impl_->surfaces.Count(); }

}  // namespace engine

#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class Component;
class Resources;
struct Prefab;
}  // namespace engine

// A screen written as a tree of parts instead of step-by-step building code.
// Building a description yields the same engine objects a hand-written builder
// makes (rectangles, images, texts, buttons, layout groups), so the screens'
// components, the tests and the renderer see no difference. A component that
// reads parts declares them by name, and registering a description checks that
// every declared part is in it: a forgotten part stops the app at start-up with
// the prefab's and the part's names instead of showing up as a null later.
namespace layout {

using engine::Color;
using engine::Vector2;

// Where a part sits in its parent, in fractions of the parent's rectangle.
struct Anchor {
    Vector2 min{0.5f, 0.5f}, max{0.5f, 0.5f}, pivot{0.5f, 0.5f};
};
inline constexpr Anchor kCentre{};
inline constexpr Anchor kFill{{0, 0}, {1, 1}, {0.5f, 0.5f}};
inline constexpr Anchor kTop{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}};
inline constexpr Anchor kBottom{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}};
inline constexpr Anchor kLeft{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}};
inline constexpr Anchor kRight{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}};
inline constexpr Anchor kTopLeft{{0, 1}, {0, 1}, {0, 1}};
inline constexpr Anchor kTopRight{{1, 1}, {1, 1}, {1, 1}};
inline constexpr Anchor kTopEdge{{0, 1}, {1, 1}, {0.5f, 1}};       // full width along the top
inline constexpr Anchor kBottomEdge{{0, 0}, {1, 0}, {0.5f, 0}};    // full width along the foot

// Space kept inside a part's edges: around a group's children, or around a stretched part.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    static constexpr Padding All(float p) { return {p, p, p, p}; }
};

enum class Kind { Panel, Image, Text, Button, Toggle, ScrollList, Input };
enum class Group { None, Vertical, Horizontal, Grid };

// One component a part carries, with the parts it declares it reads.
struct Declaration {
    // A path under the component's object ("Card/Front"), or from the prefab's root when it starts with "/".
    std::string part;
    // Fills the field from the found object; false when the object lacks what the field holds.
    std::function<bool(engine::Component&, engine::Object&)> bind;
    // Whether the field holds something now.
    std::function<bool(const engine::Component&)> bound;
};

struct DeclaredParts {
    std::string component;
    std::vector<Declaration> parts;
};

// The parts a component of type C reads, each bound to one of its fields:
//   static const layout::DeclaredParts& Parts() {
//       static const auto parts = layout::Reads<Cell>("Cell").Part("Card/Front", &Cell::front).Done();
//       return parts;
//   }
// A field of type Ref<engine::Object> takes the object itself; any other Ref<T> or T* takes its T component.
template <class C>
class Reads {
public:
    explicit Reads(std::string component) { list_.component = std::move(component); }

    template <class F, class Owner>
    Reads& Part(std::string path, F Owner::*field) {
        static_assert(std::is_base_of_v<Owner, C>, "a field of the component or of a base of it");
        return Add<F>(std::move(path), [field](C& c) -> F& { return c.*field; });
    }
    // One slot of an array of parts ("Game0", "Game1", ...).
    template <class F, size_t N, class Owner>
    Reads& Part(std::string path, std::array<F, N> Owner::*field, size_t index) {
        static_assert(std::is_base_of_v<Owner, C>, "a field of the component or of a base of it");
        return Add<F>(std::move(path), [field, index](C& c) -> F& { return (c.*field)[index]; });
    }
    DeclaredParts Done() { return std::move(list_); }

private:
    template <class F, class Get>
    Reads& Add(std::string path, Get get) {
        Declaration d;
        d.part = std::move(path);
        d.bind = [get](engine::Component& c, engine::Object& o) {
            using Target = typename Pointee<F>::type;
            Target* found = nullptr;
            if constexpr (std::is_same_v<Target, engine::Object>)
                found = &o;
            else if constexpr (std::is_same_v<Target, engine::RectTransform>)
                found = engine::RectTransform::Of(&o);
            else
                found = o.GetComponent<Target>();
            if (!found) return false;
            get(static_cast<C&>(c)) = found;
            return true;
        };
        d.bound = [get](const engine::Component& c) {
            const F& field = get(const_cast<C&>(static_cast<const C&>(c)));
            if constexpr (std::is_pointer_v<F>)
                return field != nullptr;
            else
                return static_cast<bool>(field);
        };
        list_.parts.push_back(std::move(d));
        return *this;
    }
    template <class F>
    struct Pointee;
    template <class T>
    struct Pointee<engine::Ref<T>> {
        using type = T;
    };
    template <class T>
    struct Pointee<T*> {
        using type = T;
    };
    DeclaredParts list_;
};

// What a type declares, for checks that walk built trees. Filled when a description carrying the
// component is made, so every type a registered description uses is known.
const DeclaredParts* DeclaredBy(std::type_index type);
void Declare(std::type_index type, const DeclaredParts* parts);

class Part {
public:
    Part(Kind kind, std::string name);

    // Placing. A position and size alone centre the part in its parent, as the Box builders did.
    Part& At(float x, float y);
    Part& Size(float width, float height);
    Part& Anchored(Anchor anchor);
    // Fills the parent, less the padding (the part's own position and size are dropped).
    Part& Stretch(Padding inset = {});
    Part& Scale(float x, float y);

    // Its look, from the theme: a surface colour for panels, images and buttons.
    Part& Fill(Color colour, bool takesTaps = true);
    // A text's colour and type size.
    Part& Ink(Color colour, int typeSize);
    Part& Says(std::string text);
    Part& Align(engine::TextAnchor alignment);
    Part& Bold();
    Part& BestFit();

    // Laying out its children: padding, spacing and a group.
    Part& Column(float spacing = 0, Padding padding = {});
    Part& Row(float spacing = 0, Padding padding = {});
    // Cells of one size, wrapping after `columns` (0: as many as fit).
    Part& Grid(Vector2 cell, Vector2 spacing = {}, int columns = 0, Padding padding = {});
    Part& ChildAlignment(engine::TextAnchor alignment);
    // Whether a row or column sizes its children (on) or leaves their own sizes (off).
    Part& ControlChildren(bool width, bool height);
    Part& ExpandChildren(bool width, bool height);
    // What the part asks of the group it sits in.
    Part& Preferred(float width, float height);
    Part& Flexible(float width, float height);
    Part& IgnoreLayout();

    // A recycling list's cells and row pitch (ScrollList parts only); paged lists load more at the end.
    Part& Cells(std::shared_ptr<const engine::Prefab> cell, int pitch, bool paged = false);

    Part& Hidden();
    Part& Disabled();  // the part's graphic starts switched off

    // Adds a component of type C; its declared parts are bound by name when the tree is built.
    template <class C>
    Part& With() {
        Attached a;
        a.type = std::type_index(typeid(C));
        if constexpr (requires { C::Parts(); }) {
            a.parts = &C::Parts();
            Declare(a.type, a.parts);
        }
        a.add = [](engine::Object& o) -> engine::Component* { return o.AddComponent<C>(); };
        attached_.push_back(std::move(a));
        return *this;
    }
    // The same with the parts this use of C reads, for a component whose prefabs give it different sets.
    template <class C>
    Part& With(const DeclaredParts& parts) {
        Attached a;
        a.type = std::type_index(typeid(C));
        a.parts = &parts;
        a.add = [](engine::Object& o) -> engine::Component* { return o.AddComponent<C>(); };
        attached_.push_back(std::move(a));
        return *this;
    }
    // Anything else, run on the built object once its children exist.
    Part& Then(std::function<void(engine::Object&)> step);

    Part& Holds(std::vector<Part> children);

    const std::string& Name() const { return name_; }
    Kind GetKind() const { return kind_; }
    const std::vector<Part>& Children() const { return children_; }

    // Builds the tree onto `root` (taking the root part's own rectangle and components) and binds
    // every declared part. Throws MissingPart when a declared part is not there.
    void BuildOnto(engine::Object& root) const;
    engine::Object* BuildUnder(engine::Object* parent) const;

    // Every declared part that this description lacks, as "Component: part".
    std::vector<std::string> Missing() const;
    // Every name used twice under one parent, as "parent/name".
    std::vector<std::string> Repeated() const;

private:
    struct Attached {
        std::type_index type = std::type_index(typeid(void));
        const DeclaredParts* parts = nullptr;
        std::function<engine::Component*(engine::Object&)> add;
    };
    void Make(engine::Object& o, std::vector<std::pair<engine::Component*, const DeclaredParts*>>& readers) const;
    void Collect(const std::string& prefix, std::vector<std::string>& paths) const;
    void Declared(const std::string& at, std::vector<std::pair<std::string, std::string>>& wanted) const;

    Kind kind_;
    std::string name_;
    Anchor anchor_;
    Vector2 position_{0, 0}, size_{0, 0}, scale_{1, 1};
    bool hasSize_ = false;
    std::optional<Padding> stretch_;
    std::optional<Color> fill_;
    bool takesTaps_ = true;
    std::optional<Color> ink_;
    int typeSize_ = 0;
    std::string text_;
    std::optional<engine::TextAnchor> align_;
    bool bold_ = false, bestFit_ = false;
    Group group_ = Group::None;
    float spacing_ = 0;
    Padding padding_;
    Vector2 cell_{100, 100}, cellSpacing_{0, 0};
    int columns_ = 0;
    std::optional<engine::TextAnchor> childAlign_;
    bool controlWidth_ = true, controlHeight_ = true, expandWidth_ = true, expandHeight_ = true;
    std::optional<Vector2> preferred_, flexible_;
    bool ignoreLayout_ = false;
    std::shared_ptr<const engine::Prefab> cells_;
    int pitch_ = 0;
    bool paged_ = false;
    bool hidden_ = false, disabled_ = false;
    std::vector<Attached> attached_;
    std::vector<std::function<void(engine::Object&)>> then_;
    std::vector<Part> children_;
};

Part Panel(std::string name);
Part Image(std::string name);
Part Text(std::string name);
// An image that takes taps, with its Button; a label child "Text" when given one.
Part Button(std::string name);
Part Toggle(std::string name);
Part ScrollList(std::string name);
// A text box over an image, with its input field: "Text" and "Placeholder" under it.
Part Input(std::string name);

struct MissingPart : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Registers a described prefab: checks it first (every declared part present, no name twice under
// one parent) and throws MissingPart naming the prefab and the part when it fails. `wire` runs after
// each build for what a description cannot say (taps, sprites, animations).
void Register(engine::Resources& resources, const std::string& path, Part description,
              std::function<void(engine::Object& root)> wire = {});
// The same check for a description used as a cell prefab built in code.
std::shared_ptr<engine::Prefab> CellPrefab(const std::string& path, Part description,
                                           std::function<void(engine::Object& root)> wire = {});

// Runs target's action when the button on `button` is tapped, while target still exists.
template <class C>
void OnTap(engine::Object* button, C* target, void (C::*action)()) {
    engine::Ref<C> self(target);
    button->GetComponent<engine::Button>()->onClick.Add([self, action] {
        if (self) (self.Get()->*action)();
    });
}

// What a built tree lacks: for every component with declared parts, each part left unbound, as
// "path/Component: part". For checks over prefabs built any way.
std::vector<std::string> UnboundParts(engine::Object& root);

}  // namespace layout

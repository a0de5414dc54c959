/*
 * Checks descriptions made of Parts and turns them into engine objects. Register and CellPrefab
 * first compare the declared part paths with the paths in the description, then keep a builder
 * that can run many times. Each build makes the whole tree, collecting the components that read
 * parts, binds their fields in a second pass, and runs the wire function last. A registry of
 * declarations by component type is shared with UnboundParts, which inspects trees that are
 * already built.
 */
#include "ui/LayoutTree.h"

#include <map>
#include <set>
#include <stdexcept>

#include "engine/Component.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/LoadMoreTableView.h"
#include "ui/ScrollList.h"
#include "ui/TableView.h"

namespace layout {

namespace {
// A function-local static exists from its first use, so Declare works even when called during
// static initialisation. It holds bare pointers: the DeclaredParts must outlive it, as the
// function statics returned by Parts() do.
std::map<std::type_index, const DeclaredParts*>& Declarations() {
    static std::map<std::type_index, const DeclaredParts*> declared;
    return declared;
}

engine::RectOffset Offset(const Padding& p) {
    // The casts drop fractions, so a padding of 7.9 becomes 7.
    return {static_cast<int>(p.left), static_cast<int>(p.right), static_cast<int>(p.top), static_cast<int>(p.bottom)};
}
}  // namespace

const DeclaredParts* DeclaredBy(std::type_index type) {
    auto it = Declarations().find(type);
    return it == Declarations().end() ? nullptr : it->second;
}

// A second declaration for the same type replaces the first.
void Declare(std::type_index type, const DeclaredParts* parts) { Declarations()[type] = parts; }

Part::Part(Kind kind, std::string name) : kind_(kind), name_(std::move(name)) {}

Part& Part::At(float x, float y) {
    position_ = {x, y};
    return *this;
}
// The flag tells an explicit size of 0 by 0 from no size given, in which case Make leaves the
// rectangle's sizeDelta alone.
Part& Part::Size(float width, float height) {
    size_ = {width, height};
    hasSize_ = true;
    return *this;
}
Part& Part::Anchored(Anchor anchor) {
    anchor_ = anchor;
    return *this;
}
// Takes precedence over At, Size and Anchored in whatever order they are called, because Make
// tests stretch_ first.
Part& Part::Stretch(Padding inset) {
    stretch_ = inset;
    return *this;
}
Part& Part::Scale(float x, float y) {
    scale_ = {x, y};
    return *this;
}
// Read for every kind but Text, whose colour comes from Ink.
Part& Part::Fill(Color colour, bool takesTaps) {
    fill_ = colour;
    takesTaps_ = takesTaps;
    return *this;
}
Part& Part::Ink(Color colour, int typeSize) {
    ink_ = colour;
    typeSize_ = typeSize;
    return *this;
}
Part& Part::Says(std::string text) {
    text_ = std::move(text);
    return *this;
}
Part& Part::Align(engine::TextAnchor alignment) {
    align_ = alignment;
    return *this;
}
Part& Part::Bold() {
    bold_ = true;
    return *this;
}
Part& Part::BestFit() {
    bestFit_ = true;
    return *this;
}
// Column, Row and Grid share the group and padding fields, so a part has one layout and the last
// call decides it.
Part& Part::Column(float spacing, Padding padding) {
    group_ = Group::Vertical;
    spacing_ = spacing;
    padding_ = padding;
    return *this;
}
Part& Part::Row(float spacing, Padding padding) {
    group_ = Group::Horizontal;
    spacing_ = spacing;
    padding_ = padding;
    return *this;
}
Part& Part::Grid(Vector2 cell, Vector2 spacing, int columns, Padding padding) {
    group_ = Group::Grid;
    cell_ = cell;
    cellSpacing_ = spacing;
    columns_ = columns;
    padding_ = padding;
    return *this;
}
Part& Part::ChildAlignment(engine::TextAnchor alignment) {
    childAlign_ = alignment;
    return *this;
}
// Used by rows and columns; a grid sizes its children by its cell instead.
Part& Part::ControlChildren(bool width, bool height) {
    controlWidth_ = width;
    controlHeight_ = height;
    return *this;
}
Part& Part::ExpandChildren(bool width, bool height) {
    expandWidth_ = width;
    expandHeight_ = height;
    return *this;
}
Part& Part::Preferred(float width, float height) {
    preferred_ = Vector2{width, height};
    return *this;
}
Part& Part::Flexible(float width, float height) {
    flexible_ = Vector2{width, height};
    return *this;
}
Part& Part::IgnoreLayout() {
    ignoreLayout_ = true;
    return *this;
}
Part& Part::Cells(std::shared_ptr<const engine::Prefab> cell, int pitch, bool paged) {
    cells_ = std::move(cell);
    pitch_ = pitch;
    paged_ = paged;
    return *this;
}
Part& Part::Hidden() {
    hidden_ = true;
    return *this;
}
Part& Part::Disabled() {
    disabled_ = true;
    return *this;
}
// Steps add up and run in the order given.
Part& Part::Then(std::function<void(engine::Object&)> step) {
    then_.push_back(std::move(step));
    return *this;
}
// Appends, so repeated calls extend the list. The order here becomes the order in which the child
// objects are created.
Part& Part::Holds(std::vector<Part> children) {
    for (Part& c : children) children_.push_back(std::move(c));
    return *this;
}

// Builds one part and then, depth first, its children. Components with declared parts are only
// noted in readers, because a part they read may belong to a branch that isn't built yet.
void Part::Make(engine::Object& o, std::vector<std::pair<engine::Component*, const DeclaredParts*>>& readers) const {
    auto* rect = engine::RectTransform::Ensure(&o);
    if (stretch_) {
        const Padding& p = *stretch_;
        rect->Stretch();
        // With anchors on the parent's corners and a centred pivot, sizeDelta is the size relative
        // to the parent. Padding of left 10, right 30, top 5, bottom 15 gives a sizeDelta of (-40,
        // -20) and a shift of (-10, 5), which leaves exactly those margins.
        rect->sizeDelta = {0.0f - (p.left + p.right), 0.0f - (p.top + p.bottom)};
        rect->anchoredPosition = {(p.left - p.right) / 2, (p.bottom - p.top) / 2};
    } else {
        rect->anchorMin = anchor_.min;
        rect->anchorMax = anchor_.max;
        rect->pivot = anchor_.pivot;
        rect->anchoredPosition = position_;
        if (hasSize_) rect->sizeDelta = size_;
    }
    if (scale_.x != 1 || scale_.y != 1) rect->localScale = {scale_.x, scale_.y, 1};

    // Stays null for a panel or list without a fill, which gets no Image; Disabled then has
    // nothing to switch off.
    engine::Graphic* graphic = nullptr;
    switch (kind_) {
        case Kind::Panel:
        case Kind::ScrollList:
            if (fill_) {
                auto* image = o.AddComponent<engine::Image>();
                image->color = *fill_;
                image->raycastTarget = takesTaps_;
                graphic = image;
            }
            break;
        case Kind::Image:
        case Kind::Button:
        case Kind::Toggle:
        case Kind::Input: {
            auto* image = o.AddComponent<engine::Image>();
            // White by default, so a sprite set later shows in its own colours.
            image->color = fill_.value_or(Color(1, 1, 1, 1));
            image->raycastTarget = takesTaps_;
            graphic = image;
            break;
        }
        case Kind::Text: {
            auto* text = o.AddComponent<engine::Text>();
            text->fontSize = typeSize_;
            text->color = ink_.value_or(Color(0, 0, 0, 1));
            // A label must not catch the tap meant for the image behind it.
            text->raycastTarget = false;
            text->alignment = align_.value_or(engine::TextAnchor::MiddleCenter);
            text->text = text_;
            if (bold_) text->fontStyle = engine::FontStyle::Bold;
            if (bestFit_) text->resizeTextForBestFit = true;
            graphic = text;
            break;
        }
    }
    if (kind_ == Kind::Button) o.AddComponent<engine::Button>()->targetGraphic = graphic;
    // A toggle and a field keep their look when pressed: only a button tints its image.
    if (kind_ == Kind::Toggle) o.AddComponent<engine::Toggle>();
    if (kind_ == Kind::Input) o.AddComponent<engine::InputField>();
    // Switches off only the drawing; a Button, Toggle or InputField on the same object stays
    // enabled.
    if (disabled_ && graphic) graphic->SetEnabled(false);

    switch (group_) {
        case Group::None:
            break;
        case Group::Vertical:
        case Group::Horizontal: {
            engine::HorizontalOrVerticalLayoutGroup* g = nullptr;
            if (group_ == Group::Vertical)
                g = o.AddComponent<engine::VerticalLayoutGroup>();
            else
                g = o.AddComponent<engine::HorizontalLayoutGroup>();
            g->spacing = spacing_;
            g->padding = Offset(padding_);
            g->childControlWidth = controlWidth_;
            g->childControlHeight = controlHeight_;
            g->childForceExpandWidth = expandWidth_;
            g->childForceExpandHeight = expandHeight_;
            if (childAlign_) g->childAlignment = *childAlign_;
            break;
        }
        case Group::Grid: {
            auto* g = o.AddComponent<engine::GridLayoutGroup>();
            g->cellSize = cell_;
            g->spacing = cellSpacing_;
            g->padding = Offset(padding_);
            // With 0 columns the group keeps its default constraint.
            if (columns_ > 0) {
                g->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
                g->constraintCount = columns_;
            }
            if (childAlign_) g->childAlignment = *childAlign_;
            break;
        }
    }
    // The element is added only when something asks for it, and a pair that wasn't given keeps the
    // component's own defaults.
    if (preferred_ || flexible_ || ignoreLayout_) {
        auto* e = o.AddComponent<engine::LayoutElement>();
        if (preferred_) {
            e->preferredWidth = preferred_->x;
            e->preferredHeight = preferred_->y;
        }
        if (flexible_) {
            e->flexibleWidth = flexible_->x;
            e->flexibleHeight = flexible_->y;
        }
        e->ignoreLayout = ignoreLayout_;
    }

    // Components are added before the children exist, so their part fields can't be filled at this
    // point.
    for (const Attached& a : attached_) {
        engine::Component* c = a.add(o);
        if (a.parts) readers.emplace_back(c, a.parts);
    }
    for (const Part& child : children_) {
        if (child.kind_ == Kind::ScrollList) {
            // This shows up at the first build, not at registration, because Missing and Repeated
            // don't look at cells.
            if (!child.cells_) throw MissingPart("list " + child.name_ + " has no cells");
            engine::Object* list =
                child.paged_
                    ? ScrollList::BuildPaged(&o, child.name_, child.position_, child.size_, child.cells_, child.pitch_)->GetObject()
                    : ScrollList::Build(&o, child.name_, child.position_, child.size_, child.cells_, child.pitch_)->GetObject();
            // The toolkit has already made the list object with its viewport and content; Make
            // then applies the description's anchors, fill, components and children to that same
            // object.
            child.Make(*list, readers);
            continue;
        }
        child.Make(*engine::Object::Create(child.name_, &o), readers);
    }
    // Looked up after the loop above, since the mark is one of the children. Without a "Checkmark"
    // the toggle's graphic is left as it was.
    if (kind_ == Kind::Toggle)
        if (engine::Object* mark = o.Find("Checkmark"))
            o.GetComponent<engine::Toggle>()->graphic = mark->GetComponent<engine::Graphic>();
    if (kind_ == Kind::Input) {
        auto* field = o.GetComponent<engine::InputField>();
        if (engine::Object* t = o.Find("Text")) field->textComponent = t->GetComponent<engine::Text>();
        if (engine::Object* p = o.Find("Placeholder")) field->placeholder = p->GetComponent<engine::Graphic>();
    }
    // This part's subtree is complete here, but declared fields are still unbound: BuildOnto binds
    // them once the whole tree is made. A step that needs such a field belongs in the wire
    // function instead.
    for (const auto& step : then_) step(o);
    // Comes last, so the part's children and steps are handled before it is deactivated.
    if (hidden_) o.SetActive(false);
}

// Uses the given root as the object of this part, so the part's own name isn't applied to it.
// Binding starts only after Make returns, which lets a component read parts from any branch.
void Part::BuildOnto(engine::Object& root) const {
    std::vector<std::pair<engine::Component*, const DeclaredParts*>> readers;
    Make(root, readers);
    for (auto& [component, declared] : readers) {
        engine::Object* owner = component->GetObject();
        for (const Declaration& d : declared->parts) {
            // An empty path means the component's own object, "/" the root, "/Card/Front" a path
            // from the root, and "Card/Front" a path below the component's object. Declared
            // follows the same rules on names alone, so the two must change together.
            engine::Object* found = d.part.empty() ? owner
                                    : d.part.front() == '/' ? (d.part.size() == 1 ? &root : root.Find(d.part.substr(1)))
                                                            : owner->Find(d.part);
            // Binding also fails when the object exists but has no component of the field's type.
            // The first failure ends the build, and the objects made so far are not removed.
            if (!found || !d.bind(*component, *found))
                throw MissingPart(declared->component + " reads part \"" + d.part + "\", which " +
                                  (found ? "lacks what it holds" : "is missing"));
        }
    }
}

engine::Object* Part::BuildUnder(engine::Object* parent) const {
    engine::Object* o = engine::Object::Create(name_, parent);
    BuildOnto(*o);
    return o;
}

// Lists the path of each descendant relative to the root, parents before their children. The root
// itself is not added; Missing puts it in as the empty path.
void Part::Collect(const std::string& prefix, std::vector<std::string>& paths) const {
    for (const Part& c : children_) {
        const std::string path = prefix.empty() ? c.name_ : prefix + "/" + c.name_;
        paths.push_back(path);
        // A list's own children come from the toolkit, not from the description.
        if (c.kind_ == Kind::ScrollList) {
            // These two are listed so that a component may declare a part inside the list, such as
            // "List/Viewport/Content".
            paths.push_back(path + "/Viewport");
            paths.push_back(path + "/Viewport/Content");
        }
        c.Collect(path, paths);
    }
}

void Part::Declared(const std::string& at, std::vector<std::pair<std::string, std::string>>& wanted) const {
    for (const Attached& a : attached_) {
        if (!a.parts) continue;
        for (const Declaration& d : a.parts->parts) {
            // For a component at "Card", the part "Front" becomes "Card/Front", "/Front" becomes
            // "Front", and an empty part becomes "Card". A lone "/" becomes the empty path, which
            // stands for the root.
            std::string full = d.part.empty()       ? at
                               : d.part.front() == '/' ? d.part.substr(1)
                               : at.empty()           ? d.part
                                                      : at + "/" + d.part;
            // The label keeps the path as it was declared, so a message matches the text in the
            // component's Parts().
            wanted.emplace_back(a.parts->component + ": " + d.part, std::move(full));
        }
    }
    for (const Part& c : children_) c.Declared(at.empty() ? c.name_ : at + "/" + c.name_, wanted);
}

// Compares paths only; whether the object holds the right component is found out when it is bound.
// Objects created by a Then step or a wire function are unknown here, so declaring one as a part
// makes the check fail.
std::vector<std::string> Part::Missing() const {
    std::vector<std::string> paths{""};
    Collect("", paths);
    const std::set<std::string> present(paths.begin(), paths.end());
    std::vector<std::pair<std::string, std::string>> wanted;
    Declared("", wanted);
    std::vector<std::string> missing;
    for (const auto& [what, path] : wanted)
        if (!present.count(path)) missing.push_back(what);
    return missing;
}

std::vector<std::string> Part::Repeated() const {
    std::vector<std::string> repeated;
    std::set<std::string> seen;
    for (const Part& c : children_) {
        // Lookup by path can't tell two siblings of one name apart. Each use after the first is
        // reported, so three children called "Row" under "Menu" give "Menu/Row" twice.
        if (!seen.insert(c.name_).second) repeated.push_back(name_ + "/" + c.name_);
        for (const std::string& r : c.Repeated()) repeated.push_back(name_ + "/" + r);
    }
    return repeated;
}

// These set just the kind and the name. Children that Make looks for, such as "Checkmark", "Text"
// or "Placeholder", have to be given with Holds.
Part Panel(std::string name) { return Part(Kind::Panel, std::move(name)); }
Part Image(std::string name) { return Part(Kind::Image, std::move(name)); }
Part Text(std::string name) { return Part(Kind::Text, std::move(name)); }
Part Button(std::string name) { return Part(Kind::Button, std::move(name)); }
Part Toggle(std::string name) { return Part(Kind::Toggle, std::move(name)); }
Part ScrollList(std::string name) { return Part(Kind::ScrollList, std::move(name)); }
Part Input(std::string name) { return Part(Kind::Input, std::move(name)); }

namespace {
// Gathers every problem into one exception, so a description with several mistakes reports them
// together.
void Check(const std::string& path, const Part& description) {
    std::string problems;
    for (const std::string& m : description.Missing()) problems += "\n  declared part missing: " + m;
    for (const std::string& r : description.Repeated()) problems += "\n  name used twice: " + r;
    if (!problems.empty()) throw MissingPart("prefab " + path + ":" + problems);
}

std::function<void(engine::Object&)> Builder(const std::string& path, Part description,
                                             std::function<void(engine::Object&)> wire) {
    // The closure owns its copy of the description and builds from it without changing it, so one
    // prefab can be built again and again.
    return [path, description = std::move(description), wire = std::move(wire)](engine::Object& root) {
        try {
            description.BuildOnto(root);
        } catch (const MissingPart& e) {
            // Adds the prefab's path, which BuildOnto doesn't know.
            throw MissingPart("prefab " + path + ": " + e.what());
        }
        // Runs after binding, so it can use the declared fields. It sits outside the try block,
        // and what it throws passes through unchanged.
        if (wire) wire(root);
    };
}
}  // namespace

void Register(engine::Resources& resources, const std::string& path, Part description,
              std::function<void(engine::Object& root)> wire) {
    // Must come before the moves below, which empty the description. When it throws, nothing is
    // registered.
    Check(path, description);
    resources.RegisterPrefab(path, Builder(path, std::move(description), std::move(wire)));
}

std::shared_ptr<engine::Prefab> CellPrefab(const std::string& path, Part description,
                                           std::function<void(engine::Object& root)> wire) {
    Check(path, description);
    auto prefab = std::make_shared<engine::Prefab>();
    prefab->path = path;
    const size_t slash = path.find_last_of('/');
    // The name is what follows the last slash: "cells/Row" gives "Row", and a path without a slash
    // is used whole.
    prefab->name = slash == std::string::npos ? path : path.substr(slash + 1);
    prefab->build = Builder(path, std::move(description), std::move(wire));
    return prefab;
}

// Walks the tree with its own stack instead of recursion and asks each declaration whether its
// field is set now. It changes nothing, and it also covers fields filled by hand-written code.
std::vector<std::string> UnboundParts(engine::Object& root) {
    std::vector<std::string> unbound;
    std::vector<engine::Object*> stack{&root};
    while (!stack.empty()) {
        engine::Object* o = stack.back();
        stack.pop_back();
        for (const auto& owned : o->Components()) {
            const engine::Component& c = *owned;
            // typeid on a reference gives the object's actual class, so a derived component is
            // looked up under its own type and not under its base's.
            const DeclaredParts* declared = DeclaredBy(std::type_index(typeid(c)));
            // A type whose parts were only handed to With as an argument isn't in the registry and
            // is passed over.
            if (!declared) continue;
            for (const Declaration& d : declared->parts)
                if (!d.bound(c)) unbound.push_back(o->Path() + "/" + declared->component + ": " + d.part);
        }
        for (engine::Object* child : o->Children()) stack.push_back(child);
    }
    return unbound;
}

}  // namespace layout

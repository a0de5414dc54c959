/*
 * Parses XML with pugixml and copies the result into a tree of XmlNode values, which no longer
 * needs the pugixml document once Parse returns. Convert does the copying recursively, and the
 * XmlNode methods then search that tree. Names are compared as written, prefix included, without
 * resolving namespaces. Child and Children return pointers into the children vector, so they hold
 * only while the node lives and that vector is unchanged.
 */
#include "platform/xml/XmlDocument.h"

#include <pugixml.hpp>

namespace platform {
namespace {

bool Convert(const pugi::xml_node& from, XmlNode& to, int depth) {
    // The root has depth 0. The limit bounds the recursion; on false, the target is left half
    // filled and Parse drops it.
    if (depth > XmlDocument::kMaxDepth) return false;
    to.name = from.name();
    for (const auto& a : from.attributes()) to.attributes.emplace_back(a.name(), a.value());
    for (const auto& child : from.children()) {
        switch (child.type()) {
            case pugi::node_element:
                to.children.emplace_back();
                // The reference to the new child stays valid, because the recursion adds only to
                // that child's own children.
                if (!Convert(child, to.children.back(), depth + 1)) return false;
                break;
            case pugi::node_pcdata:
            case pugi::node_cdata:
                to.text += child.value();
                // Each run stores how many child elements came before it. Text "a", one element,
                // text "c" gives the runs (0, "a") and (1, "c"), while text is "ac".
                to.textRuns.emplace_back(to.children.size(), child.value());
                break;
            default:
                break;
        }
    }
    return true;
}

}  // namespace

std::string XmlNode::Prefix() const {
    // Splits at the first colon: "w:p" has prefix "w" and local name "p". Without a colon the
    // prefix is empty and the local name is the whole name.
    size_t colon = name.find(':');
    return colon == std::string::npos ? std::string() : name.substr(0, colon);
}

std::string XmlNode::LocalName() const {
    size_t colon = name.find(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

const XmlNode* XmlNode::Child(std::string_view qualifiedName) const {
    for (const auto& c : children)
        if (c.name == qualifiedName) return &c;
    return nullptr;
}

std::vector<const XmlNode*> XmlNode::Children(std::string_view qualifiedName) const {
    std::vector<const XmlNode*> out;
    for (const auto& c : children)
        if (c.name == qualifiedName) out.push_back(&c);
    return out;
}

// A missing child and a child without text both give ""; use Child to tell them apart.
std::string XmlNode::ChildText(std::string_view qualifiedName) const {
    const XmlNode* c = Child(qualifiedName);
    return c ? c->text : std::string();
}

std::string XmlNode::Attribute(std::string_view attributeName) const {
    for (const auto& [k, v] : attributes)
        if (k == attributeName) return v;
    return {};
}

std::string XmlNode::InnerText() const {
    std::string out;
    size_t run = 0;
    // Runs up to and including children.size(), so text after the last child is added too. At each
    // i, the text recorded before child i goes out first, then that child's own text, which
    // restores document order.
    for (size_t i = 0; i <= children.size(); ++i) {
        while (run < textRuns.size() && textRuns[run].first == i) out += textRuns[run++].second;
        if (i < children.size()) out += children[i].InnerText();
    }
    return out;
}

std::optional<XmlNode> XmlDocument::Parse(std::string_view text, std::string* error) {
    pugi::xml_document doc;
    // With these options pugixml drops text that is only whitespace between elements, so it never
    // shows up in text or textRuns.
    unsigned options = pugi::parse_default & ~pugi::parse_doctype;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!parsed) {
        if (error) *error = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
        return std::nullopt;
    }
    pugi::xml_node root = doc.document_element();
    // document_element gives just the first top-level element, so they are counted to refuse a
    // text with several.
    int roots = 0;
    for (const auto& n : doc.children())
        if (n.type() == pugi::node_element) ++roots;
    if (roots > 1) {
        if (error) *error = "more than one root element";
        return std::nullopt;
    }
    if (!root) {
        if (error) *error = "no root element";
        return std::nullopt;
    }
    XmlNode node;
    if (!Convert(root, node, 0)) {
        if (error) *error = "elements nested too deeply";
        return std::nullopt;
    }
    return node;
}

}  // namespace platform

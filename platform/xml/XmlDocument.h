#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// One element of a parsed XML document. Names keep their prefix
// ("content:encoded"); entities and character references are resolved and
// CDATA sections read as text.
struct XmlNode {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlNode> children;  // elements only
    std::string text;               // the text and CDATA directly inside, joined

    std::string Prefix() const;     // "content" of "content:encoded"; "" without one
    std::string LocalName() const;  // "encoded"
    // First child element with this qualified name; null when none.
    const XmlNode* Child(std::string_view qualifiedName) const;
    std::vector<const XmlNode*> Children(std::string_view qualifiedName) const;
    // Text of the first such child; "" when none.
    std::string ChildText(std::string_view qualifiedName) const;
    std::string Attribute(std::string_view name) const;
    // Text of this element and everything inside it, in document order.
    std::string InnerText() const;

    // Only for InnerText: text runs interleaved with the children, in order.
    std::vector<std::pair<size_t, std::string>> textRuns;  // (children before it, text)
};

class XmlDocument {
public:
    // Elements nested deeper than this make the document unreadable.
    static constexpr int kMaxDepth = 256;

    // The root element; nothing for text that is not well-formed XML. A DTD's
    // own entities are not expanded.
    static std::optional<XmlNode> Parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace platform

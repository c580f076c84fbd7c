#pragma once
// A small XML document model for the game's files: parse a text, walk elements by name, read and
// write attributes and text, build new documents and print them with a declaration.
//
//   auto doc = XmlDocument::Parse(text);
//   if (!doc) { Log::Warning(doc.error()); return; }
//   for (XmlNode level : doc->Root().Children("Level")) Use(level.Attribute("id"), level.Text());
//
//   XmlDocument out;
//   XmlNode root = out.AppendRoot("Achievements");
//   root.AppendChild("Item").SetAttribute("id", "3");
//   Files::WriteAtomic(path, out.ToString());
//
// An XmlNode is a light handle into its document; it is valid as long as the document lives and the
// node has not been removed. A null handle answers empty names, texts and children.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Result.h"

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

namespace engine {

class XmlNode {
public:
    XmlNode() = default;

    bool valid() const { return node_ != nullptr; }
    explicit operator bool() const { return valid(); }
    bool operator==(const XmlNode& other) const { return node_ == other.node_; }

    std::string Name() const;
    XmlNode Parent() const;
    // First element child, by name when given.
    XmlNode Child(std::string_view name = {}) const;
    // Element children in document order, only those of the given name when one is given.
    std::vector<XmlNode> Children(std::string_view name = {}) const;
    // Next element sibling, by name when given.
    XmlNode NextSibling(std::string_view name = {}) const;
    // Elements of that name anywhere below this one, in document order.
    std::vector<XmlNode> Descendants(std::string_view name) const;

    bool HasAttribute(std::string_view name) const;
    std::string Attribute(std::string_view name, std::string_view fallback = {}) const;
    std::vector<std::pair<std::string, std::string>> Attributes() const;
    XmlNode& SetAttribute(std::string_view name, std::string_view value);
    bool RemoveAttribute(std::string_view name);

    // The text directly inside this element (its first text or CDATA child).
    std::string Text() const;
    // All text inside this element and its descendants, joined.
    std::string InnerText() const;
    // Replaces the element's text children with one text. Here and in SetAttribute, what XML 1.0 cannot
    // hold (control characters, bytes that are not UTF-8, surrogates, U+FFFE and U+FFFF) is left out,
    // so every document printed can be read back by any reader, not only by ours.
    XmlNode& SetText(std::string_view text);
    // text less everything XML 1.0 cannot hold.
    static std::string XmlText(std::string_view text);

    XmlNode AppendChild(std::string_view name);
    bool RemoveChild(const XmlNode& child);

    // This element and what is inside it as XML text, without a declaration.
    std::string ToString(bool indent = false) const;

private:
    friend class XmlDocument;
    explicit XmlNode(pugi::xml_node_struct* node) : node_(node) {}
    pugi::xml_node_struct* node_ = nullptr;
};

struct XmlLimits {
    std::size_t maxDepth = 64;  // elements inside one another
    std::size_t maxBytes = std::size_t(16) << 20;
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Fails with the parser's reason and offset; also when there is no root element, and when the text
    // is larger or nested deeper than the limits (every walk over the tree stays shallow that way).
    static Result<XmlDocument> Parse(std::string_view text, XmlLimits limits = {});

    // The root element; null in an empty document.
    XmlNode Root() const;
    // Makes the root element, replacing any there was.
    XmlNode AppendRoot(std::string_view name);

    // With the declaration <?xml version="1.0" encoding="utf-8"?>; indented by two spaces a level.
    std::string ToString(bool indent = true) const;

private:
    std::unique_ptr<pugi::xml_document> document_;
};

}  // namespace engine

#pragma once
// A small read-only XML tree. Level files and other downloaded documents are read through it, so a
// malformed document becomes an error value rather than a crash.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

class XmlDocument;

// A view of one element. It stays valid while its document lives; a default node is "absent".
class XmlNode {
public:
    XmlNode() = default;

    bool exists() const { return node_ != nullptr; }
    explicit operator bool() const { return exists(); }

    std::string name() const;
    // The element's own character data (the first text or CDATA child), empty when it has none.
    std::string text() const;
    // The attribute's value, empty when absent.
    std::string attribute(std::string_view name) const;
    bool hasAttribute(std::string_view name) const;

    // The first direct child element of that name, or an absent node.
    XmlNode child(std::string_view name) const;
    // Direct child elements of that name in document order; every child element for an empty name.
    std::vector<XmlNode> children(std::string_view name = {}) const;
    // Elements of that name anywhere below this one, in document order.
    std::vector<XmlNode> descendants(std::string_view name) const;

private:
    friend class XmlDocument;
    explicit XmlNode(void* node) : node_(node) {}
    void* node_ = nullptr;
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    // Parses a whole document; the reason names where the text stopped being XML.
    static Result<XmlDocument> Parse(std::string_view text);

    // The document element (the first element at the top level), absent for an empty document.
    XmlNode root() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

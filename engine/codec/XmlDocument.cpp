/*
 * Wraps a pugixml tree behind small handles. Parse loads the text into a document owned by Impl,
 * root gives the entry point, and each further step turns a stored node pointer back into a
 * pugixml node, asks it, and wraps the answer. Names, texts and attribute values are copied out as
 * strings, while the handles point into the tree and must not outlive it.
 */
#include "engine/codec/XmlDocument.h"

#include <pugixml.hpp>

namespace engine {

namespace {

pugi::xml_node AsPugi(void* node) {
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(node));
}

// Iterative, so a deeply nested download cannot exhaust the stack.
void CollectDescendants(pugi::xml_node top, std::string_view name, std::vector<pugi::xml_node>& out) {
    // Walks in document order by parent and sibling links. For top holding a(b) and c, it goes
    // down to b, climbs to a, steps to c, then climbs to top and ends; stopping the climb at top
    // keeps it out of top's own siblings.
    pugi::xml_node n = top.first_child();
    while (n) {
        if (n.type() == pugi::node_element && name == n.name()) out.push_back(n);
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && n != top && !n.next_sibling()) n = n.parent();
        if (!n || n == top) break;
        n = n.next_sibling();
    }
}

}  // namespace

// Held through a pointer so that moving an XmlDocument leaves the tree where it is and earlier
// handles keep working.
struct XmlDocument::Impl {
    pugi::xml_document doc;
};

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

Result<XmlDocument> XmlDocument::Parse(std::string_view text) {
    XmlDocument document;
    const pugi::xml_parse_result parsed =
        document.impl_->doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        return Fail("not a well-formed XML document (" + std::string(parsed.description()) + " at offset " +
                    std::to_string(parsed.offset) + ")");
    }
    if (!document.impl_->doc.document_element()) return Fail("the XML document has no root element");
    return document;
}

XmlNode XmlDocument::root() const {
    // A moved-from document has no Impl and answers like an empty one.
    if (!impl_) return XmlNode();
    pugi::xml_node element = impl_->doc.document_element();
    return element ? XmlNode(element.internal_object()) : XmlNode();
}

std::string XmlNode::name() const {
    return node_ ? AsPugi(node_).name() : std::string();
}

std::string XmlNode::text() const {
    // For <a>x<b>y</b>z</a> this gives "x" alone.
    return node_ ? AsPugi(node_).text().get() : std::string();
}

std::string XmlNode::attribute(std::string_view name) const {
    if (!node_) return {};
    // The view may lack a terminating zero, which pugixml needs, hence the temporary string.
    return AsPugi(node_).attribute(std::string(name).c_str()).value();
}

bool XmlNode::hasAttribute(std::string_view name) const {
    return node_ && AsPugi(node_).attribute(std::string(name).c_str());
}

XmlNode XmlNode::child(std::string_view name) const {
    if (!node_) return {};
    pugi::xml_node c = AsPugi(node_).child(std::string(name).c_str());
    return c ? XmlNode(c.internal_object()) : XmlNode();
}

std::vector<XmlNode> XmlNode::children(std::string_view name) const {
    std::vector<XmlNode> out;
    if (!node_) return out;
    for (pugi::xml_node c = AsPugi(node_).first_child(); c; c = c.next_sibling()) {
        // Text and CDATA are nodes too, and must not be handed out as elements.
        if (c.type() != pugi::node_element) continue;
        if (name.empty() || name == c.name()) out.push_back(XmlNode(c.internal_object()));
    }
    return out;
}

std::vector<XmlNode> XmlNode::descendants(std::string_view name) const {
    std::vector<XmlNode> out;
    if (!node_) return out;
    std::vector<pugi::xml_node> found;
    CollectDescendants(AsPugi(node_), name, found);
    out.reserve(found.size());
    for (pugi::xml_node n : found) out.push_back(XmlNode(n.internal_object()));
    return out;
}

}  // namespace engine

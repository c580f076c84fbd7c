/*
 * Reads, edits and prints XML through pugixml. A document owns the tree, and nodes are light
 * handles holding a pointer into it, so a handle must not be used after its document or its
 * element is gone. An empty handle is harmless: reads give empty results or the fallback, and
 * edits do nothing. Parsing checks size, syntax, a single root and depth before giving out a
 * document, and values written to the tree are first stripped of characters that XML cannot hold.
 */
#include "engine/codec/Xml.h"

#include <pugixml.hpp>

#include <sstream>

namespace engine {

namespace {

// Code points XML 1.0 can hold: tab, line feed, carriage return and everything from space on, less the
// surrogates and U+FFFE and U+FFFF.
bool IsXmlCharacter(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

pugi::xml_node Wrap(pugi::xml_node_struct* node) {
    return pugi::xml_node(node);
}

// An empty name matches every element. Text, comments and other nodes never match, so the searches
// below step over them.
bool NameMatches(const pugi::xml_node& node, std::string_view name) {
    return node.type() == pugi::node_element && (name.empty() || node.name() == name);
}

std::string Print(const pugi::xml_node& node, bool indent, unsigned extraFlags) {
    std::ostringstream out;
    const unsigned flags =
        (indent ? pugi::format_indent : pugi::format_raw) | pugi::format_no_declaration | extraFlags;
    node.print(out, "  ", flags, pugi::encoding_utf8);
    // Indented output ends in a line break, which is dropped so that callers decide what follows.
    std::string text = out.str();
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// Appends text in document order, going down one call per nested element; the depth limit in Parse
// bounds this for parsed documents.
void CollectText(const pugi::xml_node& node, std::string& out) {
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            out += child.value();
        } else if (child.type() == pugi::node_element) {
            CollectText(child, out);
        }
    }
}

// Walked without recursion: the tree may be as deep as the text allows.
bool DeeperThan(const pugi::xml_node& top, std::size_t limit) {
    // Depth counts nodes below top, text included: in <a><b>x</b></a> the "x" is at 3, so a limit
    // of 2 refuses it.
    std::size_t depth = 0;
    pugi::xml_node n = top.first_child();
    if (n) depth = 1;
    while (n) {
        if (depth > limit) return true;
        if (n.first_child()) {
            n = n.first_child();
            ++depth;
            continue;
        }
        // Climbs from a last sibling to the nearest ancestor that has another one, giving back a
        // level each step. Reaching top means that the walk is done.
        while (n && n != top && !n.next_sibling()) {
            n = n.parent();
            --depth;
        }
        if (!n || n == top) break;
        n = n.next_sibling();
    }
    return false;
}

}  // namespace

std::string XmlNode::Name() const {
    return Wrap(node_).name();
}

XmlNode XmlNode::Parent() const {
    const auto parent = Wrap(node_).parent();
    // The root's parent in pugixml is the document itself, which is not an element, so climbing
    // ends there with an empty handle.
    return parent.type() == pugi::node_element ? XmlNode(parent.internal_object()) : XmlNode();
}

XmlNode XmlNode::Child(std::string_view name) const {
    for (const pugi::xml_node& child : Wrap(node_).children()) {
        if (NameMatches(child, name)) return XmlNode(child.internal_object());
    }
    return {};
}

std::vector<XmlNode> XmlNode::Children(std::string_view name) const {
    std::vector<XmlNode> nodes;
    for (const pugi::xml_node& child : Wrap(node_).children()) {
        if (NameMatches(child, name)) nodes.push_back(XmlNode(child.internal_object()));
    }
    return nodes;
}

std::vector<XmlNode> XmlNode::Descendants(std::string_view name) const {
    std::vector<XmlNode> nodes;
    if (!node_) return nodes;
    // Walked without recursion, so a deeply nested download cannot exhaust the stack.
    const pugi::xml_node top = Wrap(node_);
    pugi::xml_node n = top.first_child();
    while (n) {
        // Each element is added before its children, which gives document order:
        // <a><b><c/></b><d/></a> yields b, c, d. The starting node itself is left out.
        if (NameMatches(n, name)) nodes.push_back(XmlNode(n.internal_object()));
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && n != top && !n.next_sibling()) n = n.parent();
        if (!n || n == top) break;
        n = n.next_sibling();
    }
    return nodes;
}

XmlNode XmlNode::NextSibling(std::string_view name) const {
    if (!node_) return {};
    for (pugi::xml_node next = Wrap(node_).next_sibling(); next; next = next.next_sibling()) {
        if (NameMatches(next, name)) return XmlNode(next.internal_object());
    }
    return {};
}

bool XmlNode::HasAttribute(std::string_view name) const {
    // pugixml wants a terminated string, which a view does not promise, hence the copy here and in
    // the methods below.
    return static_cast<bool>(Wrap(node_).attribute(std::string(name).c_str()));
}

std::string XmlNode::Attribute(std::string_view name, std::string_view fallback) const {
    const auto attribute = Wrap(node_).attribute(std::string(name).c_str());
    // The fallback is for a missing attribute; one that is present but empty gives an empty
    // string.
    return attribute ? std::string(attribute.value()) : std::string(fallback);
}

std::vector<std::pair<std::string, std::string>> XmlNode::Attributes() const {
    std::vector<std::pair<std::string, std::string>> all;
    for (const pugi::xml_attribute& attribute : Wrap(node_).attributes()) {
        all.emplace_back(attribute.name(), attribute.value());
    }
    return all;
}

// Keeps the well-formed UTF-8 characters that XML allows and drops the rest without a replacement.
// Dropping zero bytes also matters to the setters, which pass the result as a C string that would
// end at the first one.
std::string XmlNode::XmlText(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80             ? 1
                                   : (lead & 0xE0) == 0xC0 ? 2
                                   : (lead & 0xF0) == 0xE0 ? 3
                                   : (lead & 0xF8) == 0xF0 ? 4
                                                           : 0;
        if (length == 0 || i + length > text.size()) {
            ++i;
            continue;
        }
        char32_t c = length == 1 ? lead : lead & (0xFFu >> (length + 1));
        bool valid = true;
        for (std::size_t k = 1; k < length && valid; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3Fu);
        }
        // The shortest form only: an overlong sequence is not UTF-8 at all.
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        // Just the lead byte is dropped, since the bytes after it may start a good character.
        if (!valid) {
            ++i;
            continue;
        }
        // Here the sequence is complete, so it is kept or dropped whole. C1 81 decodes to 0x41,
        // below the 0x80 that two bytes must reach, and is dropped; ED A0 80 is a surrogate and
        // goes too.
        if (c >= kLeast[length] && IsXmlCharacter(c)) kept.append(text.substr(i, length));
        i += length;
    }
    return kept;
}

XmlNode& XmlNode::SetAttribute(std::string_view name, std::string_view value) {
    if (!node_) return *this;
    pugi::xml_node node = Wrap(node_);
    const std::string key(name);
    pugi::xml_attribute attribute = node.attribute(key.c_str());
    // An existing attribute keeps its place and gets the new value; a new one goes last. The name
    // is written as given, without the filtering that the value gets.
    if (!attribute) attribute = node.append_attribute(key.c_str());
    attribute.set_value(XmlText(value).c_str());
    return *this;
}

bool XmlNode::RemoveAttribute(std::string_view name) {
    return node_ && Wrap(node_).remove_attribute(std::string(name).c_str());
}

std::string XmlNode::Text() const {
    // Gives the first direct piece of text, where InnerText gathers them all: for
    // <a>x<b>y</b>z</a> this is "x" and InnerText is "xyz".
    return Wrap(node_).text().get();
}

std::string XmlNode::InnerText() const {
    std::string text;
    if (node_) CollectText(Wrap(node_), text);
    return text;
}

XmlNode& XmlNode::SetText(std::string_view text) {
    if (!node_) return *this;
    pugi::xml_node node = Wrap(node_);
    for (pugi::xml_node child = node.first_child(); child;) {
        // Fetched before the removal, which frees the child and its link to the next one.
        const pugi::xml_node next = child.next_sibling();
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) node.remove_child(child);
        child = next;
    }
    // The new text goes before the child elements, which are kept: setting "q" on <a>x<b/>z</a>
    // gives <a>q<b/></a>.
    node.prepend_child(pugi::node_pcdata).set_value(XmlText(text).c_str());
    return *this;
}

XmlNode XmlNode::AppendChild(std::string_view name) {
    if (!node_) return {};
    return XmlNode(Wrap(node_).append_child(std::string(name).c_str()).internal_object());
}

bool XmlNode::RemoveChild(const XmlNode& child) {
    // False when the child is not directly under this node. After a removal, handles to the child
    // and to what was below it must not be used.
    return node_ && child.node_ && Wrap(node_).remove_child(Wrap(child.node_));
}

std::string XmlNode::ToString(bool indent) const {
    return node_ ? Print(Wrap(node_), indent, 0) : std::string();
}

// The tree lives on the heap, so handles stay valid when the document is moved. A moved-from
// document holds null, which the methods below check for.
XmlDocument::XmlDocument() : document_(std::make_unique<pugi::xml_document>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

Result<XmlDocument> XmlDocument::Parse(std::string_view text, XmlLimits limits) {
    if (text.size() > limits.maxBytes) {
        return Fail("XML refused: " + std::to_string(text.size()) + " bytes, more than " +
                    std::to_string(limits.maxBytes));
    }
    XmlDocument document;
    const pugi::xml_parse_result result =
        document.document_->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!result) {
        return Fail(std::string("XML does not parse: ") + result.description() + " at offset " +
                    std::to_string(result.offset));
    }
    if (!document.Root()) return Fail("XML has no root element");
    // pugixml accepts several top-level elements, which XML does not, so they are counted here.
    int roots = 0;
    for (const pugi::xml_node& child : document.document_->children())
        roots += child.type() == pugi::node_element;
    if (roots > 1) return Fail("XML has more than one root element");
    if (DeeperThan(*document.document_, limits.maxDepth)) {
        return Fail("XML refused: nested deeper than " + std::to_string(limits.maxDepth) + " levels");
    }
    return document;
}

XmlNode XmlDocument::Root() const {
    if (!document_) return {};
    return XmlNode(document_->document_element().internal_object());
}

XmlNode XmlDocument::AppendRoot(std::string_view name) {
    if (!document_) document_ = std::make_unique<pugi::xml_document>();
    // Removing the old root keeps the document to one, and leaves handles into the old tree
    // unusable.
    if (auto old = document_->document_element()) document_->remove_child(old);
    return XmlNode(document_->append_child(std::string(name).c_str()).internal_object());
}

std::string XmlDocument::ToString(bool indent) const {
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    if (!document_) return text;
    for (const pugi::xml_node& child : document_->children()) {
        // The declaration is written above, so one in the tree would appear twice.
        if (child.type() == pugi::node_declaration) continue;
        text += Print(child, indent, 0);
        text += '\n';
    }
    return text;
}

}  // namespace engine

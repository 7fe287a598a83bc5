#include "shop/xml_helper.hpp"

#include <pugixml.hpp>

#include <charconv>
#include <cstddef>
#include <system_error>

namespace game::xml_detail {

namespace {

constexpr const char* kSchemaInstanceNs = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* kSchemaNs = "http://www.w3.org/2001/XMLSchema";

class StringWriter : public pugi::xml_writer {
  public:
    explicit StringWriter(std::string& out) : out_(out) {}
    void write(const void* data, std::size_t size) override {
        out_.append(static_cast<const char*>(data), size);
    }

  private:
    std::string& out_;
};

std::string decimal(std::int32_t value) {
    char buffer[16];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;  // 16 bytes always hold an int32_t
    return std::string(buffer, end);
}

// Bad text is quoted in messages; a whole corrupted file would drown the message.
std::string quoted(std::string_view text) {
    constexpr std::size_t kMax = 40;
    if (text.size() <= kMax) return "\"" + std::string(text) + "\"";
    std::size_t cut = kMax;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return "\"" + std::string(text.substr(0, cut)) + "...\"";
}

std::string at(const pugi::xml_node& node) {
    return " at byte " + std::to_string(node.offset_debug());
}

// The default namespace in force on an unprefixed element; empty means none.
std::string_view defaultNamespace(pugi::xml_node node) {
    for (; node && node.type() == pugi::node_element; node = node.parent()) {
        if (pugi::xml_attribute ns = node.attribute("xmlns")) return ns.value();
    }
    return {};
}

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// Where a field's element sits, for messages.
std::string fieldAt(std::string_view rootName, const pugi::xml_node& element) {
    return std::string(rootName) + " field <" + element.name() + ">" + at(element);
}

std::int32_t parseInt32(std::string_view rootName, const pugi::xml_node& element) {
    std::string text;
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_element) {
            throw SaveFormatError(fieldAt(rootName, element) + " holds element <" + child.name() +
                                  ">, expected a 32-bit integer");
        }
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        }
    }
    const std::string where = fieldAt(rootName, element);
    std::string_view number = trimmed(text);
    if (number.empty()) throw SaveFormatError(where + " is empty, expected a 32-bit integer");
    std::string_view magnitude =
        number.substr(number.front() == '+' || number.front() == '-' ? 1 : 0);
    if (magnitude.empty() || magnitude.find_first_not_of("0123456789") != std::string_view::npos) {
        throw SaveFormatError(where + " holds " + quoted(text) + ", not a 32-bit integer");
    }
    // An explicit plus sign is valid XML integer syntax; from_chars does not take it.
    if (number.front() == '+') number.remove_prefix(1);
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value, 10);
    if (ec != std::errc{} || end != number.data() + number.size()) {
        throw SaveFormatError(where + " holds " + quoted(text) + ", out of 32-bit integer range");
    }
    return value;
}

// The one root element; anything else at top level but a leading declaration is not XML.
pugi::xml_node rootOf(const pugi::xml_document& doc, std::string_view rootName) {
    const std::string what = std::string(rootName) + " text ";
    pugi::xml_node root;
    for (pugi::xml_node node : doc.children()) {
        switch (node.type()) {
            case pugi::node_declaration:
                if (node != doc.first_child()) {
                    throw SaveFormatError(
                        what + "is not well-formed XML: declaration not at the start" + at(node));
                }
                break;
            case pugi::node_element:
                if (root) {
                    throw SaveFormatError(what + "is not well-formed XML: second root element <" +
                                          node.name() + ">" + at(node));
                }
                root = node;
                break;
            default:
                throw SaveFormatError(
                    what + "is not well-formed XML: text outside the root element" + at(node));
        }
    }
    if (!root) throw SaveFormatError(what + "is not well-formed XML: no root element");
    if (root.name() != rootName) {
        throw SaveFormatError(what + "has root element <" + root.name() + ">, expected <" +
                              std::string(rootName) + ">");
    }
    if (std::string_view ns = defaultNamespace(root); !ns.empty()) {
        throw SaveFormatError(what + "has root element <" + root.name() + "> in namespace \"" +
                              std::string(ns) + "\", expected no namespace");
    }
    return root;
}

}  // namespace

std::string writeRecord(std::string_view rootName, std::span<const XmlField> fields) {
    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    // The label is part of the stored format, whatever bytes the store keeps.
    declaration.append_attribute("encoding") = "utf-16";

    pugi::xml_node root = doc.append_child(std::string(rootName).c_str());
    root.append_attribute("xmlns:xsi") = kSchemaInstanceNs;
    root.append_attribute("xmlns:xsd") = kSchemaNs;
    for (const XmlField& field : fields) {
        root.append_child(std::string(field.name).c_str())
            .append_child(pugi::node_pcdata)
            .set_value(decimal(field.value).c_str());
    }

    std::string out;
    StringWriter writer(out);
    doc.save(writer, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    // The indented form always ends with a line feed; the stored text does not.
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

void readRecord(std::string_view text, std::string_view rootName, std::span<XmlField> fields) {
    const std::string what = std::string(rootName) + " text ";
    // The parser stops at a NUL byte and would take what precedes it for the whole text.
    if (std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        throw SaveFormatError(what + "is not well-formed XML: NUL character at byte " +
                              std::to_string(nul));
    }

    // Fragment mode keeps stray top-level text and extra roots visible so they can be refused.
    // The encoding is fixed: the label in the declaration must not change how bytes are read.
    pugi::xml_document doc;
    const unsigned options = pugi::parse_default | pugi::parse_declaration | pugi::parse_fragment;
    pugi::xml_parse_result result =
        doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!result) {
        throw SaveFormatError(what + "is not well-formed XML: " + result.description() +
                              " at byte " + std::to_string(result.offset));
    }

    pugi::xml_node root = rootOf(doc, rootName);
    std::vector<bool> seen(fields.size(), false);
    for (pugi::xml_node element : root.children()) {
        if (element.type() != pugi::node_element) continue;
        // A field element put in some namespace is another element that shares the name.
        if (!defaultNamespace(element).empty()) continue;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].name != element.name()) continue;
            if (seen[i]) {
                throw SaveFormatError(fieldAt(rootName, element) + " appears a second time");
            }
            seen[i] = true;
            fields[i].value = parseInt32(rootName, element);
            break;
        }
    }
}

}  // namespace game::xml_detail

/*
 * Turns JSON text into a FieldValue tree in which every value carries its own path, and parse
 * failures into messages that name the place. parseJsonText parses in file order and walks the
 * result into the tree; only when that parse throws is the text read again, through a SAX handler,
 * to learn where it broke. readTopLevelString takes a shorter way: a syntax check of the whole
 * text, then a scan that builds no tree and stops at the wanted string. Both file readers take the
 * text and its label from the asset reader.
 */
#include "host/core/json_file.hpp"

#include <optional>

#include <nlohmann/json.hpp>

namespace host {

// The article is part of the name, so a message can set it straight into a sentence.
const char* FieldValue::kindName() const {
    switch (kind) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "a bool";
        case Kind::Int:
            return "a whole number";
        case Kind::Float:
            return "a number";
        case Kind::String:
            return "a string";
        case Kind::Array:
            return "an array";
        case Kind::Object:
            return "an object";
    }
    // Reached only when `kind` holds none of the values listed above.
    return "a value";
}

namespace {

// Paths join keys with '/', so a '/' inside a key would read as one more level. '~' starts the
// escapes and so is escaped too: key a/b becomes a~1b, while key a~1b becomes a~01b, and the two
// stay apart.
std::string escapePointer(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

void convert(const nlohmann::json& j, const std::string& where, FieldValue& out) {
    // Only the shown path of the root is "/". Children extend the bare `where`, so the first item
    // under key a is /a/0 and not //a/0.
    out.where = where.empty() ? "/" : where;
    switch (j.type()) {
        case nlohmann::json::value_t::null:
            out.kind = FieldValue::Kind::Null;
            break;
        case nlohmann::json::value_t::boolean:
            out.kind = FieldValue::Kind::Bool;
            out.boolean = j.get<bool>();
            break;
        case nlohmann::json::value_t::number_integer:
            out.kind = FieldValue::Kind::Int;
            out.integer = j.get<int64_t>();
            break;
        // The library's parser gives whole numbers without a minus sign as unsigned. Up to
        // 9223372036854775807 they fit `integer`; 9223372036854775808 would not, so it becomes a
        // Float, which at that size may lose its last digits.
        case nlohmann::json::value_t::number_unsigned: {
            const uint64_t u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(INT64_MAX)) {
                out.kind = FieldValue::Kind::Float;
                out.number = static_cast<double>(u);
            } else {
                out.kind = FieldValue::Kind::Int;
                out.integer = static_cast<int64_t>(u);
            }
            break;
        }
        case nlohmann::json::value_t::number_float:
            out.kind = FieldValue::Kind::Float;
            out.number = j.get<double>();
            break;
        case nlohmann::json::value_t::string:
            out.kind = FieldValue::Kind::String;
            out.text = j.get<std::string>();
            break;
        case nlohmann::json::value_t::array: {
            out.kind = FieldValue::Kind::Array;
            out.items.resize(j.size());
            for (size_t i = 0; i < j.size(); ++i)
                convert(j[i], where + "/" + std::to_string(i), out.items[i]);
            break;
        }
        case nlohmann::json::value_t::object: {
            out.kind = FieldValue::Kind::Object;
            for (auto it = j.begin(); it != j.end(); ++it) {
                FieldValue v;
                convert(it.value(), where + "/" + escapePointer(it.key()), v);
                out.members.emplace_back(it.key(), std::move(v));
            }
            break;
        }
        // JSON text yields no other type; the library's binary and discarded values would end as
        // Null.
        default:
            out.kind = FieldValue::Kind::Null;
            break;
    }
}

// Keeps the keys in file order, so scene order is the author's order.
using ordered = nlohmann::ordered_json;

// Far beyond any scene, and shallow enough that the recursion below cannot run out of stack.
constexpr int kMaxDepth = 256;

// Thrown to leave the whole recursion at once; parseJsonText turns the path into its error.
struct TooDeep {
    std::string where;
};

void convertOrdered(const ordered& j, const std::string& where, FieldValue& out, int depth) {
    out.where = where.empty() ? "/" : where;
    // Only containers count, and the test comes before any child is visited. The root has depth 0,
    // so 256 arrays inside one another pass, the innermost at depth 255, and the 257th throws.
    if ((j.is_object() || j.is_array()) && depth >= kMaxDepth) throw TooDeep{out.where};
    if (j.is_object()) {
        out.kind = FieldValue::Kind::Object;
        for (auto it = j.begin(); it != j.end(); ++it) {
            FieldValue v;
            convertOrdered(it.value(), where + "/" + escapePointer(it.key()), v, depth + 1);
            out.members.emplace_back(it.key(), std::move(v));
        }
    } else if (j.is_array()) {
        out.kind = FieldValue::Kind::Array;
        // Sized once before the recursion, so the item each child fills does not move meanwhile.
        out.items.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            convertOrdered(j[i], where + "/" + std::to_string(i), out.items[i], depth + 1);
    } else {
        // Only leaves become the library's plain json: it sorts object keys, so converting a whole
        // object this way would lose the file's order.
        convert(nlohmann::json(j), where, out);
    }
}

// Takes every value and keeps the first error the library reports, with its byte offset: every
// kind of error (bad syntax, a number out of range, ...) arrives here with its place.
class ErrorPlace : public nlohmann::json::json_sax_t {
  public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool key(string_t&) override { return true; }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::json::exception& e) override {
        byte = position;
        what = e.what();
        return false;
    }
    std::size_t byte = 0;
    std::string what;
};

std::string jsonError(const std::string& text, const std::string& fileLabel) {
    ErrorPlace place;
    nlohmann::json::sax_parse(text, &place, nlohmann::json::input_format_t::json, true,
                              /*ignore_comments=*/true);
    // Turn the byte offset into a line and column.
    size_t line = 1, col = 1;
    const size_t upto = std::min<size_t>(place.byte > 0 ? place.byte - 1 : 0, text.size());
    for (size_t i = 0; i < upto; ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    // "[json.exception.parse_error.101] parse error at line 1, column 2: what" -> "what"
    std::string what = place.what;
    if (const auto tag = what.find("] "); what.rfind('[', 0) == 0 && tag != std::string::npos)
        what = what.substr(tag + 2);
    // An out-of-range number has the tag but not this lead, so its text stays whole even if it
    // holds a ": ".
    if (what.rfind("parse error", 0) == 0)
        if (const auto pos = what.find(": "); pos != std::string::npos) what = what.substr(pos + 2);
    return fileLabel + ":" + std::to_string(line) + ":" + std::to_string(col) +
           ": not valid JSON: " + what;
}

}  // namespace

// `out` is assigned only once the whole tree is built, so on failure it keeps what it had.
bool parseJsonText(const std::string& text, const std::string& fileLabel, FieldValue& out,
                   std::string& error) {
    ordered j;
    try {
        j = ordered::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::exception&) {
        error = jsonError(text, fileLabel);
        return false;
    }
    try {
        FieldValue tree;
        convertOrdered(j, "", tree, 0);
        out = std::move(tree);
        return true;
    } catch (const TooDeep& e) {
        // A path this deep can be very long: the message shows its first 60 bytes and marks the
        // cut with dots.
        error = fileLabel + " at " + e.where.substr(0, 60) +
                (e.where.size() > 60 ? "...: " : ": ") + "nested more than " +
                std::to_string(kMaxDepth) + " levels deep";
        return false;
    }
}

namespace {
// Follows the nesting and stops the parse once the top-level `key` has been read.
class TopLevelString : public ErrorPlace {
  public:
    explicit TopLevelString(const std::string& key) : key_(key) {}
    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    // Takes only a string directly under the wanted key of the outermost object. With key name,
    // {"a":{"name":"x"},"name":"y"} passes over x at depth 2, then stops at y, at depth 1.
    bool string(string_t& s) override {
        if (depth_ == 1 && wanted_) {
            found = s;
            return false;  // done: nothing more to read
        }
        return value();
    }
    bool start_object(std::size_t) override { return open(); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override {
        wanted_ = depth_ == 1 && k == key_;
        return true;
    }
    // Stays unset until a match, which tells an empty string that was found from no match.
    std::optional<std::string> found;

  private:
    bool value() {
        wanted_ = false;
        return true;
    }
    bool open() {
        // The wanted key holds a container, not a string: in {"name":["x"]} the x must not be
        // taken, nor may a string that follows.
        wanted_ = false;
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        return true;
    }
    // Held by reference, so the caller's string must outlive this object.
    const std::string& key_;
    int depth_ = 0;
    bool wanted_ = false;
};

}  // namespace

// The syntax check covers the whole text, so a fault behind the wanted string still fails the
// call. If the key is repeated, its first string value counts.
bool readTopLevelString(const platform::AssetReader& assets, const std::string& file,
                        const std::string& key, std::string& out, std::string& error) {
    std::string text;
    if (!assets.read(file, text, error)) return false;
    // A syntax check builds no tree, so it stays cheap; only a bad file is parsed for its message.
    if (!nlohmann::json::accept(text, /*ignore_comments=*/true)) {
        error = jsonError(text, assets.describe(file));
        return false;
    }
    TopLevelString sax(key);
    // The result is ignored because stopping at a match makes sax_parse return false too; `found`
    // tells the outcome.
    nlohmann::json::sax_parse(text, &sax, nlohmann::json::input_format_t::json, true,
                              /*ignore_comments=*/true);
    if (sax.found) {
        out = *sax.found;
        return true;
    }
    error = assets.describe(file) + ": no top-level string \"" + key + "\"";
    return false;
}

bool readJsonFile(const platform::AssetReader& assets, const std::string& file, FieldValue& out,
                  std::string& error) {
    std::string text;
    return assets.read(file, text, error) && parseJsonText(text, assets.describe(file), out, error);
}

}  // namespace host

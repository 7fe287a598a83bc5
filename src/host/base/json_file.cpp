#include "host/base/json_file.hpp"

#include <optional>

#include <nlohmann/json.hpp>

#include "host/base/json_events.hpp"
#include "host/base/json_syntax.hpp"

namespace host {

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
    return "a value";
}

namespace {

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
    // "[json.exception.parse_error.101] parse error at line 1, column 2: what" -> "what"
    std::string what = place.what;
    if (const auto tag = what.find("] "); what.rfind('[', 0) == 0 && tag != std::string::npos)
        what = what.substr(tag + 2);
    if (what.rfind("parse error", 0) == 0)
        if (const auto pos = what.find(": "); pos != std::string::npos) what = what.substr(pos + 2);
    return fileLabel + ":" + lineColumn(text, place.byte > 0 ? place.byte - 1 : 0) +
           ": not valid JSON: " + what;
}

}  // namespace

namespace {

// Far beyond any scene, and shallow enough for the code that walks the tree.
constexpr int kMaxDepth = 256;

// Builds the tree straight from the reader's events, keys in file order, each value with its
// place. The grammar walk finds keys given twice itself; from the reader's events the builder
// looks for them (`findTwice`) and keeps the place of the first.
class TreeBuilder {
  public:
    using json = nlohmann::json;
    TreeBuilder(FieldValue& root, bool findTwice) : root_(root), findTwice_(findTwice) {}

    // As the events of the grammar walk (host/base/json_events.hpp).
    static constexpr bool kValues = true;
    bool decode() const { return true; }
    bool decodeKey() const { return true; }
    void integer(int64_t i) { number_integer(i); }
    void whole(uint64_t u) { number_unsigned(u); }
    void floating(double d) {
        if (FieldValue* v = slot(FieldValue::Kind::Float)) v->number = d;
    }
    void open(bool object) { open(object ? FieldValue::Kind::Object : FieldValue::Kind::Array); }
    void close() { end(); }

    // As the reader's events.

    bool null() { return scalar(FieldValue::Kind::Null); }
    bool boolean(bool b) {
        if (FieldValue* v = slot(FieldValue::Kind::Bool)) v->boolean = b;
        return true;
    }
    bool number_integer(json::number_integer_t i) {
        if (FieldValue* v = slot(FieldValue::Kind::Int)) v->integer = i;
        return true;
    }
    bool number_unsigned(json::number_unsigned_t u) {
        if (u > static_cast<uint64_t>(INT64_MAX)) {
            if (FieldValue* v = slot(FieldValue::Kind::Float)) v->number = static_cast<double>(u);
        } else if (FieldValue* v = slot(FieldValue::Kind::Int)) {
            v->integer = static_cast<int64_t>(u);
        }
        return true;
    }
    bool number_float(json::number_float_t d, const json::string_t&) {
        if (FieldValue* v = slot(FieldValue::Kind::Float)) v->number = d;
        return true;
    }
    bool string(json::string_t& s) {
        if (FieldValue* v = slot(FieldValue::Kind::String)) v->text = std::move(s);
        return true;
    }
    bool binary(json::binary_t&) { return true; }
    bool start_object(std::size_t) { return open(FieldValue::Kind::Object); }
    bool start_array(std::size_t) { return open(FieldValue::Kind::Array); }
    bool end_object() { return end(); }
    bool end_array() { return end(); }
    bool key(json::string_t& k) {
        if (tooDeep || skipped_) return true;
        FieldValue& object = *open_.back();
        keyEnd_ = path_.size();
        path_ += '/';
        if (k.find_first_of("~/") == std::string::npos)
            path_ += k;
        else
            path_ += escapePointer(k);
        if (findTwice_ && !twice)
            for (const auto& [name, value] : object.members)
                if (name == k) {
                    twice = Twice{path_, k};
                    break;
                }
        object.members.emplace_back(std::move(k), FieldValue());
        member_ = &object.members.back().second;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const json::exception&) { return false; }

    std::optional<std::string> tooDeep;  // the place of the first container nested too deeply
    struct Twice {
        std::string where;
        std::string key;
    };
    std::optional<Twice> twice;  // the first key given twice, when looked for

  private:
    bool scalar(FieldValue::Kind kind) {
        slot(kind);
        return true;
    }
    // The value being read, placed in its container; null while skipping.
    FieldValue* slot(FieldValue::Kind kind) {
        if (tooDeep || skipped_) return nullptr;
        FieldValue* v;
        size_t back = path_.size();
        if (open_.empty()) {
            v = &root_;
        } else if (open_.back()->kind == FieldValue::Kind::Array) {
            FieldValue& array = *open_.back();
            path_ += '/';
            path_ += std::to_string(array.items.size());
            v = &array.items.emplace_back();
        } else {
            v = member_;
            back = keyEnd_;
        }
        v->kind = kind;
        v->where = path_.empty() ? "/" : path_;
        // A scalar's place ends with it; a container's stays open until it closes.
        if (kind != FieldValue::Kind::Object && kind != FieldValue::Kind::Array)
            path_.resize(back);
        else
            ends_.push_back(back);
        return v;
    }
    bool open(FieldValue::Kind kind) {
        if (tooDeep || skipped_) {
            ++skipped_;
            return true;
        }
        if (open_.size() >= static_cast<size_t>(kMaxDepth)) {
            // Reading goes on: a syntax fault further on is still the one reported.
            FieldValue* v = slot(kind);
            tooDeep = v->where;
            skipped_ = 1;
            return true;
        }
        open_.push_back(slot(kind));
        return true;
    }
    bool end() {
        if (skipped_) {
            --skipped_;
            return true;
        }
        if (tooDeep) return true;
        open_.pop_back();
        path_.resize(ends_.back());
        ends_.pop_back();
        return true;
    }

    FieldValue& root_;
    std::vector<FieldValue*> open_;
    std::vector<size_t> ends_;  // per open container, the length of the path outside it
    std::string path_;
    FieldValue* member_ = nullptr;
    size_t keyEnd_ = 0;
    size_t skipped_ = 0;
    bool findTwice_;
};

}  // namespace

bool parseJsonText(const std::string& text, const std::string& fileLabel, FieldValue& out,
                   std::string& error) {
    FieldValue tree;
    bool read;
    std::optional<std::string> tooDeep;
    {
        TreeBuilder builder(tree, false);
        JsonEvents<TreeBuilder> events(text, builder);
        read = events.run();
        tooDeep = builder.tooDeep;
        // A key given twice would leave one of its values unread, whichever the reader kept.
        if (read && events.twice()) {
            error = keyTwiceError(text, fileLabel,
                                  JsonKeyTwice{events.twice()->offset, events.twice()->key});
            return false;
        }
    }
    if (!read) {
        // The reader has the last word on a refusal, and names its place.
        tree = FieldValue();
        TreeBuilder builder(tree, true);
        if (!nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true,
                                       /*ignore_comments=*/true)) {
            error = jsonError(text, fileLabel);
            return false;
        }
        if (builder.twice) {
            error = fileLabel + " at " + builder.twice->where + ": \"" + builder.twice->key +
                    "\" is given twice";
            return false;
        }
        tooDeep = builder.tooDeep;
    }
    if (tooDeep) {
        const std::string& where = *tooDeep;
        error = fileLabel + " at " + where.substr(0, 60) + (where.size() > 60 ? "...: " : ": ") +
                "nested more than " + std::to_string(kMaxDepth) + " levels deep";
        return false;
    }
    out = std::move(tree);
    return true;
}

bool readTopLevelString(const platform::AssetReader& assets, const std::string& file,
                        const std::string& key, std::string& out, std::string& error) {
    std::string text;
    if (!assets.read(file, text, error)) return false;
    // The check builds no tree, so it stays cheap; only a bad file is parsed for its message.
    std::optional<std::string> found;
    std::optional<JsonKeyTwice> twice;
    const bool syntax = checkJsonSyntax(text, key, found, twice);
    if (syntax && twice) {
        error = keyTwiceError(text, assets.describe(file), *twice);
        return false;
    }
    if (!syntax) {
        // The reader has the last word on a refusal (it ends its text at a NUL, say).
        FieldValue tree;
        if (!parseJsonText(text, assets.describe(file), tree, error)) return false;
        const FieldValue* value = tree.member(key);
        found.reset();
        if (value && value->kind == FieldValue::Kind::String) found = value->text;
    }
    if (found) {
        out = std::move(*found);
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

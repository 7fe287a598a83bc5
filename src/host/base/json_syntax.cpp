/*
 * Checks JSON text in a single walk that builds no tree, picking out one top-level string on the
 * way, and turns byte offsets into line and column for error messages.
 */
#include "host/base/json_syntax.hpp"

#include <algorithm>

#include "host/base/json_events.hpp"

namespace host {

namespace {

// Hears only the strings of the top-level object's `key`.
class TopLevelString {
  public:
    static constexpr bool kValues = false;
    explicit TopLevelString(std::string_view key) : key_(key) {}

    bool decode() const { return wanted_ && !found; }
    bool decodeKey() const { return depth_ == 1; }
    // Numbers are not reported here, so for {"key": 5, "b": "x"} it is this assignment at "b" that
    // drops the wish. The depth test keeps out nested keys, which arrive as empty text.
    void key(const std::string& text) { wanted_ = depth_ == 1 && text == key_; }
    void string(std::string& text) {
        if (wanted_ && !found) found = std::move(text);
        wanted_ = false;
    }
    void null() { wanted_ = false; }
    void boolean(bool) { wanted_ = false; }
    void open(bool) {
        // Strings inside a container value, as in {"key": ["a"]}, must not count as the key's own.
        wanted_ = false;
        ++depth_;
    }
    void close() { --depth_; }

    std::optional<std::string> found;

  private:
    std::string_view key_;
    int depth_ = 0;
    bool wanted_ = false;
};

}  // namespace

bool checkJsonSyntax(std::string_view text, std::string_view topKey,
                     std::optional<std::string>& topString, std::optional<JsonKeyTwice>& twice) {
    TopLevelString names(topKey);
    JsonEvents<TopLevelString> events(text, names);
    const bool ok = events.run();
    // Set even when the walk fails later on, so it means something only with a true result.
    topString = std::move(names.found);
    twice.reset();
    if (ok && events.twice()) twice = JsonKeyTwice{events.twice()->offset, events.twice()->key};
    return ok;
}

std::string lineColumn(std::string_view text, size_t offset) {
    size_t line = 1, column = 1;
    const size_t upto = std::min(offset, text.size());
    // Columns count bytes from 1: offset 3 in "a\nbc" gives 2:2.
    for (size_t i = 0; i < upto; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

std::string keyTwiceError(std::string_view text, const std::string& fileLabel,
                          const JsonKeyTwice& twice) {
    return fileLabel + ":" + lineColumn(text, twice.offset) + ": \"" + twice.key +
           "\" is given twice";
}

}  // namespace host

/*
 * Runs the JSON grammar walk over a text with a listener that follows only the nesting depth and
 * one wanted key, so a syntax check also yields that key's string.
 */
#include "host/core/json_syntax.hpp"

#include "host/core/json_events.hpp"

namespace host {

namespace {

// Hears only the strings of the top-level object's `key`.
class TopLevelString {
  public:
    static constexpr bool kValues = false;
    explicit TopLevelString(std::string_view key) : key_(key) {}

    // Only keys at depth 1 and the string right after the wanted key need their text. In
    // {"a":{"name":"x"},"name":"y"} with key name, the inner key sits at depth 2, so found becomes
    // y.
    bool decode(bool isKey) const { return isKey ? depth_ == 1 : wanted_ && !found; }
    void key(const std::string& text) { wanted_ = depth_ == 1 && text == key_; }
    void string(std::string& text) {
        if (wanted_ && !found) found = std::move(text);
        wanted_ = false;
    }
    void null() { wanted_ = false; }
    void boolean(bool) { wanted_ = false; }
    void open(bool) {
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
                     std::optional<std::string>& topString) {
    TopLevelString names(topKey);
    JsonEvents<TopLevelString> events(text, names);
    const bool ok = events.run();
    topString = std::move(names.found);
    return ok;
}

}  // namespace host

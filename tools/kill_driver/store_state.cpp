/*
 * Turns a settings store into one line of text and back, so that states can be logged, compared
 * and replayed. storeState joins the entries and restoreState splits them again, with escape and
 * unescape as the matching pair for text values.
 */
#include "store_state.hpp"

#include <charconv>

#include "ballgame/engine/settings/settings_store.hpp"

namespace kill_test {
namespace {

constexpr std::string_view kSeparator = " | ";

// Backslashes are doubled so that a literal backslash followed by n stays distinct from an escaped
// line feed. The result has no raw line feed, which a log split into lines relies on.
std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

std::string unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to pair with and is kept as it is.
        if (text[i] == '\\' && i + 1 < text.size()) {
            ++i;
            out += text[i] == 'n' ? '\n' : text[i];
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

std::string storeState(const host::SettingsStore& store) {
    std::string state;
    for (const host::SettingsEntry& e : store.entries()) {
        if (!state.empty()) state += kSeparator;
        // Integers and text are told apart: a torn or retyped entry must not compare equal.
        state +=
            e.key + (e.isInt ? "=#" + std::to_string(e.intValue) : "=" + escape(e.stringValue));
    }
    return state;
}

// Entries are written one by one: a failure leaves the earlier ones in place, and entries absent
// from `state` are not removed. An empty state writes nothing and succeeds.
bool restoreState(host::SettingsStore& store, const std::string& state, std::string& error) {
    std::string_view rest = state;
    while (!rest.empty()) {
        const size_t end = rest.find(kSeparator);
        const std::string_view item = rest.substr(0, end);
        // The 3 is the length of kSeparator; the two must change together.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 3);
        // Splits at the first '=', so a value may contain more of them.
        const size_t eq = item.find('=');
        if (eq == std::string_view::npos) {
            error = "state entry without '=': " + std::string(item);
            return false;
        }
        const std::string key(item.substr(0, eq));
        const std::string_view value = item.substr(eq + 1);
        bool ok = false;
        if (!value.empty() && value[0] == '#') {
            int32_t number = 0;
            const auto [p, ec] =
                std::from_chars(value.data() + 1, value.data() + value.size(), number);
            // The number must fill the whole value and fit in 32 bits: "#12x" and "#3000000000"
            // both fail before setInt is called.
            ok = ec == std::errc() && p == value.data() + value.size() && store.setInt(key, number);
        } else {
            ok = store.setString(key, unescape(value));
        }
        if (!ok) {
            error = "cannot restore '" + key + "': " + store.lastError();
            return false;
        }
    }
    return true;
}

}  // namespace kill_test

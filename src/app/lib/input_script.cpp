/*
 * Turns lines of text into input events filed by frame number, and writes events back out in the
 * same format. load() reads a file whole and hands it to parse(), which cuts comments and blanks,
 * checks frame, verb and arguments, then files an event in `events` or a step in `frameSteps` and
 * raises lastFrame. The first bad line ends the parse with its number in the message; what was
 * filed before it stays. InputRecorder goes the other way and appends lines to a string it keeps,
 * its floats printed precisely enough to read back unchanged.
 */
#include "app/lib/input_script.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/platform/key_names.hpp"

namespace app {

namespace {
// "\r" counts as a blank because load() reads in binary mode, where a Windows line end leaves one
// on every line. Text of blanks alone gives "".
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The whole text must be one number: "1.5x" leaves `end` on the "x", and "nan", "inf" or an
// overflowing "1e999" fail isfinite. Empty text needs its own test, since strtod then stops at the
// terminator as if all had been read. `out` is written even when the result is false.
bool number(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && *end == '\0' && std::isfinite(out);
}

// A whole number in [lo, hi], in decimal digits only: no sign, point, exponent or "0x".
bool wholeNumber(const std::string& s, int64_t lo, int64_t hi, int64_t& out) {
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return false;
    int64_t value = 0;
    // With only digits left, from_chars can fail just by overflow: "99999999999999999999" gives an
    // error code instead of a wrapped value. `out` is set only on success.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || value < lo || value > hi) return false;
    out = value;
    return true;
}

// Nine significant digits are enough for a float to read back as the same float: 1/60 is written
// as 0.0166666675.
std::string fmt(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}
}  // namespace

bool InputScript::parse(const std::string& text, const std::string& label, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Returns false so that a check can end the parse with `return fail(...)`. lineNo is captured
    // by reference, so the message carries the line being read at the time of the call.
    auto fail = [&](const std::string& what) {
        error = label + ":" + std::to_string(lineNo) + ": " + what;
        return false;
    };
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so the number matches what a text
        // editor shows.
        ++lineNo;
        // The cut is at the first '#' anywhere in the line, so a UI element's name cannot contain
        // one.
        const auto hash = raw.find('#');
        const std::string line = trim(hash == std::string::npos ? raw : raw.substr(0, hash));
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string frameText, verb;
        words >> frameText >> verb;
        int64_t frame;
        if (!wholeNumber(frameText, 0, kMaxFrame, frame))
            return fail("'" + frameText + "' is not a frame number (0 to " +
                        std::to_string(kMaxFrame) + ")");
        // `rest` keeps its inner blanks for press, release and click, whose element name may be
        // several words; `args` is the same text split at blanks for the other verbs.
        std::string rest;
        std::getline(words, rest);
        rest = trim(rest);
        std::vector<std::string> args;
        {
            std::istringstream a(rest);
            std::string w;
            while (a >> w) args.push_back(w);
        }
        host::InputEvent e;
        using T = host::InputEvent::Type;
        if (verb == "axis") {
            double x, y;
            if (args.size() != 2 || !number(args[0], x) || !number(args[1], y))
                return fail("axis takes two numbers: FRAME axis H V");
            // number() has already refused NaN, which would slip through here because its
            // comparisons are false.
            if (std::fabs(x) > 1 || std::fabs(y) > 1) return fail("axis values run from -1 to 1");
            e.type = T::Axis;
            e.x = static_cast<float>(x);
            e.y = static_cast<float>(y);
        } else if (verb == "press" || verb == "release" || verb == "click") {
            if (rest.empty()) return fail(verb + " needs the name of a UI element");
            e.type = verb == "press" ? T::Press : verb == "release" ? T::Release : T::Click;
            e.name = rest;
        } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
            if (args.size() != 1) return fail(verb + " takes one key name (Space, Left, W, ...)");
            if (!host::platform::isKeyName(args[0]))
                return fail("unknown key name '" + args[0] + "' (Space, Left, W, ...)");
            e.name = args[0];
            e.type = verb == "keyup" ? T::KeyUp : T::KeyDown;
            if (verb == "key") {
                // A tap: down in this frame, up in the next.
                events[frame].push_back(e);
                // push_back stored a copy, so `e` can be turned into the release. "12 key Space"
                // files the press on frame 12 and the release on 13, and lastFrame becomes at
                // least 13.
                e.type = T::KeyUp;
                events[frame + 1].push_back(e);
                lastFrame = std::max(lastFrame, frame + 1);
                // Skips the shared filing after the chain, which would add the release to the
                // frame of the press as well.
                continue;
            }
        } else if (verb == "pointer") {
            double x, y;
            int64_t id;
            if (args.size() != 4 || !number(args[2], x) || !number(args[3], y))
                return fail("pointer takes: FRAME pointer down|move|up ID X Y");
            if (!wholeNumber(args[1], 0, kMaxPointer, id))
                return fail("pointer ID '" + args[1] + "' is not a whole number from 0 to " +
                            std::to_string(kMaxPointer));
            if (std::fabs(x) > kMaxCoordinate || std::fabs(y) > kMaxCoordinate)
                return fail("pointer X and Y must lie within " + fmt(kMaxCoordinate) +
                            " of the canvas origin");
            if (args[0] == "down")
                e.type = T::PointerDown;
            else if (args[0] == "move")
                e.type = T::PointerMove;
            else if (args[0] == "up")
                e.type = T::PointerUp;
            else
                return fail("pointer action must be down, move or up, not '" + args[0] + "'");
            e.pointer = static_cast<int>(id);
            e.position = host::Vec2(x, y);
        } else if (verb == "back") {
            if (!args.empty()) return fail("back takes nothing");
            e.type = T::Back;
        } else if (verb == "suspend" || verb == "wake") {
            if (args.size() != 1 ||
                !(args[0] == "background" || args[0] == "focus" || args[0] == "minimise"))
                return fail(
                    verb +
                    " takes what the app left the screen for: background, focus or minimise");
            e.type = verb == "suspend" ? T::Suspend : T::Wake;
            e.name = args[0];
        } else if (verb == "pad") {
            double x, y;
            int64_t pad;
            const std::string usage = "pad takes: FRAME pad N axis H V | down | up | unplug";
            if (args.size() < 2 || !wholeNumber(args[0], 0, kMaxPad, pad)) return fail(usage);
            // The pad's number travels in the event's `pointer` field, and InputRecorder::event()
            // takes it from there again.
            e.pointer = static_cast<int>(pad);
            const std::string& what = args[1];
            if (what == "axis") {
                if (args.size() != 4 || !number(args[2], x) || !number(args[3], y))
                    return fail(usage);
                if (std::fabs(x) > 1 || std::fabs(y) > 1)
                    return fail("axis values run from -1 to 1");
                e.type = T::PadAxis;
                e.x = static_cast<float>(x);
                e.y = static_cast<float>(y);
            } else if (args.size() == 2 && (what == "down" || what == "up" || what == "unplug")) {
                e.type = what == "down" ? T::PadDown : what == "up" ? T::PadUp : T::PadGone;
            } else {
                return fail(usage);
            }
        } else if (verb == "dt") {
            double dt;
            // A step too small for a float would be a zero step.
            if (args.size() != 1 || !number(args[0], dt) || dt <= 0 || dt > 10 ||
                static_cast<float>(dt) == 0)
                return fail("dt takes a frame step in seconds, above 0 and at most 10");
            // A second dt for the same frame replaces the first, while events of one frame pile
            // up. The step is no event, so it skips the filing below and raises lastFrame itself.
            frameSteps[frame] = static_cast<float>(dt);
            lastFrame = std::max(lastFrame, frame);
            continue;
        } else {
            return fail("unknown verb '" + verb +
                        "' (axis, press, release, click, key, keydown, keyup, pointer, back, "
                        "suspend, wake, pad, dt)");
        }
        events[frame].push_back(e);
        // Lines need not be in frame order: the map sorts them, and max keeps an earlier frame
        // further down from lowering lastFrame.
        lastFrame = std::max(lastFrame, frame);
    }
    return true;
}

bool InputScript::load(const std::string& file, std::string& error) {
    // A device or a pipe (/dev/zero) could be read for ever.
    std::error_code ec;
    // With the error code a missing file gives false instead of an exception, so it gets this
    // message too.
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = file + ": not a regular file";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": cannot be read";
        return false;
    }
    std::stringstream ss;
    // An empty file makes this insertion set the fail bit of `ss`, but str() is still "" and
    // parse() accepts it as a script without events.
    ss << in.rdbuf();
    return parse(ss.str(), file, error);
}

void InputRecorder::step(int64_t frame, float dt) {
    // A step holds until the next dt line, so only changes are written: 0.5, 0.5, 0.25 on frames 0
    // to 2 give "0 dt 0.5" and "2 dt 0.25". lastDt_ starts at -1, which no real step equals, so
    // the first one is written.
    if (dt == lastDt_) return;
    lastDt_ = dt;
    out_ += std::to_string(frame) + " dt " + fmt(dt) + "\n";
}

void InputRecorder::event(int64_t frame, const host::InputEvent& e) {
    using T = host::InputEvent::Type;
    const std::string f = std::to_string(frame) + " ";
    // The words written here must stay those parse() reads, with the arguments in the same order.
    // A tap scripted as "key" comes back as a keydown line and a keyup line.
    switch (e.type) {
        case T::PointerDown:
        case T::PointerMove:
        case T::PointerUp: {
            const char* a = e.type == T::PointerDown   ? "down"
                            : e.type == T::PointerMove ? "move"
                                                       : "up";
            out_ += f + "pointer " + a + " " + std::to_string(e.pointer) + " " + fmt(e.position.x) +
                    " " + fmt(e.position.y) + "\n";
            break;
        }
        case T::KeyDown:
            out_ += f + "keydown " + e.name + "\n";
            break;
        case T::KeyUp:
            out_ += f + "keyup " + e.name + "\n";
            break;
        case T::Press:
            out_ += f + "press " + e.name + "\n";
            break;
        case T::Release:
            out_ += f + "release " + e.name + "\n";
            break;
        case T::Click:
            out_ += f + "click " + e.name + "\n";
            break;
        case T::Axis:
            out_ += f + "axis " + fmt(e.x) + " " + fmt(e.y) + "\n";
            break;
        case T::Back:
            out_ += f + "back\n";
            break;
        case T::Suspend:
            out_ += f + "suspend " + e.name + "\n";
            break;
        case T::Wake:
            out_ += f + "wake " + e.name + "\n";
            break;
        case T::PadAxis:
            out_ += f + "pad " + std::to_string(e.pointer) + " axis " + fmt(e.x) + " " + fmt(e.y) +
                    "\n";
            break;
        case T::PadDown:
        case T::PadUp:
        case T::PadGone:
            out_ += f + "pad " + std::to_string(e.pointer) +
                    (e.type == T::PadDown ? " down\n"
                     : e.type == T::PadUp ? " up\n"
                                          : " unplug\n");
            break;
    }
}

}  // namespace app

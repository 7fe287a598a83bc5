// The real game program run headless in a folder of its own, and its trace read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/program_command.hpp"
#include "support/temp_folder.hpp"

namespace testing_support {

using json = nlohmann::json;

// Runs the game program through the shell, waits for it to end, and loads the trace it wrote, one
// JSON object per line, into a Trace that tests can query. GameRun owns the temporary folder that
// holds the traces, the program's output and, unless a run names another, the data folder. Runs of
// one GameRun therefore share that data folder, while each gets a new trace file by default. A
// usable trace ends with a snapshot event, which the entity lookup searches.
struct Trace {
    std::vector<json> events;

    std::vector<json> named(const std::string& event) const {
        std::vector<json> out;
        for (const auto& e : events)
            if (e.value("event", "") == event) out.push_back(e);
        return out;
    }
    // Counts exact matches of the whole text, not lines that contain it. Each log event must have
    // a "text" key, since reading a missing key from a const json is undefined.
    size_t logged(const std::string& text) const {
        size_t n = 0;
        for (const auto& e : named("log"))
            if (e["text"] == text) ++n;
        return n;
    }
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& e : named("error")) out.push_back(e["text"]);
        return out;
    }
    std::vector<std::string> scenes() const {
        std::vector<std::string> out;
        for (const auto& e : named("scene")) out.push_back(e["name"]);
        return out;
    }
    // Only the last event counts as the snapshot. Otherwise the result is a shared empty object,
    // so callers can test empty() and the reference stays valid.
    const json& snapshot() const {
        static const json none = json::object();
        return !events.empty() && events.back().value("event", "") == "snapshot" ? events.back()
                                                                                 : none;
    }
    // The snapshot's entity with this scene id (or, with byName, this name); null if absent.
    const json* entity(const std::string& key, bool byName = false) const {
        // Walks the tree with a stack and takes the last pushed entity first. With top-level A and
        // B, B and everything below it are searched before A, which decides the match when names
        // repeat. The returned pointer leads into events and lasts only as long as they do.
        std::vector<const json*> stack;
        if (snapshot().contains("entities"))
            for (const auto& e : snapshot()["entities"]) stack.push_back(&e);
        while (!stack.empty()) {
            const json* e = stack.back();
            stack.pop_back();
            if (e->value(byName ? "name" : "id", "") == key) return e;
            if (e->contains("children"))
                for (const auto& c : (*e)["children"]) stack.push_back(&c);
        }
        return nullptr;
    }
};

struct RunArgs {
    std::string scene;
    std::filesystem::path input;       // a replay; empty for none
    int frames = 0;                    // 0: as the program decides
    std::filesystem::path dataDir;     // empty: the run folder's own
    bool testScenes = false;           // also load tests/scenes
    std::filesystem::path moreScenes;  // a further scene folder; empty for none
    std::filesystem::path traceFile;   // empty: a new file in the run folder
};

// The folder is removed with this object, so paths from dir() must not be used after it is gone.
class GameRun {
  public:
    GameRun() : folder_("ballgame-run") {}

    const std::filesystem::path& dir() const { return folder_.path(); }

    // One headless run; a failed exit or a missing snapshot fails the test.
    Trace run(const RunArgs& a) {
        const std::string src = BALLGAME_SOURCE_DIR;
        // The counter rises before use, giving run1.jsonl, run2.jsonl and so on; a run with its
        // own traceFile does not advance it.
        const auto trace = a.traceFile.empty()
                               ? dir() / ("run" + std::to_string(++runs_) + ".jsonl")
                               : a.traceFile;
        // The variables before the command apply to the child alone and let it run without a
        // display or sound device.
        std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") +
                          testing_support::ballgameCommand() + " --headless --scene \"" + a.scene +
                          "\" --assets " + src + "/assets --trace \"" + trace.string() +
                          "\" --data-dir \"" +
                          (a.dataDir.empty() ? dir() / "data" : a.dataDir).string() + "\"";
        if (a.testScenes) cmd += " --scenes " + src + "/tests/scenes";
        if (!a.moreScenes.empty()) cmd += " --scenes \"" + a.moreScenes.string() + "\"";
        if (!a.input.empty()) cmd += " --input \"" + a.input.string() + "\"";
        if (a.frames > 0) cmd += " --frames " + std::to_string(a.frames);
        // Standard error follows standard output into out.txt, which each run overwrites.
        cmd += " > \"" + (dir() / "out.txt").string() + "\" 2>&1";
        // Not fatal, so the trace of a failed run is still read and returned.
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        Trace t;
        // A trace that was not written yields no lines, and the snapshot check below then reports
        // it.
        std::ifstream in(trace);
        std::string line;
        while (std::getline(in, line)) t.events.push_back(json::parse(line));
        EXPECT_FALSE(t.snapshot().empty()) << "no final snapshot: " << cmd;
        return t;
    }

    Trace run(const std::string& scene, const std::filesystem::path& input = {}, int frames = 0) {
        RunArgs a;
        a.scene = scene;
        a.input = input;
        a.frames = frames;
        return run(a);
    }

    // For example, "jump" gives tests/replays/jump.txt in the source tree; whether it exists is
    // not checked.
    static std::filesystem::path replay(const std::string& name) {
        return std::filesystem::path(BALLGAME_SOURCE_DIR) / "tests" / "replays" / (name + ".txt");
    }

  private:
    TempFolder folder_;
    int runs_ = 0;
};

}  // namespace testing_support

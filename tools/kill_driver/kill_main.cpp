// The kill test's two halves, each its own process:
//
//   ballgame_kill_loop run DATA_DIR LOG      the loop, until it is killed; after every frame it
//                                            appends the store's state to LOG
//   ballgame_kill_loop check DATA_DIR LOG PREVIOUS
//                                            what a fresh process finds after the kill: the store
//                                            opens, passes PRAGMA integrity_check, and holds the
//                                            state the loop had logged last or the one its next
//                                            frame reaches (found by running the loop again from
//                                            the state it started with, on a store in memory).
//                                            PREVIOUS holds the state checked after the last kill
//                                            and is updated.
//
// Exit status 0: all is well; 1: the check failed (a line on stderr says why); 2: bad use or a
// game that cannot run the loop.
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "ballgame/engine/settings/settings_store.hpp"
#include "shop_loop.hpp"
#include "store_state.hpp"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(BALLGAME_SOURCE_DIR) / "assets";

int usage() {
    std::cerr << "usage: ballgame_kill_loop run DATA_DIR LOG\n"
                 "       ballgame_kill_loop check DATA_DIR LOG PREVIOUS\n";
    return 2;
}

// One line per write(2), so a kill leaves whole lines and at most a last one without its end.
void appendLine(int fd, const std::string& line) {
    const std::string text = line + "\n";
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        std::cerr << "kill loop: cannot write its log\n";
        _exit(2);
    }
}

int run(const std::filesystem::path& dir, const std::filesystem::path& log) {
    std::string error;
    std::unique_ptr<host::SettingsStore> store = host::SettingsStore::open(dir, error);
    if (!store) {
        std::cerr << "kill loop: " << error << '\n';
        return 2;
    }
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
    if (fd < 0) {
        std::cerr << "kill loop: cannot open " << log << '\n';
        return 2;
    }
    appendLine(fd, "start " + kill_test::storeState(*store));
    kill_test::ShopLoop loop(*store, kAssets);
    if (!loop.start(error)) {
        std::cerr << "kill loop: " << error << '\n';
        return 2;
    }
    for (long frame = 1;; ++frame) {
        if (!loop.step(error)) {
            std::cerr << "kill loop: " << error << '\n';
            return 2;
        }
        appendLine(fd, std::to_string(frame) + " " + kill_test::storeState(*store));
    }
}

std::string integrity(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        result = "cannot run the check";
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

int fail(const std::string& why) {
    std::cerr << "kill check: " << why << '\n';
    return 1;
}

int check(const std::filesystem::path& dir, const std::filesystem::path& log,
          const std::filesystem::path& previousFile) {
    std::string error;
    std::unique_ptr<host::SettingsStore> store = host::SettingsStore::open(dir, error);
    if (!store) return fail("the store does not open: " + error);
    if (const std::string result = integrity(store->path()); result != "ok")
        return fail("integrity_check says: " + result);
    const std::string stored = kill_test::storeState(*store);

    std::string previous;
    std::getline(std::ifstream(previousFile), previous);
    // The log: "start STATE", then "FRAME STATE" per frame; a last line cut by the kill is not
    // there yet.
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    std::string start = previous;
    std::vector<std::string> logged;
    if (!lines.empty()) {
        if (lines[0].rfind("start ", 0) != 0) return fail("the log does not begin with start");
        start = lines[0].substr(6);
        if (start != previous)
            return fail("the loop started from a state the last check did not see");
        for (size_t i = 1; i < lines.size(); ++i)
            logged.push_back(lines[i].substr(lines[i].find(' ') + 1));
    }

    // The reference: the same loop from the same state, never killed.
    std::vector<std::string> reached = {start};
    if (!lines.empty()) {
        std::unique_ptr<host::SettingsStore> memory = host::SettingsStore::openInMemory();
        if (!memory || !kill_test::restoreState(*memory, start, error))
            return fail("cannot rebuild the start state: " + error);
        kill_test::ShopLoop loop(*memory, kAssets);
        if (!loop.start(error)) return fail(error);
        for (size_t frame = 0; frame <= logged.size(); ++frame) {
            if (!loop.step(error)) return fail(error);
            reached.push_back(kill_test::storeState(*memory));
        }
        for (size_t i = 0; i < logged.size(); ++i)
            if (logged[i] != reached[i + 1])
                return fail("the loop went another way at frame " + std::to_string(i + 1) +
                            " than its replay: it is not deterministic");
    }
    const size_t last = logged.size();
    if (stored != reached[last] && (last + 1 >= reached.size() || stored != reached[last + 1])) {
        return fail("the store holds a state the loop never reached after frame " +
                    std::to_string(last) + "\n  stored:   " + stored +
                    "\n  expected: " + reached[last] +
                    (last + 1 < reached.size() ? "\n  or:       " + reached[last + 1] : ""));
    }
    std::ofstream(previousFile, std::ios::trunc) << stored << '\n';
    std::cout << (stored == reached[last] ? "logged" : "next") << ' ' << last << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "run") return run(args[1], args[2]);
    if (args.size() == 4 && args[0] == "check") return check(args[1], args[2], args[3]);
    return usage();
}

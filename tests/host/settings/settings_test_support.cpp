/*
 * Lets the settings tests inspect and disturb a store's files without going through the store.
 * Whole files are read, written and listed directly, and SQL runs on a separate connection that
 * acts as another program. Code that must die or give up root runs in a forked child, which sends
 * its result back as text through a pipe.
 */
#include "settings_test_support.hpp"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace host_settings_test {

using namespace host;

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string listFolder(const fs::path& dir) {
    // Directory order is unspecified, so the set sorts the names and the result can be compared as
    // one string.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    std::string joined;
    for (const auto& name : names) joined += (joined.empty() ? "" : " ") + name;
    return joined;
}

RawDatabase::RawDatabase(const fs::path& file) {
    sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
}

RawDatabase::~RawDatabase() {
    sqlite3_close(db_);
}

std::string RawDatabase::run(const std::string& sql) {
    std::string result;
    auto collect = [](void* out, int columns, char** values, char**) {
        // Each row overwrites the last, so only the first column of the final row remains; no rows
        // leave an empty string.
        if (columns > 0) *static_cast<std::string*>(out) = values[0] ? values[0] : "NULL";
        return 0;
    };
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), collect, &result, &message) != SQLITE_OK) {
        result = std::string("error: ") + (message ? message : sqlite3_errmsg(db_));
    }
    sqlite3_free(message);
    return result;
}

std::string rawSql(const fs::path& file, const std::string& sql) {
    // The temporary connection closes on return, so no lock outlives the call.
    return RawDatabase(file).run(sql);
}

ChildResult runInChild(const std::function<std::string()>& body, ChildEnd end) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string output = body();
        const ssize_t written = write(fds[1], output.data(), output.size());
        (void)written;
        close(fds[1]);
        if (end == ChildEnd::kill) raise(SIGKILL);
        _exit(0);
    }
    // While the parent held a write end, the read loop would never end. Output is drained before
    // waitpid, so a child filling the pipe cannot block forever.
    close(fds[1]);
    ChildResult result;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, n);
    close(fds[0]);
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid) {
        result.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    }
    return result;
}

bool dropRootInChild() {
    // The group is changed first, because after setuid the process may no longer do so.
    if (geteuid() != 0) return true;
    // 65534 is the conventional unprivileged "nobody" user and group.
    return setgid(65534) == 0 && setuid(65534) == 0 && geteuid() != 0;
}

}  // namespace host_settings_test

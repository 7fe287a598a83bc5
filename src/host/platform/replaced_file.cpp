/*
 * Writes a file under a temporary name beside its target and renames it into place, so readers see
 * either the old contents or the complete new ones. The order is open(), any number of write()
 * calls, then commit(); with Shown::AsWritten the rename happens in open() instead and the
 * contents appear as they are flushed. A failure sticks: later writes are refused until open()
 * starts afresh. Discarding, also done on destruction, removes a temporary file not yet renamed.
 */
#include "host/platform/replaced_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace host::platform {

namespace {
// Smaller writes wait to go out together, as in the file stream the trace had (BUFSIZ there).
constexpr size_t kBuffer = 8 * 1024;

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

std::string folderOf(const std::filesystem::path& target) {
    const auto parent = target.parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// A name beside the target that no one else picked: O_EXCL refuses one that exists already.
std::string tempName(const std::filesystem::path& target) {
    static std::mt19937_64 random{std::random_device{}()};
    static const char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix(6, ' ');
    // The size less one leaves out the string's closing NUL, so the draw is from its 36
    // characters.
    for (char& c : suffix) c = digits[random() % (sizeof digits - 1)];
    return target.string() + "." + suffix + ".partial";
}
}  // namespace

std::string ReplacedFile::refusal(const std::filesystem::path& target) {
    // lstat looks at a symbolic link itself; stat would follow it and accept a link to a regular
    // file, which the rename would then replace.
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0) {
        if (S_ISREG(st.st_mode)) return "";
        return std::string("it is ") + kindOf(st.st_mode) + ", not a regular file";
    }
    // A target that does not exist yet is fine as long as its folder does.
    if (errno != ENOENT) return std::strerror(errno);
    const std::string folder = folderOf(target);
    if (::stat(folder.c_str(), &st) != 0) return "no folder " + folder;
    if (!S_ISDIR(st.st_mode)) return folder + " is not a folder";
    return "";
}

ReplacedFile::~ReplacedFile() {
    discard();
}

void ReplacedFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    // Resetting both members makes a repeated discard() do nothing.
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

bool ReplacedFile::fail(const std::string& why) {
    // Keeps the first reason, as later failures are usually its consequences.
    if (failure_.empty()) failure_ = why;
    buffer_.clear();
    return false;
}

bool ReplacedFile::open(const std::filesystem::path& target, Shown shown) {
    discard();
    failure_.clear();
    buffer_.clear();
    target_ = target;
    if (std::string why = refusal(target); !why.empty()) return fail(why);
    // Only a name already taken is worth another try; any other error ends the loop at once.
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        const std::string name = tempName(target);
        fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ >= 0)
            temp_ = name;
        else if (errno != EEXIST)
            return fail(std::strerror(errno));
    }
    if (fd_ < 0) return fail("no free name beside it for the new file");
    buffer_.reserve(kBuffer);
    if (shown == Shown::AsWritten) {
        if (::rename(temp_.c_str(), target_.c_str()) != 0) {
            // Saved first, because the close and unlink in discard() may change errno.
            const int err = errno;
            discard();
            return fail(std::strerror(err));
        }
        // An empty name marks the file as already in place: discard() will not unlink it and
        // commit() will not rename it.
        temp_.clear();
    }
    return true;
}

bool ReplacedFile::write(std::string_view bytes) {
    if (!ok()) return false;
    if (fd_ < 0) return fail("the file is not open");
    if (buffer_.size() + bytes.size() <= kBuffer) {
        buffer_.append(bytes);
        return true;
    }
    // With 8000 bytes waiting, 500 more would pass 8192, so the 8000 go out and the 500 wait; a
    // piece of 8192 or more is written out at once.
    if (!flush()) return false;
    if (bytes.size() < kBuffer) {
        buffer_.append(bytes);
        return true;
    }
    buffer_.assign(bytes);
    return flush();
}

bool ReplacedFile::flush() {
    if (!ok()) return false;
    if (fd_ < 0) return fail("the file is not open");
    const char* data = buffer_.data();
    size_t left = buffer_.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail(n < 0 ? std::strerror(errno) : "the write failed");
        // A write may take only part of the data, so the loop carries on from where it stopped.
        data += n;
        left -= static_cast<size_t>(n);
    }
    buffer_.clear();
    return true;
}

bool ReplacedFile::commit() {
    if (!flush()) return false;
    // Durable before it takes the name, so a crash never leaves an empty file there.
    if (::fsync(fd_) != 0) return fail(std::strerror(errno));
    const int closed = ::close(fd_);
    // Cleared even if close failed, so discard() cannot close a descriptor number that may since
    // belong to another file.
    fd_ = -1;
    if (closed != 0) return fail(std::strerror(errno));
    if (temp_.empty()) return true;
    // The target may have changed since open: a device put there meanwhile is not replaced.
    if (std::string why = refusal(target_); !why.empty()) return fail(why);
    if (::rename(temp_.c_str(), target_.c_str()) != 0) return fail(std::strerror(errno));
    temp_.clear();
    return true;
}

}  // namespace host::platform

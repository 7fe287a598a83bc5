#include "host/platform/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace host::platform {

FolderLock::~FolderLock() {
    if (fd_ >= 0) close(fd_);
}

bool FolderLock::acquire(const std::filesystem::path& dir, std::string& error) {
#ifdef __EMSCRIPTEN__
    // The browser's files live in this tab's memory: no other process can share them.
    (void)dir;
    (void)error;
    return true;
#else
    const std::filesystem::path file = dir / kFileName;
    // Never follow a link planted there: the lock file is made or opened in the folder itself.
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot make the lock file '" + file.string() + "': " + std::strerror(errno);
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        if (fd_ >= 0) close(fd_);
        fd_ = fd;
        return true;
    }
    const int why = errno;
    close(fd);
    if (why == EWOULDBLOCK) {
        error = "is in use by another running game (it holds '" + file.string() + "')";
        return false;
    }
    // ENOLCK, EOPNOTSUPP, ENOSYS: this file system keeps no locks, so there is none to honour.
    return true;
#endif
}

}  // namespace host::platform

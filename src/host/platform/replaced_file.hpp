// A file the game writes (a screenshot, a trace, a recording), replaced whole and safely: the
// bytes go to a new file made beside the target with O_CREAT|O_EXCL|O_NOFOLLOW, so nothing
// planted under that name is followed, and the new file is renamed over the target. A target
// that exists and is not a regular file (a device, a folder, a link) is refused, never replaced.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_PLATFORM)
#error "a header of the engine's platform layer: no layer below it may include it"
#endif

#include <filesystem>
#include <string>
#include <string_view>

namespace host::platform {

class ReplacedFile {
  public:
    enum class Shown {
        WhenDone,   // the target changes at commit(): a reader sees the old file or the whole new
                    // one
        AsWritten,  // the new file takes the target's name at open and grows there, so what was
                    // written is still there if the game dies (a trace)
    };

    // Empty when `target` may be written; else why not ("is a folder, not a regular file").
    // Checked again at open and before the rename; callers ask early to refuse before a run.
    static std::string refusal(const std::filesystem::path& target);

    ReplacedFile() = default;
    // An uncommitted WhenDone file goes away and leaves the target as it was.
    ~ReplacedFile();
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    // False with the reason in failure().
    bool open(const std::filesystem::path& target, Shown shown = Shown::WhenDone);
    // Buffered. Once a write fails (a full disk) ok() is false for good and what follows is
    // dropped; a full disk may show only at flush() or commit().
    bool write(std::string_view bytes);
    bool flush();
    // Writes out the rest, makes it durable and, for WhenDone, renames it over the target.
    bool commit();

    bool ok() const { return failure_.empty(); }
    const std::string& failure() const { return failure_; }

  private:
    bool fail(const std::string& why);
    void discard();

    std::filesystem::path target_;
    std::filesystem::path temp_;  // empty once it carries the target's name
    int fd_ = -1;
    std::string buffer_;
    std::string failure_;
};

}  // namespace host::platform

// The trace: JSON Lines, one object per event, and a final snapshot of the game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace host {

class Host;

class Trace {
  public:
    // Writes to a file; check ok() after construction.
    explicit Trace(const std::filesystem::path& file);
    bool ok() const { return out_.good(); }

    void log(int64_t frame, std::string_view text, bool isError);
    void scene(int64_t frame, std::string_view name);
    void vibrate(int64_t frame);
    void sound(int64_t frame, std::string_view entity, std::string_view clip);
    void quit(int64_t frame);
    void pause(int64_t frame, std::string_view cause);
    void resume(int64_t frame);
    void snapshot(Host& host);
    void flush() { out_.flush(); }

  private:
    void write(const std::string& line);
    std::ofstream out_;
};

}  // namespace host

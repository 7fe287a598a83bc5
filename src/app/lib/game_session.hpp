// Everything one run of the game needs: classes, settings store, audio, host, trace.
#pragma once

#include <memory>
#include <string>

#include "app/lib/options.hpp"
#include "host/platform/folder_lock.hpp"

namespace host {
class AssembledGame;
class Host;
class SettingsStore;
class Trace;
}  // namespace host

namespace app {

class GameSession {
  public:
    GameSession();
    ~GameSession();
    // False with a message for the player (bad data folder, unknown scene, broken assets).
    bool open(const Options& options, bool realAudio, std::string& error);
    host::Host& host();
    const host::SettingsStore& settings() const { return *settings_; }
    // The folder of the saved data, once open() has taken it.
    const std::filesystem::path& dataDir() const { return dataDir_; }
    // False, with a message, once the trace could not be written (a full disk): the run ends.
    bool writing(std::string& error) const;
    // Tries once more to save what the store refused so far, logging what is still not saved,
    // then writes the final snapshot to the trace, if there is one; false as writing() is.
    bool finish(std::string& error);

  private:
    // Let go of after the store has closed.
    host::platform::FolderLock folderLock_;
    std::unique_ptr<host::SettingsStore> settings_;
    std::unique_ptr<host::Trace> trace_;
    std::filesystem::path tracePath_;
    std::filesystem::path dataDir_;
    std::unique_ptr<host::AssembledGame> game_;
};

int runHeadless(const Options& options);
int runWindowed(const Options& options);

}  // namespace app

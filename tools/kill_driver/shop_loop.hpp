// The loop a player could repeat over the real scenes, frame by frame: in the shop choose the
// next colour and the next trail (buying them when not owned), pick the highest unlocked level on
// the level select, finish it through its completion panel's Next, and go back to the menu.
// Its choices follow the saved data only, so a run that starts from the same store makes the
// same frames.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "ballgame/engine/script/script_registry.hpp"

namespace host {
class Host;
class SettingsStore;
namespace audio {
class AudioDevice;
}
}  // namespace host

namespace kill_test {

class ShopLoop {
  public:
    ShopLoop(host::SettingsStore& store, const std::filesystem::path& assets);
    ~ShopLoop();

    // Opens the menu; false with `error` set if the game cannot start.
    bool start(std::string& error);
    // Runs one frame, with the loop's next click when one is due; false with `error` set when
    // the scene lacks what the loop needs.
    bool step(std::string& error);

  private:
    bool click(const std::string& element, std::string& error);
    bool nextAction(std::string& error);

    host::ScriptRegistry registry_;
    std::unique_ptr<host::audio::AudioDevice> audio_;
    std::unique_ptr<host::Host> host_;
    host::SettingsStore& store_;
    int action_ = 0;
    bool clickFrame_ = true;
};

}  // namespace kill_test

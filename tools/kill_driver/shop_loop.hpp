// The loop a player could repeat over the real scenes, frame by frame: in the shop choose the
// next colour and the next trail (buying them when not owned), pick the highest unlocked level on
// the level select, finish it through its completion panel's Next, and go back to the menu.
// Its choices follow the saved data only, so a run that starts from the same store makes the
// same frames.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "host/core/game_assembly.hpp"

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

    host::AssembledGame game_;
    host::Host* host_;
    int action_ = 0;
    bool clickFrame_ = true;
};

}  // namespace kill_test

// A whole game in a test: the game's scripts on a test host.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "game/register_game.hpp"
#include "support/test_host.hpp"

namespace testing_support {

class TestGame : public TestHost {
  public:
    // As TestHost; `extra` registers test-only classes beside the game's.
    explicit TestGame(std::shared_ptr<host::SettingsStore> settings = nullptr,
                      const std::function<void(host::ScriptRegistry&)>& extra = {},
                      std::unique_ptr<host::audio::AudioDevice> audio = nullptr,
                      const std::vector<std::filesystem::path>& moreScenes = {})
        : TestHost(std::move(settings), withGame(extra), std::move(audio), moreScenes) {}

  private:
    static std::function<void(host::ScriptRegistry&)> withGame(
        const std::function<void(host::ScriptRegistry&)>& extra) {
        return [extra](host::ScriptRegistry& r) {
            game::registerAll(r);
            if (extra) extra(r);
        };
    }
};

}  // namespace testing_support

// Sound channels remember the clips their host loaded: a clip is asked of the device once, each
// host keeps its own clip ids, and a clip that fails is reported by every channel that names it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ballgame/engine/components/audio_channel.hpp"
#include "host/audio/audio_device.hpp"
#include "host/core/game_assembly.hpp"
#include "host/core/host.hpp"

namespace host_components_test {
namespace {

namespace fs = std::filesystem;

class ChannelClips : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("host-core-clips-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        // Only coins here; a click comes first in the other scene, so the same clip has another
        // id on that host's device.
        std::ofstream(dir_ / "coins.json")
            << R"({"name": "Coins", "entities": [{"name": "Coin", "components": [
                  {"type": "AudioChannel", "clip": "coin.wav", "playOnCreate": true}]}]})";
        std::ofstream(dir_ / "clicks.json") << R"({"name": "Clicks Then Coins", "entities": [
                  {"name": "Click", "components": [{"type": "AudioChannel", "clip": "click.wav"}]},
                  {"name": "Coin", "components": [
                      {"type": "AudioChannel", "clip": "coin.wav", "playOnCreate": true}]},
                  {"name": "Lost 1", "components": [{"type": "AudioChannel", "clip": "gone.wav"}]},
                  {"name": "Lost 2", "components": [{"type": "AudioChannel", "clip": "gone.wav"}]}]})";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The engine's own components only: no classes registered.
    std::unique_ptr<host::AssembledGame> start(const std::string& scene) {
        host::AssemblyConfig config;
        config.host.assets = fs::path(BALLGAME_SOURCE_DIR) / "assets";
        config.host.extraScenes = {dir_};
        config.host.echoLog = false;
        auto g = std::make_unique<host::AssembledGame>(std::move(config));
        std::string error;
        EXPECT_TRUE(g->start(error)) << error;
        EXPECT_TRUE(g->host().loadSceneNow(scene, error)) << error;
        return g;
    }

    fs::path dir_;
};

TEST_F(ChannelClips, EachHostPlaysItsOwnClipUnderTheSameName) {
    auto first = start("Coins");
    auto second = start("Clicks Then Coins");
    // Past the click's 0.05 s, inside the coin's 0.3 s: the coin plays the coin, not the click.
    second->audio().advance(0.1);
    const auto* coin = second->host().findByName("Coin")->getComponent<host::AudioChannel>();
    EXPECT_TRUE(coin->isPlaying());
    EXPECT_NEAR(coin->position(), 0.1, 1e-9);
    // The first host, loading again, still finds its own coin.
    std::string error;
    ASSERT_TRUE(first->host().loadSceneNow("Coins", error)) << error;
    first->audio().advance(0.1);
    EXPECT_TRUE(first->host().findByName("Coin")->getComponent<host::AudioChannel>()->isPlaying());
}

TEST_F(ChannelClips, AClipThatFailsIsReportedByEveryChannelNamingIt) {
    auto game = start("Clicks Then Coins");
    size_t reports = 0;
    for (const std::string& line : game->host().log().lines())
        reports += line.find("gone.wav") != std::string::npos;
    EXPECT_EQ(reports, 2u);
}

}  // namespace
}  // namespace host_components_test

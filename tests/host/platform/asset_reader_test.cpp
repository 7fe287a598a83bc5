// The asset reader over a folder, and over a source that is not one: an in-memory package stands
// in for a phone's app package, and a whole scene (prefab, material, sound) loads from it.
#include "host/platform/asset_reader.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <map>

#include "ballgame/engine/components/audio_channel.hpp"
#include "ballgame/engine/components/mesh_renderer.hpp"
#include "ballgame/engine/components/register_host.hpp"
#include "ballgame/engine/look/material.hpp"
#include "ballgame/engine/script/script_registry.hpp"
#include "ballgame/engine/settings/settings_store.hpp"
#include "host/audio/audio_device.hpp"
#include "host/core/host.hpp"
#include "support/temp_folder.hpp"

namespace host_platform_test {

using namespace host;
using namespace host::platform;

namespace {

// Files held in memory and opened as SDL_RWops over their bytes, as a package's would be.
class MemoryAssets final : public AssetReader {
  public:
    // Keys are whole names with forward slashes, such as "scenes/tiny.json". The map is sorted, so
    // list gives names in order without sorting them itself.
    std::map<std::string, std::string> files;

    SDL_RWops* open(const std::string& name, std::string& error) const override {
        const auto it = files.find(name);
        if (it == files.end()) {
            error = describe(name) + ": not in the package";
            return nullptr;
        }
        // An empty buffer is still an empty file.
        static const char nothing = 0;
        // The stream reads the map's own bytes and makes no copy, so an entry must not be changed
        // or erased while a stream on it is open.
        return SDL_RWFromConstMem(it->second.empty() ? &nothing : it->second.data(),
                                  static_cast<int>(it->second.size()));
    }
    // Only whole file names match, so a folder such as "scenes" does not exist by this test, just
    // as with the folder reader below.
    bool exists(const std::string& name) const override { return files.count(name) > 0; }
    // Folders are not stored; one is there when some name lies beneath it, at any depth. Only
    // direct children ending in the suffix are added, and names already in the vector stay. A
    // folder with no matching file still succeeds, with nothing added.
    bool list(const std::string& folder, const std::string& suffix, std::vector<std::string>& names,
              std::string& error) const override {
        bool any = false;
        for (const auto& [name, bytes] : files) {
            // True for names that do not start with the folder and a slash. The slash matters:
            // without it "scenes2/a.json" would count as part of "scenes".
            if (name.rfind(folder + "/", 0) != 0) continue;
            any = true;
            // The search starts just past the folder's slash, so another slash means a deeper
            // file: for "scenes", "scenes/deeper/c.json" is left out. The length check comes
            // before the compare because a name shorter than the suffix would make the subtraction
            // wrap round.
            if (name.find('/', folder.size() + 1) == std::string::npos &&
                name.size() >= suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                names.push_back(name);
        }
        if (!any) error = describe(folder) + ": not a folder";
        return any;
    }
    std::string describe(const std::string& name) const override { return "package:" + name; }
};

TEST(FolderAssets, ReadsBytesListsFilesAndNamesWhatIsMissing) {
    testing_support::TempFolder folder("asset-reader");
    // The length is given because the text holds a zero byte, at which a plain literal would be
    // cut to "a". The carriage return and the 0xff byte show that nothing is translated as text.
    const std::string binary("a\0b\r\n\xff", 6);
    folder.write("scenes/b.json", binary);
    folder.write("scenes/a.json", "{}");
    folder.write("scenes/notes.txt", "x");
    folder.write("scenes/deeper/c.json", "{}");
    const auto assets = folderAssets(folder.path());
    std::string bytes, error;
    ASSERT_TRUE(assets->read("scenes/b.json", bytes, error)) << error;
    EXPECT_EQ(bytes, binary);
    std::vector<std::string> names;
    ASSERT_TRUE(assets->list("scenes", ".json", names, error)) << error;
    // b.json was written first, so this order shows that the list is sorted. notes.txt fails the
    // suffix, and deeper/c.json is not a direct child.
    EXPECT_EQ(names, (std::vector<std::string>{"scenes/a.json", "scenes/b.json"}));
    EXPECT_TRUE(assets->exists("scenes/a.json"));
    EXPECT_FALSE(assets->exists("scenes/deeper"));

    EXPECT_FALSE(assets->read("scenes/none.json", bytes, error));
    EXPECT_NE(error.find((folder.path() / "scenes/none.json").string() + ": cannot be read"),
              std::string::npos)
        << error;
    EXPECT_FALSE(assets->read("scenes/deeper", bytes, error));
    // The path is there but cannot be read as a file, so it gets a message of its own and not the
    // "cannot be read" of a missing one.
    EXPECT_EQ(error, (folder.path() / "scenes/deeper").string() + ": is a folder, not a file");
    EXPECT_FALSE(assets->list("prefabs", ".json", names, error));
    EXPECT_EQ(error, (folder.path() / "prefabs").string() + ": not a folder");
}

// Holds an in-memory package with one scene, its prefab, a material table and a sound. A test may
// change package->files before it calls host(), to see how a host copes with a damaged package.
class PackageScene : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string click, error;
        // The clip is taken from the source tree so that the package holds a real sound file. If
        // it cannot be read, the fatal assertion here keeps the test body from running.
        ASSERT_TRUE(
            folderAssets(BALLGAME_SOURCE_DIR "/assets")->read("audio/click.wav", click, error))
            << error;
        package->files = {{"scenes/tiny.json",
                           R"({"name": "Tiny", "entities": [{"prefab": "thing", "id": "thing"}]})"},
                          {"prefabs/thing.json",
                           R"({"entity": {"id": "root", "name": "Thing", "components": [
                  {"type": "MeshRenderer", "mesh": "sphere", "materials": ["Shiny"]},
                  {"type": "AudioChannel", "clip": "click.wav", "playOnCreate": true, "loop": true}]}})"},
                          {"materials.json", R"({"Shiny": {"color": [0.25, 0.5, 0.75, 1]}})"},
                          {"audio/click.wav", click}};
    }
    std::unique_ptr<Host> host(std::string& error) {
        HostConfig config;
        // The pointer is shared, so the host reads the same map that the tests edit.
        config.assetReader = package;
        config.echoLog = false;
        auto h = std::make_unique<Host>(config, registry, *settings, *audio);
        // On failure the half-started host is destroyed here and the caller gets null, with the
        // reason in error.
        if (!h->init(error)) return nullptr;
        return h;
    }
    std::shared_ptr<MemoryAssets> package = std::make_shared<MemoryAssets>();
    ScriptRegistry registry;
    std::unique_ptr<SettingsStore> settings = SettingsStore::openInMemory();
    std::unique_ptr<audio::AudioDevice> audio = audio::makeSilentAudio();
};

TEST_F(PackageScene, LoadsWithItsPrefabMaterialAndSound) {
    registerHostComponents(registry);
    std::string error;
    auto h = host(error);
    ASSERT_TRUE(h) << error;
    ASSERT_TRUE(h->loadSceneNow("Tiny", error)) << error;
    // "Thing" is the name inside the prefab, while the scene only mentions the id "thing", so
    // finding it shows that the prefab was read and built.
    Entity* thing = h->findByName("Thing");
    ASSERT_NE(thing, nullptr);
    const Material* m = thing->getComponent<MeshRenderer>()->drawnMaterial(0);
    ASSERT_NE(m, nullptr);
    // 0.75 has an exact binary form, so plain equality is enough here.
    EXPECT_EQ(m->color.b, 0.75f);
    EXPECT_TRUE(thing->getComponent<AudioChannel>()->isPlaying());
    // An empty log matters because a missing sound does not stop a scene from loading; it only
    // leaves a line here, as the next test shows.
    EXPECT_TRUE(h->log().lines().empty());
}

// The two faults end differently: a broken material table stops the host from starting, while a
// missing sound lets the scene load and is only logged.
TEST_F(PackageScene, AMissingOrBrokenFileIsAnErrorNamingIt) {
    registerHostComponents(registry);
    package->files.erase("audio/click.wav");
    // Kept to be put back after the first host fails, so that the second one meets only the
    // missing sound.
    const std::string materials = package->files["materials.json"];
    package->files["materials.json"] = "{\"Shiny\": [";
    std::string error;
    EXPECT_FALSE(host(error));
    // A result of 0 from rfind with start 0 means that the error begins with this text.
    EXPECT_EQ(error.rfind("package:materials.json:1:", 0), 0u) << error;
    package->files["materials.json"] = materials;
    auto h = host(error);
    ASSERT_TRUE(h) << error;
    ASSERT_TRUE(h->loadSceneNow("Tiny", error)) << error;
    // Fatal on purpose: the next check reads the first line, which must exist.
    ASSERT_EQ(h->log().lines().size(), 1u);
    EXPECT_NE(h->log().lines()[0].find("package:audio/click.wav: not in the package"),
              std::string::npos)
        << h->log().lines()[0];
}

}  // namespace
}  // namespace host_platform_test

// A scene's size is bounded whatever its prefabs multiply: past the limit it is refused with the
// file and the place where the count ran over, before the memory for millions of entities is asked.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/scene/scene_library.hpp"

namespace host_scene_test {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

class SceneSize : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("host-core-size-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "scenes");
        fs::create_directories(dir_ / "prefabs");
        assets_ = host::platform::folderAssets(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    void write(const std::string& file, const std::string& text) {
        std::ofstream(dir_ / file) << text;
    }
    // The scene's error, or "" when it loads.
    std::string load(const std::string& name) {
        host::SceneLibrary library;
        std::string error;
        EXPECT_TRUE(library.scan({{assets_.get(), "scenes"}}, *assets_, "prefabs", error)) << error;
        return library.get(name, error) ? "" : error;
    }
    // A JSON array of `count` copies of `each`.
    static std::string entities(size_t count, const std::string& each) {
        std::string out = "[";
        for (size_t i = 0; i < count; ++i) out += (i ? "," : "") + each;
        return out + "]";
    }

    fs::path dir_;
    std::unique_ptr<host::platform::AssetReader> assets_;
};

TEST_F(SceneSize, TheLimitOfEntitiesLoadsAndOneMoreIsRefusedWhereItRunsOver) {
    const size_t limit = host::SceneLibrary::kMaxEntities;
    // Rows of a hundred children, through a prefab, and the rest in-line.
    write("prefabs/row.json",
          "{\"entity\": {\"name\": \"Row\", \"children\": " + entities(99, "{}") + "}}");
    const size_t rows = limit / 100 - 1;
    write("scenes/full.json", "{\"name\": \"Full\", \"entities\": [{\"children\": " +
                                  entities(rows, "{\"prefab\": \"row\"}") + "}, " +
                                  entities(99, "{}").substr(1) + "}");
    write("scenes/over.json", "{\"name\": \"Over\", \"entities\": [{\"children\": " +
                                  entities(rows, "{\"prefab\": \"row\"}") + "}, " +
                                  entities(100, "{}").substr(1) + "}");
    EXPECT_EQ(load("Full"), "");
    EXPECT_EQ(load("Over"),
              (dir_ / "scenes/over.json").string() +
                  " at /entities/100: the scene makes more than 100000 entities, prefabs expanded");
}

// Ten-wide prefabs seven deep would make ten million entities from a few hundred bytes.
TEST_F(SceneSize, PrefabsThatMultiplyAreRefusedNamingThePrefabWhereTheCountRanOver) {
    write("prefabs/p0.json", "{\"entity\": {\"name\": \"Leaf\"}}");
    for (int level = 1; level <= 6; ++level)
        write("prefabs/p" + std::to_string(level) + ".json",
              "{\"entity\": {\"children\": " +
                  entities(10, "{\"prefab\": \"p" + std::to_string(level - 1) + "\"}") + "}}");
    write("scenes/bomb.json",
          "{\"name\": \"Bomb\", \"entities\": " + entities(10, "{\"prefab\": \"p6\"}") + "}");
    const std::string error = load("Bomb");
    EXPECT_THAT(error, HasSubstr((dir_ / "scenes/bomb.json").string() + " at /"));
    EXPECT_THAT(error, HasSubstr("(in prefab 'p"));
    EXPECT_THAT(error, HasSubstr(": the scene makes more than 100000 entities, prefabs expanded"));
}

}  // namespace
}  // namespace host_scene_test

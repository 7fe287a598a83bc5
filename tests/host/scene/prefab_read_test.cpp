// A scene reads each prefab file once however many instances it holds: every instance still gets
// its own parameters and places, a bad prefab is refused with its file and line at every use, and
// a prefab changed on disk is read afresh by the next scene that loads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/scene/scene_library.hpp"

namespace host_scene_test {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// "$h" standing alone becomes the parameter's own value, so h stays a whole number, while ${tag}
// is pasted into the text around it. An instance that gives neither gets h 1 and the name "Post
// post".
constexpr const char* kPost =
    "{\"params\": {\"h\": 1, \"tag\": \"post\"},\n"
    " \"entity\": {\"name\": \"Post ${tag}\", \"components\": [{\"type\": \"T\", \"h\": "
    "\"$h\"}]}}\n";

// Works on real files in a temporary folder. The library is handed the asset reader as a bare
// pointer and still reads files in get(), so assets_ must live as long as a library is in use; the
// tests keep their libraries local, so those end before the fixture does.
class PrefabRead : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at once out of each other's files;
        // remove_all then clears what an interrupted run with the same id left behind.
        dir_ = fs::temp_directory_path() / ("host-core-prefabs-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "scenes");
        fs::create_directories(dir_ / "prefabs");
        assets_ = host::platform::folderAssets(dir_);
        write("prefabs/post.json", kPost);
        write("scenes/posts.json",
              "{\"name\": \"Posts\", \"entities\": [\n"
              "  {\"prefab\": \"post\", \"params\": {\"h\": 2, \"tag\": \"a\"}},\n"
              "  {\"prefab\": \"post\", \"id\": \"p\", \"params\": {\"h\": 3}},\n"
              "  {\"prefab\": \"post\"}]}\n");
        write("scenes/one_post.json",
              "{\"name\": \"One Post\", \"entities\": [{\"prefab\": \"post\"}]}\n");
    }
    void TearDown() override { fs::remove_all(dir_); }

    void write(const std::string& file, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is written out
        // before the next read. Opening truncates, so a second write replaces the whole file.
        std::ofstream(dir_ / file) << text;
    }
    // A new game's library: scanned afresh.
    std::unique_ptr<host::SceneLibrary> scan() {
        auto library = std::make_unique<host::SceneLibrary>();
        std::string error;
        // EXPECT, since ASSERT cannot be used in a function that returns a value. A bad prefab
        // does not fail the scan; it comes to light when a scene that uses it is asked for.
        EXPECT_TRUE(library->scan({{assets_.get(), "scenes"}}, *assets_, "prefabs", error))
            << error;
        return library;
    }
    static int64_t height(const host::EntityDesc& e) {
        return e.components.at(0).fields.at(0).second.integer;
    }

    fs::path dir_;
    std::unique_ptr<host::platform::AssetReader> assets_;
};

TEST_F(PrefabRead, EachInstanceGetsItsOwnParametersIdsAndPlace) {
    auto library = scan();
    std::string error;
    const host::SceneDesc* scene = library->get("Posts", error);
    ASSERT_NE(scene, nullptr) << error;
    ASSERT_EQ(scene->entities.size(), 3u);
    struct Expected {
        const char* name;
        int64_t h;
        const char* id;
        const char* place;
    };
    // Only instances without an id of their own draw a number: the second is "p" and uses none up,
    // so the third is post#2, not post#3.
    const Expected expected[] = {{"Post a", 2, "post#1", "/entities/0 (prefab 'post')"},
                                 {"Post post", 3, "p", "/entities/1 (prefab 'post')"},
                                 {"Post post", 1, "post#2", "/entities/2 (prefab 'post')"}};
    for (size_t i = 0; i < 3; ++i) {
        const host::EntityDesc& e = scene->entities[i];
        EXPECT_EQ(e.name, expected[i].name);
        EXPECT_EQ(height(e), expected[i].h) << i;
        EXPECT_EQ(e.ids.at(0), expected[i].id);
        EXPECT_THAT(e.where, HasSubstr(expected[i].place));
        // A field's place is inside the prefab file, named with the instance's trail.
        EXPECT_THAT(e.components.at(0).where, HasSubstr("/entity/components/0 (in prefab 'post', " +
                                                        (dir_ / "prefabs/post.json").string()));
    }
}

TEST_F(PrefabRead, BadPrefabIsRefusedWithItsFileAndLineAtEveryUse) {
    write("prefabs/post.json", "{\"params\": {},\n \"entity\": {\"name\": \"Post\",}}\n");
    auto library = scan();
    // One library serves both scenes, so the second request must report the fault as fully as the
    // first.
    for (const char* scene : {"Posts", "One Post"}) {
        std::string error;
        EXPECT_EQ(library->get(scene, error), nullptr) << scene;
        EXPECT_THAT(error, HasSubstr((dir_ / "prefabs/post.json").string() +
                                     ":2:28: not valid JSON: syntax error"))
            << scene;
    }
}

TEST_F(PrefabRead, FaultInALaterInstanceNamesThatInstance) {
    write("scenes/posts.json",
          "{\"name\": \"Posts\", \"entities\": [\n"
          "  {\"prefab\": \"post\", \"params\": {\"h\": 2}},\n"
          "  {\"prefab\": \"post\", \"params\": {\"height\": 3}}]}\n");
    auto library = scan();
    std::string error;
    EXPECT_EQ(library->get("Posts", error), nullptr);
    // The wrong name is written in the scene, so the error points there and not into the prefab.
    // Places count from zero: /entities/1 is the second instance.
    EXPECT_THAT(error, HasSubstr((dir_ / "scenes/posts.json").string() +
                                 " at /entities/1/params/height: prefab 'post' has no "
                                 "parameter 'height'"));
}

TEST_F(PrefabRead, PrefabChangedOnDiskIsReadAfreshByTheNextLoad) {
    auto running = scan();
    std::string error;
    const host::SceneDesc* first = running->get("Posts", error);
    ASSERT_NE(first, nullptr) << error;
    // The third instance gives no parameters, so it shows the prefab's defaults: 1 here, 5 once
    // the file is rewritten.
    EXPECT_EQ(height(first->entities[2]), 1);
    write("prefabs/post.json",
          "{\"params\": {\"h\": 5, \"tag\": \"new\"},\n"
          " \"entity\": {\"name\": \"Post ${tag}\", \"components\": [{\"type\": \"T\", \"h\": "
          "\"$h\"}]}}\n");
    // Another scene of the same game, and the same scene in the next game.
    const host::SceneDesc* other = running->get("One Post", error);
    ASSERT_NE(other, nullptr) << error;
    EXPECT_EQ(height(other->entities[0]), 5);
    auto next = scan();
    const host::SceneDesc* again = next->get("Posts", error);
    ASSERT_NE(again, nullptr) << error;
    EXPECT_EQ(height(again->entities[2]), 5);
    EXPECT_EQ(again->entities[2].name, "Post new");
}

}  // namespace
}  // namespace host_scene_test

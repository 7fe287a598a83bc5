// Scene loads: deferred and coalesced, persistent entities, and refusals that change nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/scene/scene_library.hpp"
#include "support/host_fixture.hpp"
#include "support/param_name.hpp"

namespace host_scene_test {

using testing_support::HostFixture;
using testing_support::Probe;
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class SceneLoad : public HostFixture {
  protected:
    // A failed ASSERT in SetUp makes googletest skip the test body, so no test runs without its
    // scene.
    void SetUp() override { ASSERT_TRUE(load("Test Host Hooks")); }
    // Gives the names of the root entities in the host's order. Roots that are no longer alive are
    // left out, even while roots() still lists them.
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const host::Entity* e : host().roots())
            if (e->alive()) out.push_back(e->name());
        return out;
    }
};

TEST_F(SceneLoad, RequestsWaitForTheEndOfTheFrameAndTheLastOneWins) {
    frames(1);
    // Kept to compare against, so the check does not depend on how many loads SetUp caused.
    const int loads = host().sceneLoads();
    host().loadScene("Test Host Second");
    host().loadScene("Test Host Third");
    EXPECT_EQ(host().sceneName(), "Test Host Hooks");  // nothing happens before the frame ends
    // Empties the log, so that what is read next comes from the one frame that ends with the
    // switch.
    takeLog();
    frames(1);
    // Two requests, but the count grows by one: the first scene asked for is never loaded, which
    // the missing x.create below confirms.
    EXPECT_EQ(host().sceneLoads(), loads + 1);
    EXPECT_EQ(host().sceneName(), "Test Host Third");
    EXPECT_THAT(names(), ::testing::ElementsAre("Y"));
    // The old scene still ran its frame, then the new one was created; it begins next frame.
    const auto log = takeLog();
    EXPECT_THAT(log, ::testing::Contains("a.tick"));
    EXPECT_EQ(log.back(), "y.enabled");
    EXPECT_THAT(log, ::testing::Not(::testing::Contains("x.create")));
    frames(1);
    // ElementsAre allows nothing extra, so this is the new scene's whole first frame, in order,
    // with nothing left over from the old scene.
    EXPECT_THAT(takeLog(), ::testing::ElementsAre("y.begin", "y.physics", "y.tick", "y.late"));
}

TEST_F(SceneLoad, PersistentEntitySurvivesWithItsChildrenAndStaticsKeepTheirValues) {
    frames(1);
    Probe::Shared = 42;
    host::Entity& c = entity("c");
    host().markPersistent(c);  // marks the root, b, with its child c
    // A Ref and not a plain pointer: it reads unset once its entity is gone, so the check after
    // the load can tell whether b survived.
    const host::Ref<host::Entity> b = &entity("b");
    host().loadScene("Test Host Second");
    // The log is not taken again until after the second frame, so the checks at the end cover both
    // the frame that loads and the one after it.
    takeLog();
    frames(1);
    // The survivor comes before the new scene's root.
    EXPECT_THAT(names(), ::testing::ElementsAre("B", "X"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->childCount(), 1u);
    EXPECT_EQ(Probe::Shared, 42);
    // The survivors are not created again and keep running.
    frames(1);
    const auto log = takeLog();
    EXPECT_THAT(log, ::testing::Not(::testing::Contains("b.create")));
    EXPECT_THAT(log, ::testing::Not(::testing::Contains("b.begin")));
    EXPECT_THAT(log, ::testing::Contains("b.tick"));
    EXPECT_THAT(log, ::testing::Contains("c.tick"));
    EXPECT_THAT(log, ::testing::Contains("x.begin"));
}

TEST_F(SceneLoad, UnknownSceneAtRunTimeKeepsTheCurrentOneAndLogsTheError) {
    frames(1);
    host().loadScene("No Such Scene");
    // The request itself reports nothing; the unknown name is found when the load is carried out
    // at the end of this frame.
    frames(1);
    EXPECT_EQ(host().sceneName(), "Test Host Hooks");
    EXPECT_EQ(errorsContaining("No Such Scene"), 1u);
    takeLog();
    // A further frame shows that the old scene is still running, not just still named as the
    // current one.
    frames(1);
    EXPECT_THAT(takeLog(), ::testing::Contains("a.tick"));
}

TEST_F(SceneLoad, BadSceneAtRunTimeKeepsTheCurrentOneWholeAndLogsWhere) {
    frames(1);
    // The fault in the scene asked for sits in its third entity, /entities/2, so the two before it
    // are sound. An unchanged count shows that none of them was left behind.
    const size_t before = host().entityCount();
    host().loadScene("Test Host Bad Late");
    takeLog();
    frames(1);
    EXPECT_EQ(host().sceneName(), "Test Host Hooks");
    EXPECT_EQ(host().entityCount(), before);
    EXPECT_EQ(errorsContaining("test_host_bad_late.json"), 1u);
    // No script of the refused scene ran a hook.
    for (const auto& l : takeLog()) EXPECT_EQ(l.rfind("ok", 0), std::string::npos) << l;
}

// One scene that must not load, with the pieces its error must contain. They are matched
// separately, so the wording between them is free to change.
struct Refusal {
    const char* scene;
    const char* file;
    const char* where;  // the place inside the file
    const char* what;
};

void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.scene;
}

// HostFixture is already a googletest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SceneRefusal : public HostFixture, public ::testing::WithParamInterface<Refusal> {};

TEST_P(SceneRefusal, NamesFileAndPlaceAndChangesNothing) {
    const Refusal& r = GetParam();
    ASSERT_TRUE(load("Test Host Second"));
    // Cleared so that the empty log checked after the refusal speaks for the refused load alone.
    takeLog();
    const size_t entities = host().entityCount();
    const int loads = host().sceneLoads();
    std::string error;
    // Loads at once instead of at the end of the frame, and hands the fault back in the string, so
    // the result can be checked without running a frame.
    EXPECT_FALSE(host().loadSceneNow(r.scene, error));
    EXPECT_THAT(error, HasSubstr(r.file));
    EXPECT_THAT(error, HasSubstr(r.where));
    EXPECT_THAT(error, HasSubstr(r.what));
    EXPECT_EQ(host().sceneName(), "Test Host Second");
    EXPECT_EQ(host().sceneLoads(), loads);
    EXPECT_EQ(host().entityCount(), entities);
    EXPECT_TRUE(takeLog().empty());
    frames(1);
    // The scene loaded first had not begun yet. Its begin hook running now shows that the refusal
    // did not disturb its pending start.
    EXPECT_THAT(takeLog(), ::testing::Contains("x.begin"));
}

// Places count from zero, so /entities/2/components/0 is the first component of the third entity.
INSTANTIATE_TEST_SUITE_P(
    Host, SceneRefusal,
    ::testing::Values(Refusal{"Test Host Bad Script", "test_host_bad_script.json",
                              "/entities/0/scripts/0", "unknown script 'NoSuchScript'"},
                      Refusal{"Test Host Bad Field", "test_host_bad_field.json",
                              "/entities/0/scripts/0", "no field 'lable'"},
                      Refusal{"Test Host Bad Component", "test_host_bad_component.json",
                              "/entities/0/components/0", "unknown component 'RigidThing'"},
                      Refusal{"Test Host Bad Id", "test_host_bad_id.json", "/entities/0/scripts/0",
                              "no entity with id 'nobody'"},
                      Refusal{"Test Host Bad Type", "test_host_bad_type.json", "count",
                              "expected a whole number"},
                      Refusal{"Test Host Bad Duplicate", "test_host_bad_duplicate.json",
                              "/entities/1", "id 'a' is used twice"},
                      Refusal{"Test Host Bad Prefab", "test_host_bad_prefab.json",
                              "/entities/0/prefab", "unknown prefab 'no_such_prefab'"},
                      Refusal{"Test Host Bad Param", "test_host_bad_param.json",
                              "/entities/0/params/colour", "has no parameter 'colour'"},
                      Refusal{"Test Host Bad Late", "test_host_bad_late.json",
                              "/entities/2/components/0", "SphereCollider.radius"},
                      Refusal{"Test Host Bad Op", "test_host_bad_op.json",
                              "/entities/1/components/1/onClick",
                              "Probe has no operation 'ping' (operations: Ping)"}),
    testing_support::PrintedName());

// Whatever the JSON library refuses (bad syntax, a number beyond a double) is a broken file named
// with its line and column at start-up, never an abort.
TEST(SceneFiles, TextTheJsonReaderRefusesIsReportedWithFileLineAndColumn) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("host-core-scenes-" + std::to_string(getpid()));
    fs::create_directories(dir);
    struct Broken {
        const char* file;
        const char* text;
        const char* message;  // after "<file>:"
    };
    const Broken cases[] = {
        {"syntax.json", "{\n  \"name\": \"Broken\",\n  \"entities\": [,]\n}\n",
         "3:16: not valid JSON: syntax error"},
        {"overflow.json", "{\"name\": \"Big\",\n \"comment\": 1e400}",
         "2:17: not valid JSON: number overflow parsing '1e400'"},
        {"overflow_first.json", "{\"comment\": -1e400, \"name\": \"Big2\"}",
         "1:18: not valid JSON: number overflow parsing '-1e400'"},
    };
    // A sound file among the broken ones shows that the scan goes on past a fault.
    std::ofstream(dir / "good.json") << "{\"name\": \"Good\", \"entities\": []}\n";
    for (const Broken& b : cases) std::ofstream(dir / b.file) << b.text;
    host::SceneLibrary library;
    std::string error;
    const auto assets = host::platform::folderAssets(dir);
    // The scan succeeds although three files are broken and the prefab folder named here was not
    // created; broken files are only listed in broken().
    ASSERT_TRUE(library.scan({{assets.get(), ""}}, *assets, "no-prefabs", error)) << error;
    EXPECT_EQ(library.names(), std::vector<std::string>{"Good"});
    // Joined into one text so that the order of the reports does not matter.
    std::string reports;
    for (const auto& r : library.broken()) reports += r + "\n";
    for (const Broken& b : cases)
        EXPECT_THAT(reports, HasSubstr((dir / b.file).string() + ":" + b.message)) << reports;
    fs::remove_all(dir);
}

// A scene asked for by a name that only a broken file could have held is refused with that file's
// fault; a second "name" is such a fault, so it cannot pass as another scene.
TEST(SceneFiles, ASceneOnlyABrokenFileCouldHoldIsRefusedWithThatFilesFault) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("host-core-broken-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "menu.json") << "{\"name\": \"Menu\", \"entities\": []}\n";
    // Its second name is the one menu.json holds. Asking for "Menu" must give menu.json's scene,
    // and asking for "A" must give this file's fault.
    std::ofstream(dir / "other.json") << "{\"name\": \"A\",\n \"name\": \"Menu\"}\n";
    std::ofstream(dir / "cave.json") << "{\"name\": \"Deep Cave\", \"entities\": [,]}";
    std::ofstream(dir / "level07.json") << "{name: 'Level 7'}";
    // Broken as well, but it holds no name, so it must not be blamed for the unknown scene
    // "Nowhere".
    std::ofstream(dir / "huge.json") << "{\"comment\": 1e400}";
    host::SceneLibrary library;
    std::string error;
    const auto assets = host::platform::folderAssets(dir);
    ASSERT_TRUE(library.scan({{assets.get(), ""}}, *assets, "no-prefabs", error)) << error;
    EXPECT_EQ(library.names(), std::vector<std::string>{"Menu"});
    // All the files but menu.json.
    EXPECT_EQ(library.broken().size(), 4u);
    const std::string menu = (dir / "menu.json").string();
    ASSERT_NE(library.get("Menu", error), nullptr) << error;
    EXPECT_EQ(library.get("Menu", error)->file, menu);
    struct Asked {
        const char* name;
        std::string fault;  // "" for none
    };
    // The columns point at the fault: the opening quote of the second "name" at 2:2, the comma
    // after the bracket at 1:36, and the second letter of the unquoted name at 1:3.
    const Asked cases[] = {
        {"A", (dir / "other.json").string() + ":2:2: \"name\" is given twice"},
        {"Deep Cave", (dir / "cave.json").string() + ":1:36: not valid JSON"},
        {"Level 7", (dir / "level07.json").string() + ":1:3: not valid JSON"},
        {"Nowhere", ""},
    };
    for (const Asked& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(library.get(c.name, error), nullptr);
        const std::string missing = std::string("no scene named \"") + c.name + "\"";
        if (c.fault.empty()) {
            // An exact match: with no likely file to blame, nothing may follow the plain message.
            EXPECT_EQ(error, missing);
        } else {
            EXPECT_THAT(error,
                        StartsWith(missing + "; the broken file that may hold it: " + c.fault));
        }
    }
    fs::remove_all(dir);
}

// A scene nested thousands of levels deep is refused when it loads; reading it must not recurse
// until the stack runs out.
TEST(SceneFiles, DeeplyNestedSceneIsRefusedAtLoad) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("host-core-deep-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // Far past the limit of 256 levels named in the error.
    const size_t depth = 100000;
    std::ofstream(dir / "deep.json")
        << "{\"name\": \"Deep\", \"comment\": " << std::string(depth, '[')
        << std::string(depth, ']') << "}";
    host::SceneLibrary library;
    std::string error;
    const auto assets = host::platform::folderAssets(dir);
    ASSERT_TRUE(library.scan({{assets.get(), ""}}, *assets, "no-prefabs", error)) << error;
    // The scan still lists the scene by its name; the nesting is refused only when the scene is
    // asked for.
    ASSERT_TRUE(library.has("Deep"));
    EXPECT_EQ(library.get("Deep", error), nullptr);
    // Each array is the first element of the one around it, so the path repeats /0. Only its start
    // is checked.
    EXPECT_THAT(error, HasSubstr((dir / "deep.json").string() + " at /comment/0/0/"));
    EXPECT_THAT(error, HasSubstr("nested more than 256 levels deep"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace host_scene_test

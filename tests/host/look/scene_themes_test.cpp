// Themes: a scene's look chosen by name from a themes file, with its own settings over it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ballgame/engine/look/material.hpp"
#include "host/base/json_file.hpp"
#include "host/look/theme_library.hpp"
#include "host/platform/asset_reader.hpp"
#include "host/scene/scene_library.hpp"
#include "support/temp_folder.hpp"

namespace host_look_test {
namespace {

using ::testing::HasSubstr;

// Compares with exact ==, so an expected value must be worked out in float the way the loaded one
// is: 128 / 255.0f matches the byte 80 of a hex colour where a rounded 0.502f would not.
bool sameColour(const host::Rgba& a, const host::Rgba& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A test first writes and loads a themes file with loadThemes(), then parses scenes against it
// with scene(). Both put their reason in the same error_, so it has to be read before the next
// call can replace it. GoogleTest builds a fresh fixture for each test, so no themes or materials
// carry over.
class SceneThemes : public ::testing::Test {
  protected:
    void SetUp() override {
        // Blue is 0.5 here and 0.3 in the dusk theme, which lets a test tell the shared material
        // from the theme's override.
        materials_.add("Ground").color = host::Rgba{0.5f, 0.5f, 0.5f, 1};
        // Registered so that the refusal cases about Water get past the check of the material's
        // name and fail on the field inside it.
        materials_.add("Water");
    }
    // Loads `json` as the themes file; on failure `error` says why.
    bool loadThemes(const std::string& json) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before load() reads it.
        std::ofstream(themesFile()) << json;
        return themes_.load(*assets_, "themes.json", materials_, error_);
    }
    // The full path is what errors quote, although load() is given only the name inside the
    // folder.
    std::string themesFile() const { return (folder_.path() / "themes.json").string(); }
    // Parses a scene whose "settings" object is `settings`.
    std::unique_ptr<host::SceneDesc> scene(const std::string& settings) {
        // `settings` is pasted in as raw JSON, so it must be a complete object. The check below is
        // an EXPECT because an ASSERT returns void and cannot be used in a function that returns a
        // value.
        host::FieldValue root;
        EXPECT_TRUE(host::parseJsonText(
            R"({"name": "Looks", "settings": )" + settings + R"(, "entities": []})", "looks.json",
            root, error_))
            << error_;
        // Must come before parse(), which looks up the scene's theme by name. The name
        // "looks.json" is only a label for errors; no such file is written.
        library_.setThemes(&themes_);
        return library_.parse(root, "looks.json", error_);
    }

    // Declared before assets_, whose initialiser uses its path. Members are destroyed in reverse
    // order, so the folder also outlives the reader opened on it.
    testing_support::TempFolder folder_{"host-themes"};
    std::unique_ptr<host::platform::AssetReader> assets_ =
        host::platform::folderAssets(folder_.path());
    host::MaterialLibrary materials_;
    host::ThemeLibrary themes_;
    host::SceneLibrary library_;
    std::string error_;
};

// "comment" holds text rather than an object and is not counted as a theme: the refusal of 'lava'
// below lists only dusk and plain. An empty object is a valid theme.
constexpr const char* kThemes = R"({
  "comment": "two looks",
  "dusk": {"sky": [0.1, 0.1, 0.3], "horizon": "#ff8040", "fog": [0.9, 0.5, 0.3],
           "fogRange": [20, 90], "ambient": [0.4, 0.3, 0.3], "sun": [1, 0.7, 0.5],
           "materials": {"Ground": {"color": [0.6, 0.6, 0.3, 1]}}},
  "plain": {}
})";

TEST_F(SceneThemes, ASceneTakesItsThemesLookAndItsOwnSettingsWinInAnyOrder) {
    ASSERT_TRUE(loadThemes(kThemes)) << error_;
    // The same two settings in both orders. If keys were applied as they are met, the second text
    // would let dusk's fog overwrite the scene's black.
    for (const char* settings :
         {R"({"theme": "dusk", "fog": [0, 0, 0]})", R"({"fog": [0, 0, 0], "theme": "dusk"})"}) {
        const auto desc = scene(settings);
        ASSERT_NE(desc, nullptr) << error_;
        const host::SceneLook& look = desc->settings.look;
        EXPECT_EQ(desc->settings.theme, "dusk");
        // A colour of three numbers gets an alpha of 1.
        EXPECT_TRUE(sameColour(look.fogColor(), {0, 0, 0, 1})) << settings;
        EXPECT_TRUE(sameColour(look.skyColor(), {0.1f, 0.1f, 0.3f, 1}));
        // #ff8040 is the bytes 255, 128 and 64, each divided by 255.
        EXPECT_TRUE(sameColour(look.horizonColor(), {1, 128 / 255.0f, 64 / 255.0f, 1}));
        // The scene replaced only the fog's colour, so the range still comes from the theme:
        // settings win field by field, not as a group.
        EXPECT_EQ(look.fogDistances(), host::Vec2(20, 90));
        EXPECT_TRUE(sameColour(look.sunColor(), {1, 0.7f, 0.5f, 1}));
        // Stops the test here if the override is absent, since at() below would throw.
        ASSERT_EQ(look.materials.count("Ground"), 1u);
        EXPECT_FLOAT_EQ(look.materials.at("Ground").color->b, 0.3f);
        EXPECT_FALSE(look.materials.at("Ground").texture) << "only what the theme sets";
    }
    // The process-wide material is not touched by a theme.
    EXPECT_FLOAT_EQ(materials_.get("Ground")->color.b, 0.5f);
}

TEST_F(SceneThemes, WithoutAThemeTheSkyDecidesTheRest) {
    ASSERT_TRUE(loadThemes(kThemes)) << error_;
    const auto desc = scene(R"({"sky": [0.2, 0.4, 0.6, 1]})");
    ASSERT_NE(desc, nullptr) << error_;
    const host::SceneLook& look = desc->settings.look;
    EXPECT_TRUE(desc->settings.theme.empty());
    // The horizon is the sky paler, and the fog is the horizon, so far things meet the sky.
    const host::Rgba horizon = look.horizonColor();
    // Paler means nearer to white: red rises above the sky's 0.2, and blue lies between the sky's
    // 0.6 and 1. Only these bounds are checked, so the exact mix may change without breaking the
    // test.
    EXPECT_GT(horizon.r, 0.2f);
    EXPECT_GT(horizon.b, 0.6f);
    EXPECT_LT(horizon.b, 1.0f);
    EXPECT_TRUE(sameColour(look.fogColor(), horizon));
    // Neither the scene nor a theme gives a range here, so this checks that the default one starts
    // before it ends.
    EXPECT_LT(look.fogDistances().x, look.fogDistances().y);
    // A theme with nothing in it looks the same as none.
    const auto plain = scene(R"({"theme": "plain", "sky": [0.2, 0.4, 0.6, 1]})");
    ASSERT_NE(plain, nullptr) << error_;
    EXPECT_TRUE(sameColour(plain->settings.look.horizonColor(), horizon));
}

// The ambient light a day-night cycle refreshes: from the night's (0.3 of the day's unless set)
// at a dark sun to the day's at full sun; a scene's own night wins over its theme's.
TEST_F(SceneThemes, AmbientFollowsTheSunFromTheNightsToTheDays) {
    ASSERT_TRUE(
        loadThemes(R"({"moonlit": {"ambient": [0.5, 0.5, 0.6], "nightAmbient": [0.3, 0.3, 0.5]}})"))
        << error_;
    // Red and green are equal in each ambient colour used here, so comparing red and blue is
    // enough.
    struct Case {
        const char* settings;
        float sun, r, b;
    };
    // With no night set, a dark sun gives 0.3 * 0.5 = 0.15 red and 0.3 * 0.6 = 0.18 blue. For
    // moonlit at sun 0.5 the result is halfway from night to day: red between 0.3 and 0.5 is 0.4,
    // blue between 0.5 and 0.6 is 0.55. In the last case the scene's 0.1 replaces the theme's
    // night.
    for (const Case& c :
         {Case{R"({"ambient": [0.5, 0.5, 0.6]})", 0, 0.15f, 0.18f},
          Case{R"({"ambient": [0.5, 0.5, 0.6]})", 1, 0.5f, 0.6f},
          Case{R"({"theme": "moonlit"})", 0, 0.3f, 0.5f},
          Case{R"({"theme": "moonlit"})", 0.5f, 0.4f, 0.55f},
          Case{R"({"theme": "moonlit"})", 1, 0.5f, 0.6f},
          Case{R"({"theme": "moonlit", "nightAmbient": [0.1, 0.1, 0.1]})", 0, 0.1f, 0.1f}}) {
        const auto desc = scene(c.settings);
        ASSERT_NE(desc, nullptr) << error_;
        const host::Rgba a = desc->settings.look.ambientUnder(c.sun);
        // A tolerance rather than sameColour(), because scaling and blending floats can round.
        EXPECT_NEAR(a.r, c.r, 1e-5f) << c.settings << " at sun " << c.sun;
        EXPECT_NEAR(a.b, c.b, 1e-5f) << c.settings << " at sun " << c.sun;
    }
}

// Text that is refused, and where and why the error says it is.
struct LookRefusal {
    // A scene's settings object in the first suite below, the whole themes file in the second.
    const char* text;
    // The slash-separated path of the refused field, counted from the root of the document.
    const char* where;
    // Matched as a substring, so a case may quote only the start of a long message, such as a list
    // of expected names.
    const char* what;
    // GoogleTest finds this by argument-dependent lookup and uses it to show a failing case by its
    // path instead of as raw bytes.
    friend void PrintTo(const LookRefusal& r, std::ostream* os) { *os << r.where; }
};

class SceneThemeRefusals : public SceneThemes, public ::testing::WithParamInterface<LookRefusal> {};

TEST_P(SceneThemeRefusals, NameTheFileAndTheField) {
    // The themes are valid here, so a refusal can only come from the scene's settings.
    ASSERT_TRUE(loadThemes(kThemes)) << error_;
    EXPECT_EQ(scene(GetParam().text), nullptr);
    EXPECT_THAT(error_, HasSubstr(std::string("looks.json at ") + GetParam().where));
    EXPECT_THAT(error_, HasSubstr(GetParam().what));
}

// The cases cover an unknown name, a wrong type, a range that runs backwards, a malformed colour
// and an unknown key. "materials" is refused here although a theme may hold it: dusk does.
INSTANTIATE_TEST_SUITE_P(
    Settings, SceneThemeRefusals,
    ::testing::Values(
        LookRefusal{R"({"theme": "lava"})", "/settings/theme",
                    "unknown theme 'lava' (expected one of dusk, plain)"},
        LookRefusal{R"({"theme": 3})", "/settings/theme", "expected a string"},
        LookRefusal{R"({"fogRange": [50, 10]})", "/settings/fogRange", "0 <= start < end"},
        LookRefusal{R"({"horizon": "blue"})", "/settings/horizon", "not a #rrggbb colour"},
        LookRefusal{R"({"materials": {}})", "/settings/materials",
                    "unknown setting 'materials' (expected theme, ambient, sky, horizon"}));

// Reuses the fixture's helpers, but the parameter's text goes to loadThemes() and no scene is
// parsed.
class ThemeFileRefusals : public SceneThemes, public ::testing::WithParamInterface<LookRefusal> {};

TEST_P(ThemeFileRefusals, NameTheFileAndThePlaceAndKeepNoThemes) {
    EXPECT_FALSE(loadThemes(GetParam().text));
    EXPECT_THAT(error_, HasSubstr(themesFile() + " at " + GetParam().where));
    EXPECT_THAT(error_, HasSubstr(GetParam().what));
    // Each text puts a valid "good" ahead of the faulty "bad", so a loader that stored themes as
    // it read them would be caught here.
    EXPECT_EQ(themes_.find("good"), nullptr) << "nothing of a bad file is kept";
}

// Each "bad" breaks one rule at a different depth, from the theme not being an object down to one
// field of a material, and the path has to follow it to that depth.
INSTANTIATE_TEST_SUITE_P(
    Files, ThemeFileRefusals,
    ::testing::Values(
        LookRefusal{R"({"good": {}, "bad": {"materials": {"Gold": {"color": [1, 1, 0]}}}})",
                    "/bad/materials/Gold", "unknown material 'Gold'"},
        LookRefusal{R"({"good": {}, "bad": {"materials": {"Water": {"texture": "plaid"}}}})",
                    "/bad/materials/Water/texture", "texture must be one of"},
        LookRefusal{R"({"good": {}, "bad": {"materials": {"Water": {"worldTiling": 1}}}})",
                    "/bad/materials/Water/worldTiling", "worldTiling must be true or false"},
        LookRefusal{R"({"good": {}, "bad": {"nightAmbient": "dark"}})", "/bad/nightAmbient",
                    "not a #rrggbb colour"},
        LookRefusal{R"({"good": {}, "bad": {"fogRange": [10]}})", "/bad/fogRange",
                    "fogRange must be [start, end]"},
        LookRefusal{R"({"good": {}, "bad": {"gravity": [0, -1, 0]}})", "/bad/gravity",
                    "unknown key 'gravity'"},
        LookRefusal{R"({"good": {}, "bad": [1, 2]})", "/bad", "a theme is an object"}));

TEST_F(SceneThemes, ABrokenThemesFileIsReportedWithLineAndAMissingOneGivesNone) {
    // The stray comma is on the second line of the text. A syntax error is placed by file and
    // line, unlike the errors above, which give the path of a field.
    EXPECT_FALSE(loadThemes("{\n  \"dusk\": {,}\n}\n"));
    EXPECT_THAT(error_, HasSubstr(themesFile() + ":2:"));
    // A new library, so that finding nothing in it cannot depend on the failed load before.
    host::ThemeLibrary none;
    // A missing file counts as success with no themes, while an unreadable one is a failure.
    EXPECT_TRUE(none.load(*assets_, "absent.json", materials_, error_)) << error_;
    EXPECT_EQ(none.find("dusk"), nullptr);
}

}  // namespace
}  // namespace host_look_test

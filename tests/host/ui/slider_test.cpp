// The slider: a finger sets its value from x across its rectangle, other fingers leave it alone,
// listeners hear real changes only, and a scene with a bad range or binding is refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ballgame/engine/script/script_registry.hpp"
#include "ballgame/engine/settings/settings_store.hpp"
#include "ballgame/engine/ui/ui_components.hpp"
#include "host/audio/audio_device.hpp"
#include "host/core/game_assembly.hpp"
#include "host/core/host.hpp"
#include "host/ui/ui_system.hpp"
#include "support/test_host.hpp"

namespace host_ui_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using SliderEvent = host::InputEvent::Type;

// Records every value a slider hands on.
class SliderSink : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<SliderSink>& b) {
        b.op("Got", &SliderSink::Got).op("Count", &SliderSink::Count);
    }
    void Got(float v) { got.push_back(v); }
    void Count(int32_t) {}
    std::vector<float> got;
};

void registerSliderSink(host::ScriptRegistry& r) {
    r.add<SliderSink>("SliderSink");
}

// Level runs 10..20 across x 440..840, y 340..380; Steps 0..4 (whole numbers) lower down.
constexpr float kSliderLeft = 440, kSliderWidth = 400, kLevelY = 360, kStepsY = 560;
constexpr host::Vec2 kOtherButton{150, 150};

host::Vec2 onLevel(float fraction) {
    return {kSliderLeft + kSliderWidth * fraction, kLevelY};
}

class Slider : public ::testing::Test {
  protected:
    Slider() : game_(nullptr, registerSliderSink) {}
    void SetUp() override {
        ASSERT_TRUE(game_.load("Test Host Slider"));
        game_.frames(1);
    }
    host::SliderControl& slider(const char* id) {
        return *game_.entity(id).getComponent<host::SliderControl>();
    }
    // What the listeners got since the last call.
    std::vector<float> heard() {
        std::vector<float> out;
        out.swap(game_.script<SliderSink>("sink").got);
        return out;
    }
    void pointer(SliderEvent type, int id, host::Vec2 at) {
        host::InputEvent e;
        e.type = type;
        e.pointer = id;
        e.position = at;
        game_.input(e);
    }
    // Queues the pointer event and runs the frame whose input phase takes it.
    void step(SliderEvent type, int id, host::Vec2 at) {
        pointer(type, id, at);
        game_.frames(1);
    }

    testing_support::TestHost game_;
};

TEST_F(Slider, PressDragAndReleaseSetTheValueFromXClampedToTheRange) {
    host::SliderControl& s = slider("level");
    EXPECT_FLOAT_EQ(s.value(), 20);
    EXPECT_TRUE(heard().empty()) << "loading the scene is no change";

    struct Move {
        host::Vec2 at;
        float value;
    };
    step(SliderEvent::PointerDown, 1, onLevel(0.25f));
    EXPECT_TRUE(s.held());
    EXPECT_FLOAT_EQ(s.value(), 12.5f);
    for (const Move& m :
         {Move{onLevel(0.5f), 15}, Move{{kSliderLeft - 300, kLevelY}, 10},  // past the left end
          Move{{kSliderLeft + 900, kLevelY}, 20},                           // past the right end
          Move{{kSliderLeft + 300, 50}, 17.5f}}) {  // off the rect, still held
        SCOPED_TRACE(m.at.x);
        step(SliderEvent::PointerMove, 1, m.at);
        EXPECT_FLOAT_EQ(s.value(), m.value);
    }
    step(SliderEvent::PointerUp, 1, onLevel(0.1f));
    EXPECT_FALSE(s.held());
    EXPECT_FLOAT_EQ(s.value(), 17.5f) << "the release itself moves nothing";
    step(SliderEvent::PointerMove, 1, onLevel(0.9f));
    EXPECT_FLOAT_EQ(s.value(), 17.5f) << "moves after the release move nothing";
    EXPECT_THAT(heard(), ElementsAre(12.5f, 15, 10, 20, 17.5f));

    // A press beside the rect, above it, takes nothing.
    step(SliderEvent::PointerDown, 2, {kSliderLeft + 100, kLevelY - 40});
    step(SliderEvent::PointerMove, 2, onLevel(0));
    EXPECT_FLOAT_EQ(s.value(), 17.5f);
}

TEST_F(Slider, OtherFingersNeitherMoveNorTakeOverTheSlider) {
    host::SliderControl& s = slider("level");
    step(SliderEvent::PointerDown, 1, onLevel(0.25f));
    // A second finger on a button elsewhere, moving about.
    step(SliderEvent::PointerDown, 2, kOtherButton);
    EXPECT_TRUE(game_.entity("other").getComponent<host::ButtonControl>()->pressed());
    step(SliderEvent::PointerMove, 2, onLevel(0.9f));
    step(SliderEvent::PointerUp, 2, kOtherButton);
    EXPECT_FLOAT_EQ(s.value(), 12.5f);
    // A third finger on the held slider itself is ignored, coming down and going up.
    step(SliderEvent::PointerDown, 3, onLevel(0.75f));
    EXPECT_FLOAT_EQ(s.value(), 12.5f);
    step(SliderEvent::PointerUp, 3, onLevel(0.75f));
    EXPECT_TRUE(s.held());
    step(SliderEvent::PointerMove, 1, onLevel(0.5f));
    EXPECT_FLOAT_EQ(s.value(), 15);
    // Nor does one that came down while it was held take it over when the first lifts.
    step(SliderEvent::PointerDown, 6, onLevel(0.75f));
    step(SliderEvent::PointerUp, 1, onLevel(0.5f));
    EXPECT_FALSE(s.held());
    step(SliderEvent::PointerMove, 6, onLevel(1));
    EXPECT_FLOAT_EQ(s.value(), 15);
    step(SliderEvent::PointerUp, 6, onLevel(1));
    EXPECT_THAT(heard(), ElementsAre(12.5f, 15));
    // Two fingers on two sliders at once.
    step(SliderEvent::PointerDown, 4, onLevel(0));
    step(SliderEvent::PointerDown, 5, {kSliderLeft + kSliderWidth, kStepsY});
    step(SliderEvent::PointerMove, 4, onLevel(0.2f));
    EXPECT_FLOAT_EQ(s.value(), 12);
    EXPECT_FLOAT_EQ(slider("steps").value(), 4);
}

TEST_F(Slider, ListenersHearOnlyRealChanges) {
    host::SliderControl& s = slider("level");
    std::vector<float> byCode;
    s.addListener([&](float v) { byCode.push_back(v); });

    // Pressing at the value it has, and moving within what clamps to it, is no change.
    step(SliderEvent::PointerDown, 1, onLevel(1));
    step(SliderEvent::PointerMove, 1, {kSliderLeft + 2 * kSliderWidth, kLevelY});
    EXPECT_TRUE(heard().empty());
    step(SliderEvent::PointerUp, 1, onLevel(1));

    // By code: clamped, and the same value twice is heard once; NaN is ignored.
    s.setValue(11);
    s.setValue(11);
    s.setValue(-5);
    s.setValue(std::numeric_limits<float>::quiet_NaN());
    s.setValue(25);
    EXPECT_FLOAT_EQ(s.value(), 20);
    EXPECT_THAT(heard(), ElementsAre(11, 10, 20));
    EXPECT_THAT(byCode, ElementsAre(11, 10, 20));

    // Whole numbers: a drag within one step is heard once.
    host::SliderControl& steps = slider("steps");
    step(SliderEvent::PointerDown, 2, {kSliderLeft + kSliderWidth * 0.6f, kStepsY});   // 2.4
    step(SliderEvent::PointerMove, 2, {kSliderLeft + kSliderWidth * 0.55f, kStepsY});  // 2.2
    step(SliderEvent::PointerMove, 2, {kSliderLeft + kSliderWidth * 0.65f, kStepsY});  // 2.6
    EXPECT_FLOAT_EQ(steps.value(), 3);
    steps.setValue(0.4f);
    EXPECT_THAT(heard(), ElementsAre(2, 3, 0));
}

TEST_F(Slider, AListenerWhoseTargetIsDestroyedIsSkipped) {
    SliderSink& sink = game_.script<SliderSink>("sink");
    host::SliderControl& s = slider("level");
    float last = -1;
    s.addListener([&](float v) { last = v; });
    // Gone for references at once; the memory is freed only at the end of the frame.
    game_->destroy(game_.entity("sink"));
    s.setValue(10);
    EXPECT_TRUE(sink.got.empty());
    EXPECT_FLOAT_EQ(last, 10) << "the other listeners still run";
}

// Scenes with one slider, written to a folder of their own and loaded by a host of their own.
struct SliderRefusal {
    const char* name;
    const char* slider;  // the SliderControl's fields, as JSON members
    const char* field;   // the field named in the message
    const char* what;
};

void PrintTo(const SliderRefusal& c, std::ostream* os) {
    *os << c.name;
}

class SliderRefusals : public ::testing::TestWithParam<SliderRefusal> {};

TEST_P(SliderRefusals, NameTheFieldAndLeaveNothing) {
    namespace fs = std::filesystem;
    const SliderRefusal& r = GetParam();
    const fs::path dir =
        fs::temp_directory_path() / ("host-slider-scenes-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "bad_slider.json") << R"({"name": "Bad Slider", "entities": [
             {"id": "sink", "scripts": [{"type": "SliderSink"}]},
             {"id": "s", "components": [{"type": "UiRect"},
                                        {"type": "SliderControl", )"
                                           << r.slider << "}]}]}";

    host::AssemblyConfig config;
    config.classes = registerSliderSink;
    config.host.assets = testing_support::sourceDir() / "assets";
    config.host.extraScenes = {dir};
    config.host.echoLog = false;
    {
        host::AssembledGame game(std::move(config));
        host::Host& h = game.host();
        std::string error;
        ASSERT_TRUE(game.start(error)) << error;
        EXPECT_FALSE(h.loadSceneNow("Bad Slider", error));
        EXPECT_THAT(error, HasSubstr("bad_slider.json"));
        EXPECT_THAT(error, HasSubstr("/entities/1/components/1"));
        EXPECT_THAT(error, HasSubstr(std::string("SliderControl.") + r.field));
        EXPECT_THAT(error, HasSubstr(r.what));
        EXPECT_EQ(h.entityCount(), 0u);
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Host, SliderRefusals,
    ::testing::Values(
        SliderRefusal{"EmptyRange", R"("min": 1, "max": 1)", "max",
                      "must be greater than min (min 1, max 1)"},
        SliderRefusal{"MinAboveDefaultMax", R"("min": 2)", "max",
                      "must be greater than min (min 2, max 1)"},
        SliderRefusal{"MaxOutOfFloatRange", R"("max": 1e39)", "max", "out of float range"},
        SliderRefusal{"ValueAboveMax", R"("value": 1.5)", "value", "1.5 is outside [0, 1]"},
        SliderRefusal{"DefaultValueOutsideRange", R"("min": -1, "max": 0)", "value",
                      "1 is outside [-1, 0]"},
        SliderRefusal{"FractionalValueWithWholeNumbers",
                      R"("max": 4, "value": 2.5, "wholeNumbers": true)", "value", "whole number"},
        SliderRefusal{"FractionalMinWithWholeNumbers",
                      R"("min": 0.5, "max": 4, "wholeNumbers": true)", "min", "whole number"},
        SliderRefusal{"ListenerBindsAnArg",
                      R"("onValueChanged": [{"target": "sink", "script": "SliderSink",
                                              "op": "Got", "arg": 0.5}])",
                      "onValueChanged", "binds no 'arg'"},
        SliderRefusal{"OperationTakesAWholeNumber",
                      R"("onValueChanged": [{"target": "sink", "script": "SliderSink",
                                              "op": "Count"}])",
                      "onValueChanged", "SliderSink.Count takes a whole number"},
        SliderRefusal{"UnknownTarget",
                      R"("onValueChanged": [{"target": "nobody", "script": "SliderSink",
                                              "op": "Got"}])",
                      "onValueChanged", "no entity with id 'nobody'"}),
    [](const ::testing::TestParamInfo<SliderRefusal>& info) { return info.param.name; });

}  // namespace
}  // namespace host_ui_test

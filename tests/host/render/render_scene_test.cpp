// Draws a small scene in a hidden offscreen window and checks pixels that prove each part shows.
// These tests fail, never skip, when the window cannot open: CI has the offscreen driver.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <iostream>
#include <utility>

#include "host/platform/window.hpp"
#include "host/render/renderer.hpp"
#include "render_test_support.hpp"
#include "support/program_command.hpp"

namespace host_render_test {

using namespace host;
using namespace host::render;

namespace {

constexpr int kW = 320, kH = 180;
// Set by ShaderVersions below when it runs this suite again on an ES context.
constexpr const char* kGlesVariable = "BALLGAME_RENDER_TEST_GLES";

// A pixel without its alpha. The sum runs from 0 to 765 and serves as a rough brightness.
struct Px {
    int r, g, b;
    int sum() const { return r + g + b; }
};

// Holds the RGBA bytes of one `kW` by `kH` picture, top row first. The coordinates are not
// checked, so callers must stay within the picture.
class Image {
  public:
    explicit Image(std::vector<uint8_t> rgba) : rgba_(std::move(rgba)) {}
    Px at(int x, int y) const {
        // Four bytes per pixel, row by row: (160, 90) starts at byte (90 * 320 + 160) * 4 =
        // 115840.
        const size_t i = (static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4;
        return {rgba_[i], rgba_[i + 1], rgba_[i + 2]};
    }
    bool sameAt(const Image& other, int x, int y) const {
        const Px a = at(x, y), b = other.at(x, y);
        return a.r == b.r && a.g == b.g && a.b == b.b;
    }
    size_t size() const { return rgba_.size(); }

  private:
    std::vector<uint8_t> rgba_;
};

::testing::AssertionResult near(Px actual, Px expected, int tolerance = 3) {
    if (std::abs(actual.r - expected.r) <= tolerance &&
        std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b << ") is not near ("
           << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

const Px kSky{115, 166, 230};  // the default clear colour

MeshDraw draw(MeshKind kind, const glm::mat4& model, Rgba color) {
    MeshDraw d;
    d.mesh = kind;
    d.model = model;
    d.material.color = color;
    return d;
}

// A red ball of diameter 2 resting on a checkered plane, seen from 5 units in front at its
// centre's height, lit from the upper left and behind the camera.
RenderFrame ballScene() {
    RenderFrame f;
    f.width = kW;
    f.height = kH;
    // The ball's centre is straight ahead of the camera, so it lands in the middle of the picture,
    // at pixel (160, 90).
    f.camera.position = {0, 1, -5};
    f.light.direction = {0.5f, -1, 0.5f};
    MeshDraw ground =
        draw(MeshKind::Plane, glm::scale(glm::mat4(1), {20, 1, 20}), {0.9f, 0.9f, 0.9f, 1});
    ground.material.texture = TextureKind::Checker;
    ground.material.tiling = glm::vec2(10);
    f.meshes.push_back(ground);
    // The ball must stay the second mesh: several tests change it through `meshes[1]`.
    f.meshes.push_back(draw(MeshKind::Sphere,
                            glm::scale(glm::translate(glm::mat4(1), {0, 1, 0}), glm::vec3(2)),
                            {1, 0.1f, 0.1f, 1}));
    return f;
}

// Opens one hidden window and one renderer for the whole suite and shares them through static
// members. Tests therefore pass a complete frame to `render` each time rather than count on what
// an earlier test drew. If either object could not be made, its pointer stays null and `SetUp`
// fails each test with the stored error before its body runs.
class RenderScene : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        platform::WindowOptions options;
        options.title = "render test";
        options.width = kW;
        options.height = kH;
        options.hidden = true;
        options.vsync = false;
        // Only the presence of the variable counts, not its value: even an empty one selects the
        // ES context.
        options.api =
            std::getenv(kGlesVariable) != nullptr ? platform::GlApi::Es : platform::GlApi::Core;
        // The raw pointer now owns the window, and `TearDownTestSuite` deletes it.
        window_ = withoutLeakTracking([&] {
                      return platform::Window::create(options, error_);
                  }).release();
        // The renderer is created only once a window exists. Returning early leaves both pointers
        // null for `SetUp` to report.
        if (!window_) return;
        renderer_ = new Renderer();
        if (!withoutLeakTracking([] { return renderer_->init(gameAssets(), kFontName, error_); })) {
            // A renderer that failed to start is removed, so a non-null pointer means one that is
            // ready to draw.
            delete renderer_;
            renderer_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete renderer_;  // its GL objects go while the context lives
        renderer_ = nullptr;
        delete window_;
        window_ = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(window_, nullptr) << "cannot open the offscreen window: " << error_;
        ASSERT_NE(renderer_, nullptr) << "renderer init failed: " << error_;
    }
    // Draws a frame, checks for GL errors and returns its pixels. They are read before the swap,
    // because a swap may leave the contents of the back buffer undefined.
    static Image render(const RenderFrame& frame) {
        renderer_->draw(frame);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        Image image(renderer_->readPixels(kW, kH));
        window_->swap();
        return image;
    }

    static platform::Window* window_;
    static Renderer* renderer_;
    static std::string error_;
};
platform::Window* RenderScene::window_ = nullptr;
Renderer* RenderScene::renderer_ = nullptr;
std::string RenderScene::error_;

TEST_F(RenderScene, ReportsItsContext) {
    EXPECT_EQ(window_->drawableSize(), glm::ivec2(kW, kH));
    // The variable that chose the context must also agree with what the window reports, so a run
    // meant for ES cannot pass on desktop GL.
    EXPECT_EQ(window_->isGles(), std::getenv(kGlesVariable) != nullptr);
    // ShaderVersions reads this line from the output.
    std::cout << "GL_VERSION: " << window_->glVersion() << std::endl;
}

TEST_F(RenderScene, BallIsRedAndLitFromTheLightsSide) {
    const Image image = render(ballScene());
    ASSERT_EQ(image.size(), static_cast<size_t>(kW * kH * 4));
    const Px centre = image.at(160, 90);
    EXPECT_GT(centre.r, 2 * centre.g);
    EXPECT_GT(centre.r, 2 * centre.b);
    // These points are 12 pixels from the centre along each axis, well inside the ball, whose
    // outline is roughly 30 pixels from its centre.
    const Px upperLeft = image.at(148, 78), upperRight = image.at(172, 78),
             lowerRight = image.at(172, 102);
    EXPECT_GT(upperLeft.r, 2 * upperLeft.g);
    // Light travels right, down and away: the upper left faces it, which also proves +x is on
    // the right of the screen.
    EXPECT_GT(upperLeft.r, upperRight.r + 15);
    // The lower right is turned away from the light on both axes, so a larger difference is asked
    // for than at the upper right.
    EXPECT_GT(upperLeft.r, lowerRight.r + 40);
    EXPECT_TRUE(near(image.at(160, 20), kSky));
}

TEST_F(RenderScene, PlaneShowsItsCheckers) {
    const Image image = render(ballScene());
    int darkest = 255 * 3, brightest = 0;
    for (int x = 0; x < kW; ++x) {
        // Row 175 is close to the bottom edge, where the ground is nearest the camera and its
        // squares look largest.
        const Px p = image.at(x, 175);
        EXPECT_FALSE(near(p, kSky, 20)) << "no ground at x " << x;
        darkest = std::min(darkest, p.sum());
        brightest = std::max(brightest, p.sum());
    }
    // The gap is in summed channels, so 90 is about 30 levels in each of the three.
    EXPECT_GT(brightest - darkest, 90);
}

// Seen from straight above, a checkered box 8 m long and one 2 m long: with tiling per metre the
// long one shows four times the checks; per face, both would show the same.
TEST_F(RenderScene, WorldTilingRepeatsThePatternByTheFacesSize) {
    RenderFrame f;
    f.width = kW;
    f.height = kH;
    f.camera.position = {0, 12, 0};
    f.camera.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    f.light.direction = {0, -1, 0};
    auto plank = [](float length, float z) {
        MeshDraw d =
            draw(MeshKind::Box, glm::scale(glm::translate(glm::mat4(1), {0, 0, z}), {length, 1, 1}),
                 {0.9f, 0.9f, 0.9f, 1});
        d.material.texture = TextureKind::Checker;
        d.material.tiling = glm::vec2(1);
        d.material.worldTiling = true;
        return d;
    };
    f.meshes = {plank(2, 2), plank(8, -2)};
    const Image image = render(f);
    // Changes of brightness along the row through each plank's middle, inside its ends.
    const float pixelsPerMetre = kH / (2 * 12 * std::tan(glm::radians(30.0f)));
    auto changes = [&](float length, float z) {
        const int row = kH / 2 - static_cast<int>(z * pixelsPerMetre);
        const int half = static_cast<int>(length / 2 * pixelsPerMetre) - 3;
        int n = 0;
        for (int x = kW / 2 - half + 1; x < kW / 2 + half; ++x)
            if (std::abs(image.at(x, row).sum() - image.at(x - 1, row).sum()) > 60) ++n;
        return n;
    };
    const int shortPlank = changes(2, 2), longPlank = changes(8, -2);
    EXPECT_GE(shortPlank, 2);
    EXPECT_GE(longPlank, 3 * shortPlank) << "short " << shortPlank << ", long " << longPlank;
}

TEST_F(RenderScene, BallCastsASoftShadowBelowIt) {
    RenderFrame frame = ballScene();
    const Image shadowed = render(frame);
    // Nothing else changes between the two pictures, so a difference between them comes from the
    // shadow.
    frame.meshes[1].castsShadow = false;
    const Image plain = render(frame);
    int darker = 0;
    // The patch just below the ball is 12 rows of 20 pixels, 240 in all. Each comparison adds 0 or
    // 1, and more than 100 of them must be clearly darker.
    for (int y = 122; y < 134; ++y) {
        for (int x = 150; x < 170; ++x)
            darker += plain.at(x, y).sum() - shadowed.at(x, y).sum() > 30;
    }
    EXPECT_GT(darker, 100);
    // A spot of ground far from the ball must be identical in both pictures.
    EXPECT_TRUE(shadowed.sameAt(plain, 20, 170));
    EXPECT_TRUE(shadowed.sameAt(plain, 160, 90));  // the ball itself is untouched
}

TEST_F(RenderScene, UiShapesDrawInTheirColoursTopRowFirst) {
    RenderFrame frame = ballScene();
    frame.ui = {
        render::UiRect{10, 10, 60, 30, {0, 1, 0, 1}, 0, {}},
        render::UiRect{10, 60, 60, 30, {1, 0.5f, 0, 1}, 10, {}},
        UiCircle{280, 140, 20, {0, 0, 1, 1}, 0, {}}, UiCircle{280, 40, 20, {1, 1, 0, 1}, 4, {}},
        render::UiRect{20, 15, 20, 10, {1, 1, 1, 0.5f}, 0, {}}};  // later is on top, blended
    const Image image = render(frame);
    EXPECT_TRUE(near(image.at(55, 25), {0, 255, 0}));
    EXPECT_TRUE(near(image.at(30, 20), {128, 255, 128}));
    EXPECT_TRUE(near(image.at(5, 5), kSky));
    EXPECT_TRUE(near(image.at(40, 75), {255, 128, 0}));
    EXPECT_TRUE(near(image.at(11, 61), kSky)) << "rounded corner";
    EXPECT_TRUE(near(image.at(280, 140), {0, 0, 255}));
    EXPECT_TRUE(near(image.at(280, 40), kSky)) << "inside the ring";
    EXPECT_TRUE(near(image.at(298, 40), {255, 255, 0})) << "on the ring";
    EXPECT_TRUE(near(image.at(303, 40), kSky)) << "outside the ring";
}

TEST_F(RenderScene, TextDrawsOnlyInsideItsBox) {
    RenderFrame frame = ballScene();
    // The same scene without the text is the reference, so a pixel that differs was drawn by the
    // text.
    const Image without = render(frame);
    const UiText text{"Time : 99", 100, 140, 120, 30, 20, {1, 1, 1, 1}, TextAlign::Center, {}};
    frame.ui.push_back(text);
    const Image with = render(frame);
    int changed = 0, white = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // The box is half open: x from 100 up to but not including 220, y from 140 up to but
            // not including 170.
            const bool inside = x >= 100 && x < 220 && y >= 140 && y < 170;
            if (with.sameAt(without, x, y)) continue;
            ASSERT_TRUE(inside) << "text drew at " << x << ", " << y;
            ++changed;
            const Px p = with.at(x, y);
            // Letter edges are blended with the scene, so nearly white pixels are counted apart
            // from those that merely changed.
            white += std::min({p.r, p.g, p.b}) > 235;
        }
    }
    EXPECT_GT(changed, 150);
    EXPECT_GT(white, 40);
}

TEST_F(RenderScene, ParticlesAndBlendedMeshesShowOverTheScene) {
    RenderFrame frame = ballScene();
    // The particle is 2.5 to the right at a distance of 5. With a 60 degree view, 90 / tan(30°) is
    // about 156 pixels, and half of that is 78, which puts it at x 160 + 78 = 238.
    frame.particles.push_back({{2.5f, 1, 0}, 1, {1, 1, 0, 1}});
    // A half-clear green ball in front of the red one.
    frame.meshes.push_back(
        draw(MeshKind::Sphere, glm::translate(glm::mat4(1), {0, 1, -2}), {0, 1, 0, 0.5f}));
    const Image image = render(frame);
    const Px particle = image.at(238, 90);
    EXPECT_GT(particle.r, 200);
    EXPECT_GT(particle.g, 200);
    EXPECT_LT(particle.b, 80);
    // Red and green must both remain: a missing green ball would leave little green, and an opaque
    // one would hide the red.
    const Px mixed = image.at(160, 90);
    EXPECT_GT(mixed.r, 40);
    EXPECT_GT(mixed.g, 40);
}

// Frames in turn, more than the renderer keeps streamed buffers for, each with the shadow (the
// first disc draw) and a particle (the second) somewhere else: each frame shows its own particle
// and its shadow, and nothing of the frames before.
TEST_F(RenderScene, EachFrameShowsItsOwnStreamedVerticesOnly) {
    const RenderFrame plainFrame = ballScene();
    const Image plain = render(plainFrame);
    const float xs[] = {2.5f, -2.5f, 2.5f, -2.5f, 2.5f};
    for (int i = 0; i < 5; ++i) {
        RenderFrame frame = ballScene();
        frame.particles.push_back({{xs[i], 1, 0}, 1, {1, 1, 0, 1}});
        const Image image = render(frame);
        const int here = xs[i] > 0 ? 238 : 82, there = xs[i] > 0 ? 82 : 238;
        EXPECT_GT(image.at(here, 90).r, 200) << "frame " << i;
        EXPECT_LT(image.at(here, 90).b, 80) << "frame " << i;
        EXPECT_TRUE(image.sameAt(plain, there, 90)) << "frame " << i << " shows an old particle";
        EXPECT_TRUE(image.sameAt(plain, 160, 128)) << "frame " << i << " lost its shadow";
    }
}

// At half scale the scene is drawn at half the pixels each way and fills the window; the UI
// over it keeps its full-size edges.
TEST_F(RenderScene, HalfRenderScaleFillsTheWindowUnderAFullSizeUi) {
    RenderFrame frame = ballScene();
    frame.ui = {render::UiRect{10, 10, 60, 30, {0, 1, 0, 1}, 0, {}}};
    const Image full = render(frame);
    EXPECT_EQ(renderer_->lastSceneSize(), glm::ivec2(kW, kH));
    EXPECT_FALSE(renderer_->setRenderScale(0.2));
    EXPECT_FALSE(renderer_->setRenderScale(std::nan("")));
    ASSERT_TRUE(renderer_->setRenderScale(0.5));
    const Image half = render(frame);
    renderer_->setRenderScale(1);
    EXPECT_EQ(renderer_->lastSceneSize(), glm::ivec2(kW / 2, kH / 2));
    EXPECT_TRUE(near(half.at(160, 90), full.at(160, 90), 12)) << "the ball";
    for (const auto& [x, y] :
         {std::pair{kW - 2, 2}, std::pair{kW - 2, kH - 2}, std::pair{2, kH - 2}})
        EXPECT_TRUE(near(half.at(x, y), full.at(x, y), 12)) << x << "," << y;
    // The rectangle's edges fall on the same pixels as at full scale.
    for (int x : {10, 69}) {
        EXPECT_TRUE(near(half.at(x, 25), {0, 255, 0})) << x;
        EXPECT_TRUE(half.sameAt(full, x, 25)) << x;
    }
    EXPECT_FALSE(near(half.at(9, 25), {0, 255, 0}, 40));
    EXPECT_FALSE(near(half.at(70, 25), {0, 255, 0}, 40));
}

TEST_F(RenderScene, ManyBallsCostNoMoreDrawCallsThanOne) {
    RenderFrame frame = ballScene();
    render(frame);
    // The count belongs to the latest draw, so it has to be read before the next frame is
    // rendered.
    const int one = renderer_->lastDrawCalls();
    EXPECT_GT(one, 0);
    for (int i = 0; i < 30; ++i) {
        // The added balls are opaque and untextured like the first, so they can join its batch as
        // further instances. They run in a row from x -6 to 5.6. Blending or a texture would put
        // them in other batches.
        frame.meshes.push_back(draw(MeshKind::Sphere,
                                    glm::translate(glm::mat4(1), {-6 + 0.4f * i, 0.5f, 4}),
                                    {1, 1, 1, 1}));
    }
    render(frame);
    EXPECT_EQ(renderer_->lastDrawCalls(), one);
}

TEST_F(RenderScene, DegenerateFramesDrawNothingAndDoNotFail) {
    RenderFrame frame = ballScene();
    frame.width = 0;
    renderer_->draw(frame);
    // The earlier count must not survive a frame that draws nothing.
    EXPECT_EQ(renderer_->lastDrawCalls(), 0);
    EXPECT_TRUE(renderer_->readPixels(0, 5).empty());
    frame = ballScene();
    // A zero matrix has no inverse, so working out its normals must cope with a determinant of
    // zero.
    frame.meshes.push_back(draw(MeshKind::Box, glm::mat4(0), {}));  // scaled to nothing
    // The text is malformed UTF-8: 0xFF and 0xFE can never occur in it, and the last two bytes
    // begin a three-byte character that is cut short.
    frame.ui.push_back(
        UiText{"\xFF\xFE broken \xE2\x82", 0, 0, 100, 20, 14, {}, TextAlign::Center, {}});
    // There is no pixel to compare; the check is the one for GL errors inside `render`.
    render(frame);
}

// A frame of nothing but sky, the camera pitched by `pitchDegrees` (positive looks down).
RenderFrame skyOnly(float pitchDegrees) {
    RenderFrame f;
    f.width = kW;
    f.height = kH;
    f.camera.position = {0, 1, 0};
    f.camera.rotation = glm::angleAxis(glm::radians(pitchDegrees), glm::vec3(1, 0, 0));
    f.sky.top = {0, 0, 1, 1};
    f.sky.horizon = {1, 1, 1, 1};
    return f;
}

TEST_F(RenderScene, SkyBlendsFromTheHorizonUpAndTurnsToFogBelowIt) {
    // Looking 30 degrees up with a 60 degree view: the bottom row is the horizon.
    const Image up = render(skyOnly(-30));
    // With the camera 30 degrees up and 30 degrees of view to either side of its axis, the bottom
    // row looks level, the middle 30 degrees up and the top 60. The horizon is white and the top
    // blue, so red must fall on the way up.
    const Px bottom = up.at(160, kH - 1), middle = up.at(160, kH / 2), top = up.at(160, 0);
    EXPECT_TRUE(near(bottom, {255, 255, 255}, 12));
    EXPECT_LT(top.r, middle.r);
    EXPECT_LT(middle.r, bottom.r);
    EXPECT_GT(top.b, 250);
    // Looking down, every pixel is below the horizon: the fog's colour, or the horizon's.
    RenderFrame down = skyOnly(35);
    EXPECT_TRUE(near(render(down).at(160, 150), {255, 255, 255}));
    down.fog = {{1, 0, 0, 1}, 5, 50};
    EXPECT_TRUE(near(render(down).at(160, 150), {255, 0, 0}));
}

TEST_F(RenderScene, FogFadesFarSurfacesButGlowShowsThrough) {
    RenderFrame frame = ballScene();  // the ball is 5 units away
    frame.fog = {{0, 1, 0, 1}, 2, 4.5f};
    // The ball's radius is 1, so its nearest point is 4 units away. That is 2 of the 2.5 units
    // between the fog's start and end, or 0.8 of the way, which should leave mostly green.
    const Px fogged = render(frame).at(160, 90);
    EXPECT_GT(fogged.g, 200);
    EXPECT_LT(fogged.r, 40);
    frame.meshes[1].material.emission = 1;
    const Px glowing = render(frame).at(160, 90);
    EXPECT_GT(glowing.r, 150) << "a glowing ball stays red in the fog";
    frame.fog.end = frame.fog.start;  // no range: no fog
    frame.meshes[1].material.emission = 0;
    const Px clear = render(frame).at(160, 90);
    EXPECT_GT(clear.r, 2 * clear.g);
}

TEST_F(RenderScene, OutlinedTextHasADarkBandAroundItsLetters) {
    RenderFrame frame = skyOnly(0);
    // Equal colours make the sky flat and bright, with a sum of about 537, so dark pixels can come
    // from nothing but the text.
    frame.sky.top = frame.sky.horizon = {0.5f, 0.7f, 0.9f, 1};
    UiText text{"Goal", 60, 60, 200, 60, 40, {1, 1, 1, 1}, TextAlign::Center, {}};
    frame.ui = {text};
    const Image plain = render(frame);
    text.outline = {3, {0, 0, 0, 1}};
    frame.ui = {text};
    const Image outlined = render(frame);
    int dark = 0, white = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const Px p = outlined.at(x, y);
            if (p.sum() < 60) {
                // The limits are the text box, 60 to 260 by 60 to 120, widened by 5 on each side.
                // That covers the outline's width of 3 and its soft edge.
                ++dark;
                // Only around the letters: where plain text is, or a few pixels from it.
                ASSERT_TRUE(x >= 55 && x < 265 && y >= 55 && y < 125) << x << ", " << y;
            }
            white += std::min({p.r, p.g, p.b}) > 240;
            // The same text without an outline must have no such pixels, which shows that the dark
            // ones counted here belong to the outline.
            ASSERT_GT(plain.at(x, y).sum(), 60) << "plain text has no dark pixels";
        }
    }
    EXPECT_GT(dark, 150);
    EXPECT_GT(white, 100) << "the letters stay white over their outline";
}

TEST_F(RenderScene, DiamondsStandOnAPointWithTheirOutlineOutside) {
    RenderFrame frame = skyOnly(0);
    const Rgba sky{0.5f, 0.7f, 0.9f, 1};
    frame.sky.top = frame.sky.horizon = sky;
    // The box spans x 100 to 160 and y 40 to 140, so the centre is (130, 90), the top point (130,
    // 40) and the left point (100, 90).
    frame.ui = {UiDiamond{100, 40, 60, 100, {1, 0, 0, 1}, {4, {0, 0, 1, 1}}}};
    const Image image = render(frame);
    // The sky colour in bytes: 0.5, 0.7 and 0.9 times 255, rounded.
    const Px background{128, 179, 230};
    EXPECT_TRUE(near(image.at(130, 90), {255, 0, 0}));
    EXPECT_TRUE(near(image.at(130, 45), {255, 0, 0})) << "near the top point";
    // Measured from the centre, this is 26 / 30 + 46 / 50, about 1.8. Inside the diamond that sum
    // is at most 1.
    EXPECT_TRUE(near(image.at(104, 44), background)) << "the box's corner is empty";
    EXPECT_TRUE(near(image.at(98, 90), {0, 0, 255})) << "the outline beyond the side point";
    // Eight pixels beyond the side point is past an outline of 4, while the pixel before, at 2
    // beyond, is on it.
    EXPECT_TRUE(near(image.at(92, 90), background));
}

// A plain test without the fixture, so it opens no window. A failed init must leave an object that
// can still be asked to measure and draw, giving zero size and no draw calls.
TEST(RendererInit, MissingFontNamesTheFile) {
    Renderer renderer;
    std::string error;
    EXPECT_FALSE(renderer.init(gameAssets(), "fonts/Missing.ttf", error));
    EXPECT_NE(error.find(BALLGAME_SOURCE_DIR "/assets/fonts/Missing.ttf"), std::string::npos)
        << error;
    EXPECT_EQ(renderer.measureText("abc", 20), glm::vec2(0));
    RenderFrame frame;
    renderer.draw(frame);  // not initialised: nothing, no crash
    EXPECT_EQ(renderer.lastDrawCalls(), 0);
}

// The shaders must build on the oldest contexts the game asks for, not only on the newer ones
// Mesa hands out: run the scene tests again in a child process held to GL 3.3 / GLSL 3.30, and
// on GLES 3.0.
struct VersionCase {
    const char* name;
    // Assignments separated by spaces, placed straight after `env` in the shell command, so they
    // reach the child and leave this process as it is.
    const char* environment;
    const char* expectedVersion;
    friend void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }
};

class ShaderVersions : public ::testing::TestWithParam<VersionCase> {};

// Starts this same executable again through the shell and judges it by its exit status and output.
// The filter must keep naming the scene suite alone: if the child also ran this suite, each child
// would start further ones without end.
TEST_P(ShaderVersions, SceneTestsPassOnTheOldestContext) {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string command = std::string("env ") + GetParam().environment + " " +
                                testing_support::programCommand(self.string()) +
                                " --gtest_filter='RenderScene.*' 2>&1";
    FILE* child = popen(command.c_str(), "r");
    ASSERT_NE(child, nullptr);
    std::string output;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, child)) output.append(buffer, n);
    // The loop above has read to the end of the output, so the child cannot be stuck on a full
    // pipe while this waits for it. The status is zero only if the child exited normally with code
    // 0.
    const int status = pclose(child);
    EXPECT_EQ(status, 0) << output;
    // The scene tests would also pass on a newer context if the override had no effect, so the
    // version line they print has to show the one asked for.
    EXPECT_NE(output.find(GetParam().expectedVersion), std::string::npos) << output;
    EXPECT_NE(output.find("[  PASSED  ]"), std::string::npos) << output;
}

// The ES case also sets the variable that `SetUpTestSuite` reads; the version override alone would
// not change which API the window asks for.
INSTANTIATE_TEST_SUITE_P(
    Contexts, ShaderVersions,
    ::testing::Values(VersionCase{"Gl33",
                                  "MESA_GL_VERSION_OVERRIDE=3.3 MESA_GLSL_VERSION_OVERRIDE=330",
                                  "GL_VERSION: 3.3"},
                      VersionCase{"Gles30",
                                  "BALLGAME_RENDER_TEST_GLES=1 MESA_GLES_VERSION_OVERRIDE=3.0",
                                  "GL_VERSION: OpenGL ES 3.0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace host_render_test

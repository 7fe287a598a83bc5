// The glyph atlas kept in a file: a kept one is used as it is, and any file that is not this
// font's bake (cut short, another font, a glyph outside the atlas, a changed baker) is baked
// again and written over.
#include "host/render/atlas_cache.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

#include "host/render/font.hpp"
#include "render_test_support.hpp"
#include "support/temp_folder.hpp"

namespace host_render_test {

using namespace host;
using namespace host::render;
namespace {

namespace fs = std::filesystem;

// One bake serves the whole suite, held in statics that the tests read and must not change; those
// that need altered bytes copy bakedBytes_ first. folder_ and file_ belong to the test object, so
// every test starts without a kept file.
class AtlasCache : public testing::Test {
  protected:
    // The order matters: the stamp comes from the same bytes as the font, and the atlas bytes need
    // both the bake and the stamp. release() hands the font to the raw static, which
    // TearDownTestSuite deletes.
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(gameAssets().read(kFontName, fontBytes_, error)) << error;
        font_ = Font::load(fontBytes_, kFontName, error).release();
        ASSERT_NE(font_, nullptr) << error;
        stamp_ = fontStamp(fontBytes_);
        baked_ = new GlyphAtlas(*font_);
        bakedBytes_ = atlasBytes(*baked_, stamp_);
    }
    static void TearDownTestSuite() {
        delete baked_;
        delete font_;
    }

    // A file that cannot be opened reads as an empty string, so a cache that was not written fails
    // the comparison with bakedBytes_.
    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void write(const fs::path& file, const std::string& bytes) {
        // The temporary stream truncates the old file and closes at the end of the statement, so
        // the bytes are in place before the next call opens it.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static void expectBaked(const GlyphAtlas& atlas) {
        EXPECT_EQ(atlas.height(), baked_->height());
        EXPECT_TRUE(atlas.pixels() == baked_->pixels());
        EXPECT_EQ(atlasBytes(atlas, stamp_), bakedBytes_);
    }
    // Where in the kept bytes the texel of glyph `cp` at (dx, dy) of its cell is.
    static size_t texel(char32_t cp, int dx, int dy) {
        // The glyph must be one with a cell: find gives null for a blank such as the space, and
        // this dereferences it unchecked.
        const AtlasGlyph& g = *baked_->find(cp);
        // The texels are the last part of the bytes, one byte each, row by row. With a width of
        // 512 and a cell at (10, 20), the texel (3, 3) is 23 * 512 + 13 = 11789 bytes after their
        // start.
        return bakedBytes_.size() - baked_->pixels().size() +
               static_cast<size_t>((g.y + dy) * baked_->width() + g.x + dx);
    }

    testing_support::TempFolder folder_{"atlas-cache"};
    // Built from folder_, so it has to stay declared after it.
    fs::path file_ = folder_.path() / "glyph_atlas.bin";
    static std::string fontBytes_;
    static Font* font_;
    static uint64_t stamp_;
    static GlyphAtlas* baked_;
    static std::string bakedBytes_;
};

std::string AtlasCache::fontBytes_;
Font* AtlasCache::font_ = nullptr;
uint64_t AtlasCache::stamp_ = 0;
GlyphAtlas* AtlasCache::baked_ = nullptr;
std::string AtlasCache::bakedBytes_;

TEST_F(AtlasCache, TheFirstStartBakesAndKeepsItALaterOneReadsIt) {
    const auto first = cachedAtlas(*font_, stamp_, file_);
    expectBaked(*first);
    ASSERT_EQ(read(file_), bakedBytes_);
    // A texel changed outside the re-baked cell shows that the file, not a bake, was used.
    std::string kept = bakedBytes_;
    // Flipping one bit makes the byte differ whatever its value was, and leaves the length alone.
    kept[texel('A', 3, 3)] ^= 1;
    write(file_, kept);
    const auto later = cachedAtlas(*font_, stamp_, file_);
    EXPECT_EQ(atlasBytes(*later, stamp_), kept);
    // Using a kept file must not write it again: the flipped texel is still there.
    EXPECT_EQ(read(file_), kept);
}

TEST_F(AtlasCache, AFileThatIsNotThisBakeIsBakedAgainAndReplaced) {
    // The offsets of the kept format used by the edits below: the first glyph record starts at
    // byte 40, the second at 40 + 28 = 68. They must follow any change to what atlasBytes writes.
    const size_t header = 40, glyph = 28;
    const auto edited = [](const std::function<void(std::string&)>& edit) {
        std::string bytes = bakedBytes_;
        edit(bytes);
        return bytes;
    };
    // Copies the four bytes in the machine's own order; memcpy spares the offset from having to be
    // aligned.
    const auto setInt = [](std::string& b, size_t at, int32_t v) {
        std::memcpy(b.data() + at, &v, sizeof v);
    };
    // Each entry departs from the good bytes in one respect, so a case that passes points at one
    // check. The last is the counterpart of the 'A' texel in the test above: a change in the '?'
    // cell is refused, while one in the 'A' cell is accepted.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cutShort", bakedBytes_.substr(0, bakedBytes_.size() - 1)},
        {"oneByteMore", bakedBytes_ + '\0'},
        {"otherMagic", edited([](std::string& b) { b[7] = '0'; })},
        {"otherFont", edited([](std::string& b) { b[8] ^= 1; })},
        {"otherPadding", edited([&](std::string& b) { setInt(b, 20, 5); })},
        {"tallerThanItsTexels",
         edited([&](std::string& b) { setInt(b, 28, baked_->height() + 1); })},
        {"glyphOutside", edited([&](std::string& b) { setInt(b, header + 4, 1020); })},
        {"glyphNegative", edited([&](std::string& b) { setInt(b, header + 8, -1); })},
        {"glyphNotInTheFont", edited([&](std::string& b) { setInt(b, header + glyph, 0x4E00); })},
        {"glyphTwice", edited([&](std::string& b) {
             // Gives the second record the first one's code, so that the same glyph is listed
             // twice.
             std::memcpy(b.data() + header + glyph, b.data() + header, 4);
         })},
        {"probeCellChanged", edited([](std::string& b) { b[texel('?', 4, 10)] ^= 0x40; })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed in every round, since the previous one left a good file behind.
        write(file_, c.bytes);
        EXPECT_EQ(atlasFromBytes(c.bytes, *font_, stamp_), nullptr);
        const auto atlas = cachedAtlas(*font_, stamp_, file_);
        expectBaked(*atlas);
        EXPECT_EQ(read(file_), bakedBytes_);
    }
    // The unedited bytes are accepted, so the refusals above come from the edits and not from a
    // reader that refuses everything.
    EXPECT_NE(atlasFromBytes(bakedBytes_, *font_, stamp_), nullptr);
}

TEST_F(AtlasCache, APlaceThatCannotHoldItOnlyCostsTheBake) {
    // A folder in the file's place can be neither read nor written as a file, yet the caller still
    // gets a full atlas.
    fs::create_directory(file_);
    expectBaked(*cachedAtlas(*font_, stamp_, file_));
    EXPECT_TRUE(fs::is_directory(file_));
    expectBaked(*cachedAtlas(*font_, stamp_, folder_.path() / "no" / "such" / "folder.bin"));
}

}  // namespace
}  // namespace host_render_test

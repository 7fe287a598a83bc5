// The glyph atlas kept in a file between starts: baking its distance fields is the largest part
// of the time to the first drawn frame, and it changes only with the font or the baker.
//
//   auto atlas = cachedAtlas(font, fontStamp(bytes), dataDir / "glyph_atlas.bin");
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_RENDER)
#error "a header of the engine's render layer: no layer below it may include it"
#endif

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/render/glyph_atlas.hpp"

namespace host::render {

class Font;

// What names one font file's bytes in a kept atlas.
uint64_t fontStamp(std::string_view fontBytes);

// The atlas as kept: its font's stamp, the bake's settings, the glyphs and the texels.
std::string atlasBytes(const GlyphAtlas& atlas, uint64_t fontStamp);
// The kept atlas, if `bytes` are one of `font` (its stamp, the bake's settings, its glyphs, and
// one glyph baked again to the same texels, so a changed baker is seen); else nothing.
std::unique_ptr<GlyphAtlas> atlasFromBytes(std::string_view bytes, const Font& font,
                                           uint64_t fontStamp);

// The atlas of `font`: read from `file` when it holds this font's, else baked and written there
// for the next start. A file that cannot be read or written costs only the bake.
std::unique_ptr<GlyphAtlas> cachedAtlas(const Font& font, uint64_t fontStamp,
                                        const std::filesystem::path& file);

}  // namespace host::render

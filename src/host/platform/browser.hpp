// What the game asks of the page it runs in, when it runs in one; elsewhere each call is a no-op
// and inPage() is false, so callers need no build switches.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_PLATFORM)
#error "a header of the engine's platform layer: no layer below it may include it"
#endif

#include <glm/vec2.hpp>

namespace host::platform::browser {

// True in the browser build's page (not under node, not on a desktop).
bool inPage();

// Sizes the canvas's backing store to its CSS size times min(devicePixelRatio, maxPixelRatio)
// when it differs, and gives that size in pixels; {0, 0} outside a page.
glm::ivec2 fitCanvas(float maxPixelRatio);

// Tells the page that the data folder changed, so it copies it into lasting storage now.
void dataCommitted();

// Shows the canvas full screen, or leaves full screen; the page does it at the next key or click
// (browsers allow it only from one). False outside a page.
bool toggleFullscreen();

}  // namespace host::platform::browser

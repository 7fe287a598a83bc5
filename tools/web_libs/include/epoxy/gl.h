// The browser build's stand-in for libepoxy: WebGL 2 is OpenGL ES 3.0, whose functions the page
// links directly, so there is nothing to resolve at run time.
#pragma once

#include <GLES3/gl3.h>

static inline bool epoxy_is_desktop_gl(void) {
    return false;
}

# Sourced by tools/web, tools/web-libs and tools/test-web: Debian's emscripten as it must be run.
# Its shipped cache is read-only and frozen; the system libraries go to a cache of our own,
# built once by the first link (about a minute and a half).
web_cache="${XDG_CACHE_HOME:-$HOME/.cache}/ballgame"
export EM_CACHE="$web_cache/emscripten-cache"
export EM_FROZEN_CACHE=
# Else emcc's JavaScript passes cannot find acorn.
export NODE_PATH=/usr/share/nodejs
# Node 20 runs emscripten 3.1.6's output only without its own fetch.
case " ${NODE_OPTIONS:-} " in
    *" --no-experimental-fetch "*) ;;
    *) export NODE_OPTIONS="${NODE_OPTIONS:+$NODE_OPTIONS }--no-experimental-fetch" ;;
esac
# Exceptions as wasm instructions: smaller and faster than emulating them in JavaScript.
web_exceptions=-fwasm-exceptions
mkdir -p "$EM_CACHE"

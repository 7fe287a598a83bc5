# The browser build's libraries, from the prefix tools/web-libs made (BALLGAME_WEB_PREFIX), under
# the names the native build finds them by.
if(NOT IS_DIRECTORY "${BALLGAME_WEB_PREFIX}/lib")
    message(FATAL_ERROR "BALLGAME_WEB_PREFIX: no libraries in '${BALLGAME_WEB_PREFIX}' (tools/web-libs)")
endif()
set(web_include ${BALLGAME_WEB_PREFIX}/include)
function(web_target name)
    cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;OPTIONS" ${ARGN})
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    set(paths "")
    foreach(lib ${ARG_LIBS})
        list(APPEND paths ${BALLGAME_WEB_PREFIX}/lib/lib${lib}.a)
    endforeach()
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${paths}"
                          INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
                          INTERFACE_LINK_OPTIONS "${ARG_OPTIONS}")
endfunction()
web_target(SDL2::SDL2 LIBS SDL2 INCLUDES ${web_include}/SDL2 OPTIONS -sMAX_WEBGL_VERSION=2
           -sMIN_WEBGL_VERSION=2)
web_target(SDL2_mixer::SDL2_mixer LIBS SDL2_mixer INCLUDES ${web_include}/SDL2)
# The GLES 3 functions come with emscripten's WebGL library; epoxy's header is a stand-in.
web_target(PkgConfig::EPOXY INCLUDES ${web_include})
web_target(PkgConfig::BULLET LIBS BulletDynamics BulletCollision LinearMath
           INCLUDES ${web_include}/bullet)
web_target(PkgConfig::STB LIBS stb INCLUDES ${web_include})
web_target(pugixml::pugixml LIBS pugixml INCLUDES ${web_include})
web_target(SQLite::SQLite3 LIBS sqlite3 INCLUDES ${web_include})
web_target(nlohmann_json::nlohmann_json INCLUDES ${web_include})
web_target(glm::glm INCLUDES ${web_include})
web_target(CLI11::CLI11 INCLUDES ${web_include})

set(BALLGAME_WEB_EXCEPTIONS -fwasm-exceptions CACHE STRING "emcc's exception flag")
# USE_SDL=0: else emcc puts its own old SDL's headers on the include path.
add_compile_options(${BALLGAME_WEB_EXCEPTIONS} -sUSE_SDL=0)
add_link_options(${BALLGAME_WEB_EXCEPTIONS} -sUSE_SDL=0)

# How the browser build links ballgame: for the page (BALLGAME_WEB_TARGET=page: WebGL 2, the assets
# packed into ballgame.data, the data folder in IndexedDB, and the page's files from web/ beside
# it), or for node (=node: the host's own files, to run tests and replays).
set(BALLGAME_WEB_TARGET page CACHE STRING "What the browser build is for: page or node")
set(BALLGAME_WEB_OUT ${CMAKE_BINARY_DIR} CACHE PATH "Where the page goes")
if(BALLGAME_WEB_TARGET STREQUAL "node")
    target_link_options(ballgame PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
                        -sEXIT_RUNTIME=1)
    return()
endif()
set_target_properties(ballgame PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${BALLGAME_WEB_OUT})
# SDL's audio code calls these from JavaScript; a file, because CMake and Ninja lose the '$'.
file(WRITE ${CMAKE_BINARY_DIR}/library_funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]")
target_link_options(ballgame PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library_funcs.json
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET ballgame APPEND PROPERTY LINK_DEPENDS ${asset_files})

# The page's own files, the icons drawn at build time, and the service worker stamped with a hash
# of everything it caches, so that a new build replaces the old cache whole.
set(page_files index.html page.js page.css manifest.webmanifest)
set(page_copies "")
foreach(f ${page_files})
    add_custom_command(OUTPUT ${BALLGAME_WEB_OUT}/${f}
                       COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${f} ${BALLGAME_WEB_OUT}/${f}
                       DEPENDS ${CMAKE_SOURCE_DIR}/web/${f} VERBATIM)
    list(APPEND page_copies ${BALLGAME_WEB_OUT}/${f})
endforeach()
set(icons icon-192.png icon-512.png icon-maskable-192.png icon-maskable-512.png)
list(TRANSFORM icons PREPEND ${BALLGAME_WEB_OUT}/ OUTPUT_VARIABLE icon_paths)
add_custom_command(OUTPUT ${icon_paths}
                   COMMAND ${CMAKE_SOURCE_DIR}/web/make-icons ${BALLGAME_WEB_OUT}
                   DEPENDS ${CMAKE_SOURCE_DIR}/web/make-icons VERBATIM)
add_custom_target(page ALL
    COMMAND ${CMAKE_COMMAND} -DOUT=${BALLGAME_WEB_OUT} -DSW=${CMAKE_SOURCE_DIR}/web/sw.js
            -P ${CMAKE_SOURCE_DIR}/tools/web_stamp.cmake
    DEPENDS ballgame ${page_copies} ${icon_paths} ${CMAKE_SOURCE_DIR}/web/sw.js
            ${CMAKE_SOURCE_DIR}/tools/web_stamp.cmake
    COMMENT "Stamping the service worker" VERBATIM)

# The build refuses what game code and the engine's layers may not include, by any path. Included
# from CMakeLists.txt it adds one test per case; each test runs this file as a script, which
# compiles a one-line file with the definitions and include folders of a target, or (GUARDS)
# checks that every engine header carries the guard of its folder's layer.
if(CMAKE_SCRIPT_MODE_FILE AND GUARDS)
    set(layer_of_ids IDS)
    set(layer_of_base BASE)
    set(layer_of_scene SCENE)
    set(layer_of_script SCENE)
    set(layer_of_look SCENE)
    set(layer_of_ui UI)
    set(layer_of_components COMPONENTS)
    set(layer_of_trace TRACE)
    set(layer_of_core CORE)
    set(layer_of_render RENDER)
    set(layer_of_physics PHYSICS)
    set(layer_of_settings SETTINGS)
    set(layer_of_audio AUDIO)
    set(layer_of_platform PLATFORM)
    file(GLOB_RECURSE internal RELATIVE ${ROOT} ${ROOT}/src/host/*.hpp)
    file(GLOB_RECURSE public RELATIVE ${ROOT} ${ROOT}/include/*.hpp)
    set(found "")
    foreach(header ${internal} ${public})
        string(REGEX MATCH "^(src/host|include/ballgame/engine)/([a-z]+)/" folder "${header}")
        set(layer "${layer_of_${CMAKE_MATCH_2}}")
        if(NOT layer)
            string(APPEND found "\n  ${header}: no layer owns the folder '${CMAKE_MATCH_2}'")
            continue()
        endif()
        file(READ ${ROOT}/${header} text)
        if(header MATCHES "^include/")
            set(guard "#pragma once\n#ifndef BALLGAME_LAYER_${layer}\n#error")
        else()
            set(guard "#pragma once\n#ifndef BALLGAME_ENGINE\n#error [^\n]*\n#elif !defined\\(BALLGAME_LAYER_${layer}\\)\n#error")
        endif()
        if(NOT text MATCHES "${guard}")
            string(APPEND found "\n  ${header}: no guard of the ${layer} layer under #pragma once")
        endif()
    endforeach()
    if(found)
        message(FATAL_ERROR "every engine header refuses where its layer is not linked:${found}")
    endif()
    return()
elseif(CMAKE_SCRIPT_MODE_FILE)
    file(WRITE "${PROBE}" "#include \"${HEADER}\"\n")
    string(REPLACE "|" ";" defs "${DEFS}")
    string(REPLACE "|" ";" incs "${INCS}")
    list(TRANSFORM defs PREPEND -D)
    list(TRANSFORM incs PREPEND -I)
    set(sysroot "")
    if(SYSROOT)
        set(sysroot "--sysroot=${SYSROOT}")
    endif()
    execute_process(COMMAND "${COMPILER}" -std=c++20 -fsyntax-only ${sysroot} ${defs} ${incs}
                            "${PROBE}"
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT REFUSAL)
        if(NOT rc EQUAL 0)
            message(FATAL_ERROR "#include \"${HEADER}\" should build here:\n${out}")
        endif()
    elseif(rc EQUAL 0)
        message(FATAL_ERROR "#include \"${HEADER}\" built, but should be refused (${REFUSAL})")
    endif()
    # The header itself refuses, not one that it includes.
    get_filename_component(name "${HEADER}" NAME)
    if(REFUSAL AND NOT out MATCHES "${name}:[0-9]+:[0-9]+: error: (#error )?\"${REFUSAL}")
        message(FATAL_ERROR "#include \"${HEADER}\" failed, but not with \"${REFUSAL}\":\n${out}")
    endif()
    return()
endif()

set(probe_dir ${CMAKE_BINARY_DIR}/include_probes)
file(MAKE_DIRECTORY ${probe_dir})
file(RELATIVE_PATH host_hpp_relative ${probe_dir} ${CMAKE_SOURCE_DIR}/src/host/core/host.hpp)
# Every public header builds in game code: none hands it an internal one.
file(GLOB_RECURSE public_headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/include
     ${CMAKE_SOURCE_DIR}/include/*.hpp)
set(every_public "")
foreach(header ${public_headers})
    string(APPEND every_public "#include \"${header}\"\n")
endforeach()
file(CONFIGURE OUTPUT ${probe_dir}/every_public_header.hpp CONTENT "${every_public}")
set(internal "internal to the engine: game code includes only the headers under include/ballgame/engine/")
# name | compiled as a file of | the include | what refuses it (empty: it builds)
set(include_cases
    "game_public_header|game_level|ballgame/engine/scene/entity.hpp|"
    "game_every_public_header|game_scenery|${probe_dir}/every_public_header.hpp|"
    "game_internal_header|game_level|host/core/host.hpp|${internal}"
    "game_internal_header_relative|game_progress|${host_hpp_relative}|${internal}"
    "game_internal_header_absolute|game_shop|${CMAKE_SOURCE_DIR}/src/host/scene/scene_tree.hpp|${internal}"
    "layer_own_internal_header|host_ui|host/ui/ui_system.hpp|"
    "layer_lower_public_header|host_components|ballgame/engine/scene/entity.hpp|"
    "layer_higher_public_header|host_scene|ballgame/engine/components/collider.hpp|a header of the engine's components layer: no layer below it may include it"
    "layer_higher_internal_header_relative|host_ui|${host_hpp_relative}|a header of the engine's core layer: no layer below it may include it"
    "layer_higher_render_header|host|host/render/renderer.hpp|a header of the engine's render layer: no layer below it may include it")
foreach(case ${include_cases})
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 name)
    list(GET fields 1 target)
    list(GET fields 2 header)
    list(LENGTH fields count)
    set(refusal "")
    if(count GREATER 3)
        list(GET fields 3 refusal)
    endif()
    set(defs "$<TARGET_PROPERTY:${target},INTERFACE_COMPILE_DEFINITIONS>")
    if(target MATCHES "^host")
        set(defs "${defs};BALLGAME_ENGINE")  # what the layer's own sources get
    endif()
    add_test(NAME build.engine_includes.${name}
             COMMAND ${CMAKE_COMMAND} "-DCOMPILER=${CMAKE_CXX_COMPILER}" "-DSYSROOT=${CMAKE_SYSROOT}"
                     "-DDEFS=$<JOIN:${defs},|>"
                     "-DINCS=$<JOIN:$<TARGET_PROPERTY:${target},INTERFACE_INCLUDE_DIRECTORIES>,|>"
                     "-DPROBE=${probe_dir}/${name}.cpp" "-DHEADER=${header}" "-DREFUSAL=${refusal}"
                     -P ${CMAKE_CURRENT_LIST_FILE})
endforeach()
add_test(NAME build.engine_includes.every_header_guarded
         COMMAND ${CMAKE_COMMAND} -DGUARDS=ON -DROOT=${CMAKE_SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_FILE})

# Fails when game code includes an engine header that is not part of the engine's public face, or
# when a public header includes an internal one (which would hand game code the internals anyway).
#   cmake -DROOT=src -DDIRS="level;collect" -DSTAMP=out.stamp -P tools/public_includes.cmake
cmake_minimum_required(VERSION 3.25)
set(public
    host/core/device.hpp host/core/engine.hpp host/core/math.hpp host/core/register_host.hpp
    host/core/services.hpp host/core/slot_pool.hpp
    host/components/audio_channel.hpp host/components/camera.hpp host/components/collector.hpp
    host/components/collider.hpp host/components/light.hpp host/components/mesh_renderer.hpp
    host/components/particle_emitter.hpp host/components/physics_body.hpp
    host/look/material.hpp
    host/physics/physics_types.hpp
    host/render/draw_kinds.hpp
    host/scene/component.hpp host/scene/component_type.hpp host/scene/entity.hpp host/scene/handle.hpp host/scene/ref.hpp
    host/script/class_builder.hpp host/script/class_info.hpp host/script/entity_script.hpp
    host/script/field_codec.hpp host/script/field_value.hpp host/script/script_registry.hpp
    host/ui/ui_components.hpp
    host/settings/settings_store.hpp host/settings/settings_aside.hpp)
set(sources "")
foreach(dir ${DIRS})
    file(GLOB in_dir "${ROOT}/${dir}/*.cpp" "${ROOT}/${dir}/*.hpp")
    list(APPEND sources ${in_dir})
endforeach()
foreach(header ${public})
    list(APPEND sources "${ROOT}/${header}")
endforeach()
set(found "")
foreach(src ${sources})
    if(NOT EXISTS "${src}")
        string(APPEND found "\n  ${src}: listed as public, but there is no such header")
        continue()
    endif()
    file(STRINGS "${src}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]host/")
    foreach(line ${lines})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*" "\\1" header "${line}")
        if(NOT header IN_LIST public)
            string(APPEND found "\n  ${src}: includes ${header}, which is internal to the engine")
        endif()
    endforeach()
endforeach()
if(found)
    message(FATAL_ERROR "game code and the public headers may include only the engine's public "
                        "headers (tools/public_includes.cmake):${found}")
endif()
file(TOUCH "${STAMP}")

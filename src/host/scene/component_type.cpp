/*
 * Numbers C++ types from 1 in the order they are first asked for, so ids can differ between runs.
 */
#include "ballgame/engine/scene/component_type.hpp"

#include <typeindex>
#include <unordered_map>

namespace host {

uint32_t componentTypeId(const std::type_info& type) {
    static std::unordered_map<std::type_index, uint32_t> ids;
    return ids.try_emplace(std::type_index(type), static_cast<uint32_t>(ids.size() + 1))
        .first->second;
}

}  // namespace host

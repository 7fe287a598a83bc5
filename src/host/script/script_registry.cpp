/*
 * Keeps registered classes in two maps: byName_ owns each ClassInfo and byType_ points at the same
 * object, so both lookups give null or the same entry.
 */
#include "host/script/script_registry.hpp"

#include <stdexcept>

namespace host {

const ClassInfo* ScriptRegistry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ClassInfo* ScriptRegistry::infoOf(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> ScriptRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [n, i] : byName_) out.push_back(n);
    return out;
}

void ScriptRegistry::addCounter(const std::string& name, std::function<int64_t()> read) {
    counters_.emplace_back(name, std::move(read));
}

ClassInfo& ScriptRegistry::store(std::type_index type, std::unique_ptr<ClassInfo> info) {
    // Checked before either map changes, so a throw leaves the registry as it was.
    if (byName_.count(info->name)) throw std::logic_error("class registered twice: " + info->name);
    ClassInfo& ref = *info;
    // The pointer stays good because moving the unique_ptr does not move the object.
    byType_.emplace(type, &ref);
    byName_.emplace(ref.name, std::move(info));
    return ref;
}

}  // namespace host

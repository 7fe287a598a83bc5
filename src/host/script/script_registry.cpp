/*
 * Files each class description under its name, which owns it, and under its C++ type, which only
 * points to it. Numbered copies are described on demand: a name made of a family's prefix and a
 * number at or above its first gets a description when first asked for, and the same one
 * afterwards. Since such names are worked out rather than listed, store() and
 * checkNoClassIsACopy() keep registered names clear of them.
 */
#include "ballgame/engine/script/script_registry.hpp"

#include <optional>
#include <stdexcept>

namespace host {

namespace {
// The number written after `prefix` in `name`: digits only, no leading zero, at most 9 of them.
std::optional<int> copyNumberIn(const std::string& name, const std::string& prefix) {
    // A name equal to the prefix is turned away too, so `digits` has at least one character.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    const std::string digits = name.substr(prefix.size());
    // Nine digits fit an int, so stoi cannot overflow. Refusing a leading zero gives each copy one
    // spelling: with the prefix "Ball", "Ball7" is copy 7 and "Ball07" is none.
    if (digits.size() > 9 || digits[0] == '0') return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    return std::stoi(digits);
}
}  // namespace

const ClassInfo* ScriptRegistry::find(const std::string& name) const {
    if (auto it = byName_.find(name); it != byName_.end()) return it->second.get();
    for (const CopyFamily& family : copyFamilies_)
        if (const auto number = copyNumberIn(name, family.prefix))
            if (*number >= family.first) return copy(family, *number);
    return nullptr;
}

const ClassInfo* ScriptRegistry::copyOf(std::type_index type, int number) const {
    // Number 0 means the class as registered, not a copy.
    if (number == 0) return infoOf(type);
    for (const CopyFamily& family : copyFamilies_)
        if (family.type == type && number >= family.first) return copy(family, number);
    return nullptr;
}

const ClassInfo* ScriptRegistry::copy(const CopyFamily& family, int number) const {
    const std::string name = family.prefix + std::to_string(number);
    auto it = copies_.find(name);
    if (it == copies_.end()) it = copies_.emplace(name, family.describe(name, number)).first;
    return it->second.get();
}

const ClassInfo* ScriptRegistry::infoOf(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// Sorted by name, as the map keeps them; numbered copies are not among them.
std::vector<std::string> ScriptRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [n, i] : byName_) out.push_back(n);
    return out;
}

void ScriptRegistry::addCounter(const std::string& name, std::function<int64_t()> read) {
    counters_.emplace_back(name, std::move(read));
}

// Tests a family's prefix against classes already registered, where store() tests a new class
// against families already there.
void ScriptRegistry::checkNoClassIsACopy(const std::string& prefix, int first) const {
    for (const auto& [name, info] : byName_)
        if (const auto number = copyNumberIn(name, prefix); number && *number >= first)
            throw std::logic_error("class name taken by the copies of " + prefix + ": " + name);
}

ClassInfo& ScriptRegistry::store(std::type_index type, std::unique_ptr<ClassInfo> info) {
    if (byName_.count(info->name)) throw std::logic_error("class registered twice: " + info->name);
    for (const CopyFamily& family : copyFamilies_)
        if (const auto number = copyNumberIn(info->name, family.prefix);
            number && *number >= family.first)
            throw std::logic_error("class name taken by the copies of " + family.prefix + ": " +
                                   info->name);
    ClassInfo& ref = *info;
    // This pointer stays good because moving the unique_ptr below does not move the ClassInfo. If
    // the type is already present, emplace keeps the earlier entry.
    byType_.emplace(type, &ref);
    byName_.emplace(ref.name, std::move(info));
    return ref;
}

}  // namespace host

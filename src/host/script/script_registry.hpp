// The explicit list of classes that scene files may name, and the counters shown in traces.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "host/scene/component_type.hpp"
#include "host/script/class_builder.hpp"
#include "host/script/class_info.hpp"

namespace host {

class ScriptRegistry {
  public:
    // T needs `static void describe(ClassBuilder<T>&)`. A class may be registered under several
    // names only if each name is a distinct C++ type (numbered copies are distinct types).
    template <class T>
    ClassInfo& add(const std::string& name) {
        auto info = std::make_unique<ClassInfo>();
        info->name = name;
        info->create = [] { return std::make_unique<T>(); };
        info->type = &typeid(T);
        info->typeId = componentTypeId(typeid(T));
        detectHooks<T>(*info);
        ClassBuilder<T> builder(*info);
        T::describe(builder);
        return store(std::type_index(typeid(T)), std::move(info));
    }

    const ClassInfo* find(const std::string& name) const;
    template <class T>
    const ClassInfo* infoOf() const {
        return infoOf(std::type_index(typeid(T)));
    }
    const ClassInfo* infoOf(std::type_index type) const;
    std::vector<std::string> names() const;

    // Process-wide values (static fields of scripts) that a trace snapshot shows.
    void addCounter(const std::string& name, std::function<int64_t()> read);
    const std::vector<std::pair<std::string, std::function<int64_t()>>>& counters() const {
        return counters_;
    }
    // Puts process-wide statics back to their start values (tests run many games in one process).
    void addReset(std::function<void()> reset) { resets_.push_back(std::move(reset)); }
    void resetStatics() const {
        for (const auto& r : resets_) r();
    }

  private:
    ClassInfo& store(std::type_index type, std::unique_ptr<ClassInfo> info);
    std::map<std::string, std::unique_ptr<ClassInfo>> byName_;
    std::map<std::type_index, const ClassInfo*> byType_;
    std::vector<std::pair<std::string, std::function<int64_t()>>> counters_;
    std::vector<std::function<void()>> resets_;
};

}  // namespace host

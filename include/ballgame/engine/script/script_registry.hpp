// The explicit list of classes that scene files may name, and the counters shown in traces.
#pragma once
#ifndef BALLGAME_LAYER_SCENE
#error "a header of the engine's scene layer: no layer below it may include it"
#endif

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "ballgame/engine/scene/component_type.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/class_info.hpp"

namespace host {

class ScriptRegistry {
  public:
    // T needs `static void describe(ClassBuilder<T>&)`. Lookups by C++ class (infoOf) find the
    // first name a class was registered under.
    template <class T>
    ClassInfo& add(const std::string& name) {
        return store(std::type_index(typeid(T)), describeClass<T>(name, 0));
    }

    // Numbered copies of one class: `prefix` followed by a number from `first` up, written without
    // leading zeros ("RotateGround10"), names a copy of T that knows its number (copyNumber).
    // Any such number is a copy, so a new level needs no new C++; a copy's table is made when a
    // scene first names it.
    template <class T>
    void addCopies(const std::string& prefix, int first) {
        if (first < 1) throw std::logic_error("copy numbers start at 1 or more: " + prefix);
        checkNoClassIsACopy(prefix, first);
        copyFamilies_.push_back(CopyFamily{
            prefix, first, std::type_index(typeid(T)),
            [](const std::string& name, int number) { return describeClass<T>(name, number); }});
    }

    // A registered name, or a numbered copy of a family; nullptr for anything else.
    const ClassInfo* find(const std::string& name) const;
    // The copy of C++ class `type` with `number` (0: the class under its own name), or nullptr.
    const ClassInfo* copyOf(std::type_index type, int number) const;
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
    struct CopyFamily {
        std::string prefix;
        int first;
        std::type_index type;
        std::function<std::unique_ptr<ClassInfo>(const std::string& name, int number)> describe;
    };

    template <class T>
    static std::unique_ptr<ClassInfo> describeClass(const std::string& name, int copyNumber) {
        auto info = std::make_unique<ClassInfo>();
        info->name = name;
        info->copyNumber = copyNumber;
        info->create = [] { return std::make_unique<T>(); };
        info->type = &typeid(T);
        info->typeId = componentTypeId(typeid(T));
        detectHooks<T>(*info);
        ClassBuilder<T> builder(*info);
        T::describe(builder);
        return info;
    }

    ClassInfo& store(std::type_index type, std::unique_ptr<ClassInfo> info);
    // A name is either one class's or a family's copy, whichever was registered first.
    void checkNoClassIsACopy(const std::string& prefix, int first) const;
    const ClassInfo* copy(const CopyFamily& family, int number) const;
    std::map<std::string, std::unique_ptr<ClassInfo>> byName_;
    std::vector<CopyFamily> copyFamilies_;
    // The copies named so far. Filled by lookups, which the game makes on its one thread.
    mutable std::map<std::string, std::unique_ptr<ClassInfo>> copies_;
    std::map<std::type_index, const ClassInfo*> byType_;
    std::vector<std::pair<std::string, std::function<int64_t()>>> counters_;
    std::vector<std::function<void()>> resets_;
};

}  // namespace host

// Declares a class's fields and operations once, through member pointers:
//
//   static void describe(host::ClassBuilder<NextLevel>& b) {
//       b.field("Coins_To_Unlocked", &NextLevel::Coins_To_Unlocked).op("next", &NextLevel::next);
//   }
#pragma once
#ifndef BALLGAME_LAYER_SCENE
#error "a header of the engine's scene layer: no layer below it may include it"
#endif

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "ballgame/engine/script/class_info.hpp"
#include "ballgame/engine/script/entity_script.hpp"
#include "ballgame/engine/script/field_codec.hpp"

namespace host {

// A copied reference to a part of the copied subtree points to the copy's part; others stay.
template <class M>
void remapCopied(M&, const CopyMap&) {}
template <class T>
void remapCopied(Ref<T>& ref, const CopyMap& made) {
    T* target = ref.get();
    if (!target) return;
    if constexpr (std::is_same_v<std::remove_const_t<T>, Entity>) {
        if (auto it = made.entities.find(target); it != made.entities.end()) ref = it->second;
    } else {
        if (auto it = made.components.find(target); it != made.components.end())
            ref = static_cast<T*>(it->second);
    }
}
template <class M>
void remapCopied(std::vector<M>& values, const CopyMap& made) {
    for (M& v : values) remapCopied(v, made);
}

inline int copyNumberOf(const Component& c) {
    return c.classInfo() ? c.classInfo()->copyNumber : 0;
}

template <class T>
class ClassBuilder {
  public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class M, class C>
    ClassBuilder& field(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "field of another class");
        FieldInfo f;
        f.name = name;
        f.typeName = FieldCodec<M>::name();
        f.decode = [member](Component& c, const FieldValue& v, DecodeContext& ctx,
                            std::string& error) {
            return FieldCodec<M>::decode(v, static_cast<T&>(c).*member, ctx, error);
        };
        f.copy = [member](const Component& from, Component& to, const CopyMap& made) {
            M& value = static_cast<T&>(to).*member;
            value = static_cast<const T&>(from).*member;
            remapCopied(value, made);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A reference to a script whose copy number must be this class's own: the goal copy
    // LevelComplete7 drives a MyScript7 and refuses any other copy, the base class the base.
    template <class S, class C>
    ClassBuilder& sameCopyField(const char* name, Ref<S> C::*member) {
        field(name, member);
        info_.fields.back().decode = [member](Component& c, const FieldValue& v, DecodeContext& ctx,
                                              std::string& error) {
            Ref<S>& out = static_cast<T&>(c).*member;
            bool isNull = false;
            Entity* e = decodeEntityRef(v, ctx, error, isNull);
            if (isNull) {
                out = nullptr;
                return true;
            }
            if (!e) return false;
            const int number = copyNumberOf(c);
            for (S* candidate : e->getComponents<S>()) {
                if (copyNumberOf(*candidate) == number) {
                    out = candidate;
                    return true;
                }
            }
            error = missingComponentError(*e, v.text, std::type_index(typeid(S)), ctx, number);
            return false;
        };
        return *this;
    }

    ClassBuilder& op(const char* name, void (T::*fn)()) {
        return add(name, ArgKind::None,
                   [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); });
    }
    ClassBuilder& op(const char* name, void (T::*fn)(int32_t)) {
        return add(name, ArgKind::Int,
                   [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.integer); });
    }
    ClassBuilder& op(const char* name, void (T::*fn)(float)) {
        return add(name, ArgKind::Float,
                   [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.number); });
    }
    ClassBuilder& op(const char* name, void (T::*fn)(bool)) {
        return add(name, ArgKind::Bool,
                   [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.boolean); });
    }
    ClassBuilder& op(const char* name, void (T::*fn)(const std::string&)) {
        return add(name, ArgKind::String,
                   [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.text); });
    }
    ClassBuilder& op(const char* name, void (T::*fn)(std::string)) {
        return add(name, ArgKind::String,
                   [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.text); });
    }
    // A query bound to a control: the listener has nowhere to put the answer, so it is dropped.
    template <class R>
    ClassBuilder& op(const char* name, R (T::*fn)(int32_t) const) {
        return add(name, ArgKind::Int, [fn](Component& c, const OpArg& a) {
            static_cast<void>((static_cast<const T&>(c).*fn)(a.integer));
        });
    }
    // Static operations (no instance needed) can be bound too.
    ClassBuilder& op(const char* name, void (*fn)()) {
        return add(name, ArgKind::None, [fn](Component&, const OpArg&) { fn(); });
    }
    ClassBuilder& op(const char* name, void (*fn)(int32_t)) {
        return add(name, ArgKind::Int, [fn](Component&, const OpArg& a) { fn(a.integer); });
    }

    // Fields that are only valid together (a range's ends) are checked once all are set.
    ClassBuilder& check(bool (T::*fn)(std::string& field, std::string& error) const) {
        info_.check = [fn](const Component& c, std::string& field, std::string& error) {
            return (static_cast<const T&>(c).*fn)(field, error);
        };
        return *this;
    }

  private:
    ClassBuilder& add(const char* name, ArgKind kind,
                      std::function<void(Component&, const OpArg&)> call) {
        info_.ops.push_back(OpInfo{name, kind, std::move(call)});
        return *this;
    }
    ClassInfo& info_;
};

// Which hooks a class overrides, found at compile time, so only those join the frame lists.
template <class T>
void detectHooks(ClassInfo& info) {
    info.hearsMoves = !std::is_same_v<decltype(&T::onMovedByCode), void (Component::*)()>;
    if constexpr (std::is_base_of_v<EntityScript, T>) {
        info.isScript = true;
        info.hasTick = !std::is_same_v<decltype(&T::onTick), void (EntityScript::*)()>;
        info.hasLateTick = !std::is_same_v<decltype(&T::onLateTick), void (EntityScript::*)()>;
        info.hasPhysicsStep =
            !std::is_same_v<decltype(&T::onPhysicsStep), void (EntityScript::*)()>;
    }
}

}  // namespace host

// An authored value read from a scene file, before it is decoded into a typed field.
#pragma once
#ifndef BALLGAME_LAYER_BASE
#error "a header of the engine's base layer: no layer below it may include it"
#endif

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace host {

struct FieldValue {
    enum class Kind { Null, Bool, Int, Float, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    int64_t integer = 0;
    double number = 0;
    std::string text;
    std::vector<FieldValue> items;
    std::vector<std::pair<std::string, FieldValue>> members;
    // Where the value stands in its file, for error messages (a JSON pointer).
    std::string where;

    // Declared here and defaulted below the class: the members vector holds pairs of this type,
    // and clang checks the implicit members of a class before the class is complete.
    FieldValue();
    FieldValue(const FieldValue&);
    FieldValue(FieldValue&&) noexcept;
    FieldValue& operator=(const FieldValue&);
    FieldValue& operator=(FieldValue&&) noexcept;
    ~FieldValue();

    bool isNumber() const { return kind == Kind::Int || kind == Kind::Float; }
    double asDouble() const { return kind == Kind::Int ? static_cast<double>(integer) : number; }
    const FieldValue* member(const std::string& key) const {
        for (const auto& [k, v] : members)
            if (k == key) return &v;
        return nullptr;
    }
    const char* kindName() const;
};

inline FieldValue::FieldValue() = default;
inline FieldValue::FieldValue(const FieldValue&) = default;
inline FieldValue::FieldValue(FieldValue&&) noexcept = default;
inline FieldValue& FieldValue::operator=(const FieldValue&) = default;
inline FieldValue& FieldValue::operator=(FieldValue&&) noexcept = default;
inline FieldValue::~FieldValue() = default;

}  // namespace host

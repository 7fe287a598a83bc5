// An authored value read from a scene file, before it is decoded into a typed field.
#pragma once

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

    bool isNumber() const { return kind == Kind::Int || kind == Kind::Float; }
    double asDouble() const { return kind == Kind::Int ? static_cast<double>(integer) : number; }
    const FieldValue* member(const std::string& key) const {
        for (const auto& [k, v] : members)
            if (k == key) return &v;
        return nullptr;
    }
    const char* kindName() const;
};

}  // namespace host

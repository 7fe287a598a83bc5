#pragma once

#include <concepts>
#include <cstdint>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Saved text that cannot be read back as a record. Never answered with a made-up record: the
// caller decides what to do with the text (keep it aside, start afresh).
class SaveFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One integer field of a record, named as its XML element.
struct XmlField {
    std::string_view name;
    std::int32_t value = 0;
};

namespace xml_detail {

template <class T>
using FieldOf = std::ranges::range_value_t<decltype(T::fields())>;

// The text of a root element `rootName` holding one element per field, in the given order.
std::string writeRecord(std::string_view rootName, std::span<const XmlField> fields);

// Reads text written by writeRecord (or any equivalent XML) and overwrites the value of each
// field whose element is present; the others keep what the caller put in. Throws SaveFormatError.
void readRecord(std::string_view text, std::string_view rootName, std::span<XmlField> fields);

}  // namespace xml_detail

// A record the helper can store: made by its default constructor, named by typeName, and
// described by fields(), a range of {name, pointer to an int32_t member} in declared order.
template <class T>
concept XmlRecord = std::default_initializable<T> && requires {
    { T::typeName } -> std::convertible_to<std::string_view>;
} && std::ranges::range<decltype(T::fields())> &&
    requires(T& record, const xml_detail::FieldOf<T>& field) {
    { field.name } -> std::convertible_to<std::string_view>;
    { record.*(field.member) } -> std::same_as<std::int32_t&>;
};

// Turns records into XML text and back.
class Helper {
  public:
    Helper() = delete;

    template <XmlRecord T>
    static std::string Serialize(const T& record) {
        return xml_detail::writeRecord(T::typeName, valuesOf(record));
    }

    // A new record with each field whose element the text holds set from it.
    // Throws SaveFormatError when the text is not such a record.
    template <XmlRecord T>
    static T Deserialize(std::string_view text) {
        T record{};
        std::vector<XmlField> values = valuesOf(record);
        xml_detail::readRecord(text, T::typeName, values);
        auto value = values.begin();
        for (const auto& field : T::fields()) record.*(field.member) = (value++)->value;
        return record;
    }

  private:
    template <XmlRecord T>
    static std::vector<XmlField> valuesOf(const T& record) {
        std::vector<XmlField> values;
        for (const auto& field : T::fields())
            values.push_back({field.name, record.*(field.member)});
        return values;
    }
};

}  // namespace game

#pragma once
// Reads a JSON object into a plain record by member name: tuning documents, level tables and the like.
//
//   struct Car { int seats; double speed; std::vector<std::string> colours;
//                static void Describe(engine::RecordSchema<Car>& s) {
//                    s.Field("seats", &Car::seats); s.Field("speed", &Car::speed); s.Field("colours", &Car::colours); } };
//   Car car; std::string error;
//   if (!engine::ReadRecord(text, car, &error)) Log::Error("cars.json: " + error);
//
// The rules:
// - The text must be one JSON object (strict JSON: no comments, no trailing commas, valid UTF-8).
// - The record starts as a value-initialised T (`T{}`): a member missing from the text keeps its default
//   member initialiser if it has one, otherwise it is zero, false or empty. Nothing of `out`'s previous
//   contents carries over.
// - Members of the text that the record does not describe are ignored. A duplicated member: the last wins.
// - A wrongly typed member fails the whole read: `out` is left exactly as it was and *error names the
//   member (and the list index). Wrong types are:
//     int      anything but a number with an integral value within 32 bits (2.9, 1e10, "3", null, true fail;
//              3.0 and 3 pass)
//     double   anything but a number; float also fails when the number is beyond float's range
//     bool     anything but true or false (0 and 1 fail)
//     string   anything but a string (null fails)
//     lists    anything but an array, or any element failing its element rule
// - Numbers are read the same whatever the process locale is.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

enum class RecordFieldType { Int, Double, Float, Bool, String, IntList, DoubleList, StringList };

// A member reduced to what the parser needs: its name, its type and where it lives in a record.
struct RecordField {
    std::string name;
    RecordFieldType type;
    std::function<void*(void*)> locate;
};

// Parses `text` and fills `record` (a fresh one: on failure the caller throws it away).
bool ReadRecordFields(std::string_view text, const std::vector<RecordField>& fields, void* record,
                      std::string* error);

}  // namespace detail

template <class T>
class RecordSchema {
public:
    void Field(const char* name, int T::*m) { Add(name, detail::RecordFieldType::Int, m); }
    void Field(const char* name, double T::*m) { Add(name, detail::RecordFieldType::Double, m); }
    void Field(const char* name, float T::*m) { Add(name, detail::RecordFieldType::Float, m); }
    void Field(const char* name, bool T::*m) { Add(name, detail::RecordFieldType::Bool, m); }
    void Field(const char* name, std::string T::*m) { Add(name, detail::RecordFieldType::String, m); }
    void Field(const char* name, std::vector<int> T::*m) { Add(name, detail::RecordFieldType::IntList, m); }
    void Field(const char* name, std::vector<double> T::*m) { Add(name, detail::RecordFieldType::DoubleList, m); }
    void Field(const char* name, std::vector<std::string> T::*m) {
        Add(name, detail::RecordFieldType::StringList, m);
    }

    const std::vector<detail::RecordField>& Fields() const { return fields_; }

private:
    template <class M>
    void Add(const char* name, detail::RecordFieldType type, M T::*m) {
        fields_.push_back({name, type, [m](void* record) -> void* { return &(static_cast<T*>(record)->*m); }});
    }

    std::vector<detail::RecordField> fields_;
};

template <class T>
const RecordSchema<T>& SchemaOf() {
    static const RecordSchema<T> schema = [] {
        RecordSchema<T> s;
        T::Describe(s);
        return s;
    }();
    return schema;
}

template <class T>
bool ReadRecord(std::string_view text, T& out, std::string* error = nullptr) {
    static_assert(std::is_default_constructible_v<T> && std::is_move_assignable_v<T>,
                  "a record is default-constructible and assignable");
    T fresh{};
    if (!detail::ReadRecordFields(text, SchemaOf<T>().Fields(), &fresh, error)) return false;
    out = std::move(fresh);
    return true;
}

}  // namespace engine

/*
 * Fills a C++ record from JSON text, guided by a list of fields that give a name, a type and the
 * place in the record. ReadRecordFields parses the text and looks up each field, and Fill picks
 * the converter for its type. Converters write their target only after the value has passed the
 * checks; otherwise they return a reason, to which the member's name is added. Reading stops at
 * the first failure, so fields before it have already been written.
 */
#include "engine/data/JsonRecord.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonFile.h"

namespace engine::detail {
namespace {

using nlohmann::json;

// Each converter returns an empty string on success, otherwise why the value does not fit.
std::string ToInt(const json& v, int* out) {
    // Tested first because is_number_integer is true for unsigned values too. Read as signed,
    // 18446744073709551615 would turn into -1 and pass the range check.
    if (v.is_number_unsigned()) {
        std::uint64_t u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT_MAX)) return "integer out of 32-bit range";
        *out = static_cast<int>(u);
        return {};
    }
    if (v.is_number_integer()) {
        std::int64_t i = v.get<std::int64_t>();
        if (i < INT_MIN || i > INT_MAX) return "integer out of 32-bit range";
        *out = static_cast<int>(i);
        return {};
    }
    if (v.is_number_float()) {
        // 3.0 is still three; 2.9 is not an integer and silently dropping .9 would hide a data mistake.
        double d = v.get<double>();
        if (!std::isfinite(d) || d != std::trunc(d)) return "expected an integer, got a fractional number";
        // Converting a double outside the range of int is undefined behaviour, so this must
        // precede the cast. 3e9 is refused here.
        if (d < static_cast<double>(INT_MIN) || d > static_cast<double>(INT_MAX)) return "integer out of 32-bit range";
        *out = static_cast<int>(d);
        return {};
    }
    return std::string("expected an integer, got ") + v.type_name();
}

std::string ToDouble(const json& v, double* out) {
    // Whole numbers are accepted as well: 3 is read as 3.0.
    if (!v.is_number()) return std::string("expected a number, got ") + v.type_name();
    double d = v.get<double>();
    if (!std::isfinite(d)) return "number out of range";
    *out = d;
    return {};
}

std::string ToFloat(const json& v, float* out) {
    double d = 0;
    if (std::string why = ToDouble(v, &d); !why.empty()) return why;
    // Only the size is checked, not the precision: 1e39 is refused, while 0.1 becomes the nearest
    // float.
    if (std::fabs(d) > static_cast<double>(FLT_MAX)) return "number out of range for a float";
    *out = static_cast<float>(d);
    return {};
}

std::string ToBool(const json& v, bool* out) {
    // Nothing is converted: 0, 1 and the text "true" are refused.
    if (!v.is_boolean()) return std::string("expected true or false, got ") + v.type_name();
    *out = v.get<bool>();
    return {};
}

std::string ToString(const json& v, std::string* out) {
    if (!v.is_string()) return std::string("expected a string, got ") + v.type_name();
    *out = v.get_ref<const std::string&>();
    return {};
}

template <class E, class F>
std::string ToList(const json& v, std::vector<E>* out, F&& element) {
    if (!v.is_array()) return std::string("expected a list, got ") + v.type_name();
    // Collected apart from the target, so a bad element leaves the old list whole. An empty JSON
    // list replaces it with an empty one.
    std::vector<E> items(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        E item{};
        // Positions count from 0: reading [1, "x"] as integers gives "item 1: expected an integer,
        // got string".
        if (std::string why = element(v[i], &item); !why.empty()) return "item " + std::to_string(i) + ": " + why;
        items[i] = std::move(item);
    }
    *out = std::move(items);
    return {};
}

// member must point to an object of exactly the type that the field type names; the casts cannot
// check it.
std::string Fill(const json& v, RecordFieldType type, void* member) {
    switch (type) {
        case RecordFieldType::Int: return ToInt(v, static_cast<int*>(member));
        case RecordFieldType::Double: return ToDouble(v, static_cast<double*>(member));
        case RecordFieldType::Float: return ToFloat(v, static_cast<float*>(member));
        case RecordFieldType::Bool: return ToBool(v, static_cast<bool*>(member));
        case RecordFieldType::String: return ToString(v, static_cast<std::string*>(member));
        case RecordFieldType::IntList: return ToList(v, static_cast<std::vector<int>*>(member), ToInt);
        case RecordFieldType::DoubleList: return ToList(v, static_cast<std::vector<double>*>(member), ToDouble);
        case RecordFieldType::StringList:
            return ToList(v, static_cast<std::vector<std::string>*>(member),
                          [](const json& e, std::string* s) { return ToString(e, s); });
    }
    return "unknown field type";
}

}  // namespace

bool ReadRecordFields(std::string_view text, const std::vector<RecordField>& fields, void* record,
                      std::string* error) {
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    json doc;
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        return fail("not valid JSON: " + JsonErrorMessage(e.what()));
    }
    if (!doc.is_object()) return fail(std::string("expected a JSON object, got ") + doc.type_name());
    for (const RecordField& field : fields) {
        auto it = doc.find(field.name);
        // A missing member keeps the value the record already has. An explicit null counts as
        // present and fails in the converter. Members of the document that no field names are
        // ignored.
        if (it == doc.end()) continue;
        // List errors read on after a space, as in member "sizes" item 1: and the reason; others
        // get a colon straight after the name.
        if (std::string why = Fill(*it, field.type, field.locate(record)); !why.empty())
            return fail("member \"" + field.name + "\"" + (why.rfind("item ", 0) == 0 ? " " : ": ") + why);
    }
    return true;
}

}  // namespace engine::detail

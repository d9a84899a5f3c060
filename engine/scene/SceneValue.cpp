/*
 * Answers each query by casting an untyped pointer back to the JSON value behind it. The pointer
 * is not owned, so the document must outlive the view and any view that At or Get derives from it.
 * The As methods, At and Get throw the library's exceptions on a wrong type, index or key, so test
 * first.
 */
#include "engine/scene/SceneValue.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {
namespace {
const nlohmann::json& J(const void* node) { return *static_cast<const nlohmann::json*>(node); }
}  // namespace

bool SceneValue::IsNull() const { return J(node_).is_null(); }
bool SceneValue::IsBool() const { return J(node_).is_boolean(); }
bool SceneValue::IsNumber() const { return J(node_).is_number(); }
// 2 and 2.0 both pass, 2.5 does not. isfinite is needed because the floor of infinity equals
// infinity.
bool SceneValue::IsInteger() const {
    const auto& j = J(node_);
    if (j.is_number_integer()) return true;
    if (!j.is_number_float()) return false;
    double d = j.get<double>();
    return std::isfinite(d) && std::floor(d) == d;
}
bool SceneValue::IsString() const { return J(node_).is_string(); }
bool SceneValue::IsArray() const { return J(node_).is_array(); }
bool SceneValue::IsObject() const { return J(node_).is_object(); }

bool SceneValue::AsBool() const { return J(node_).get<bool>(); }
double SceneValue::AsNumber() const { return J(node_).get<double>(); }
std::int64_t SceneValue::AsInteger() const {
    const auto& j = J(node_);
    if (j.is_number_integer()) return j.get<std::int64_t>();
    // Drops a fraction: 2.7 gives 2.
    return static_cast<std::int64_t>(j.get<double>());
}
std::string SceneValue::AsString() const { return J(node_).get<std::string>(); }

size_t SceneValue::Size() const {
    const auto& j = J(node_);
    // The library's own size() would give 1 for a number or text.
    return (j.is_array() || j.is_object()) ? j.size() : 0;
}
SceneValue SceneValue::At(size_t index) const { return SceneValue(&J(node_).at(index)); }
bool SceneValue::Has(const std::string& key) const {
    const auto& j = J(node_);
    return j.is_object() && j.contains(key);
}
SceneValue SceneValue::Get(const std::string& key) const { return SceneValue(&J(node_).at(key)); }
std::vector<std::string> SceneValue::Keys() const {
    std::vector<std::string> keys;
    const auto& j = J(node_);
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    return keys;
}

std::string SceneValue::Dump() const { return J(node_).dump(); }

std::string SceneValue::Describe() const {
    std::string text = Dump();
    // 60 characters stay whole; 61 become 57 plus three dots.
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

}  // namespace engine

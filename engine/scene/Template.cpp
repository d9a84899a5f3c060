/*
 * Reads the root's size straight from the template's JSON, without building a copy.
 */
#include "engine/scene/Template.h"

#include <nlohmann/json.hpp>

namespace engine {

std::optional<Vec2> Template::RootSizeDelta() const {
    using json = nlohmann::json;
    // The header holds the root as an untyped pointer, so it must point to an nlohmann::json
    // value.
    const auto* root = static_cast<const json*>(root_.get());
    if (!root || !root->is_object()) return std::nullopt;
    auto components = root->find("components");
    if (components == root->end() || !components->is_array()) return std::nullopt;
    // The first RectTransform decides: with "sizeDelta": [200, 50] the result is Vec2(200, 50).
    for (const json& c : *components) {
        if (!c.is_object() || c.value("type", std::string()) != "RectTransform") continue;
        // A RectTransform without a sizeDelta has the component's default.
        auto size = c.find("sizeDelta");
        if (size == c.end()) return Vec2(100.0f, 100.0f);
        if (!size->is_array() || size->size() != 2 || !(*size)[0].is_number() || !(*size)[1].is_number()) return std::nullopt;
        return Vec2((*size)[0].get<float>(), (*size)[1].get<float>());
    }
    return std::nullopt;
}

}  // namespace engine

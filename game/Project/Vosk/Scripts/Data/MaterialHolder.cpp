/*
 * Builds the colour map from the asset's material list and answers lookups from it.
 * InitializeMaterialDictionary has to run before FindMaterialByName can return anything but null.
 */
#include "game/Project/Vosk/Scripts/Data/MaterialHolder.h"

#include "engine/assets/Assets.h"

namespace Project::Vosk::Scripts {

void MaterialHolder::InitializeMaterialDictionary() {
    _materialDictionary.clear();
    for (const engine::Material* material : _materialsList) {
        if (!material) continue;
        // A material named "LightBlueMat" contains both "LightBlue" and "Blue"; the former is
        // tried first and the break keeps it out of Blue. The search is case-sensitive.
        for (ColorEnum color : kAllColors) {
            if (material->name.find(ColorName(color)) != std::string::npos) {
                _materialDictionary[color] = material;
                break;
            }
        }
    }
}

const engine::Material* MaterialHolder::FindMaterialByName(ColorEnum type) const {
    auto it = _materialDictionary.find(type);
    return it == _materialDictionary.end() ? nullptr : it->second;
}

}  // namespace Project::Vosk::Scripts

using Project::Vosk::Scripts::MaterialHolder;
ENGINE_REGISTER_DATA(MaterialHolder);

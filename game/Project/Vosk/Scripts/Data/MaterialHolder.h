#pragma once
// A designer data asset mapping colours to materials. One asset may serve many levels; the colour map
// is rebuilt by every level's set-up.

#include <map>
#include <vector>

#include "engine/scene/DataAsset.h"
#include "engine/scene/Registry.h"
#include "game/Project/Vosk/Scripts/GameScripts/ColorEnum.h"

namespace engine {
struct Material;
}

namespace Project::Vosk::Scripts {

class MaterialHolder : public engine::DataAsset {
public:
    // Each material goes to the first colour, in enumeration order, whose name occurs in the material's
    // name; a material naming no colour is skipped, and a later material of a colour replaces an earlier.
    void InitializeMaterialDictionary();
    // Null when the map has no material for the colour.
    const engine::Material* FindMaterialByName(ColorEnum type) const;

    static void Describe(engine::TypeBuilder<MaterialHolder>& t) { t.Field("_materialsList", &MaterialHolder::_materialsList); }

private:
    std::vector<const engine::Material*> _materialsList;
    std::map<ColorEnum, const engine::Material*> _materialDictionary;
};

}  // namespace Project::Vosk::Scripts

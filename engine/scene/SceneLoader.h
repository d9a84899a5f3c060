#pragma once
// Builds objects from scene and template files. Checks the file and every reference, and stops with a
// message naming the file, the object and the field; nothing of a failed load is left in the world.
//
// An object:
//   {"id": "bus1", "name": "Bus", "active": true, "layer": 0,
//    "position": [x, y, z], "rotation": [ex, ey, ez] (Euler degrees), "scale": [x, y, z],
//    "components": [{"type": "Vehicle", "id": "bus1.vehicle", "enabled": true, "<field>": value, ...}],
//    "children": [ ...objects... ]}
// A copy of a template in a scene: {"id": "bus1", "template": "Bus4", <name/active/transform overrides>,
//    "set": {"Vehicle": {"<field>": value}, "Body:MeshRenderer": {...}}}  ("path/to/child:Type" or "Type")
// Inside a copy, ids of the template become "<copy id>/<template id>", so a scene can name them.
// A scene file: {"objects": [ ...objects... ]}. A template file: {"object": {...}}.

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Template;
class Transform;
class World;

class SceneLoader {
public:
    // Builds every object of a scene file without running any life-cycle step; the caller enables them.
    static bool BuildScene(World& world, const std::filesystem::path& file, std::vector<GameObject*>& roots,
                           std::string& error);
    // Builds one copy of a template under `parent` (its transform taken relative to the parent).
    static GameObject* BuildTemplate(World& world, const Template& original, Transform* parent, std::string& error);
    // Parses and checks the shape of a template file (not its fields).
    static bool ParseTemplateFile(const std::filesystem::path& file, std::shared_ptr<const void>& root,
                                  std::string& error);
    // Runs the container's method injection on every component of the trees (when a container is set).
    static void Inject(World& world, const std::vector<GameObject*>& roots);
};

}  // namespace engine

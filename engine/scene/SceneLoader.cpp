/*
 * Turns scene and template JSON into live objects in two passes. Builder::Build creates the tree,
 * registers ids and queues each component's raw values in pending_; ApplyFields then reads and
 * validates them, when every id is known, so a reference may name an object further down the file.
 * BuildCopy recurses into Build for a template and adds the copy's overrides to the queued
 * entries. A failure in either pass ends the load, and Abort discards what was created. Injection
 * is a separate walk that the build functions do not start.
 */
#include "engine/scene/SceneLoader.h"

#include <fstream>
#include <map>
#include <unordered_map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/Assets.h"
#include "engine/assets/JsonFile.h"
#include "engine/core/Guard.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Template.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Counts templates within templates, not children. BuildCopy refuses at depth 16, so a scene,
// which starts at 0, can nest 16 copies; without the limit a template that contains itself would
// recurse until the stack ran out.
constexpr int kMaxTemplateDepth = 16;

// The member under key, or null: one lookup where contains() and [] would make two or three.
const json* Member(const json& node, const char* key) {
    // On anything but a JSON object find gives end(), so the result is null; the component loop in
    // Build relies on this. A member written as null is still found.
    auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
}

// A component already attached to its object whose values are still to be read. The sources point
// into parsed documents, which must stay loaded until ApplyFields is done. For i >= 1, sources[i]
// goes with overridePrefixes[i - 1].
struct PendingComponent {
    Component* component;
    const TypeInfo* type;
    std::vector<const json*> sources;  // the template's own values first, then each override
    std::string where;                 // object path for messages
    std::string prefix;                // ids in the template's values are relative to its copy
    std::vector<std::string> overridePrefixes;  // one per override source
};

// The state of one load, and the context through which field readers look up references. After
// Abort the id maps and pending_ still point at discarded objects, so the builder must not be used
// again.
class Builder final : public LoadContext {
public:
    Builder(World& world, std::string file) : world_(world), file_(std::move(file)) {}

    World& world() override { return world_; }
    Assets& assets() override { return world_.assets(); }

    // Looks inside the current copy first, then takes the id as written: with scope_ "bus1/",
    // "@door" is tried as "bus1/door" and then as "door".
    GameObject* ResolveObject(const std::string& ref, std::string& error) override {
        if (ref.size() < 2 || ref[0] != '@') {
            error = "expected a reference \"@id\", got \"" + ref + "\"";
            return nullptr;
        }
        const std::string id = ref.substr(1);
        auto it = objects_.find(scope_ + id);
        if (it == objects_.end()) it = objects_.find(id);
        if (it == objects_.end()) {
            error = "unknown object id \"" + id + "\"";
            return nullptr;
        }
        return it->second;
    }

    // Same lookup order as ResolveObject, but a malformed reference and an unknown id both give a
    // plain null, without a message.
    Component* ResolveComponent(const std::string& ref) override {
        if (ref.size() < 2 || ref[0] != '@') return nullptr;
        const std::string id = ref.substr(1);
        auto it = components_.find(scope_ + id);
        if (it == components_.end()) it = components_.find(id);
        return it == components_.end() ? nullptr : it->second;
    }

    // Creates one object, its components and, by recursion, its children. Null means error is set,
    // but objects made before the problem still exist until the caller runs Abort. prefix goes
    // before each id read here; parentPath only feeds messages.
    GameObject* Build(const json& node, Transform* parent, const std::string& prefix, const std::string& parentPath,
                      int depth, std::string& error) {
        if (!node.is_object()) {
            error = file_ + ": an object must be a JSON object, got " + SceneValue(&node).Describe();
            return nullptr;
        }
        std::string id;
        if (const json* v = Member(node, "id")) {
            if (!v->is_string() || v->get_ref<const std::string&>().empty()) {
                error = file_ + ": object under \"" + parentPath + "\": \"id\" must be a non-empty text";
                return nullptr;
            }
            id = prefix + v->get_ref<const std::string&>();
        }
        if (const json* t = Member(node, "template")) return BuildCopy(node, *t, parent, id, prefix, parentPath, depth, error);

        std::string name = "Object";
        if (const json* v = Member(node, "name")) {
            if (!v->is_string()) {
                error = file_ + ": object under \"" + parentPath + "\": \"name\" must be a text";
                return nullptr;
            }
            name = v->get<std::string>();
        }
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        const std::string where = "object \"" + path + "\"" + (id.empty() ? "" : " (id " + id + ")");

        GameObject& go = world_.CreateObjectForLoad(name, parent);
        // Recorded before anything else can fail, so that Abort also finds an object whose id or
        // values are refused.
        created_.push_back(&go);
        if (!id.empty() && !RegisterObject(id, go, where, error)) return nullptr;
        if (!ApplyObjectValues(node, go, where, error)) return nullptr;

        if (const json* components = Member(node, "components")) {
            const json& list = *components;
            if (!list.is_array()) {
                error = file_ + ": " + where + ": \"components\" must be a list";
                return nullptr;
            }
            for (const json& c : list) {
                const json* typeValue = Member(c, "type");
                if (!c.is_object() || !typeValue || !typeValue->is_string()) {
                    error = file_ + ": " + where + ": every component needs a \"type\" text";
                    return nullptr;
                }
                const std::string& typeName = typeValue->get_ref<const std::string&>();
                const TypeInfo* type = Registry::Global().Find(typeName);
                if (!type || !type->createComponent) {
                    error = file_ + ": " + where + ": unknown component type \"" + typeName + "\"";
                    return nullptr;
                }
                Component& component = go.AttachForLoad(type->createComponent(), type);
                pending_.push_back(PendingComponent{&component, type, {&c}, where, prefix, {}});
                if (const json* v = Member(c, "id")) {
                    if (!v->is_string()) {
                        error = file_ + ": " + where + ": component \"id\" must be a text";
                        return nullptr;
                    }
                    std::string cid = prefix + v->get_ref<const std::string&>();
                    // Component and object ids share one set of names, so both maps are checked,
                    // as in RegisterObject.
                    if (components_.count(cid) || objects_.count(cid)) {
                        error = file_ + ": " + where + ": duplicate id \"" + cid + "\"";
                        return nullptr;
                    }
                    components_[cid] = &component;
                }
            }
        }
        if (const json* childList = Member(node, "children")) {
            const json& children = *childList;
            if (!children.is_array()) {
                error = file_ + ": " + where + ": \"children\" must be a list";
                return nullptr;
            }
            for (const json& child : children)
                if (!Build(child, &go.transform(), prefix, path, depth, error)) return nullptr;
        }
        return &go;
    }

    // Must run after the last Build. Sources are read in the order they were added: the template's
    // own values, then overrides from the innermost copy outwards, so where several set the same
    // field the outermost is read last.
    bool ApplyFields(std::string& error) {
        for (auto& p : pending_) {
            // Readers write through a void pointer, so they get the address that componentTarget
            // derives for this type, not the Component pointer.
            void* target = p.type->componentTarget(p.component);
            for (size_t si = 0; si < p.sources.size(); ++si) {
                const json* source = p.sources[si];
                // The template's own values name ids inside the copy; overrides name ids of the file
                // that made the copy.
                scope_ = si == 0 ? p.prefix : p.overridePrefixes[si - 1];
                // nlohmann::json keeps object keys sorted, so fields are read in alphabetical
                // order, not in the order of the file.
                for (auto it = source->begin(); it != source->end(); ++it) {
                    const std::string& key = it.key();
                    if (key == "type" || key == "id") continue;
                    if (key == "enabled") {
                        if (!it->is_boolean()) {
                            error = file_ + ": " + p.where + ": " + p.type->name + ".enabled must be true or false";
                            return false;
                        }
                        p.component->SetEnabledForLoad(it->get<bool>());
                        continue;
                    }
                    auto field = p.type->fields.find(key);
                    if (field == p.type->fields.end()) {
                        error = file_ + ": " + p.where + ": " + p.type->name + " has no field \"" + key + "\"";
                        return false;
                    }
                    std::string fieldError;
                    SceneValue value(&*it);
                    bool ok = false;
                    // A reader may throw, for example when a SceneValue accessor meets the wrong
                    // JSON type; that becomes an ordinary load error here.
                    try {
                        ok = field->second.read(target, value, *this, fieldError);
                    } catch (const std::exception& e) {
                        fieldError = e.what();
                    }
                    // A message counts as failure even if the reader returned true; false without
                    // a message is reported as "bad value".
                    if (!ok || !fieldError.empty()) {
                        error = file_ + ": " + p.where + ": " + p.type->name + "." + key + ": " +
                                (fieldError.empty() ? "bad value" : fieldError);
                        return false;
                    }
                }
            }
        }
        // A separate loop, so that validators run only after all components have their values,
        // overrides included.
        for (auto& p : pending_) {
            if (!p.type->validate) continue;
            std::string message;
            if (!p.type->validate(*p.component, message)) {
                error = file_ + ": " + p.where + ": " + p.type->name + ": " + message;
                return false;
            }
        }
        return true;
    }

    // Nothing of a failed load stays behind; no life-cycle step has run yet.
    void Abort() {
        // A parent is recorded before its children, so going backwards discards the children
        // first.
        for (auto it = created_.rbegin(); it != created_.rend(); ++it) world_.DiscardLoaded(**it);
        created_.clear();
    }

private:
    // Builds the template's tree, then lays the members present in node over it. id already
    // carries its prefix; outerPrefix is the one in force where node itself stands.
    GameObject* BuildCopy(const json& node, const json& templateValue, Transform* parent, const std::string& id,
                          const std::string& outerPrefix, const std::string& parentPath, int depth, std::string& error) {
        if (!templateValue.is_string()) {
            error = file_ + ": object under \"" + parentPath + "\": \"template\" must be a template name";
            return nullptr;
        }
        if (depth >= kMaxTemplateDepth) {
            error = file_ + ": templates nested too deeply (a template that contains itself?)";
            return nullptr;
        }
        const std::string& templateName = templateValue.get_ref<const std::string&>();
        std::string findError;
        const Template* original = world_.assets().FindTemplate(templateName, &findError);
        if (!original) {
            error = file_ + ": object under \"" + parentPath + "\": " + findError;
            return nullptr;
        }
        const json& root = *static_cast<const json*>(original->root());
        // Ids inside the copy live under the copy's id.
        const std::string innerPrefix = (id.empty() ? "" : id + "/");
        // Messages from inside the template name its file. file_ is shared by the whole load, so
        // it is put back before the copy's own members are checked.
        const std::string savedFile = file_;
        file_ = original->file().string();
        // Build only appends to pending_, so the entries from this index on are those of this
        // copy, nested copies included.
        size_t firstPending = pending_.size();
        // Prefixes chain: "door" in a copy "left" inside a copy "bus1" is registered as
        // "bus1/left/door". The empty path makes messages start at the template's root.
        GameObject* go = Build(root, parent, innerPrefix, "", depth + 1, error);
        file_ = savedFile;
        if (!go) return nullptr;

        std::string name = go->name();
        if (const json* v = Member(node, "name")) {
            if (!v->is_string()) {
                error = file_ + ": copy of \"" + templateName + "\": \"name\" must be a text";
                return nullptr;
            }
            name = v->get<std::string>();
            go->SetName(name);
        }
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        const std::string where = "object \"" + path + "\"" + (id.empty() ? "" : " (id " + id + ")");
        // If the template's root has an id of its own, say "root", then "bus1/root" and "bus1"
        // both lead to this object.
        if (!id.empty() && !RegisterObject(id, *go, where, error)) return nullptr;
        if (!ApplyObjectValues(node, *go, where, error)) return nullptr;
        // Puts the copy's place before the path inside the template, as in: object "Bus" (id bus1)
        // > object "Bus4/Body". The outermost copy comes first.
        for (size_t i = firstPending; i < pending_.size(); ++i) pending_[i].where = where + " > " + pending_[i].where;

        if (const json* setValue = Member(node, "set")) {
            const json& set = *setValue;
            if (!set.is_object()) {
                error = file_ + ": " + where + ": \"set\" must map \"[path:]Type\" to field values";
                return nullptr;
            }
            for (auto it = set.begin(); it != set.end(); ++it) {
                if (!it->is_object()) {
                    error = file_ + ": " + where + ": set \"" + it.key() + "\" must be an object of fields";
                    return nullptr;
                }
                std::string key = it.key(), childPath, typeName = key;
                // "Body:MeshRenderer" gives path "Body" and type "MeshRenderer"; "Vehicle" leaves
                // the path empty, which means the copy's root. Splitting at the last colon lets
                // the path contain colons.
                if (auto colon = key.rfind(':'); colon != std::string::npos) {
                    childPath = key.substr(0, colon);
                    typeName = key.substr(colon + 1);
                }
                GameObject* target = FindByPath(*go, childPath);
                if (!target) {
                    error = file_ + ": " + where + ": no child \"" + childPath + "\" in template \"" + templateName + "\"";
                    return nullptr;
                }
                PendingComponent* pc = nullptr;
                // If the object has two components of this type, the first one created gets the
                // values.
                for (size_t i = firstPending; i < pending_.size(); ++i)
                    if (&pending_[i].component->gameObject() == target && pending_[i].type->name == typeName) {
                        pc = &pending_[i];
                        break;
                    }
                if (!pc) {
                    error = file_ + ": " + where + ": \"" + (childPath.empty() ? name : childPath) + "\" has no " +
                            typeName + " to set";
                    return nullptr;
                }
                // Both lists must grow together, or ApplyFields would pair an override with the
                // wrong prefix. For a copy "bus1" made by a scene outerPrefix is empty, so "@stop"
                // in its "set" is looked up as "stop", not "bus1/stop".
                pc->sources.push_back(&*it);
                pc->overridePrefixes.push_back(outerPrefix);
            }
        }
        return go;
    }

    // Goes down one name at a time: "Body/Wheel" finds "Body" under root, then "Wheel" under that.
    // The root's own name is not part of the path.
    static GameObject* FindByPath(GameObject& root, const std::string& path) {
        if (path.empty()) return &root;
        GameObject* current = &root;
        size_t start = 0;
        while (start <= path.size()) {
            size_t slash = path.find('/', start);
            std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            Transform* child = current->transform().Find(part);
            if (!child) return nullptr;
            current = &child->gameObject();
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return current;
    }

    bool RegisterObject(const std::string& id, GameObject& go, const std::string& where, std::string& error) {
        if (objects_.count(id) || components_.count(id)) {
            error = file_ + ": " + where + ": duplicate id \"" + id + "\"";
            return false;
        }
        objects_[id] = &go;
        return true;
    }

    bool ReadVec3(const json& v, const char* key, Vec3& out, const std::string& where, std::string& error) {
        bool ok = v.is_array() && v.size() == 3;
        // The length is tested first because indexing a const JSON array past its end is
        // undefined.
        for (size_t i = 0; ok && i < 3; ++i) ok = v[i].is_number();
        if (!ok) {
            error = file_ + ": " + where + ": \"" + key + "\" must be a list of three numbers";
            return false;
        }
        out = Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
        return true;
    }

    // Serves plain objects and the roots of copies. A member missing in node changes nothing,
    // which is how a copy keeps its template's values.
    bool ApplyObjectValues(const json& node, GameObject& go, const std::string& where, std::string& error) {
        if (const json* active = Member(node, "active")) {
            if (!active->is_boolean()) {
                error = file_ + ": " + where + ": \"active\" must be true or false";
                return false;
            }
            go.SetActiveSelfForLoad(active->get<bool>());
        }
        if (const json* layerValue = Member(node, "layer")) {
            // Anything but a whole number becomes -1 and fails the range test. 2.0 is refused too,
            // as the library stores it as a float.
            const int layer = layerValue->is_number_integer() ? layerValue->get<int>() : -1;
            if (layer < 0 || layer > 31) {
                error = file_ + ": " + where + ": \"layer\" must be a whole number from 0 to 31";
                return false;
            }
            go.SetLayer(layer);
        }
        Vec3 v;
        if (const json* position = Member(node, "position")) {
            if (!ReadVec3(*position, "position", v, where, error)) return false;
            go.transform().SetLocalPosition(v);
        }
        if (const json* rotation = Member(node, "rotation")) {
            if (!ReadVec3(*rotation, "rotation", v, where, error)) return false;
            go.transform().SetLocalRotation(EulerToQuat(v));
        }
        if (const json* scale = Member(node, "scale")) {
            if (!ReadVec3(*scale, "scale", v, where, error)) return false;
            go.transform().SetLocalScale(v);
        }
        return true;
    }

    World& world_;
    std::string file_;
    std::string scope_;
    std::unordered_map<std::string, GameObject*> objects_;
    std::unordered_map<std::string, Component*> components_;
    std::vector<PendingComponent> pending_;
    std::vector<GameObject*> created_;
};

}  // namespace

// roots is assigned only on success. An empty "objects" list is accepted and gives no roots.
bool SceneLoader::BuildScene(World& world, const std::filesystem::path& file, std::vector<GameObject*>& roots,
                             std::string& error) {
    // Held to the end of the function, because the builder keeps pointers into this document until
    // ApplyFields is done.
    std::shared_ptr<const json> loaded = LoadJsonFile(file, error);
    if (!loaded) return false;
    const json& doc = *loaded;
    if (!doc.is_object() || !doc.contains("objects") || !doc.at("objects").is_array()) {
        error = file.string() + ": a scene file must be {\"objects\": [...]}";
        return false;
    }
    Builder builder(world, file.string());
    std::vector<GameObject*> built;
    for (const json& node : doc.at("objects")) {
        GameObject* go = builder.Build(node, nullptr, "", "", 0, error);
        if (!go) {
            builder.Abort();
            return false;
        }
        built.push_back(go);
    }
    if (!builder.ApplyFields(error)) {
        builder.Abort();
        return false;
    }
    roots = std::move(built);
    return true;
}

// Depth starts at 1 because a template's content is already being built. Each call has its own
// builder, so ids of separate copies cannot clash, and references reach only objects of the same
// copy. parent may be null.
GameObject* SceneLoader::BuildTemplate(World& world, const Template& original, Transform* parent, std::string& error) {
    Builder builder(world, original.file().string());
    const json& root = *static_cast<const json*>(original.root());
    GameObject* go = builder.Build(root, parent, "", parent ? parent->gameObject().name() : "", 1, error);
    if (!go || !builder.ApplyFields(error)) {
        builder.Abort();
        return nullptr;
    }
    return go;
}

bool SceneLoader::ParseTemplateFile(const std::filesystem::path& file, std::shared_ptr<const void>& root,
                                    std::string& error) {
    std::shared_ptr<const json> doc = LoadJsonFile(file, error);
    if (!doc) return false;
    if (!doc->is_object() || !doc->contains("object") || !doc->at("object").is_object()) {
        error = file.string() + ": a template file must be {\"object\": {...}}";
        return false;
    }
    // The aliasing constructor: root points at the "object" member but shares ownership of the
    // whole document, which lives as long as root is held.
    root = std::shared_ptr<const void>(doc, &doc->at("object"));
    return true;
}

// Does nothing without a container. An object's components are injected before those of its
// children.
void SceneLoader::Inject(World& world, const std::vector<GameObject*>& roots) {
    Container* container = world.container();
    if (!container) return;
    // A std::function rather than auto, because the lambda calls itself through the captured name.
    std::function<void(GameObject&)> visit = [&](GameObject& go) {
        for (const auto& c : go.components()) {
            const TypeInfo* type = c->typeInfo();
            if (!type || !type->inject) continue;
            Guard([&] { return "injecting " + type->name + " on \"" + go.name() + "\""; }, [&] { type->inject(*container, *c); });
        }
        for (Transform* child : go.transform().children()) visit(child->gameObject());
    };
    for (GameObject* root : roots) visit(*root);
}

}  // namespace engine

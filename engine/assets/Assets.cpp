/*
 * Finds named assets under one root folder and keeps what it has loaded in maps, handing out plain
 * pointers to objects the maps own. Materials, sprites and the scene list each come from one
 * catalogue file read whole on first need, while clips, texts, templates and data assets are
 * looked up in their map first and then loaded from a file of their own. The public lookups take
 * the mutex; the private Load functions take no lock and count on their caller holding it. Errors
 * travel back as text through an optional string.
 */
#include "engine/assets/Assets.h"

#include "engine/assets/JsonFile.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Template.h"

namespace engine {
namespace {

using json = nlohmann::json;

void SetError(std::string* error, const std::string& message) {
    if (error) *error = message;
}

// Data assets may name other assets but no scene objects.
class DataContext final : public LoadContext {
public:
    // Keeps only a reference, so the context must not outlive the world; FindData builds one on
    // its stack for the length of a single load.
    DataContext(World& world) : world_(world) {}
    World& world() override { return world_; }
    Assets& assets() override { return world_.assets(); }
    // Sets the error text as well as returning null, so a field that names an object can report
    // why it was refused.
    GameObject* ResolveObject(const std::string&, std::string& error) override {
        error = "a data asset cannot name scene objects";
        return nullptr;
    }
    Component* ResolveComponent(const std::string&) override { return nullptr; }

private:
    World& world_;
};

// Asset names are plain names: no path tricks out of the asset folder.
bool SafeName(const std::string& name) {
    if (name.empty() || name.size() > 200) return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return name != "." && name != "..";
}

bool SafeRelativePath(const std::string& path) {
    // Joining an absolute path to the root with operator/ would drop the root, so a leading slash
    // is refused.
    if (path.empty() || path[0] == '/') return false;
    std::filesystem::path p(path);
    // Compares whole components: "sprites/../x.png" is refused, "sprites/a..b.png" is accepted.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

// {"<key>": [{"name": ...}, ...]}, each item handed to perItem(item, name), which reports its own
// errors and returns false to stop. A missing file is an empty list.
template <class F>
bool ReadNamedList(const std::filesystem::path& file, const char* key, const char* noun, std::string* error,
                   F&& perItem) {
    if (!std::filesystem::exists(file)) return true;
    json doc;
    std::string message;
    if (!ReadJsonFile(file, doc, message)) {
        SetError(error, message);
        return false;
    }
    // The order matters: contains may only be relied on for an object, and doc[key] on a missing
    // key would insert a null.
    if (!doc.is_object() || !doc.contains(key) || !doc[key].is_array()) {
        SetError(error, file.string() + ": expected {\"" + key + "\": [...]}");
        return false;
    }
    for (const json& item : doc[key]) {
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string()) {
            SetError(error, file.string() + ": every " + noun + " needs a \"name\"");
            return false;
        }
        // Items are handed over as they are read, so those before a bad one have already been
        // processed when the reading stops.
        if (!perItem(item, item["name"].get<std::string>())) return false;
    }
    return true;
}

}  // namespace

// For /opt/app/bin/game this tries /opt/app/bin/assets, then /opt/app/share/vosk. The first folder
// holding scenes/build.json wins, so an unrelated folder called assets is passed over.
std::filesystem::path AssetRootBeside(const std::filesystem::path& executable) {
    const std::filesystem::path dir = executable.parent_path();
    for (const std::filesystem::path& candidate : {dir / "assets", dir.parent_path() / "share" / "vosk"}) {
        // With an error code, a missing or unreadable path counts as "no" instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate / "scenes" / "build.json", ec)) return candidate;
    }
    return {};
}

std::filesystem::path DefaultAssetRoot() {
    // An empty variable counts as unset. A set one is returned as it stands, without looking for a
    // build list, so it overrides the other choices.
    if (const char* env = std::getenv("VOSK_ASSET_DIR"); env && *env) return env;
    std::error_code ec;
    // This link is Linux's; where it cannot be read, ec is set and the choice falls to the
    // compiled-in or relative folder below.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        if (std::filesystem::path beside = AssetRootBeside(self); !beside.empty()) return beside;
    }
#ifdef VOSK_ASSET_DIR
    return VOSK_ASSET_DIR;
#else
    return "assets";
#endif
}

Assets::Assets(std::filesystem::path root) : root_(std::move(root)) {}
// Defined here, where Template and DataAsset are complete types, because the maps' unique_ptrs
// must be able to delete them.
Assets::~Assets() = default;

bool Assets::LoadMaterials(std::string* error) {
    if (materialsLoaded_) return true;
    materialsLoaded_ = true;
    const auto file = root_ / "materials.json";
    return ReadNamedList(file, "materials", "material", error, [&](const json& m, std::string name) {
        auto mat = std::make_unique<Material>();
        mat->name = std::move(name);
        if (m.contains("color")) {
            std::string err;
            if (!codec::ReadColor(SceneValue(&m["color"]), mat->color, err)) {
                SetError(error, file.string() + ": material \"" + mat->name + "\": " + err);
                return false;
            }
        }
        // The key is taken from mat->name before the assignment moves the pointer, since std::move
        // alone moves nothing. A repeated name replaces the earlier material, which is harmless as
        // no pointer has been handed out while the list is still loading.
        materials_[mat->name] = std::move(mat);
        return true;
    });
}

const Material* Assets::FindMaterial(const std::string& name, std::string* error) {
    std::lock_guard lock(mutex_);
    if (!LoadMaterials(error)) return nullptr;
    auto it = materials_.find(name);
    if (it == materials_.end()) {
        SetError(error, "unknown material \"" + name + "\"");
        return nullptr;
    }
    return it->second.get();
}

bool Assets::LoadSprites(std::string* error) {
    if (spritesLoaded_) return true;
    spritesLoaded_ = true;
    const auto file = root_ / "sprites.json";
    return ReadNamedList(file, "sprites", "sprite", error, [&](const json& s, std::string name) {
        auto sprite = std::make_unique<Sprite>();
        sprite->name = std::move(name);
        // A string "file" wins over "shape" and makes an image sprite; "radius" is then ignored.
        // Without one, any shape other than "rounded" or "circle" becomes a plain rectangle.
        if (s.contains("file") && s["file"].is_string()) {
            std::string f = s["file"].get<std::string>();
            if (!SafeRelativePath(f)) {
                SetError(error, file.string() + ": sprite \"" + sprite->name + "\": bad file path");
                return false;
            }
            sprite->shape = SpriteShape::Image;
            // Only the path is recorded here; whether the picture exists is not checked.
            sprite->file = root_ / f;
        } else {
            std::string shape = s.value("shape", std::string("rect"));
            sprite->shape = shape == "rounded" ? SpriteShape::Rounded
                            : shape == "circle" ? SpriteShape::Circle
                                                : SpriteShape::Rect;
            if (s.contains("radius") && s["radius"].is_number()) sprite->radius = s["radius"].get<float>();
        }
        sprites_[sprite->name] = std::move(sprite);
        return true;
    });
}

const Sprite* Assets::FindSprite(const std::string& name, std::string* error) {
    std::lock_guard lock(mutex_);
    if (!LoadSprites(error)) return nullptr;
    auto it = sprites_.find(name);
    if (it == sprites_.end()) {
        SetError(error, "unknown sprite \"" + name + "\"");
        return nullptr;
    }
    return it->second.get();
}

std::vector<const Sprite*> Assets::Sprites(std::string* error) {
    std::lock_guard lock(mutex_);
    std::vector<const Sprite*> out;
    if (!LoadSprites(error)) return out;
    // The map is ordered by key, so the sprites come out sorted by name.
    for (const auto& [name, sprite] : sprites_) out.push_back(sprite.get());
    return out;
}

const AudioClip* Assets::FindClip(const std::string& name, std::string* error) {
    std::lock_guard lock(mutex_);
    // Names already in the map passed the checks below when they were first loaded. Failures are
    // not remembered, so a file added later is found by the next call.
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
    if (!SafeName(name)) {
        SetError(error, "bad clip name \"" + name + "\"");
        return nullptr;
    }
    auto file = root_ / "audio" / (name + ".wav");
    if (!std::filesystem::exists(file)) {
        SetError(error, "unknown audio clip \"" + name + "\" (no " + file.string() + ")");
        return nullptr;
    }
    // The clip gets just its name and path; the sound itself is not read here.
    auto clip = std::make_unique<AudioClip>(AudioClip{name, file});
    const AudioClip* p = clip.get();
    clips_[name] = std::move(clip);
    return p;
}

const TextAsset* Assets::FindText(const std::string& name, std::string* error) {
    std::lock_guard lock(mutex_);
    if (auto it = texts_.find(name); it != texts_.end()) return it->second.get();
    if (!SafeName(name)) {
        SetError(error, "bad text asset name \"" + name + "\"");
        return nullptr;
    }
    auto file = root_ / "text" / (name + ".json");
    std::error_code ec;
    // The size is asked for first, so a file over the limit is refused before any memory is set
    // aside for it. Exactly 4,194,304 bytes still passes.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        SetError(error, "unknown text asset \"" + name + "\" (no " + file.string() + ")");
        return nullptr;
    }
    if (size > kMaxTextBytes) {
        SetError(error, "text asset \"" + name + "\" is larger than " + std::to_string(kMaxTextBytes >> 20) + " MiB");
        return nullptr;
    }
    // Binary mode keeps the byte count equal to file_size, with no line-end translation.
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    // One test covers a file that did not open and one that ended before the expected size; an
    // empty file reads zero bytes and succeeds as an empty text.
    if (!in.read(text.data(), static_cast<std::streamsize>(size))) {
        SetError(error, "text asset \"" + name + "\" could not be read from " + file.string());
        return nullptr;
    }
    auto asset = std::make_unique<TextAsset>(TextAsset{name, std::move(text)});
    const TextAsset* p = asset.get();
    texts_[name] = std::move(asset);
    return p;
}

const Template* Assets::FindTemplate(const std::string& name, std::string* error) {
    std::lock_guard lock(mutex_);
    if (auto it = templates_.find(name); it != templates_.end()) return it->second.get();
    if (!SafeName(name)) {
        SetError(error, "bad template name \"" + name + "\"");
        return nullptr;
    }
    auto file = root_ / "templates" / (name + ".json");
    if (!std::filesystem::exists(file)) {
        SetError(error, "unknown template \"" + name + "\" (no " + file.string() + ")");
        return nullptr;
    }
    // The parsed document is held as a pointer to const void, so this class passes it on to the
    // Template without knowing its type.
    std::shared_ptr<const void> root;
    std::string message;
    if (!SceneLoader::ParseTemplateFile(file, root, message)) {
        SetError(error, message);
        return nullptr;
    }
    auto t = std::make_unique<Template>(name, file, std::move(root));
    const Template* p = t.get();
    templates_[name] = std::move(t);
    return p;
}

// The world serves only to fill the asset on its first load; later calls return the same object by
// name alone. Field readers receive a context that leads back to this Assets, so a lookup from
// inside one locks the mutex again on the same thread, which is why it is recursive.
DataAsset* Assets::FindData(World& world, const std::string& name, std::string* error) {
    std::lock_guard lock(mutex_);
    if (auto it = data_.find(name); it != data_.end()) return it->second.get();
    if (!SafeName(name)) {
        SetError(error, "bad data asset name \"" + name + "\"");
        return nullptr;
    }
    auto file = root_ / "data" / (name + ".json");
    json doc;
    std::string message;
    if (!ReadJsonFile(file, doc, message)) {
        SetError(error, "unknown or unreadable data asset \"" + name + "\": " + message);
        return nullptr;
    }
    if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string()) {
        SetError(error, file.string() + ": a data asset must be {\"type\": ..., \"fields\": {...}}");
        return nullptr;
    }
    const TypeInfo* type = Registry::Global().Find(doc["type"].get<std::string>());
    // A registered type without createData is not a data asset and is refused like an unknown one.
    if (!type || !type->createData) {
        SetError(error, file.string() + ": unknown data asset type \"" + doc["type"].get<std::string>() + "\"");
        return nullptr;
    }
    std::unique_ptr<DataAsset> data = type->createData();
    data->name_ = name;
    // Field readers write through this untyped pointer, so it must come from the same TypeInfo
    // whose fields are used below.
    void* target = type->dataTarget(data.get());
    DataContext context(world);
    if (doc.contains("fields")) {
        const json& fields = doc["fields"];
        if (!fields.is_object()) {
            SetError(error, file.string() + ": \"fields\" must be an object");
            return nullptr;
        }
        // Fields the file leaves out keep the values createData gave them; a name the type does
        // not have is an error, so a misspelling is reported.
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            auto field = type->fields.find(it.key());
            if (field == type->fields.end()) {
                SetError(error, file.string() + ": " + type->name + " has no field \"" + it.key() + "\"");
                return nullptr;
            }
            std::string fieldError;
            if (!field->second.read(target, SceneValue(&*it), context, fieldError)) {
                SetError(error, file.string() + ": " + type->name + "." + it.key() + ": " + fieldError);
                return nullptr;
            }
        }
    }
    DataAsset* p = data.get();
    // Entered only once every field has been read. On the earlier returns the unique_ptr destroys
    // the half-filled object and the map never sees it.
    data_[name] = std::move(data);
    return p;
}

bool Assets::LoadBuildList(std::string* error) {
    if (buildLoaded_) return true;
    auto file = root_ / "scenes" / "build.json";
    json doc;
    std::string message;
    if (!ReadJsonFile(file, doc, message)) {
        SetError(error, message);
        return false;
    }
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        SetError(error, file.string() + ": expected {\"scenes\": [...]}");
        return false;
    }
    // Collected in a local list and moved over at the end, so a bad entry leaves scenes_
    // untouched. The loaded flag is set last, so a failed read is tried again on the next call.
    std::vector<std::string> scenes;
    for (const json& s : doc["scenes"]) {
        if (!s.is_string() || !SafeRelativePath(s.get<std::string>())) {
            SetError(error, file.string() + ": every scene must be a relative file path");
            return false;
        }
        scenes.push_back(s.get<std::string>());
    }
    scenes_ = std::move(scenes);
    buildLoaded_ = true;
    return true;
}

std::optional<std::string> Assets::ScenePath(int buildIndex, std::string* error) {
    std::lock_guard lock(mutex_);
    if (!LoadBuildList(error)) return std::nullopt;
    // With 3 scenes the valid indices are 0 to 2; the negative test must come before the cast to
    // size_t, which would turn -1 into a huge index.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes_.size())) {
        SetError(error, "no scene with build index " + std::to_string(buildIndex));
        return std::nullopt;
    }
    return scenes_[static_cast<size_t>(buildIndex)];
}

int Assets::SceneCount() {
    std::lock_guard lock(mutex_);
    // A list that cannot be read counts as no scenes, and the reason is dropped; ScenePath reports
    // it.
    if (!LoadBuildList(nullptr)) return 0;
    return static_cast<int>(scenes_.size());
}

}  // namespace engine

#pragma once
// Read-only data the scenes name: materials, sprites, audio clips, fonts, templates and data assets.
// Loaded from the asset folder on first use and kept for the world's life, so pointers to
// them stay valid as long as the world does.
//
// Folder layout:
//   materials.json            {"materials": [{"name": "Red_Body", "color": "#e53935"}, ...]}
//   sprites.json              {"sprites": [{"name": "coin", "file": "sprites/coin.png"} or
//                                          {"name": "panel", "shape": "rounded", "radius": 24}]}
//   audio/<name>.wav          clip <name>
//   templates/<name>.json     template <name>
//   data/<name>.json          data asset <name>: {"type": "MaterialHolder", "fields": {...}}
//   text/<name>.json          text asset <name>: the file's text as it stands (vector-animation documents)
//   scenes/build.json         {"scenes": ["scenes/loading.json", ...]}: scene file by build index

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Math.h"

namespace engine {

class Template;
class DataAsset;
class World;

struct Material {
    std::string name;
    Vec4 color{1.0f};
};

enum class SpriteShape { Image, Rect, Rounded, Circle };

struct Sprite {
    std::string name;
    SpriteShape shape = SpriteShape::Rect;
    std::filesystem::path file;  // for images
    float radius = 0.0f;         // for rounded rectangles, in reference pixels
};

// A text file kept byte for byte; whoever reads it checks it.
struct TextAsset {
    std::string name;
    std::string text;
};

class Assets {
public:
    explicit Assets(std::filesystem::path root);
    ~Assets();

    const std::filesystem::path& root() const { return root_; }

    // Each returns null (and sets *error when given) when the asset does not exist or is malformed.
    const Material* FindMaterial(const std::string& name, std::string* error = nullptr);
    const Sprite* FindSprite(const std::string& name, std::string* error = nullptr);
    // Every sprite the catalogue names, by name (the front end loads the pictures ahead of play).
    std::vector<const Sprite*> Sprites(std::string* error = nullptr);
    const AudioClip* FindClip(const std::string& name, std::string* error = nullptr);
    const Template* FindTemplate(const std::string& name, std::string* error = nullptr);
    // At most kMaxTextBytes; a longer file is an error.
    const TextAsset* FindText(const std::string& name, std::string* error = nullptr);
    static constexpr std::uintmax_t kMaxTextBytes = 4u << 20;
    // Data assets are created once per world, on first use, with their fields filled.
    DataAsset* FindData(World& world, const std::string& name, std::string* error = nullptr);

    // The scene file of a build index, relative to the root.
    std::optional<std::string> ScenePath(int buildIndex, std::string* error = nullptr);
    int SceneCount();

private:
    bool LoadMaterials(std::string* error);
    bool LoadSprites(std::string* error);
    bool LoadBuildList(std::string* error);

    std::filesystem::path root_;
    std::recursive_mutex mutex_;
    bool materialsLoaded_ = false, spritesLoaded_ = false, buildLoaded_ = false;
    std::map<std::string, std::unique_ptr<Material>> materials_;
    std::map<std::string, std::unique_ptr<Sprite>> sprites_;
    std::map<std::string, std::unique_ptr<AudioClip>> clips_;
    std::map<std::string, std::unique_ptr<Template>> templates_;
    std::map<std::string, std::unique_ptr<TextAsset>> texts_;
    std::map<std::string, std::unique_ptr<DataAsset>> data_;
    std::vector<std::string> scenes_;
};

// The asset folder: $VOSK_ASSET_DIR when set; else the one beside the running program, so that a
// copied or installed build runs; else the source tree's, compiled in.
std::filesystem::path DefaultAssetRoot();
// The asset folder beside a program at `executable`: assets/ next to it (a copied build), or
// ../share/vosk (installed); empty when neither holds a build list.
std::filesystem::path AssetRootBeside(const std::filesystem::path& executable);

}  // namespace engine

#pragma once
// A template: an object tree kept as data, copied into the scene by World::Instantiate.

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Template {
public:
    Template(std::string name, std::filesystem::path file, std::shared_ptr<const void> root)
        : name_(std::move(name)), file_(std::move(file)), root_(std::move(root)) {}

    const std::string& name() const { return name_; }
    const std::filesystem::path& file() const { return file_; }
    // The root object's description (a JSON object).
    const void* root() const { return root_.get(); }
    // The sizeDelta of the root's RectTransform, which is a copy's size wherever its anchors meet in
    // a point (list rows, pop-ups); nothing when the root has no RectTransform or no valid sizeDelta.
    std::optional<Vec2> RootSizeDelta() const;

private:
    std::string name_;
    std::filesystem::path file_;
    std::shared_ptr<const void> root_;
};

class LoadError : public std::runtime_error {
public:
    explicit LoadError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine

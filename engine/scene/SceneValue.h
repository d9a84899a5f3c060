#pragma once
// A read-only view of one value of a scene, template or data file, so that field readers can be written
// without the JSON library in their headers.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class SceneValue {
public:
    explicit SceneValue(const void* node) : node_(node) {}

    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsInteger() const;  // a number without a fractional part
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    bool AsBool() const;
    double AsNumber() const;
    std::int64_t AsInteger() const;
    std::string AsString() const;

    size_t Size() const;
    SceneValue At(size_t index) const;
    bool Has(const std::string& key) const;
    SceneValue Get(const std::string& key) const;
    std::vector<std::string> Keys() const;

    // The value as JSON text, shortened for messages.
    std::string Describe() const;
    // The value as JSON text, whole.
    std::string Dump() const;

    const void* node() const { return node_; }

private:
    const void* node_;
};

}  // namespace engine

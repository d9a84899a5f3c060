#pragma once
// A designer data asset: a plain record kept in assets/data/<name>.json and shared by every scene that
// names it, e.g. {"type": "MaterialHolder", "fields": {"_materialsList": ["Red_Body", ...]}}.

#include <string>

namespace engine {

class DataAsset {
public:
    virtual ~DataAsset() = default;
    const std::string& name() const { return name_; }

private:
    friend class Assets;
    std::string name_;
};

}  // namespace engine

#pragma once
// Animation controller parameters: bools and triggers by hashed name. The front end may read them to
// pose a model; the game only sets them.

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
public:
    static int StringToHash(std::string_view name);

    void SetBool(int id, bool value) { bools_[id] = value; }
    bool GetBool(int id) const;
    void SetTrigger(int id) { ++triggers_[id]; }
    int TriggerCount(int id) const;

private:
    std::unordered_map<int, bool> bools_;
    std::unordered_map<int, int> triggers_;
};

}  // namespace engine

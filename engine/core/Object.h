#pragma once
// Base of everything that lives in a scene: a name, an id and a lifeline that weak handles watch.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::uint64_t instanceId() const { return id_; }
    const std::shared_ptr<Lifeline>& lifeline() const { return life_; }
    bool IsAlive() const { return life_->alive; }

protected:
    Object() : id_(NextId()), life_(std::make_shared<Lifeline>()) {}
    // Handles read as empty from here on, even before the memory goes.
    void MarkDead() { life_->alive = false; }

private:
    static std::uint64_t NextId() {
        static std::uint64_t next = 0;
        return ++next;
    }
    std::string name_;
    std::uint64_t id_;
    std::shared_ptr<Lifeline> life_;
};

// A weak handle to an object or anything that lives and dies with it (its transform, an interface).
template <class T>
Ref<T> RefTo(T* target) {
    if (!target) return {};
    return Ref<T>(target, target->lifeline());
}

template <class T>
Ref<T> RefTo(T& target) {
    return Ref<T>(&target, target.lifeline());
}

}  // namespace engine

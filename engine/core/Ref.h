#pragma once
// Weak handles. Everything that can outlive its target holds a Ref: it reads as empty once the target
// is gone, and dereferencing an empty Ref throws MissingReference (caught and logged by whoever runs
// the callback) instead of touching freed memory.

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

// Shared by an object and every handle to it; the object clears `alive` when it is destroyed.
struct Lifeline {
    bool alive = true;
};

class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target, std::shared_ptr<Lifeline> life) : ptr_(target), life_(std::move(life)) {
        if (!ptr_) life_.reset();
    }

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {}

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    bool IsAlive() const { return get() != nullptr; }

    T* operator->() const { return &Deref(); }
    T& operator*() const { return Deref(); }

    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    // Two handles are equal when they name the same live target, or are both empty.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool Is(const void* p) const { return get() == p && p != nullptr; }

    template <class U>
    Ref<U> As() const {
        if (T* p = get()) {
            if (U* u = dynamic_cast<U*>(p)) return Ref<U>(u, life_);
        }
        return {};
    }

    const std::shared_ptr<Lifeline>& lifeline() const { return life_; }

private:
    template <class U>
    friend class Ref;

    T& Deref() const {
        T* p = get();
        if (!p) throw MissingReference("the referenced object has been destroyed or was never set");
        return *p;
    }

    T* ptr_ = nullptr;
    std::shared_ptr<Lifeline> life_;
};

// A lifeline owned by a plain (non-scene) object so that it can hand out Refs to itself.
class LifelineOwner {
public:
    LifelineOwner() : life_(std::make_shared<Lifeline>()) {}
    LifelineOwner(const LifelineOwner&) : life_(std::make_shared<Lifeline>()) {}
    LifelineOwner& operator=(const LifelineOwner&) { return *this; }
    ~LifelineOwner() { life_->alive = false; }

    const std::shared_ptr<Lifeline>& lifeline() const { return life_; }

protected:
    void KillLifeline() { life_->alive = false; }

private:
    std::shared_ptr<Lifeline> life_;
};

}  // namespace engine

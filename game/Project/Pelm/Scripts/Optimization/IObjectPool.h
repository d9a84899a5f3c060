/*
 * Contract for a pool of game objects: get one, return it after use, and fill, clear or resize the
 * stock.
 */
#pragma once

namespace engine {
class GameObject;
}

namespace Project::Pelm::Scripts::Optimization {

class IObjectPool {
public:
    virtual ~IObjectPool() = default;
    virtual void InitializePool() = 0;
    virtual engine::GameObject& GetFromPool() = 0;
    virtual void ReturnToPool(engine::GameObject& obj) = 0;
    virtual void ClearPool() = 0;
    virtual void ResizePool(int newSize) = 0;
};

}  // namespace Project::Pelm::Scripts::Optimization

/*
 * Implements the state lookup by running the given resolver on the container that was injected. It
 * neither creates nor caches states itself; that is left to the container's bindings.
 */
#pragma once

#include "game/Project/Pelm/Scripts/States/Factory/IStateFactory.h"

namespace Project::Pelm::Scripts::States::Factory {

class StateFactory : public IStateFactory {
public:
    using Dependencies = engine::Deps<engine::Container>;
    explicit StateFactory(engine::Ref<engine::Container> container) : _container(std::move(container)) {}

protected:
    engine::Ref<StateInfrastructure::IExitableState> GetStateErased(const Resolver& resolve) override {
        return resolve(*_container);
    }

private:
    engine::Ref<engine::Container> _container;
};

}  // namespace Project::Pelm::Scripts::States::Factory

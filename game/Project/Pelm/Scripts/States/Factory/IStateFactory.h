/*
 * Supplies game states by type. GetState<T> wraps the typed lookup in a Resolver, the derived
 * factory runs it on its container, and the result is cast back to T.
 */
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "game/Project/Pelm/Scripts/States/StateInfrastructure/States.h"

namespace Project::Pelm::Scripts::States::Factory {

class IStateFactory {
public:
    using Resolver = std::function<engine::Ref<StateInfrastructure::IExitableState>(engine::Container&)>;
    virtual ~IStateFactory() = default;

    // The container's shared instance of T.
    template <class T>
        requires std::is_base_of_v<StateInfrastructure::IExitableState, T>
    engine::Ref<T> GetState() {
        // A virtual method cannot be a template, so T is hidden inside the lambda. The cast back
        // fits because the same T was resolved.
        return GetStateErased([](engine::Container& c) {
                   return engine::Ref<StateInfrastructure::IExitableState>(c.Resolve<T>());
               })
            .template As<T>();
    }

protected:
    virtual engine::Ref<StateInfrastructure::IExitableState> GetStateErased(const Resolver& resolve) = 0;
};

}  // namespace Project::Pelm::Scripts::States::Factory

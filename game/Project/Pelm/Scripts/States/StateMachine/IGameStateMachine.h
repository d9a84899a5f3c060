#pragma once

#include <functional>

#include "game/Project/Pelm/Scripts/States/Factory/IStateFactory.h"

namespace Project::Pelm::Scripts::States::StateMachine {

class IGameStateMachine {
public:
    using Next = std::function<engine::Ref<StateInfrastructure::IExitableState>(Factory::IStateFactory&)>;
    virtual ~IGameStateMachine() = default;

    template <class TState>
        requires std::is_base_of_v<StateInfrastructure::IState, TState>
    void Enter() {
        auto state = ChangeState([](Factory::IStateFactory& f) {
            return engine::Ref<StateInfrastructure::IExitableState>(f.GetState<TState>());
        });
        if (auto s = state.template As<StateInfrastructure::IState>()) s->Enter();
    }

    template <class TState, class TPayload>
        requires std::is_base_of_v<StateInfrastructure::IPayloadState<TPayload>, TState>
    void Enter(TPayload payload) {
        auto state = ChangeState([](Factory::IStateFactory& f) {
            return engine::Ref<StateInfrastructure::IExitableState>(f.GetState<TState>());
        });
        if (auto s = state.template As<StateInfrastructure::IPayloadState<TPayload>>()) s->Enter(std::move(payload));
    }

protected:
    // Exits the active state, makes the next one active and returns it; it is entered afterwards, so an
    // Enter that changes state again exits the state whose Enter is still running.
    virtual engine::Ref<StateInfrastructure::IExitableState> ChangeState(const Next& next) = 0;
};

}  // namespace Project::Pelm::Scripts::States::StateMachine

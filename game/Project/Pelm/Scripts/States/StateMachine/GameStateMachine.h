#pragma once

#include "engine/di/Container.h"
#include "game/Project/Pelm/Scripts/States/StateMachine/IGameStateMachine.h"

namespace Project::Pelm::Scripts::States::StateMachine {

class GameStateMachine : public IGameStateMachine, public engine::ITickable {
public:
    using Dependencies = engine::Deps<Factory::IStateFactory>;
    explicit GameStateMachine(engine::Ref<Factory::IStateFactory> stateFactory) : _stateFactory(std::move(stateFactory)) {}

    // Forwards to the active state when it has per-frame work.
    void Tick() override {
        if (auto updateable = _activeState.template As<StateInfrastructure::IUpdateable>()) updateable->Update();
    }

    engine::Ref<StateInfrastructure::IExitableState> activeState() const { return _activeState; }

protected:
    engine::Ref<StateInfrastructure::IExitableState> ChangeState(const Next& next) override {
        if (auto active = _activeState.get()) active->Exit();
        auto state = next(*_stateFactory);
        _activeState = state;
        return state;
    }

private:
    engine::Ref<Factory::IStateFactory> _stateFactory;
    engine::Ref<StateInfrastructure::IExitableState> _activeState;
};

}  // namespace Project::Pelm::Scripts::States::StateMachine

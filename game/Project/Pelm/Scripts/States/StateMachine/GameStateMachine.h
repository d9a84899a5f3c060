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
        if (auto* updateable = _updateable.get()) updateable->Update();
    }

    engine::Ref<StateInfrastructure::IExitableState> activeState() const { return _activeState; }

protected:
    engine::Ref<StateInfrastructure::IExitableState> ChangeState(const Next& next) override {
        if (auto active = _activeState.get()) active->Exit();
        auto state = next(*_stateFactory);
        _activeState = state;
        // Cast once here rather than every frame; the handle shares the state's lifeline.
        _updateable = state.template As<StateInfrastructure::IUpdateable>();
        return state;
    }

private:
    engine::Ref<Factory::IStateFactory> _stateFactory;
    engine::Ref<StateInfrastructure::IExitableState> _activeState;
    engine::Ref<StateInfrastructure::IUpdateable> _updateable;
};

}  // namespace Project::Pelm::Scripts::States::StateMachine

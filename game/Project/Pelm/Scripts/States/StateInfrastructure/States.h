#pragma once
// The state contracts of the top-level state machine.

namespace Project::Pelm::Scripts::States::StateInfrastructure {

class IExitableState {
public:
    virtual ~IExitableState() = default;
    virtual void Exit() = 0;
};

class IState : public IExitableState {
public:
    virtual void Enter() = 0;
};

template <class TPayload>
class IPayloadState : public IExitableState {
public:
    virtual void Enter(TPayload payload) = 0;
};

// Per-frame work of a state.
class IUpdateable {
public:
    virtual ~IUpdateable() = default;
    virtual void Update() = 0;
};

}  // namespace Project::Pelm::Scripts::States::StateInfrastructure

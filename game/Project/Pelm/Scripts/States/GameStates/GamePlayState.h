#pragma once

#include "game/Project/Pelm/Scripts/States/StateInfrastructure/States.h"

namespace Project::Pelm::Scripts::States::GameStates {

// Where the machine stays for the rest of the run.
class GamePlayState : public StateInfrastructure::IState {
public:
    void Enter() override {}
    void Exit() override {}
};

}  // namespace Project::Pelm::Scripts::States::GameStates

/*
 * Registers the tuning asset type under its unqualified name.
 */
#include "game/Project/Vosk/Scripts/Data/GameConstantsHolder.h"

using Project::Vosk::Scripts::GameConstantsHolder;
ENGINE_REGISTER_DATA(GameConstantsHolder);

/*
 * Registers the coin-flight tuning asset under its unqualified name.
 */
#include "game/Project/Vosk/Scripts/Data/QueueCollectionAnimationData.h"

using Project::Vosk::Scripts::QueueCollectionAnimationData;
ENGINE_REGISTER_DATA(QueueCollectionAnimationData);

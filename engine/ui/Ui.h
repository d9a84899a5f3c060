#pragma once
// The interface toolkit in one include.

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SceneLoad.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"

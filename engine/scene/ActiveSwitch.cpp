/*
 * Registers Show and Hide by name for scene calls; each sets the active state of the object that
 * owns the component.
 */
#include "engine/scene/ActiveSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Registry.h"

namespace engine {

void ActiveSwitch::Describe(TypeBuilder<ActiveSwitch>& t) {
    t.Method("Show", &ActiveSwitch::Show).Method("Hide", &ActiveSwitch::Hide);
}

ENGINE_REGISTER_COMPONENT(ActiveSwitch);

void ActiveSwitch::Show() { gameObject().SetActive(true); }
void ActiveSwitch::Hide() { gameObject().SetActive(false); }

}  // namespace engine

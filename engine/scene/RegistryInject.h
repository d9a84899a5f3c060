#pragma once
// TypeBuilder::Construct, kept apart so that Registry.h stays light for files that do not inject.

#include "engine/di/Container.h"
#include "engine/scene/Registry.h"

namespace engine {

template <class T>
template <class... A>
TypeBuilder<T>& TypeBuilder<T>::Construct(void (T::*method)(Ref<A>...)) {
    info_.inject = [method](Container& container, Component& component) {
        container.Inject(static_cast<T&>(component), method);
    };
    return *this;
}

}  // namespace engine

#pragma once
// A scene-wide component reachable through the first live instance of its type.
//   class CoinsService : public SingletonScript<CoinsService> { ... };
//   if (auto* coins = SingletonScript<CoinsService>::Instance()) coins->AddCoins(1);

#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace Project::Vosk::Scripts {

std::string ShortTypeName(const std::type_info& type);

template <class T>
class SingletonScript : public engine::Component {
public:
    // The live instance; null, with an error in the log, when there is none.
    static T* Instance() {
        if (T* t = _instance.get()) return t;
        engine::Log::Error("Інстанція " + ShortTypeName(typeid(T)) +
                           " не була знайдена. Переконайтеся, що об'єкт з цим компонентом є в сцені.");
        return nullptr;
    }

    void Awake() override { OnCreated(); }

protected:
    virtual void OnCreated() {
        if (!_instance) _instance = engine::RefTo(static_cast<T*>(this));
    }

private:
    static inline engine::Ref<T> _instance;
};

}  // namespace Project::Vosk::Scripts

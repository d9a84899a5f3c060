/*
 * Starts a run in dependency order: installers on a kept copy of the context template fill the
 * container before the first scene loads, and the start-up hooks run last, once both exist. Any
 * failure on the way ends the start with a message.
 */
#include <exception>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/di/MonoInstaller.h"

namespace engine {

bool ProjectContext::Start(World& world, Container& container, const std::string& templateName, int firstScene,
                           std::string* error) {
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    world.SetContainer(&container);
    std::string message;
    const Template* context = world.assets().FindTemplate(templateName, &message);
    if (!context) return fail(message);
    try {
        GameObject& root = world.Instantiate(*context);
        world.DontDestroyOnLoad(root);
        for (MonoInstaller* installer : root.GetComponentsInChildren<MonoInstaller>(true)) installer->InstallBindings(container);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    // The hook keeps a reference, so the container must live as long as the world runs frames.
    world.AddFrameHook([&container] { container.Tick(); });
    if (!world.LoadSceneNow(firstScene, &message)) return fail(message);
    container.RunInitializables();
    return true;
}

}  // namespace engine

/*
 * Runs one emoji at a time: a request with a document raises the flag, stops the view, loads the
 * text, then switches the canvas on and starts playback. A missing view, a null document, a
 * refused document and the view's own stopped event all end in HideStoppedImage, which drops the
 * flag and the canvas together. The view's events are heard only between OnEnable and OnDisable.
 */
#include "game/Project/Pelm/Scripts/UI/AnimatedEmojiComponent.h"

#include <exception>
#include <functional>
#include <set>
#include <utility>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Canvas.h"
#include "game/Project/Vosk/Scripts/UI/AnimatedImageWrapper.h"

namespace Project::Pelm::Scripts::UI {
namespace {

// Each refused document is said once per run of a world, not once per passenger and mood.
void ReportRefused(const engine::World& world, const engine::TextAsset& emoji, const std::string& reason) {
    // The key is the world's id with a hash of the text, so two assets with the same text in one
    // world give one message, under the first one's name.
    static std::set<std::pair<std::uint64_t, std::size_t>> said;
    if (!said.emplace(world.id(), std::hash<std::string>{}(emoji.text)).second) return;
    engine::Log::Error("emoji \"" + emoji.name + "\" is not shown: " + reason);
}

}  // namespace

void AnimatedEmojiComponent::Describe(engine::TypeBuilder<AnimatedEmojiComponent>& t) {
    t.Field("AnimatedImage", &AnimatedEmojiComponent::AnimatedImage).Field("_canvas", &AnimatedEmojiComponent::_canvas);
}

void AnimatedEmojiComponent::OnEnable() {
    auto* view = AnimatedImage.get();
    if (!view) return;
    auto self = engine::RefTo(this);
    // Hides the canvas but leaves IsShowingAnimation as it is; if the event comes during a load,
    // the ShowCanvas after the load turns the canvas back on.
    _initialized = engine::Subscription(view->OnAnimatedImageInitialized, [self] {
        if (self) self->HideCanvas();
    });
    _stopped = engine::Subscription(view->OnImageAnimationStopped, [self] {
        if (self) self->HideStoppedImage();
    });
}

void AnimatedEmojiComponent::OnDisable() {
    _initialized.Reset();
    _stopped.Reset();
}

void AnimatedEmojiComponent::PlayAnimation(const engine::TextAsset* emoji) {
    IsShowingAnimation = true;
    auto* view = AnimatedImage.get();
    if (!view || !emoji) {
        HideStoppedImage();
        return;
    }
    view->Stop();
    // Loaded before the canvas shows, so that a refused document never shows an empty frame.
    try {
        view->LoadFromAnimationJson(emoji->text, EmojiTextureSize, EmojiTextureSize, "");
    } catch (const std::exception& e) {
        ReportRefused(world(), *emoji, e.what());
        // Takes back the flag raised at the top, since nothing will play.
        HideStoppedImage();
        return;
    }
    ShowCanvas();
    view->Play();
}

void AnimatedEmojiComponent::PlayAnimation() {
    IsShowingAnimation = true;
    ShowCanvas();
    if (auto* view = AnimatedImage.get()) view->Play();
}

void AnimatedEmojiComponent::HideStoppedImage() {
    if (auto* view = AnimatedImage.get()) view->Stop();
    IsShowingAnimation = false;
    HideCanvas();
}

void AnimatedEmojiComponent::ShowCanvas() { SetCanvas(true); }
void AnimatedEmojiComponent::HideCanvas() { SetCanvas(false); }

void AnimatedEmojiComponent::SetCanvas(bool on) {
    if (auto* canvas = _canvas.get()) canvas->SetEnabled(on);
}

}  // namespace Project::Pelm::Scripts::UI

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::UI::AnimatedEmojiComponent, AnimatedEmojiComponent);

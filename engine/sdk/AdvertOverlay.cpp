/*
 * Keeps the advert display state behind one mutex, so that running an advert and drawing it can
 * happen on different threads. Begin, SetSecondsLeft and End drive a showing; Close only leaves a
 * request, which TakeCloseRequest hands over.
 */
#include "engine/sdk/AdvertOverlay.h"

#include "engine/core/World.h"

namespace engine::sdk {

AdvertOverlay& AdvertOverlay::Of(World& world) { return world.platform<AdvertOverlay>(); }

AdvertOverlayState AdvertOverlay::State() const {
    std::lock_guard lock(mutex_);
    return state_;
}

void AdvertOverlay::Close() {
    std::lock_guard lock(mutex_);
    if (state_.showing) closeRequested_ = true;
}

void AdvertOverlay::SetInteractive(bool interactive) {
    std::lock_guard lock(mutex_);
    interactive_ = interactive;
}

bool AdvertOverlay::IsInteractive() const {
    std::lock_guard lock(mutex_);
    return interactive_;
}

void AdvertOverlay::Begin(const std::string& format, double lengthSeconds) {
    std::lock_guard lock(mutex_);
    state_.showing = true;
    state_.format = format;
    state_.lengthSeconds = lengthSeconds;
    state_.secondsLeft = lengthSeconds;
    // A request left from an earlier advert must not close this one.
    closeRequested_ = false;
}

void AdvertOverlay::SetSecondsLeft(double seconds) {
    std::lock_guard lock(mutex_);
    state_.secondsLeft = seconds > 0.0 ? seconds : 0.0;
}

// Reads and clears under one lock, so a request is handed out once.
bool AdvertOverlay::TakeCloseRequest() {
    std::lock_guard lock(mutex_);
    bool requested = closeRequested_;
    closeRequested_ = false;
    return requested;
}

void AdvertOverlay::End() {
    std::lock_guard lock(mutex_);
    // The banner fields are left alone: the strip does not depend on an advert showing.
    state_.showing = false;
    state_.format.clear();
    state_.lengthSeconds = 0.0;
    state_.secondsLeft = 0.0;
    closeRequested_ = false;
}

void AdvertOverlay::SetBanner(bool visible, bool atTop) {
    std::lock_guard lock(mutex_);
    state_.bannerVisible = visible;
    state_.bannerAtTop = atTop;
}

}  // namespace engine::sdk

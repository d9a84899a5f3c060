#pragma once
// What a shown advert puts on the screen, for the desktop front end to draw: the advert that is
// showing with its countdown, and the banner strip. Written by the mediation stand-in, read by the front
// end; safe from any thread.
//
//   auto& overlay = engine::sdk::AdvertOverlay::Of(world);
//   overlay.SetInteractive(true);        // once: a front end draws the overlay and the player closes it
//   auto s = overlay.State();            // every frame
//   if (s.showing) { draw s.format, s.secondsLeft, a close button -> overlay.Close(); }
//
// Headless (not interactive), an advert closes by itself when its countdown reaches 0. Interactive, it
// stays on screen after the countdown until Close(). Close() may come at any time: a rewarded advert
// closed before its countdown has run out grants no reward.

#include <mutex>
#include <string>

namespace engine {
class World;
}

namespace engine::sdk {

struct AdvertOverlayState {
    bool showing = false;
    std::string format;          // "interstitial" or "rewarded_video" while showing
    double lengthSeconds = 0.0;  // the advert's whole length
    double secondsLeft = 0.0;    // real seconds until the countdown ends; 0 once it has
    bool bannerVisible = false;
    bool bannerAtTop = true;  // else at the bottom
};

class AdvertOverlay {
public:
    explicit AdvertOverlay(World&) {}
    static AdvertOverlay& Of(World& world);

    AdvertOverlayState State() const;
    // The close button. Ignored while nothing is showing.
    void Close();
    void SetInteractive(bool interactive);
    bool IsInteractive() const;

    // Used by the mediation stand-in.
    void Begin(const std::string& format, double lengthSeconds);
    void SetSecondsLeft(double seconds);
    bool TakeCloseRequest();
    void End();
    void SetBanner(bool visible, bool atTop);

private:
    mutable std::mutex mutex_;
    AdvertOverlayState state_;
    bool interactive_ = false;
    bool closeRequested_ = false;
};

}  // namespace engine::sdk

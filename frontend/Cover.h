#pragma once
// What the window shows over the game. Adverts: a full-screen cover with what plays, a countdown and,
// when it may be closed, a close button; and a banner strip at the top or the bottom. The advert
// stand-ins own that state; the program hands the front end a way to read it each frame and to close it.
// Also one line of notice for the player that the program may raise (progress not being saved).

#include <functional>
#include <string>

#include "engine/ui/RectTransform.h"

namespace frontend {

struct CoverState {
    bool visible = false;
    std::string title;         // what the cover says it shows ("Advert")
    double secondsLeft = -1.0;  // the countdown; negative: none shown
    bool closable = false;     // the close button is shown and takes clicks
    bool banner = false;       // a banner strip is shown (with or without the cover)
    bool bannerAtTop = true;   // else at the bottom
    std::string notice;        // one line for the player over the game (saved data that cannot be written)
};

// Reads the state each frame, and closes the advert when its close button is clicked.
struct CoverHooks {
    std::function<CoverState()> state;
    std::function<void()> close;
};

// The close button's rectangle on a screen of the given size, in pixels with the origin bottom left.
inline engine::Rect CoverCloseButton(int screenWidth, int screenHeight) {
    const float side = 0.1f * static_cast<float>(screenWidth < screenHeight ? screenWidth : screenHeight) + 24.0f;
    const float margin = side * 0.4f;
    return engine::Rect(static_cast<float>(screenWidth) - margin - side, static_cast<float>(screenHeight) - margin - side, side, side);
}

// The banner strip's rectangle: the full width, a tenth of a portrait screen's height at most.
inline engine::Rect CoverBanner(int screenWidth, int screenHeight, bool atTop) {
    const float h = static_cast<float>(screenHeight) * 0.078f;
    return engine::Rect(0.0f, atTop ? static_cast<float>(screenHeight) - h : 0.0f, static_cast<float>(screenWidth), h);
}

// Where a tap goes while adverts show: a full-screen advert takes every tap and only its close button
// does something; a banner takes the taps on itself.
enum class TapRoute { Game, CloseAdvert, Swallowed };
inline TapRoute RouteTap(const CoverState& cover, engine::Vec2 p, int screenWidth, int screenHeight) {
    if (cover.visible)
        return cover.closable && CoverCloseButton(screenWidth, screenHeight).Contains(p) ? TapRoute::CloseAdvert : TapRoute::Swallowed;
    if (cover.banner && CoverBanner(screenWidth, screenHeight, cover.bannerAtTop).Contains(p)) return TapRoute::Swallowed;
    return TapRoute::Game;
}

}  // namespace frontend

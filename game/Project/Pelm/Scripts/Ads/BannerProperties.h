/*
 * Pairs a banner size with a position and ties the pair to the engine's scene reading through a
 * codec specialisation.
 */
#pragma once
// The banner's layout. In a scene or template: "_bannerProperties": {"Size": "Banner", "Position": "TopCenter"}.

#include <string>

#include "engine/scene/FieldCodec.h"

namespace Project::Pelm::Scripts::Ads {

enum class BannerSize : int {
    Banner = 1,
    AdaptiveBanner = 2,
    SmartBanner = 3,
    Leaderboard = 4,
    MediumRectangle = 5,
    AdaptiveFullWidth = 6,
    ThinBanner = 7,
};

// The numbers skip 6, so they cannot serve as a dense array index, and a cast from 6 gives a value
// without a name.
enum class BannerPosition : int {
    TopCenter = 0,
    TopLeft = 1,
    TopRight = 2,
    BottomCenter = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Undefined = 7,
};

const char* ToString(BannerSize size);
const char* ToString(BannerPosition position);

struct BannerProperties {
    BannerSize Size = BannerSize::Banner;
    BannerPosition Position = BannerPosition::TopCenter;

    BannerProperties() = default;
    BannerProperties(BannerSize size, BannerPosition pos) : Size(size), Position(pos) {}
};

}  // namespace Project::Pelm::Scripts::Ads

template <>
struct engine::FieldCodec<Project::Pelm::Scripts::Ads::BannerProperties> {
    // On false, err says what was wrong and out is unchanged; a key that is absent is not an
    // error.
    static bool Read(const SceneValue& v, Project::Pelm::Scripts::Ads::BannerProperties& out, LoadContext&, std::string& err);
};

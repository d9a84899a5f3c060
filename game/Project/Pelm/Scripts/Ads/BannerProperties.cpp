#include "game/Project/Pelm/Scripts/Ads/BannerProperties.h"

#include "engine/scene/SceneValue.h"

namespace Project::Pelm::Scripts::Ads {
namespace {

constexpr BannerSize kSizes[] = {BannerSize::Banner,          BannerSize::AdaptiveBanner,  BannerSize::SmartBanner,
                                 BannerSize::Leaderboard,     BannerSize::MediumRectangle, BannerSize::AdaptiveFullWidth,
                                 BannerSize::ThinBanner};
constexpr BannerPosition kPositions[] = {BannerPosition::TopCenter,    BannerPosition::TopLeft,
                                         BannerPosition::TopRight,     BannerPosition::BottomCenter,
                                         BannerPosition::BottomLeft,   BannerPosition::BottomRight,
                                         BannerPosition::Undefined};

}  // namespace

const char* ToString(BannerSize size) {
    switch (size) {
        case BannerSize::Banner: return "Banner";
        case BannerSize::AdaptiveBanner: return "AdaptiveBanner";
        case BannerSize::SmartBanner: return "SmartBanner";
        case BannerSize::Leaderboard: return "Leaderboard";
        case BannerSize::MediumRectangle: return "MediumRectangle";
        case BannerSize::AdaptiveFullWidth: return "AdaptiveFullWidth";
        case BannerSize::ThinBanner: return "ThinBanner";
    }
    return "";
}

const char* ToString(BannerPosition position) {
    switch (position) {
        case BannerPosition::TopCenter: return "TopCenter";
        case BannerPosition::TopLeft: return "TopLeft";
        case BannerPosition::TopRight: return "TopRight";
        case BannerPosition::BottomCenter: return "BottomCenter";
        case BannerPosition::BottomLeft: return "BottomLeft";
        case BannerPosition::BottomRight: return "BottomRight";
        case BannerPosition::Undefined: return "Undefined";
    }
    return "";
}

}  // namespace Project::Pelm::Scripts::Ads

namespace engine {

using Project::Pelm::Scripts::Ads::BannerProperties;

bool FieldCodec<BannerProperties>::Read(const SceneValue& v, BannerProperties& out, LoadContext&, std::string& err) {
    using namespace Project::Pelm::Scripts::Ads;
    if (!v.IsObject()) {
        err = "expected {\"Size\": ..., \"Position\": ...}, got " + v.Describe();
        return false;
    }
    BannerProperties read;
    if (v.Has("Size")) {
        std::string name = v.Get("Size").IsString() ? v.Get("Size").AsString() : std::string();
        bool found = false;
        for (BannerSize s : kSizes)
            if (name == ToString(s)) read.Size = s, found = true;
        if (!found) {
            err = "Size: unknown banner size " + v.Get("Size").Describe();
            return false;
        }
    }
    if (v.Has("Position")) {
        std::string name = v.Get("Position").IsString() ? v.Get("Position").AsString() : std::string();
        bool found = false;
        for (BannerPosition p : kPositions)
            if (name == ToString(p)) read.Position = p, found = true;
        if (!found) {
            err = "Position: unknown banner position " + v.Get("Position").Describe();
            return false;
        }
    }
    out = read;
    return true;
}

}  // namespace engine

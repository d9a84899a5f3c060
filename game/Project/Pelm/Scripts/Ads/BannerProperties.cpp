/*
 * Turns scene data into a banner layout and gives each enum value its text name. One helper reads
 * both fields: it compares the text with ToString of every listed value, so loading and printing
 * share one spelling. The codec fills a local layout first and assigns it to the caller's object
 * only when both fields are good.
 */
#include "game/Project/Pelm/Scripts/Ads/BannerProperties.h"

#include "engine/scene/SceneValue.h"

namespace Project::Pelm::Scripts::Ads {
namespace {

// A size can be read from scene data only if it is listed here, so a new enumerator needs an entry
// in this table as well as a case in ToString.
constexpr BannerSize kSizes[] = {BannerSize::Banner,          BannerSize::AdaptiveBanner,  BannerSize::SmartBanner,
                                 BannerSize::Leaderboard,     BannerSize::MediumRectangle, BannerSize::AdaptiveFullWidth,
                                 BannerSize::ThinBanner};
constexpr BannerPosition kPositions[] = {BannerPosition::TopCenter,    BannerPosition::TopLeft,
                                         BannerPosition::TopRight,     BannerPosition::BottomCenter,
                                         BannerPosition::BottomLeft,   BannerPosition::BottomRight,
                                         BannerPosition::Undefined};

// An absent key keeps `out`; a name outside `values` fails with the key and what was read.
template <class E, size_t N>
bool ReadNamed(const engine::SceneValue& v, const char* key, const E (&values)[N], const char* unknown, E& out,
               std::string& err) {
    // A missing key counts as success: {"Size": "Leaderboard"} alone loads with the default
    // TopCenter position.
    if (!v.Has(key)) return true;
    const engine::SceneValue named = v.Get(key);
    // A value that is not a string, such as the number 4, becomes an empty name; no listed value
    // has one, so it ends in the error below.
    std::string name = named.IsString() ? named.AsString() : std::string();
    for (E value : values)
        if (name == ToString(value)) {
            out = value;
            return true;
        }
    err = std::string(key) + ": " + unknown + named.Describe();
    return false;
}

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
    // Reached only by a number cast to the enum without a matching case; with no default label,
    // compilers can warn about a forgotten enumerator.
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
    // Starts from the defaults and not from what the caller's object held: {"Position":
    // "BottomLeft"} gives Banner and BottomLeft whatever was there before.
    BannerProperties read;
    if (!ReadNamed(v, "Size", kSizes, "unknown banner size ", read.Size, err)) return false;
    if (!ReadNamed(v, "Position", kPositions, "unknown banner position ", read.Position, err)) return false;
    out = read;
    return true;
}

}  // namespace engine

/*
 * Decides whether a Lottie document is accepted, refusing whatever lies outside a fixed set of
 * members, types and limits. CheckLottieDocument parses the text under size and nesting limits,
 * then hands the tree to a fresh Checker, which walks from the document to its layers to their
 * nested shape items. Properties are read as the span of values they can reach, easing overshoot
 * included, and those spans become a distance from the origin that is carried outward through
 * groups and parent layers to one final limit. The first broken rule throws Refused, which
 * abandons the walk and supplies the reason text.
 */
#include "engine/anim/LottieDocumentCheck.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Ordered, so that the check sees the keys in the order the player will.
using Json = nlohmann::ordered_json;

// Several messages below spell these limits out as text (512 KiB, 48 levels, 600 frames, 64
// items), so a changed constant needs its message changed as well.
constexpr size_t kMaxBytes = 512 * 1024;
constexpr int kMaxNesting = 48;
constexpr size_t kMaxStringBytes = 256;
constexpr size_t kMaxValues = 200000;
constexpr double kMaxSide = 1024;
constexpr double kMinFrameRate = 1;
constexpr double kMaxFrameRate = 120;
constexpr double kMaxFrames = 600;
constexpr size_t kMaxLayers = 48;
constexpr int kMaxGroupDepth = 16;
constexpr size_t kMaxItems = 64;  // in one group or layer
constexpr size_t kMaxAllItems = 2000;
constexpr size_t kMaxKeyframes = 256;
constexpr size_t kMaxPathPoints = 256;
constexpr size_t kMaxDashes = 8;
constexpr double kMaxCoordinate = 4096;
// Half of a size is added to a shape's centre, so 8192 here allows a half size of 4096, the same
// as the largest coordinate.
constexpr double kMaxSize = 2 * kMaxCoordinate;
constexpr double kMaxScalePercent = 1000;
constexpr double kMaxStrokeWidth = 256;
constexpr double kMaxRotation = 100000;
constexpr double kMaxTime = 10000;
constexpr double kMaxEaseY = 10;
// The tangent of the skew angle multiplies the reach of a transform: 45 degrees gives a factor of
// 1 + 1 = 2, while angles near 90 would make it grow without bound.
constexpr double kMaxSkew = 45;
constexpr double kMaxDash = 10000;
constexpr double kMaxSolidSide = 4096;
// Compared with a layer's reach after its own transform and those of all its parents, so it may be
// far larger than a single coordinate.
constexpr double kMaxExtent = 100000;
constexpr double kMaxIndex = 1000000;
// Any number in a value, before the property's own bounds are applied.
constexpr double kMaxRaw = 1e7;

// Not derived from std::exception, so CheckLottieDocument catches it separately from the JSON
// library's errors and passes its reason on unchanged.
struct Refused {
    std::string reason;
};

// Never returning is what lets callers test a pointer or iterator, call this, and use the pointer
// on the next line without an else.
[[noreturn]] void Refuse(std::string reason) { throw Refused{std::move(reason)}; }

// The values a property can take.
struct Span {
    // Starting inverted, at +infinity and -infinity, makes the first Add set both ends. Adding 3
    // and then -2 gives lo = -2, hi = 3 and a MaxAbs of 3.
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    void Add(double v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    bool Empty() const { return lo > hi; }
    // Without the Empty test a span that got no values would report infinity instead of 0.
    double MaxAbs() const { return Empty() ? 0.0 : std::max(std::abs(lo), std::abs(hi)); }
};

Json Parse(std::string_view text) {
    if (text.size() > kMaxBytes) Refuse("the document is larger than 512 KiB");
    int depth = 0;
    size_t values = 0;
    // One set of seen keys for each object still open, the innermost at the back. Arrays push
    // nothing, because keys only ever belong to the nearest open object.
    std::vector<std::set<std::string>> keys;
    // Limits are applied while reading, so that no deep or huge tree is ever built.
    auto limits = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
                keys.emplace_back();
                [[fallthrough]];
            case Json::parse_event_t::array_start:
                // Objects fall through to here, so both kinds of container count: 48 open at once
                // pass, and the 49th is refused as it opens.
                if (++depth > kMaxNesting) Refuse("the document nests deeper than 48 levels");
                break;
            case Json::parse_event_t::object_end:
                if (!keys.empty()) keys.pop_back();
                [[fallthrough]];
            case Json::parse_event_t::array_end: --depth; break;
            case Json::parse_event_t::key: {
                const auto& key = parsed.get_ref<const std::string&>();
                if (key.size() > kMaxStringBytes) Refuse("a key is longer than 256 bytes");
                // Insertion fails when the key is already in the innermost object's set, so
                // {"a":1,"a":2} is refused, while the same key in a nested object is fine because
                // that has its own set.
                if (keys.empty() || !keys.back().insert(key).second) Refuse("the key \"" + key + "\" appears twice in one object");
                break;
            }
            case Json::parse_event_t::value:
                // This event comes for scalars; containers are held back by the nesting limit and
                // by the size of the text.
                if (++values > kMaxValues) Refuse("the document holds more than 200000 values");
                if (parsed.is_string() && parsed.get_ref<const std::string&>().size() > kMaxStringBytes)
                    Refuse("a string is longer than 256 bytes");
                if (parsed.is_number_float() && !std::isfinite(parsed.get<double>())) Refuse("a number is not finite");
                break;
        }
        // Returning true keeps every element, so a discarded result after parsing can only mean a
        // syntax error, not something filtered out here.
        return true;
    };
    // Turning exceptions off covers the parser's syntax errors only; a Refused thrown inside the
    // callback still passes through to CheckLottieDocument.
    Json doc = Json::parse(text.begin(), text.end(), limits, /*allow_exceptions=*/false);
    if (doc.is_discarded()) Refuse("the document is not valid JSON");
    return doc;
}

// Returns a pointer into the object, or null when the key is absent. It stays valid because the
// tree is not modified after parsing.
const Json* Member(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Works as an allow list: a member that no check knows about refuses the document instead of being
// skipped. Support for a new member therefore needs its key added here by the caller as well as a
// check of its value.
void AllowOnly(const Json& object, std::initializer_list<const char*> allowed, const std::string& where) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const char* a : allowed) known = known || it.key() == a;
        if (!known) Refuse(where + ": \"" + it.key() + "\" is not accepted");
    }
}

double Number(const Json& v, double lo, double hi, const std::string& what) {
    if (!v.is_number()) Refuse(what + " is not a number");
    const double d = v.get<double>();
    // Must come before the range test, since NaN compares false with both bounds and would pass
    // it.
    if (!std::isfinite(d)) Refuse(what + " is not finite");
    if (d < lo || d > hi) Refuse(what + " is out of range");
    return d;
}

// The range test inside Number runs before the cast, so the bounds given must fit in a long long.
// A value written as 3.0 counts as whole, 3.5 does not.
long long Whole(const Json& v, double lo, double hi, const std::string& what) {
    const double d = Number(v, lo, hi, what);
    if (d != std::floor(d)) Refuse(what + " is not a whole number");
    return static_cast<long long>(d);
}

// A flag written as a boolean or as 0 / 1.
bool Flag(const Json& v, const std::string& what) {
    if (v.is_boolean()) return v.get<bool>();
    return Whole(v, 0, 1, what) == 1;
}

void Text(const Json& v, const std::string& what) {
    if (!v.is_string()) Refuse(what + " is not a text");
}

// Members every item and layer may carry without effect on drawing.
void Labels(const Json& object, const std::string& where) {
    for (const char* key : {"nm", "mn", "cl", "ln"})
        if (const Json* v = Member(object, key)) Text(*v, where + "." + key);
    if (const Json* v = Member(object, "hd")) Flag(*v, where + ".hd");
    if (const Json* v = Member(object, "ix")) Whole(*v, 0, kMaxIndex, where + ".ix");
}

// An absent member passes. The wide upper bound lets an ordinary nonzero value such as 1 reach the
// clearer "must be 0" message instead of "out of range".
void MustBeZero(const Json& object, const char* key, const std::string& where) {
    if (const Json* v = Member(object, key); v && Whole(*v, 0, 1e9, where + "." + key) != 0)
        Refuse(where + "." + key + " must be 0");
}

// --- Properties ------------------------------------------------------------------------------------

// One value of a property, as the numbers whose range matters.
using ValueReader = std::function<std::vector<double>(const Json&, const std::string&)>;

// Builds a reader for values of minCount to maxCount components. A bare number is accepted as a
// single component only when minCount is at most 1, so 50 and [50] read alike for an opacity, but
// a position must be a list. Only the raw limit applies here; the property's own bounds are
// checked later on the whole reach.
ValueReader Numbers(size_t minCount, size_t maxCount) {
    return [minCount, maxCount](const Json& v, const std::string& what) {
        std::vector<double> out;
        if (v.is_number()) {
            if (minCount > 1) Refuse(what + " needs " + std::to_string(minCount) + " components");
            out.push_back(Number(v, -kMaxRaw, kMaxRaw, what));
            return out;
        }
        if (!v.is_array() || v.size() < minCount || v.size() > maxCount) Refuse(what + " has the wrong number of components");
        for (const Json& x : v) out.push_back(Number(x, -kMaxRaw, kMaxRaw, what));
        return out;
    };
}

std::vector<double> Point(const Json& v, const std::string& what) {
    if (!v.is_array() || v.size() != 2) Refuse(what + " is not a point");
    return {Number(v[0], -kMaxRaw, kMaxRaw, what), Number(v[1], -kMaxRaw, kMaxRaw, what)};
}

// A path: vertices with their in and out tangents; read as every point of its hull.
std::vector<double> PathValue(const Json& value, const std::string& what) {
    const Json* shape = &value;
    // A path may come bare or wrapped in a list of one; both end up as the same object here.
    if (value.is_array()) {
        if (value.size() != 1) Refuse(what + " holds more than one path");
        shape = &value[0];
    }
    if (!shape->is_object()) Refuse(what + " is not a path");
    AllowOnly(*shape, {"i", "o", "v", "c"}, what);
    const Json* in = Member(*shape, "i");
    const Json* out = Member(*shape, "o");
    const Json* vertices = Member(*shape, "v");
    if (!in || !out || !vertices) Refuse(what + " needs \"i\", \"o\" and \"v\"");
    if (!in->is_array() || !out->is_array() || !vertices->is_array()) Refuse(what + " has a point list that is not a list");
    if (vertices->empty() || vertices->size() > kMaxPathPoints) Refuse(what + " needs 1 to 256 points");
    // The loop below indexes all three lists by the vertex number, so equal lengths are required
    // before it starts.
    if (in->size() != vertices->size() || out->size() != vertices->size()) Refuse(what + " has point lists of different lengths");
    if (const Json* c = Member(*shape, "c"); c && !c->is_boolean()) Refuse(what + ".c is not a boolean");
    std::vector<double> hull;
    for (size_t n = 0; n < vertices->size(); ++n) {
        const auto v = Point((*vertices)[n], what);
        const auto i = Point((*in)[n], what);
        const auto o = Point((*out)[n], what);
        // Tangents are relative to their vertex, and a Bezier curve stays within the hull of its
        // control points, so these points bound the drawn curve. Vertex (10, 0) with in (-5, 0)
        // and out (5, 0) adds 10, 0, 5, 0, 15, 0. Each vertex gives six numbers, which lets
        // Keyframes detect paths with different point counts by length alone.
        hull.insert(hull.end(), {v[0], v[1], v[0] + i[0], v[1] + i[1], v[0] + o[0], v[1] + o[1]});
    }
    return hull;
}

// Adds the y values of an easing's control points: the eased progress stays within their hull.
void Easing(const Json& e, Span& progress, const std::string& what) {
    if (!e.is_object()) Refuse(what + " is not an easing");
    AllowOnly(e, {"x", "y"}, what);
    const Json* x = Member(e, "x");
    const Json* y = Member(e, "y");
    if (!x || !y) Refuse(what + " needs \"x\" and \"y\"");
    // Takes a single number or one for each of up to four components. All of them feed the same
    // progress span, so an overshoot in one component widens the reach of every component of the
    // value.
    auto each = [&](const Json& v, double lo, double hi, bool addToProgress) {
        if (v.is_array()) {
            if (v.empty() || v.size() > 4) Refuse(what + " has the wrong number of components");
            for (const Json& c : v) {
                const double d = Number(c, lo, hi, what);
                if (addToProgress) progress.Add(d);
            }
        } else {
            const double d = Number(v, lo, hi, what);
            if (addToProgress) progress.Add(d);
        }
    };
    each(*x, 0.0, 1.0, false);
    each(*y, -kMaxEaseY, kMaxEaseY, true);
}

// Field order matters, as the constants below fill it by position: reader, bounds, then the two
// flags. The bounds apply to every value the property can reach during playback, not just to the
// values written down.
struct PropertySpec {
    ValueReader read;
    double lo, hi;
    bool tangents = false;    // spatial tangents ("ti", "to") allowed
    bool staticOnly = false;
};

struct Keyframe {
    std::vector<double> start, end, inTangent, outTangent;
    bool hold = false;
    Span progress;
};

// Works in two passes: the first reads and checks each keyframe, the second adds to reach what
// each segment can cover. The second needs the start value of the following keyframe, so it can
// only run once all are read.
void Keyframes(const Json& list, const PropertySpec& spec, const std::string& what, Span& reach) {
    if (!list.is_array() || list.empty() || list.size() > kMaxKeyframes) Refuse(what + " needs 1 to 256 keyframes");
    std::vector<Keyframe> frames(list.size());
    size_t length = 0;
    // The first value read fixes the component count for the whole list, whether it is a start or
    // an end. The second pass relies on this when it indexes both ends of a segment with the same
    // c.
    auto sameLength = [&](const std::vector<double>& v) {
        if (length == 0) length = v.size();
        else if (v.size() != length) Refuse(what + " has keyframe values of different sizes");
    };
    double lastTime = -std::numeric_limits<double>::infinity();
    for (size_t n = 0; n < list.size(); ++n) {
        const Json& f = list[n];
        const std::string where = what + " keyframe " + std::to_string(n);
        if (!f.is_object()) Refuse(where + " is not an object");
        if (spec.tangents) AllowOnly(f, {"t", "s", "e", "i", "o", "h", "n", "ti", "to"}, where);
        else AllowOnly(f, {"t", "s", "e", "i", "o", "h", "n"}, where);
        const Json* t = Member(f, "t");
        if (!t) Refuse(where + " has no time");
        const double time = Number(*t, -kMaxTime, kMaxTime, where + ".t");
        // Equal times are accepted; only a step backwards is refused.
        if (time < lastTime) Refuse(where + " comes before the one ahead of it");
        lastTime = time;
        Keyframe& k = frames[n];
        // Only the last keyframe may leave out its value, since no segment starts from it.
        if (const Json* s = Member(f, "s")) sameLength(k.start = spec.read(*s, where + ".s"));
        else if (n + 1 != list.size()) Refuse(where + " has no value");
        if (const Json* e = Member(f, "e")) sameLength(k.end = spec.read(*e, where + ".e"));
        if (const Json* h = Member(f, "h")) k.hold = Flag(*h, where + ".h");
        // Progress always covers 0 to 1, so a keyframe without easing has no overshoot. Both of
        // its easings then widen the same span, which applies to the segment that starts at this
        // keyframe.
        k.progress.Add(0.0);
        k.progress.Add(1.0);
        if (const Json* o = Member(f, "o")) Easing(*o, k.progress, where + ".o");
        if (const Json* i = Member(f, "i")) Easing(*i, k.progress, where + ".i");
        if (const Json* names = Member(f, "n")) {
            if (names->is_array()) {
                if (names->size() > 4) Refuse(where + ".n has too many names");
                for (const Json& name : *names) Text(name, where + ".n");
            } else {
                Text(*names, where + ".n");
            }
        }
        // For a property without tangents the allow list above has already refused these keys, so
        // the loop finds nothing.
        for (auto [key, target] : {std::pair{"ti", &k.inTangent}, std::pair{"to", &k.outTangent}})
            if (const Json* tangent = Member(f, key)) *target = Numbers(1, 3)(*tangent, where + "." + key);
    }
    for (size_t n = 0; n < frames.size(); ++n) {
        const Keyframe& k = frames[n];
        for (double v : k.start) reach.Add(v);
        // An explicit end value wins over the next keyframe's start. The last keyframe without one
        // gets an empty end and is skipped below, its start value having been added already.
        const std::vector<double>& end = !k.end.empty() ? k.end : n + 1 < frames.size() ? frames[n + 1].start : k.end;
        if (k.hold || k.start.empty() || end.empty()) continue;
        // Between two keyframes a value moves within the hull of its ends and tangent points, and an
        // easing that overshoots takes it beyond by the overshoot times that hull's width.
        const double over = std::max({0.0, -k.progress.lo, k.progress.hi - 1.0});
        for (size_t c = 0; c < k.start.size(); ++c) {
            Span hull;
            hull.Add(k.start[c]);
            hull.Add(end[c]);
            // A tangent may have fewer components than the value, so each is tested for length
            // before use. Start 0, end 100 and an out tangent of 150 give a hull of 0 to 150; with
            // an overshoot of 0.1 the reach becomes -15 to 165.
            if (c < k.outTangent.size()) hull.Add(k.start[c] + k.outTangent[c]);
            if (c < k.inTangent.size()) hull.Add(end[c] + k.inTangent[c]);
            const double width = hull.hi - hull.lo;
            reach.Add(hull.lo - width * over);
            reach.Add(hull.hi + width * over);
        }
    }
}

// Every value the property can take, checked against its bounds.
Span Property(const Json& p, const PropertySpec& spec, const std::string& what) {
    if (!p.is_object()) Refuse(what + " is not a property");
    AllowOnly(p, {"a", "k", "ix"}, what);
    if (const Json* ix = Member(p, "ix")) Whole(*ix, 0, kMaxIndex, what + ".ix");
    const Json* a = Member(p, "a");
    const Json* k = Member(p, "k");
    if (!a || !k) Refuse(what + " needs \"a\" and \"k\"");
    const bool animated = Flag(*a, what + ".a");
    if (animated && spec.staticOnly) Refuse(what + " may not be animated");
    Span reach;
    if (animated) Keyframes(*k, spec, what, reach);
    else
        for (double v : spec.read(*k, what)) reach.Add(v);
    // Testing the reach rather than the written values means an opacity going from 0 to 100 with
    // an easing y of 1.1 is refused, because it could get to 110.
    if (reach.lo < spec.lo || reach.hi > spec.hi) Refuse(what + " reaches values out of range");
    return reach;
}

// These hold std::function readers and are built during static initialization, so
// CheckLottieDocument must not be called from another source file's static initializers.
const PropertySpec kPosition{Numbers(2, 3), -kMaxCoordinate, kMaxCoordinate, true};
const PropertySpec kScale{Numbers(2, 3), -kMaxScalePercent, kMaxScalePercent};
const PropertySpec kRotation{Numbers(1, 1), -kMaxRotation, kMaxRotation};
const PropertySpec kOpacity{Numbers(1, 1), 0, 100};
const PropertySpec kSize{Numbers(2, 2), -kMaxSize, kMaxSize};
const PropertySpec kRoundness{Numbers(1, 1), 0, kMaxCoordinate};
const PropertySpec kColor{Numbers(3, 4), 0, 1};
const PropertySpec kStrokeWidth{Numbers(1, 1), 0, kMaxStrokeWidth};
// Skew, its axis and the dash values set the last flag, so Property refuses them when animated and
// their reach is just the value as written.
const PropertySpec kSkew{Numbers(1, 1), -kMaxSkew, kMaxSkew, false, true};
const PropertySpec kSkewAxis{Numbers(1, 1), -kMaxRotation, kMaxRotation, false, true};
const PropertySpec kDashLength{Numbers(1, 1), 1, kMaxDash, false, true};
const PropertySpec kDashOffset{Numbers(1, 1), 0, kMaxDash, false, true};
const PropertySpec kPath{PathValue, -kMaxCoordinate, kMaxCoordinate};

// --- Transforms and extents --------------------------------------------------------------------------

// How far a transform can carry a point: anchor subtracted, scaled, rotated and skewed, moved.
struct Reach {
    // The defaults describe a transform that neither moves nor scales, and they stand for any
    // member left out.
    double anchor = 0, position = 0, scale = 1, skew = 1;
    // Extents are the largest absolute coordinate on either axis, and rotation can bring a corner
    // onto an axis, hence the factor sqrt(2), applied even when nothing rotates. The anchor is
    // added because its sign may point either way. Extent 100, anchor 50, scale 2 and position 10
    // give 150 * 2 * 1.414 + 10, about 434.
    double Apply(double extent) const { return (extent + anchor) * scale * skew * std::sqrt(2.0) + position; }
};

// Serves both layer transforms and the "tr" items of groups; only the latter may carry a type and
// labels. The result is a worst case over the whole animation, because each part is the largest
// absolute value its property can reach.
Reach Transform(const Json& t, bool isItem, const std::string& where) {
    if (!t.is_object()) Refuse(where + " is not an object");
    if (isItem) AllowOnly(t, {"ty", "nm", "mn", "hd", "ix", "a", "p", "s", "r", "o", "sk", "sa"}, where);
    else AllowOnly(t, {"a", "p", "s", "r", "o", "sk", "sa"}, where);
    Labels(t, where);
    Reach r;
    if (const Json* a = Member(t, "a")) r.anchor = Property(*a, kPosition, where + ".a").MaxAbs();
    if (const Json* p = Member(t, "p")) r.position = Property(*p, kPosition, where + ".p").MaxAbs();
    // Scale is in percent, and a negative one mirrors: -250 counts as a factor of 2.5.
    if (const Json* s = Member(t, "s")) r.scale = Property(*s, kScale, where + ".s").MaxAbs() / 100.0;
    // Checked for range only, since the sqrt(2) in Reach::Apply already covers every angle.
    if (const Json* rot = Member(t, "r")) Property(*rot, kRotation, where + ".r");
    if (const Json* o = Member(t, "o")) Property(*o, kOpacity, where + ".o");
    if (const Json* sk = Member(t, "sk"))
        r.skew = 1.0 + std::tan(Property(*sk, kSkew, where + ".sk").MaxAbs() * 3.14159265358979323846 / 180.0);
    if (const Json* sa = Member(t, "sa")) Property(*sa, kSkewAxis, where + ".sa");
    return r;
}

class Checker {
public:
    void Document(const Json& doc) {
        if (!doc.is_object()) Refuse("the document is not an object");
        AllowOnly(doc, {"v", "nm", "fr", "ip", "op", "w", "h", "ddd", "layers", "assets", "markers"}, "the document");
        if (const Json* v = Member(doc, "v")) Text(*v, "v");
        if (const Json* nm = Member(doc, "nm")) Text(*nm, "nm");
        // Must run before the lookups below: operator[] on a const JSON object has undefined
        // behavior for a missing key.
        for (const char* key : {"fr", "ip", "op", "w", "h", "layers"})
            if (!Member(doc, key)) Refuse(std::string("the document has no \"") + key + "\"");
        Whole(doc["w"], 1, kMaxSide, "w");
        Whole(doc["h"], 1, kMaxSide, "h");
        Number(doc["fr"], kMinFrameRate, kMaxFrameRate, "fr");
        const double ip = Number(doc["ip"], 0, kMaxTime, "ip");
        const double op = Number(doc["op"], 0, kMaxTime, "op");
        if (!(ip < op)) Refuse("op must be after ip");
        if (op - ip > kMaxFrames) Refuse("the animation is longer than 600 frames");
        MustBeZero(doc, "ddd", "the document");
        // Either list may be absent or an empty array; null or an empty object is refused too.
        for (const char* key : {"assets", "markers"})
            if (const Json* list = Member(doc, key); list && (!list->is_array() || !list->empty()))
                Refuse(std::string("\"") + key + "\" must be empty");
        Layers(doc["layers"]);
    }

private:
    struct Layer {
        // -1 means none. Real indices start at 0, so the tests for >= 0 tell the two apart.
        long long index = -1;
        long long parent = -1;
        Reach transform;
        double extent = 0;  // what it draws, in its own space
    };

    // Reads all layers before following any parent, because a parent may come later in the list
    // than its child.
    void Layers(const Json& list) {
        if (!list.is_array() || list.empty() || list.size() > kMaxLayers) Refuse("the document needs 1 to 48 layers");
        std::vector<Layer> layers;
        std::map<long long, size_t> byIndex;
        for (size_t n = 0; n < list.size(); ++n) {
            const std::string where = "layer " + std::to_string(n);
            layers.push_back(ReadLayer(list[n], where));
            // Layers without an index stay out of the map, so any number of them is allowed but
            // none can be named as a parent.
            if (layers.back().index >= 0 && !byIndex.emplace(layers.back().index, n).second)
                Refuse(where + " repeats the index of another layer");
        }
        for (size_t n = 0; n < layers.size(); ++n) {
            const std::string where = "layer " + std::to_string(n);
            double extent = layers[n].transform.Apply(layers[n].extent);
            size_t at = n, steps = 0;
            while (layers[at].parent >= 0) {
                auto it = byIndex.find(layers[at].parent);
                if (it == byIndex.end()) Refuse(where + " names a parent that does not exist");
                // A chain without a cycle has fewer steps than there are layers, so going past
                // that count proves a loop. With two layers naming each other, the third step is
                // refused.
                if (++steps > layers.size()) Refuse(where + " has parents that form a cycle");
                at = it->second;
                // Transforms are applied from the inside out: the layer's own first, then each
                // parent's to the result. The parent's own drawing plays no part here.
                extent = layers[at].transform.Apply(extent);
            }
            if (extent > kMaxExtent) Refuse(where + " draws too far out once its transforms are applied");
        }
    }

    Layer ReadLayer(const Json& l, const std::string& where) {
        if (!l.is_object()) Refuse(where + " is not an object");
        AllowOnly(l, {"ty", "nm", "mn", "cl", "ln", "hd", "ind", "parent", "ip", "op", "st", "sr", "ks", "ao", "ddd", "bm",
                      "shapes", "sc", "sw", "sh"},
                  where);
        Labels(l, where);
        const Json* ty = Member(l, "ty");
        if (!ty) Refuse(where + " has no type");
        const long long type = Whole(*ty, 0, 99, where + ".ty");
        if (type != 4 && type != 1) Refuse(where + " is of type " + std::to_string(type) + " (only shape and solid layers are accepted)");
        for (const char* key : {"ao", "ddd", "bm"}) MustBeZero(l, key, where);
        Layer layer;
        if (const Json* ind = Member(l, "ind")) layer.index = Whole(*ind, 0, kMaxIndex, where + ".ind");
        if (const Json* parent = Member(l, "parent")) {
            layer.parent = Whole(*parent, 0, kMaxIndex, where + ".parent");
            // Needs the index read just above. A layer without one holds -1, which no parent value
            // can equal.
            if (layer.parent == layer.index) Refuse(where + " is its own parent");
        }
        for (const char* key : {"ip", "op", "st"})
            if (const Json* v = Member(l, key)) Number(*v, -kMaxTime, kMaxTime, where + "." + key);
        if (const Json* sr = Member(l, "sr")) Number(*sr, 0.1, 10, where + ".sr");
        if (const Json* ks = Member(l, "ks")) layer.transform = Transform(*ks, false, where + ".ks");
        if (type == 4) {
            for (const char* key : {"sc", "sw", "sh"})
                if (Member(l, key)) Refuse(where + ": \"" + key + "\" belongs to solid layers");
            const Json* shapes = Member(l, "shapes");
            if (!shapes) Refuse(where + " has no shapes");
            layer.extent = Items(*shapes, 0, false, where);
        } else {
            if (Member(l, "shapes")) Refuse(where + ": a solid layer has no shapes");
            const Json* sc = Member(l, "sc");
            const Json* sw = Member(l, "sw");
            const Json* sh = Member(l, "sh");
            if (!sc || !sw || !sh) Refuse(where + " needs \"sc\", \"sw\" and \"sh\"");
            Text(*sc, where + ".sc");
            // The larger side is the extent, so a 300 by 200 solid reaches 300 from its origin.
            layer.extent = static_cast<double>(std::max(Whole(*sw, 1, kMaxSolidSide, where + ".sw"), Whole(*sh, 1, kMaxSolidSide, where + ".sh")));
        }
        return layer;
    }

    // How far from its origin what the items draw can reach, in the items' own space.
    double Items(const Json& items, int depth, bool inGroup, const std::string& where) {
        if (!items.is_array() || items.size() > kMaxItems) Refuse(where + " needs a list of at most 64 shape items");
        double extent = 0, stroke = 0;
        const Json* transform = nullptr;
        for (size_t n = 0; n < items.size(); ++n) {
            const Json& item = items[n];
            const std::string at = where + " item " + std::to_string(n);
            // Counts across all layers and groups, unlike the limit on a single list above.
            if (++allItems_ > kMaxAllItems) Refuse("the document has more than 2000 shape items");
            // The order of these tests matters: begin() may be read only once the item is known to
            // be a non-empty object. The type must be the very first key, not merely present.
            if (!item.is_object() || item.empty() || item.begin().key() != "ty" || !item.begin()->is_string())
                Refuse(at + " must name its \"ty\" first");
            const std::string& ty = item.begin()->get_ref<const std::string&>();
            Labels(item, at);
            if (ty == "gr") {
                // Items directly in a layer have depth 0, so sixteen nested groups pass and the
                // seventeenth is refused.
                if (depth + 1 > kMaxGroupDepth) Refuse(at + ": groups nest deeper than 16");
                AllowOnly(item, {"ty", "nm", "mn", "hd", "ix", "np", "cix", "bm", "it"}, at);
                MustBeZero(item, "bm", at);
                for (const char* key : {"np", "cix"})
                    if (const Json* v = Member(item, key)) Whole(*v, 0, kMaxIndex, at + "." + key);
                const Json* it = Member(item, "it");
                if (!it) Refuse(at + " has no items");
                extent = std::max(extent, Items(*it, depth + 1, true, at));
            } else if (ty == "sh") {
                AllowOnly(item, {"ty", "nm", "mn", "hd", "ix", "ind", "d", "ks"}, at);
                Direction(item, at);
                if (const Json* ind = Member(item, "ind")) Whole(*ind, 0, kMaxIndex, at + ".ind");
                const Json* ks = Member(item, "ks");
                if (!ks) Refuse(at + " has no path");
                extent = std::max(extent, Property(*ks, kPath, at + ".ks").MaxAbs());
            } else if (ty == "rc" || ty == "el") {
                if (ty == "rc") AllowOnly(item, {"ty", "nm", "mn", "hd", "ix", "d", "p", "s", "r"}, at);
                else AllowOnly(item, {"ty", "nm", "mn", "hd", "ix", "d", "p", "s"}, at);
                Direction(item, at);
                const Json* p = Member(item, "p");
                const Json* s = Member(item, "s");
                if (!p || !s) Refuse(at + " needs \"p\" and \"s\"");
                // The position is the centre, so half the size is added. The largest values are
                // taken over both axes: centre (100, 50) with size (60, 200) gives 100 + 100 =
                // 200.
                const double reach = Property(*p, kPosition, at + ".p").MaxAbs() + Property(*s, kSize, at + ".s").MaxAbs() / 2.0;
                if (const Json* r = Member(item, "r")) Property(*r, kRoundness, at + ".r");
                extent = std::max(extent, reach);
            } else if (ty == "fl") {
                AllowOnly(item, {"ty", "nm", "mn", "hd", "ix", "c", "o", "r", "bm"}, at);
                Paint(item, at);
                if (const Json* r = Member(item, "r")) Whole(*r, 1, 2, at + ".r");
            } else if (ty == "st") {
                AllowOnly(item, {"ty", "nm", "mn", "hd", "ix", "c", "o", "w", "lc", "lj", "ml", "bm", "d"}, at);
                Paint(item, at);
                const Json* w = Member(item, "w");
                if (!w) Refuse(at + " has no width");
                // Only the widest stroke in the list counts, and its full width is added after the
                // loop.
                stroke = std::max(stroke, Property(*w, kStrokeWidth, at + ".w").MaxAbs());
                for (const char* key : {"lc", "lj"})
                    if (const Json* v = Member(item, key)) Whole(*v, 1, 3, at + "." + key);
                if (const Json* ml = Member(item, "ml")) Number(*ml, 0, 100, at + ".ml");
                if (const Json* d = Member(item, "d")) Dashes(*d, at + ".d");
            } else if (ty == "tr") {
                if (!inGroup) Refuse(at + ": a transform belongs in a group");
                if (transform) Refuse(at + ": a group has one transform");
                // Only remembered here, as it applies to the whole group wherever it stands in the
                // list. Its members are checked by Transform after the loop.
                transform = &item;
            } else {
                Refuse(at + ": shape items of type \"" + ty + "\" are not accepted");
            }
        }
        // A stroke widens whatever its group draws, child groups included.
        extent += stroke;
        if (transform) extent = Transform(*transform, true, where + " transform").Apply(extent);
        return extent;
    }

    static void Direction(const Json& item, const std::string& where) {
        if (const Json* d = Member(item, "d")) Whole(*d, 0, 3, where + ".d");
    }

    static void Paint(const Json& item, const std::string& where) {
        MustBeZero(item, "bm", where);
        const Json* c = Member(item, "c");
        const Json* o = Member(item, "o");
        if (!c || !o) Refuse(where + " needs \"c\" and \"o\"");
        // Called for the checks alone: colour and opacity do not change how far a shape reaches,
        // so the spans are dropped.
        Property(*c, kColor, where + ".c");
        Property(*o, kOpacity, where + ".o");
    }

    // Dashes hang the player when a length goes below zero, so only fixed ones of at least 1 pass.
    static void Dashes(const Json& list, const std::string& where) {
        if (!list.is_array() || list.size() > kMaxDashes) Refuse(where + " needs a list of at most 8 dashes");
        for (size_t n = 0; n < list.size(); ++n) {
            const Json& d = list[n];
            const std::string at = where + " " + std::to_string(n);
            if (!d.is_object()) Refuse(at + " is not an object");
            AllowOnly(d, {"n", "nm", "v"}, at);
            const Json* name = Member(d, "n");
            const Json* v = Member(d, "v");
            if (!name || !v || !name->is_string()) Refuse(at + " needs \"n\" and \"v\"");
            if (const Json* nm = Member(d, "nm")) Text(*nm, at + ".nm");
            const std::string& kind = name->get_ref<const std::string&>();
            // An offset may be 0, while the other two kinds start at 1. All of them are refused
            // when animated.
            if (kind == "o") Property(*v, kDashOffset, at + ".v");
            else if (kind == "d" || kind == "g") Property(*v, kDashLength, at + ".v");
            else Refuse(at + " is of an unknown kind");
        }
    }

    // Lives as long as the Checker, so each document needs a new one to start from 0.
    size_t allItems_ = 0;
};

}  // namespace

// Returns true only if the whole walk ends without a throw. The reason may be null, and is written
// only on refusal, so after a success it keeps its earlier contents.
bool CheckLottieDocument(std::string_view text, std::string* reason) {
    try {
        Checker().Document(Parse(text));
        return true;
    } catch (const Refused& r) {
        if (reason) *reason = r.reason;
    } catch (const std::exception& e) {
        // The reader's own errors (a number that does not fit, say): refused all the same.
        if (reason) *reason = std::string("the document could not be read: ") + e.what();
    }
    return false;
}

}  // namespace engine

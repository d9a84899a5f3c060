// The gate in front of rlottie: the game's own documents pass; malformed, truncated and hostile ones are
// refused with a reason before the player ever sees them (each hostile class here crashes or hangs
// rlottie when it gets through).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/LottieDocumentCheck.h"
#include "engine/anim/VectorAnimation.h"
#include "engine/assets/Assets.h"
#include "engine/core/Random.h"

using engine::CheckLottieDocument;
using Json = nlohmann::ordered_json;

namespace {

// Returns the reason for a refusal, or an empty string when the document is accepted. A refusal
// without a reason would look like acceptance to the callers, so it fails the test here.
std::string Refusal(const std::string& text) {
    std::string reason;
    if (CheckLottieDocument(text, &reason)) return "";
    EXPECT_FALSE(reason.empty());
    return reason;
}

// A property that does not move: "a" is 0 and "k" holds the value itself, where an animated one
// has "a" 1 and a list of keyframes.
Json Static(Json v) { return Json{{"a", 0}, {"k", std::move(v)}}; }
Json Pair(double x, double y) { return Json::array({x, y}); }

// One segment from `from` to `to` whose easing's y control points are y1 and y2.
Json Eased(Json from, Json to, double y1, double y2) {
    // Control points outside 0 to 1 push the value beyond both ends. With y1 = 0 and y2 = 3 the
    // curve is 9s² - 8s³, which peaks near 1.69 at s = 0.75, so a move from 0 to 4000 reaches
    // about 6750 although both keyframes are modest.
    return Json{{"a", 1},
                {"k", Json::array({Json{{"t", 0}, {"s", std::move(from)}, {"o", {{"x", {0.3}}, {"y", {y1}}}}, {"i", {{"x", {0.7}}, {"y", {y2}}}}},
                                   Json{{"t", 20}, {"s", std::move(to)}}})}};
}

Json Ellipse(Json p = Static(Pair(0, 0))) {
    // The check wants "ty" as an item's first member, and ordered_json keeps the order written
    // here, so "ty" has to stay in front in each of these builders.
    return Json{{"ty", "el"}, {"p", std::move(p)}, {"s", Static(Pair(40, 40))}};
}
Json Fill() { return Json{{"ty", "fl"}, {"c", Static({1, 0.8, 0.2, 1})}, {"o", Static(100)}}; }
Json Stroke(Json width = Static(4)) {
    return Json{{"ty", "st"}, {"c", Static({0, 0, 0, 1})}, {"o", Static(100)}, {"w", std::move(width)}};
}
// Scale is in percent, so the default of 100 leaves the size alone and 900 enlarges nine times.
Json Transform(Json scale = Static(Pair(100, 100))) {
    return Json{{"ty", "tr"}, {"p", Static(Pair(0, 0))}, {"a", Static(Pair(0, 0))}, {"s", std::move(scale)},
                {"r", Static(0)}, {"o", Static(100)}};
}
// Adds the group's transform as its last item. The list is taken by value, so the caller's copy is
// not changed. A case that needs a transform of its own has to write the group by hand, or it
// would end up with two.
Json Group(Json items) {
    items.push_back(Transform());
    return Json{{"ty", "gr"}, {"it", std::move(items)}};
}
// The index is what another layer's "parent" refers to, so documents with several layers must pass
// different ones unless the repetition is the point.
Json Layer(Json shapes, int index = 1) {
    return Json{{"ty", 4}, {"ind", index}, {"ip", 0}, {"op", 30}, {"st", 0},
                {"ks", {{"o", Static(100)}, {"p", Static(Pair(64, 64))}, {"s", Static(Pair(100, 100))}}},
                {"shapes", std::move(shapes)}};
}
// With no argument this is a small document that passes the check: one layer with one group
// holding an ellipse and a fill, 30 frames at 30 per second. The refusal cases start from it and
// spoil one thing.
Json Doc(Json layers = Json::array({Layer(Json::array({Group(Json::array({Ellipse(), Fill()}))}))})) {
    return Json{{"v", "5.7.4"}, {"fr", 30}, {"ip", 0}, {"op", 30}, {"w", 128}, {"h", 128}, {"layers", std::move(layers)}};
}
Json WithItems(Json items) { return Doc(Json::array({Layer(Json::array({Group(std::move(items))}))})); }

// A file that cannot be opened gives an empty string, not an error, so a caller should test for
// that before drawing conclusions from the text.
std::string Shipped(const std::string& name) {
    std::ifstream in(engine::DefaultAssetRoot() / "text" / (name + ".json"), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::vector<std::string> kShipped = {"EmojiHappy", "EmojiLove", "EmojiLaugh", "EmojiAngry", "EmojiSad", "EmojiImpatient"};

// Groups inside groups, written out as text (no tree is built for it).
std::string NestedGroups(int depth) {
    std::string open, close;
    // Both strings grow together, so the brackets balance at any depth. Each group adds two JSON
    // levels, an object and an array: 17 groups come to about 41 levels, which stays under the
    // limit of 48 and lets the separate limit on groups answer, while 5000 run into the level
    // limit.
    for (int i = 0; i < depth; ++i) {
        open += R"({"ty":"gr","it":[)";
        close += "]}";
    }
    const std::string inner = R"({"ty":"el","p":{"a":0,"k":[0,0]},"s":{"a":0,"k":[10,10]}})";
    return R"({"v":"5.7.4","fr":30,"ip":0,"op":30,"w":128,"h":128,"layers":[{"ty":4,"shapes":[)" + open + inner + close + "]}]}";
}

}  // namespace

TEST(LottieCheck, TheGamesOwnDocumentsPass) {
    // The built document has to pass on its own; if it did not, the edited ones below could be
    // refused for a reason that has nothing to do with the edit.
    EXPECT_EQ(Refusal(Doc().dump()), "");
    for (const std::string& name : kShipped) {
        const std::string text = Shipped(name);
        // Tells a missing file apart from a refused one, since empty text is refused too.
        ASSERT_FALSE(text.empty()) << name;
        EXPECT_EQ(Refusal(text), "") << name;
    }
    // Easing that stays within its ends, and a fixed dash, are fine.
    EXPECT_EQ(Refusal(WithItems(Json::array({Ellipse(Eased(Pair(0, 0), Pair(60, 0), 0.0, 1.0)), Fill()})).dump()), "");
    Json dashed = Stroke();
    dashed["d"] = Json::array({Json{{"n", "d"}, {"v", Static(6)}}, Json{{"n", "g"}, {"v", Static(3)}}});
    EXPECT_EQ(Refusal(WithItems(Json::array({Ellipse(), dashed})).dump()), "");
}

TEST(LottieCheck, MalformedTruncatedAndHostileDocumentsAreRefused) {
    struct Case {
        const char* what;
        // A function rather than a string, so each document is built only when its turn comes and
        // the large ones are not all held at once.
        std::function<std::string()> text;
        const char* reason;  // a fragment of the refusal
    };
    // Each call edits a fresh document, so changes never carry over from one case to another. The
    // inner lambda must copy change, because the parameter is gone by the time the case runs.
    auto edit = [](std::function<void(Json&)> change) {
        return [change] {
            Json d = Doc();
            change(d);
            return d.dump();
        };
    };
    auto items = [](Json list) { return [list] { return WithItems(list).dump(); }; };
    const std::vector<Case> cases = {
        {"empty", [] { return std::string(); }, "not valid JSON"},
        {"spaces", [] { return std::string("   \n"); }, "not valid JSON"},
        {"not JSON", [] { return std::string("lottie"); }, "not valid JSON"},
        {"an array", [] { return std::string("[1, 2]"); }, "not an object"},
        {"NaN", [] { return std::string(R"({"w": NaN})"); }, "not valid JSON"},
        {"no frame rate", edit([](Json& d) { d.erase("fr"); }), "no \"fr\""},
        {"a number too big to be finite", [] { return std::string(R"({"fr": 1e999})"); }, "not valid JSON"},
        {"duplicate key", [] { return std::string(R"({"w": 128, "w": -1})"); }, "appears twice"},
        {"w = -1", edit([](Json& d) { d["w"] = -1; }), "w is out of range"},
        {"w not whole", edit([](Json& d) { d["w"] = 64.5; }), "not a whole number"},
        {"h too big", edit([](Json& d) { d["h"] = 5000; }), "h is out of range"},
        {"fr = 0", edit([](Json& d) { d["fr"] = 0; }), "fr is out of range"},
        {"ip = op", edit([](Json& d) { d["op"] = 0; }), "op must be after ip"},
        {"op = 1e12", edit([](Json& d) { d["op"] = 1e12; }), "op is out of range"},
        {"too long", edit([](Json& d) { d["op"] = 601; }), "longer than 600 frames"},
        {"unknown member", edit([](Json& d) { d["fonts"] = Json::object(); }), "\"fonts\" is not accepted"},
        {"assets", edit([](Json& d) { d["assets"] = Json::array({Json{{"id", "a"}}}); }), "\"assets\" must be empty"},
        {"3D", edit([](Json& d) { d["ddd"] = 1; }), "ddd must be 0"},
        {"no layers", edit([](Json& d) { d["layers"] = Json::array(); }), "1 to 48 layers"},
        {"tens of thousands of layers",
         [] {
             Json layers = Json::array();
             // Each empty layer takes more than 100 bytes, so 20000 of them exceed 2 MB. The
             // expected reason is the size, which shows that the size limit answers before layers
             // are counted.
             for (int i = 0; i < 20000; ++i) layers.push_back(Layer(Json::array(), i + 1));
             return Doc(layers).dump();
         },
         "larger than 512 KiB"},
        {"49 layers",
         [] {
             Json layers = Json::array();
             // One layer over the limit in only a few kilobytes, so the count is what gets
             // refused. The indices differ to keep the repeated index rule out of it.
             for (int i = 0; i < 49; ++i) layers.push_back(Layer(Json::array(), i + 1));
             return Doc(layers).dump();
         },
         "1 to 48 layers"},
        {"precomp layer", edit([](Json& d) { d["layers"][0]["ty"] = 0; }), "type 0"},
        {"image layer", edit([](Json& d) { d["layers"][0]["ty"] = 2; }), "type 2"},
        {"text layer", edit([](Json& d) { d["layers"][0]["ty"] = 5; }), "type 5"},
        {"precomp chain",
         [] {
             // Each precomp holds a layer that shows the next one, thousands deep.
             std::string assets;
             // Entry i refers to entry i + 1, with a comma before all but the first. At about 50
             // bytes each the 3000 entries stay near 150 KB, below the size limit, so the refusal
             // comes from the assets rule.
             for (int i = 0; i < 3000; ++i)
                 assets += std::string(i ? "," : "") + R"({"id":"c)" + std::to_string(i) + R"(","layers":[{"ty":0,"refId":"c)" +
                           std::to_string(i + 1) + R"("}]})";
             return R"({"v":"5.7.4","fr":30,"ip":0,"op":30,"w":128,"h":128,"assets":[)" + assets +
                    R"(],"layers":[{"ty":0,"refId":"c0"}]})";
         },
         "\"assets\" must be empty"},
        {"mattes", edit([](Json& d) { d["layers"][0]["tt"] = 1; }), "\"tt\" is not accepted"},
        {"expression", edit([](Json& d) { d["layers"][0]["ks"]["p"]["x"] = "wiggle(1, 1e9)"; }), "\"x\" is not accepted"},
        {"missing parent", edit([](Json& d) { d["layers"][0]["parent"] = 7; }), "does not exist"},
        {"own parent", edit([](Json& d) { d["layers"][0]["parent"] = 1; }), "its own parent"},
        {"parent cycle",
         [] {
             Json a = Layer(Json::array(), 1), b = Layer(Json::array(), 2);
             // Both parents exist and neither layer is its own parent, so the loop shows only when
             // the chain of parents is followed.
             a["parent"] = 2;
             b["parent"] = 1;
             return Doc(Json::array({a, b})).dump();
         },
         "cycle"},
        {"repeated layer index", [] { return Doc(Json::array({Layer(Json::array(), 3), Layer(Json::array(), 3)})).dump(); }, "repeats the index"},
        {"deep groups (5000)", [] { return NestedGroups(5000); }, "deeper than 48 levels"},
        {"groups 17 deep", [] { return NestedGroups(17); }, "groups nest deeper than 16"},
        {"ty not first", items(Json::array({Json{{"p", Static(Pair(0, 0))}, {"ty", "el"}, {"s", Static(Pair(4, 4))}}})), "\"ty\" first"},
        {"repeater",
         items(Json::array({Ellipse(), Fill(), Json{{"ty", "rp"}, {"c", Static(100000)}, {"o", Static(0)}}})), "\"rp\" are not accepted"},
        {"image item", items(Json::array({Json{{"ty", "gf"}}})), "\"gf\" are not accepted"},
        {"huge coordinates", items(Json::array({Ellipse(Static(Pair(1e8, 0))), Fill()})), "out of range"},
        {"huge stroke width", items(Json::array({Ellipse(), Stroke(Static(1e8))})), "out of range"},
        {"huge coordinates through easing",
         items(Json::array({Ellipse(Eased(Pair(0, 0), Pair(4000, 0), 0.0, 3.0)), Fill()})), "reaches values out of range"},
        {"stroke width through easing", items(Json::array({Ellipse(), Stroke(Eased(Json::array({1}), Json::array({200}), 0.0, 4.0))})),
         "reaches values out of range"},
        {"opacity below zero through easing",
         items(Json::array({Ellipse(), Json{{"ty", "fl"}, {"c", Static({1, 0, 0, 1})}, {"o", Eased(Json::array({100}), Json::array({0}), -0.5, 1.0)}}})),
         "reaches values out of range"},
        {"negative dash",
         [] {
             Json s = Stroke();
             s["d"] = Json::array({Json{{"n", "d"}, {"v", Static(-5)}}});
             return WithItems(Json::array({Ellipse(), s})).dump();
         },
         "out of range"},
        {"eased negative dash",
         [] {
             Json s = Stroke();
             // Both keyframes are positive, yet y1 = -2 pulls the curve to about -0.69 a quarter
             // of the way along, which makes the dash 5 - 0.69 × 15, roughly -5. The check does
             // not work this out: it refuses any animated dash.
             s["d"] = Json::array({Json{{"n", "d"}, {"v", Eased(Json::array({5}), Json::array({20}), -2.0, 1.0)}}});
             return WithItems(Json::array({Ellipse(), s})).dump();
         },
         "may not be animated"},
        {"compounding scale",
         [] {
             Json inner = Json::array({Ellipse(), Fill()});
             // Each pass closes the current list with a 900 percent transform and wraps it in a
             // new group. Ten groups are within the nesting limit and each scale is acceptable
             // alone, but together they enlarge by 9 to the tenth, about 3.5 billion times, so
             // only the product gives the document away.
             for (int i = 0; i < 10; ++i) {
                 inner.push_back(Transform(Static(Pair(900, 900))));
                 inner = Json::array({Json{{"ty", "gr"}, {"it", inner}}});
             }
             return Doc(Json::array({Layer(inner)})).dump();
         },
         "too far out"},
        {"skew of 90 degrees",
         [] {
             Json t = Transform();
             // The tangent of the skew angle grows without bound towards 90 degrees.
             t["sk"] = Static(90);
             return Doc(Json::array({Layer(Json::array({Json{{"ty", "gr"}, {"it", Json::array({Ellipse(), Fill(), t})}}}))})).dump();
         },
         "out of range"},
        {"path arrays of different lengths",
         items(Json::array({Json{{"ty", "sh"}, {"ks", Static({{"i", {{0, 0}}}, {"o", {{0, 0}, {0, 0}}}, {"v", {{0, 0}, {1, 1}}}, {"c", false}})}}})),
         "different lengths"},
        {"path of 10000 points",
         [] {
             Json pts = Json::array();
             // The coordinates stay small, the three arrays have equal length and the text stays
             // below 512 KiB, so the number of points is the only rule broken.
             for (int i = 0; i < 10000; ++i) pts.push_back(Pair(i % 50, i % 7));
             return WithItems(Json::array({Json{{"ty", "sh"}, {"ks", Static({{"i", pts}, {"o", pts}, {"v", pts}})}}})).dump();
         },
         "1 to 256 points"},
        {"keyframe paths of different sizes",
         [] {
             // Each path is consistent in itself, one point against two. The fault lies between
             // the keyframes, whose points cannot be paired for blending.
             Json one = {{"i", {{0, 0}}}, {"o", {{0, 0}}}, {"v", {{0, 0}}}};
             Json two = {{"i", {{0, 0}, {0, 0}}}, {"o", {{0, 0}, {0, 0}}}, {"v", {{0, 0}, {9, 9}}}};
             Json ks = {{"a", 1}, {"k", Json::array({Json{{"t", 0}, {"s", Json::array({one})}}, Json{{"t", 9}, {"s", Json::array({two})}}})}};
             return WithItems(Json::array({Json{{"ty", "sh"}, {"ks", ks}}})).dump();
         },
         "different sizes"},
        {"keyframes out of order",
         [] {
             Json p = Eased(Pair(0, 0), Pair(9, 9), 0, 1);
             // Eased puts the second keyframe at 20; moving it to -5 places it ahead of the first,
             // which is at 0.
             p["k"][1]["t"] = -5;
             return WithItems(Json::array({Ellipse(p), Fill()})).dump();
         },
         "comes before"},
        {"colour out of range", items(Json::array({Ellipse(), Json{{"ty", "fl"}, {"c", Static({2, 0, 0, 1})}, {"o", Static(100)}}})), "out of range"},
        {"larger than 512 KiB", [] { return Doc().dump() + std::string(600 * 1024, ' '); }, "larger than 512 KiB"},
        {"long string", edit([](Json& d) { d["nm"] = std::string(300, 'x'); }), "longer than 256 bytes"},
    };
    for (const Case& c : cases) {
        const std::string text = c.text();
        const std::string reason = Refusal(text);
        // An accepted document gives an empty reason, in which no fragment can be found, so
        // wrongly accepting one fails here as well.
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << (reason.empty() ? "accepted" : reason);
        // And the player's own entry point refuses it before rlottie is asked.
        std::string error;
        EXPECT_EQ(engine::VectorAnimation::Create(text, "", 16, 16, &error), nullptr) << c.what;
        // Finding the prefix at position 0 proves that the check turned the document away, and not
        // a later failure to load it.
        EXPECT_EQ(error.rfind("the document was refused: ", 0), 0u) << c.what << ": " << error;
    }
}

TEST(LottieCheck, EveryTruncationOfARealDocumentIsRefused) {
    const std::string text = Shipped("EmojiSad");
    // Also guards the loop below, which would not run at all on an empty file and would pass
    // without testing anything. Beyond 1000 bytes, steps of 37 give at least 28 cuts, the first of
    // them the empty document.
    ASSERT_GT(text.size(), 1000u);
    // The last closing brace is the only byte whose loss still leaves a complete document behind.
    for (size_t cut = 0; cut + 1 < text.size(); cut += 37)
        EXPECT_FALSE(CheckLottieDocument(text.substr(0, cut))) << "cut at " << cut;
}

TEST(LottieCheck, MutatedDocumentsAreRefusedOrPlaySafely) {
    // Whatever the check lets through must load and render without harm.
    engine::Rng rng(11);
    // Mostly JSON punctuation and digits, so that a replaced byte often lands close to valid JSON
    // and gets past the parser to the deeper rules.
    const std::string alphabet = "{}[]:,\"-0123456789.eE ty";
    int accepted = 0;
    // The six shipped documents take turns, 50 rounds each, and every round starts from the
    // unspoiled file.
    for (int n = 0; n < 300; ++n) {
        std::string text = Shipped(kShipped[static_cast<size_t>(n) % kShipped.size()]);
        for (int edits = 1 + rng.Next(4); edits > 0; --edits) {
            const size_t at = static_cast<size_t>(rng.Next(static_cast<int>(text.size())));
            // Overwrites one byte, removes up to eight, or inserts a copy of up to 12 bytes from
            // elsewhere in the text. Both erase and substr stop at the end of the string, so a
            // position near the end needs no special care.
            switch (rng.Next(3)) {
                case 0: text[at] = alphabet[static_cast<size_t>(rng.Next(static_cast<int>(alphabet.size())))]; break;
                case 1: text.erase(at, 1 + static_cast<size_t>(rng.Next(8))); break;
                default: text.insert(at, text.substr(static_cast<size_t>(rng.Next(static_cast<int>(text.size()))), 12)); break;
            }
        }
        // A null result is a refusal and a valid outcome. Anything that does load is drawn at its
        // middle frame, since loading alone would not exercise the renderer.
        if (auto anim = engine::VectorAnimation::Create(text, "", 32, 32)) {
            ++accepted;
            anim->DrawFrame(static_cast<std::uint32_t>(anim->totalFrames() / 2));
        }
    }
    // Some mutations only touch numbers or spaces; they must still be drawable.
    EXPECT_GT(accepted, 0);
}

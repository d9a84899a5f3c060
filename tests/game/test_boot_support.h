#pragma once
// What the service tests share: the game booted with test settings, and the journal read back.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/core/Journal.h"
#include "engine/di/Container.h"

namespace boot_support {

using json = nlohmann::ordered_json;  // keeps the order parameters were written in

// Keys and ids every run needs (values made up for the tests, each unique, so that a test can look
// for them), merged with `extra` (a JSON object; its members win, objects merged member by member).
inline std::string TestSettings(const std::string& extra = "{}") {
    json base = {
        {"ironSource", {{"appKey", "is-key-7Q2W9E"}, {"showSeconds", 1.0}, {"interstitial", {{"loadSeconds", 0.2}}},
                        {"rewarded", {{"loadSeconds", 0.2}}}, {"banner", {{"loadSeconds", 0.2}}}}},
        {"amplitude", {{"apiKey", "amp-key-5R8T1Y"}, {"serverUrl", "https://ingest.example/u-3K6L"}}},
        {"oneSignal", {{"appId", "6f1e2d3c-4b5a-4789-9a0b-1c2d3e4f5a6b"}}},
        {"consent",
         {{"testDeviceIds", {"8C1A0F3E5B7D9C2A4E6F8A0B1C3D5E7F", "1F2E3D4C5B6A79880716253443526170", "ABCDEF0123456789ABCDEF0123456789"}}}},
        {"firebase", {{"latencySeconds", 0.2}, {"developerMode", true}}},
        {"facebook", {{"latencySeconds", 0.2}}},
    };
    base.merge_patch(json::parse(extra));
    return base.dump();
}

inline GameHarnessOptions Options(const std::string& extra = "{}") {
    GameHarnessOptions o;
    o.settingsJson = TestSettings(extra);
    return o;
}

inline std::vector<json> Journal() {
    std::vector<json> out;
    for (const auto& line : engine::Journal::Lines()) out.push_back(json::parse(line));
    return out;
}

inline bool IsSdk(const json& j, const std::string& sdk, const std::string& what, const std::string& name) {
    return j.value("kind", "") == "sdk" && j.value("sdk", "") == sdk && j.value(what, "") == name;
}

inline size_t Calls(const std::string& sdk, const std::string& name) {
    size_t n = 0;
    for (const auto& j : Journal()) n += IsSdk(j, sdk, "call", name);
    return n;
}

inline size_t Notices(const std::string& sdk, const std::string& name) {
    size_t n = 0;
    for (const auto& j : Journal()) n += IsSdk(j, sdk, "notice", name);
    return n;
}

// Analytics events as "Service event {params}" lines, in journal order.
inline std::vector<std::string> Events(const std::string& service = "") {
    std::vector<std::string> out;
    for (const auto& j : Journal()) {
        if (j.value("kind", "") != "analytics") continue;
        if (!service.empty() && j.value("service", "") != service) continue;
        out.push_back((service.empty() ? j.value("service", "") + " " : std::string()) + j.value("event", "") + " " +
                      j["params"].dump());
    }
    return out;
}

// Steps frames until `condition` holds; fails the test after `seconds` of game time.
template <class F>
bool StepUntil(GameHarness& game, F condition, double seconds = 10.0) {
    bool held = game.world().RunUntil(condition, seconds);
    if (!held) {
        std::string tail;
        auto lines = engine::Journal::Lines();
        for (size_t i = lines.size() > 20 ? lines.size() - 20 : 0; i < lines.size(); ++i) tail += lines[i] + "\n";
        ADD_FAILURE() << "condition not reached in " << seconds << " s; the journal ends with:\n" << tail;
    }
    return held;
}

}  // namespace boot_support

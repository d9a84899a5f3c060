// A level file that would play wrongly is refused at load, with a message naming the file, the object
// and the field. The bad files are made from level 1 in a scratch asset folder that shares the real
// materials, sounds, data, texts and templates.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "test_helpers_support.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// A missing or malformed file makes parse throw, so a test never goes on with an empty document.
json Read(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

// The stream is flushed and closed when it goes out of scope, so the file is complete on return
// and a world can load it straight away.
void Write(const fs::path& file, const json& j) {
    std::ofstream out(file);
    out << j.dump(1);
}

using helpers_test::FindById;

struct BadLevel {
    const char* file;
    // Edits the scene in place; when null, the level is written unchanged.
    std::function<void(json& scene)> spoil;
    std::vector<std::string> expected;  // fragments of the message
};

class Validation : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path assets = engine::DefaultAssetRoot();
        root = fs::temp_directory_path() / ("vosk_puzzle_validation_" + std::to_string(::getpid()));
        // A folder left by an earlier process with the same id would make the create_symlink calls
        // below throw.
        fs::remove_all(root);
        fs::create_directories(root / "scenes");
        // A real folder whose files are linked one by one: were the folder itself a link, writing
        // BadCar.json would put it among the real assets.
        fs::create_directories(root / "templates");
        for (const char* shared : {"materials.json", "sprites.json", "audio", "data", "text"})
            fs::create_symlink(assets / shared, root / shared);
        for (auto& entry : fs::directory_iterator(assets / "templates"))
            fs::create_symlink(entry.path(), root / "templates" / entry.path().filename());
        // A car whose first seat already holds something.
        json car = Read(assets / "templates" / "Car4.json");
        (*FindById(car, "seat1"))["children"] = json::array({{{"id", "parcel"}, {"name", "Parcel"}}});
        Write(root / "templates" / "BadCar.json", car);
        level = Read(assets / "scenes" / "level01.json");
    }
    // remove_all deletes the links themselves and doesn't follow them, so the shared assets stay.
    void TearDown() override { fs::remove_all(root); }

    // Loads the spoiled copy of level 1 as the only scene; returns the loader's message.
    std::string Load(const BadLevel& bad) {
        // Each case spoils its own copy, so no edit carries over into the next case.
        json scene = level;
        if (bad.spoil) bad.spoil(scene);
        Write(root / "scenes" / bad.file, scene);
        // Rewritten on every call with a single entry, so index 0 below is this case's scene even
        // though earlier scene files are still in the folder.
        Write(root / "scenes" / "build.json", json{{"scenes", json::array({std::string("scenes/") + bad.file})}});
        engine::LogCapture log;
        engine::WorldOptions options;
        options.assetRoot = root;
        engine::World world(options);
        std::string error;
        bool loaded = world.LoadSceneNow(0, &error);
        // A level that loads must also get through one step and have objects in it.
        if (loaded) {
            world.Step();
            EXPECT_FALSE(world.Roots().empty());
        }
        // Empty means loaded, so the caller tells success from refusal by the string alone.
        return loaded ? std::string() : error;
    }

    fs::path root;
    json level;
};

TEST_F(Validation, BadLotsAreRefusedWithFileObjectAndField) {
    // The unspoiled level has to load from the scratch folder first, which ties the refusals below
    // to the edits.
    EXPECT_EQ(Load({"good.json", nullptr, {}}), "");
    const std::vector<BadLevel> cases = {
        {"no_seats.json",
         [](json& s) { (*FindById(s, "v1"))["set"] = {{"Vehicle", {{"_seats", json::array()}}}}; },
         {"no_seats.json", "Vehicle 1", "_seats", "at least one seat"}},
        {"seat_with_child.json", [](json& s) { (*FindById(s, "v3"))["template"] = "BadCar"; },
         {"seat_with_child.json", "Vehicle 3", "_seats", "item 0", "children"}},
        {"outside.json", [](json& s) { (*FindById(s, "v2"))["position"] = {0, 0, 30}; },
         {"outside.json", "Lot", "_vehicles", "Vehicle 2", "outside the lot rectangle"}},
        {"skewed.json", [](json& s) { (*FindById(s, "corner2"))["position"] = {7, 0, -6}; },
         {"skewed.json", "Lot", "_corners", "rectangle"}},
        {"three_corners.json",
         [](json& s) {
             auto& lot = (*FindById(s, "lot"))["components"][0];
             lot["_corners"] = {"@corner0", "@corner1", "@corner2"};
         },
         {"three_corners.json", "Lot", "_corners", "four"}},
        {"no_exit.json",
         [](json& s) { (*FindById(s, "parking"))["components"][0]["_exitPoint"] = nullptr; },
         {"no_exit.json", "Parking", "_exitPoint"}},
    };
    for (const BadLevel& bad : cases) {
        const std::string message = Load(bad);
        // A spoiled level that loads ends the whole test here, while a missing fragment below is
        // reported and the remaining cases still run.
        ASSERT_FALSE(message.empty()) << bad.file << " loaded";
        // Fragments are looked up separately, so their order in the message doesn't matter.
        for (const std::string& fragment : bad.expected)
            EXPECT_NE(message.find(fragment), std::string::npos) << bad.file << ": \"" << fragment << "\" not in: " << message;
    }
}

}  // namespace

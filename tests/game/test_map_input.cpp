// The --input script's drag line, parsed and played on the level map.
#include <optional>
#include <sstream>

#include "app/InputScript.h"
#include "test_map_support.h"

namespace {

using namespace map_test;

TEST(InputScriptDrag, DragLinesParseAndBadOnesNameTheirLine) {
    std::string error;
    EXPECT_TRUE(app::InputScript::Parse("1 drag 10 20 30 40\n2 drag 10 20 30 40 0.5\n3 tap 1 2\n", "ok.in", &error))
        << error;
    for (const char* bad : {"1 drag 10 20 30", "1 drag 10 20 30 40 -1", "1 drag a 20 30 40", "1 drag 1 2 3 4 5 6", "1 drag"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(app::InputScript::Parse(std::string("0 tap 1 1\n") + bad + "\n", "bad.in", &error));
        EXPECT_NE(error.find("bad.in:2: expected"), std::string::npos) << error;
        EXPECT_NE(error.find("drag <x> <y> <to-x> <to-y>"), std::string::npos) << error;
    }
}

class MapInput : public MapScene {
protected:
    // A script whose times count from now.
    void Load(const std::string& lines) {
        std::string error, text;
        const double now = world().time().time;
        std::istringstream in(lines);
        for (std::string line; std::getline(in, line);) {
            const auto space = line.find(' ');
            text += std::to_string(now + std::stod(line.substr(0, space))) + line.substr(space) + "\n";
        }
        script = app::InputScript::Parse(text, "test.in", &error);
        ASSERT_TRUE(script) << error;
    }
    void Run(double seconds) {
        const double end = world().time().time + seconds;
        while (world().time().time < end) {
            script->Play(world());
            world().Step();
        }
    }
    std::optional<app::InputScript> script;
};

TEST_F(MapInput, ADragLineScrollsTheMapOverItsLength) {
    OpenMap(1);
    ASSERT_EQ(Offset(), kFirstPos);
    // Screen points from the top: up the screen by 300 pixels over 0.2 s shows later levels. Then a drag
    // without a length, far past the top: the list stops at level 1.
    Load("0.1 drag 360 700 360 400 0.2\n0.5 drag 360 400 360 2000");
    Run(0.2);
    EXPECT_GT(Offset().y, kFirstPos.y + 50.0f);
    EXPECT_LT(Offset().y, kFirstPos.y + 250.0f);
    Run(0.2);
    EXPECT_NEAR(Offset().y, kFirstPos.y + 300.0f, 1e-2);
    Run(1.0);
    EXPECT_NEAR(Offset().y, 0.0f, 1e-2);
}

}  // namespace

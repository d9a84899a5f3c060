// A scene's roots join the scene together: a creation step already finds the objects of later roots.
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {

class RootCounter : public Component {
public:
    size_t seen = 0;
    void Awake() override { seen = world().Roots().size(); }
};

TEST(WorldActivation, EveryRootIsInTheSceneBeforeTheFirstCreationStep) {
    World world;
    GameObject& first = world.CreateObjectForLoad("First", nullptr);
    GameObject& second = world.CreateObjectForLoad("Second", nullptr);
    auto& a = static_cast<RootCounter&>(first.AttachForLoad(std::make_unique<RootCounter>(), nullptr));
    auto& b = static_cast<RootCounter&>(second.AttachForLoad(std::make_unique<RootCounter>(), nullptr));
    world.ActivateTrees({&first, &second});
    EXPECT_EQ(a.seen, 2u);
    EXPECT_EQ(b.seen, 2u);
    EXPECT_NE(world.Find("Second"), nullptr);
}

}  // namespace

// The engine's per-kind lists of components: each kind its own, and a list
// handed out keeps what it held while a loop over it adds and destroys.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Ui.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

template <class T>
bool Holds(const ComponentsOf<T>& list, const T* c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

TEST(ComponentKinds, EachKindListsOnlyItsOwn) {
    TestGame game;
    SceneObject& a = game.engine->CreateObject("A");
    Image& image = a.Add<Image>();
    TextLabel& label = a.Add<TextLabel>();
    Button& button = game.engine->CreateObject("B").Add<Button>();
    EXPECT_TRUE(Holds(game.engine->AllComponents<Image>(), &image));
    EXPECT_TRUE(Holds(game.engine->AllComponents<TextLabel>(), &label));
    EXPECT_TRUE(Holds(game.engine->AllComponents<Button>(), &button));
    EXPECT_EQ(game.engine->AllComponents<Image>().size(), 1u);
    EXPECT_EQ(game.engine->AllComponents<TextLabel>().size(), 1u);
    EXPECT_EQ(game.engine->AllComponents<Button>().size(), 1u);
}

TEST(ComponentKinds, AListHandedOutStaysAsItWasWhileItsLoopAddsAndDestroys) {
    TestGame game;
    SceneObject& first = game.engine->CreateObject("First");
    Image& kept = first.Add<Image>();
    const ComponentsOf<Image> before = game.engine->AllComponents<Image>();
    const size_t count = before.size();
    int visited = 0;
    for (Image* image : before) {
        ++visited;
        // Every visit adds an image and destroys the first: the next list sees both.
        game.engine->CreateObject("Added").Add<Image>();
        game.engine->Destroy(&first);
        const ComponentsOf<Image> now = game.engine->AllComponents<Image>();
        EXPECT_FALSE(Holds(now, &kept));
        EXPECT_NE(image, nullptr);
    }
    EXPECT_EQ(visited, static_cast<int>(count));
    EXPECT_EQ(before.size(), count);
    EXPECT_TRUE(Holds(before, &kept));
    EXPECT_EQ(game.engine->AllComponents<Image>().size(), count - 1 + count);
}

}  // namespace
}  // namespace googly::test

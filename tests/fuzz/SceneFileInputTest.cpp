// The scene fuzz target judges each input on its own: one it was given before
// does not decide what the next one does.
#include <gtest/gtest.h>

#include "tests/fuzz/SceneFileInput.h"

namespace googly {
namespace {

TEST(SceneFileFuzzInput, EachInputIsReadAfresh) {
    const std::string loads = R"({ "objects": [ { "name": "A" } ] })";
    const std::string refused = R"({ "objects": [ { "name": "A", "colour": 1 } ] })";
    EXPECT_TRUE(LoadsAsSceneFile(loads));
    EXPECT_FALSE(LoadsAsSceneFile(refused));
    EXPECT_TRUE(LoadsAsSceneFile(loads));
    EXPECT_FALSE(LoadsAsSceneFile("{"));
}

}  // namespace
}  // namespace googly

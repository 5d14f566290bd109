#pragma once
// What a player who cannot see the screen is told of it.
#include <string>
#include <vector>

namespace googly {

class Engine;

// The words on screen that matter, in the order a reader takes them in: the
// level and its question, the title of an open panel, the win window's words,
// a wrong try. Only what is on screen counts: a panel waiting off screen, a
// hidden mark or an empty label says nothing.
std::vector<std::string> ScreenWords(const Engine& engine);

}  // namespace googly

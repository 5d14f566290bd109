#pragma once
#include <string>

#include "app/CommandLine.h"
#include "engine/Engine.h"
#include "engine/driver/InputDriver.h"

namespace googly {

// Scene, frames, win status and every saved key, as --print-state prints them.
Json StateJson(Engine& engine);
// The build index a --scene value names (a number or a scene name); throws std::invalid_argument.
int ResolveScene(const Engine& engine, const std::string& scene);
// Reads an input file: a JSON array of input words; throws std::runtime_error naming the file.
std::vector<std::string> ReadInputFile(const std::string& path);
// The input words a run plays: the input file's, or a level's solution.
std::vector<std::string> RunWords(Engine& engine, const Options& options);

// The scene a run starts at: the solved level, the --scene value, or the splash.
int StartScene(const Engine& engine, const Options& options);
// Opens the run's first scene, plays its input words and then its extra frames:
// what the headless, screenshot and window runs share.
void PlayRun(Engine& engine, const Options& options, InputDriver& driver, int start);

int RunHeadless(const Options& options, const std::string& assetsDir);
// Loads every scene of the list; prints the first fault and returns non-zero.
int RunValidate(const std::string& assetsDir);

}  // namespace googly

#pragma once
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/Engine.h"
#include "engine/driver/InputDriver.h"

namespace googly {

// Input files larger than this are refused before they are read.
constexpr size_t kMaxInputFileBytes = 1 << 20;

// Scene, frames, win status and every saved key, as --print-state prints them.
Json StateJson(Engine& engine);
// The build index a scene value names (a number or a scene name); throws
// std::invalid_argument naming the option it came from.
int ResolveScene(const Engine& engine, const std::string& scene, const std::string& option = "--scene");
// Reads an input file (a regular file, or standard input for "-"): a JSON array
// of input words; throws std::runtime_error naming the file.
std::vector<std::string> ReadInputFile(const std::string& path);
// The input words a run plays: the input file's, or a level's solution.
std::vector<std::string> RunWords(Engine& engine, const Options& options);

// The scene a run starts at: the solved level, the --scene value, or the splash.
int StartScene(const Engine& engine, const Options& options);
// Opens the run's first scene, plays its input words and then its extra frames:
// what the headless, screenshot and window runs share.
void PlayRun(Engine& engine, const Options& options, InputDriver& driver, int start);

}  // namespace googly

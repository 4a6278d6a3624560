#pragma once
// The game's command line.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tessaril {

struct Options {
  bool Demo = false;      // the paddle plays by itself until the player takes over
  bool Windowed = false;  // start in the window mode instead of full screen
  bool Help = false;
  bool Version = false;
  // A new game starts at once on this level file in place of "levels/lev1.lev".
  std::optional<std::filesystem::path> FirstLevel;
  std::string Error;  // set when the command line cannot be understood
};

Options ParseOptions(const std::vector<std::string>& arguments);

// The text of --help.
std::string UsageText();
inline constexpr const char* kVersionText = "Tessaril 2.1";

}  // namespace tessaril

#pragma once
// The game's command line, and what the program answers to it without playing.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tessaril {

struct Options {
  bool Demo = false;  // the paddle plays by itself until the player takes over
  // For this run only, the last of --fullscreen and --windowed given; neither: the start mode
  // is the player's settings' (full screen when they say nothing).
  bool Fullscreen = false;
  bool Windowed = false;
  bool Help = false;
  bool Version = false;
  // A new game starts at once on this level file in place of "levels/lev1.lev".
  std::optional<std::filesystem::path> FirstLevel;
  // Plays out this recorded game instead of a game of the player's.
  std::optional<std::filesystem::path> Replay;
  // --lang for this run: "auto" (the environment's) or a language's code, "ru", "en" or
  // another with a catalogue; empty when not given.
  std::string Lang;
  std::string Error;  // set when the command line cannot be understood, in English
  // The same as the message of the program's catalogue and the values for its "%s", so that it
  // is said in the player's language once that is known (the command line chooses it).
  const char* ErrorMessage = "";
  std::vector<std::string> ErrorValues;
};

Options ParseOptions(const std::vector<std::string>& arguments);

// What the program does instead of playing: what it prints, and the exit code it ends with.
struct Answer {
  int ExitCode = 0;
  std::string Out;  // for stdout
  std::string Err;  // for stderr
};

// Help, the version, a command line that cannot be understood and a level
// file that cannot be read are answered before any window opens; nullopt when the game is to
// be played. A relative level file is taken from the current folder, as the game takes it.
std::optional<Answer> AnswerWithoutPlaying(const Options& options);

// The text of --help, in the terminal's language (TerminalMessage()).
std::string UsageText();
inline constexpr const char* kVersionText = "Tessaril 2.1";

}  // namespace tessaril

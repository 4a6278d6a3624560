#include "game/shell/Options.h"

namespace tessaril {

Options ParseOptions(const std::vector<std::string>& arguments) {
  Options o;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--demo") {
      o.Demo = true;
    } else if (a == "--windowed") {
      o.Windowed = true;
    } else if (a == "--help" || a == "-h") {
      o.Help = true;
    } else if (a == "--version") {
      o.Version = true;
    } else if (a == "--level") {
      if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
        o.Error = "--level needs a level file";
        return o;
      }
      o.FirstLevel = arguments[++i];
    } else if (a.rfind("--level=", 0) == 0 && a.size() > 8) {
      o.FirstLevel = a.substr(8);
    } else {
      o.Error = "unknown option '" + a + "'";
      return o;
    }
  }
  return o;
}

std::string UsageText() {
  return "usage: tessaril [--windowed] [--demo] [--level FILE] [--help] [--version]\n"
         "\n"
         "  --windowed     start in a window instead of full screen (Alt+Enter switches)\n"
         "  --demo         the paddle plays by itself; any key or click takes over\n"
         "  --level FILE   start a new game at once whose first level is FILE\n"
         "  --help         show this text\n"
         "  --version      show the version\n"
         "\n"
         "The game reads its pictures, music and levels, and keeps its records (rec.zlv),\n"
         "in the folder it is started from.\n";
}

}  // namespace tessaril

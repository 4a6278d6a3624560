// Starts each library of the Windows prefix once and shows a Qt window saying what it found;
// with --quit it closes itself once the window is on screen and prints the same line.
#include <SDL.h>
#include <ft2build.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include FT_FREETYPE_H
#include <libintl.h>
#include <mpg123.h>
#include <pixman.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  bool quit = argc > 1 && std::strcmp(argv[1], "--quit") == 0;
  SDL_SetMainReady();
  if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return 10;
  SDL_version sdl;
  SDL_GetVersion(&sdl);
  FT_Library freetype = nullptr;
  if (FT_Init_FreeType(&freetype) != 0) return 11;
  FT_Int ft_major = 0, ft_minor = 0, ft_patch = 0;
  FT_Library_Version(freetype, &ft_major, &ft_minor, &ft_patch);
  pixman_image_t* image = pixman_image_create_bits(PIXMAN_a8r8g8b8, 4, 4, nullptr, 0);
  if (image == nullptr) return 12;
  pixman_image_unref(image);
  mpg123_handle* mpg = mpg123_new(nullptr, nullptr);
  if (mpg == nullptr) return 13;
  mpg123_delete(mpg);
  textdomain("deps_smoke");

  // No printf family: libintl.h turns it into macros of its own, which std:: cannot name.
  auto number = [](int n) { return std::to_string(n); };
  std::string line = "SDL " + number(sdl.major) + "." + number(sdl.minor) + "." +
                     number(sdl.patch) + ", FreeType " + number(ft_major) + "." + number(ft_minor) +
                     "." + number(ft_patch) + ", pixman " + pixman_version_string() +
                     ", mpg123 API " + number(MPG123_API_VERSION) + ", Qt " + qVersion() + ", " +
                     gettext("libintl");
  QApplication app(argc, argv);
  QLabel label(QString::fromStdString(line) + QString::fromUtf8("\nПривет из Qt под Wine"));
  label.setMargin(24);
  label.show();
  if (quit)
    QTimer::singleShot(500, &app, [&] {
      std::fputs((line + "\n").c_str(), stdout);
      std::fflush(stdout);
      app.quit();
    });
  int status = app.exec();
  FT_Done_FreeType(freetype);
  SDL_Quit();
  return status;
}

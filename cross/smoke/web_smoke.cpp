// Starts each library of the browser's prefix the way the game does and prints one line of what
// each did; exits non-zero at the first that fails. With --dummy it runs under Node.js on SDL's
// dummy drivers; in a page it draws on the canvas, which the page then reads back.
//   web_smoke.js [--dummy]   (the embedded /smoke/font.ttf and /smoke/ru/LC_MESSAGES/smoke.mo)
#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <libintl.h>
#include <mpg123.h>
#include <pixman.h>

#include <array>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef LIBINTL_VERSION
#error \
    "libintl.h is not GNU gettext's: Emscripten's C library has its own, which the game must not use"
#endif

namespace {

// The colour the window is filled with, which the page reads back from the canvas.
constexpr std::uint8_t kRed = 0x20, kGreen = 0x80, kBlue = 0xc0;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "web_smoke: %s\n", what.c_str());
  std::exit(1);
}

std::string Number(long n) { return std::to_string(n); }

// Fills the window's surface through pixman, as the game's stretch writes it.
void FillThroughPixman(SDL_Surface* surface) {
  pixman_format_code_t format;
  if (surface->format->format == SDL_PIXELFORMAT_XBGR8888)
    format = PIXMAN_x8b8g8r8;
  else if (surface->format->format == SDL_PIXELFORMAT_XRGB8888)
    format = PIXMAN_x8r8g8b8;
  else
    Fail(std::string("unexpected window format ") +
         SDL_GetPixelFormatName(surface->format->format));
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  pixman_image_t* image = pixman_image_create_bits(
      format, surface->w, surface->h, static_cast<std::uint32_t*>(surface->pixels), surface->pitch);
  if (image == nullptr) Fail("pixman could not wrap the window surface");
  const pixman_color_t colour{kRed * 0x101, kGreen * 0x101, kBlue * 0x101, 0xffff};
  const pixman_rectangle16_t all{0, 0, static_cast<std::uint16_t>(surface->w),
                                 static_cast<std::uint16_t>(surface->h)};
  if (!pixman_image_fill_rectangles(PIXMAN_OP_SRC, image, &colour, 1, &all))
    Fail("pixman could not fill the window surface");
  pixman_image_unref(image);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  const std::uint32_t first = *static_cast<const std::uint32_t*>(surface->pixels);
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(first, surface->format, &r, &g, &b);
  if (r != kRed || g != kGreen || b != kBlue) Fail("the surface does not hold pixman's colour");
}

// The pixels FreeType's rasteriser inks for one glyph of the embedded font.
long InkOfGlyph(FT_Library freetype) {
  FT_Face face = nullptr;
  if (FT_New_Face(freetype, "/smoke/font.ttf", 0, &face) != 0)
    Fail("FreeType could not open the font");
  if (FT_Set_Pixel_Sizes(face, 0, 24) != 0 || FT_Load_Char(face, 'A', FT_LOAD_RENDER) != 0)
    Fail("FreeType could not render a glyph");
  long ink = 0;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  for (unsigned row = 0; row < bitmap.rows; ++row)
    for (unsigned column = 0; column < bitmap.width; ++column)
      ink += bitmap.buffer[row * bitmap.pitch + column] > 127;
  FT_Done_Face(face);
  return ink;
}

// Decodes a few MPEG-1 Layer III frames of silence (128 kbit/s, 44.1 kHz, stereo, empty side
// information), fed as the game's reader feeds its music; returns the samples per channel.
long DecodedSamples() {
  constexpr int kFrames = 8, kFrameBytes = 144 * 128000 / 44100;
  std::vector<unsigned char> stream(kFrames * kFrameBytes, 0);
  for (int frame = 0; frame < kFrames; ++frame) {
    const std::array<unsigned char, 4> header{0xff, 0xfb, 0x90, 0x00};
    std::memcpy(&stream[frame * kFrameBytes], header.data(), header.size());
  }
  mpg123_handle* mpg = mpg123_new(nullptr, nullptr);
  if (mpg == nullptr) Fail("mpg123 has no decoder");
  mpg123_format_none(mpg);
  mpg123_format(mpg, 44100, MPG123_STEREO, MPG123_ENC_SIGNED_16);
  if (mpg123_open_feed(mpg) != MPG123_OK ||
      mpg123_feed(mpg, stream.data(), stream.size()) != MPG123_OK)
    Fail("mpg123 did not take the stream");
  long samples = 0;
  std::array<unsigned char, 4608> out{};
  for (;;) {
    size_t done = 0;
    const int result = mpg123_read(mpg, out.data(), out.size(), &done);
    samples += static_cast<long>(done / 4);
    if (result == MPG123_NEW_FORMAT || (result == MPG123_OK && done > 0)) continue;
    break;
  }
  long rate = 0;
  int channels = 0, encoding = 0;
  mpg123_getformat(mpg, &rate, &channels, &encoding);
  mpg123_delete(mpg);
  if (rate != 44100 || channels != 2) Fail("mpg123 decoded the wrong format");
  return samples;
}

// The game's way to a language: a catalogue bound in UTF-8, a locale other than C, LANGUAGE.
std::string Translated() {
  bindtextdomain("smoke", "/smoke");
  bind_textdomain_codeset("smoke", "UTF-8");
  textdomain("smoke");
  if (std::setlocale(LC_MESSAGES, "C.UTF-8") == nullptr) Fail("no C.UTF-8 locale");
  setenv("LANGUAGE", "ru", 1);
  return gettext("hello");
}

}  // namespace

int main(int argc, char** argv) {
  const bool dummy = argc > 1 && std::strcmp(argv[1], "--dummy") == 0;
  if (dummy) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  }
  try {
    throw std::runtime_error("caught");
  } catch (const std::exception& error) {
    if (std::strcmp(error.what(), "caught") != 0) Fail("an exception lost its message");
  }

  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
    Fail(std::string("SDL_Init: ") + SDL_GetError());
  SDL_version sdl;
  SDL_GetVersion(&sdl);
  SDL_Window* window =
      SDL_CreateWindow("smoke", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 64, 48, 0);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (surface == nullptr) Fail(std::string("no window surface: ") + SDL_GetError());
  FillThroughPixman(surface);
  if (SDL_UpdateWindowSurface(window) != 0)
    Fail(std::string("SDL_UpdateWindowSurface: ") + SDL_GetError());
  // The page's audio needs no thread; SDL's dummy audio driver does, and there are none.
  SDL_AudioSpec want{}, got{};
  SDL_AudioDeviceID audio = 0;
  if (!dummy) {
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = [](void*, Uint8* stream, int length) { std::memset(stream, 0, length); };
    audio = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (audio == 0) Fail(std::string("no audio device: ") + SDL_GetError());
  }

  FT_Library freetype = nullptr;
  if (FT_Init_FreeType(&freetype) != 0) Fail("FreeType did not start");
  FT_Int ft_major = 0, ft_minor = 0, ft_patch = 0;
  FT_Library_Version(freetype, &ft_major, &ft_minor, &ft_patch);
  const long ink = InkOfGlyph(freetype);
  if (ink == 0) Fail("FreeType inked nothing");
  const long samples = DecodedSamples();
  if (samples == 0) Fail("mpg123 decoded nothing");
  const std::string hello = Translated();
  if (hello != "\xd0\xbf\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82")
    Fail("libintl gave '" + hello + "'");

  const std::string line =
      "SDL " + Number(sdl.major) + "." + Number(sdl.minor) + "." + Number(sdl.patch) + " (" +
      SDL_GetCurrentVideoDriver() + " " + SDL_GetPixelFormatName(surface->format->format) + ", " +
      SDL_GetCurrentAudioDriver() + (audio ? " " + Number(got.freq) + " Hz" : "") + "), FreeType " +
      Number(ft_major) + "." + Number(ft_minor) + "." + Number(ft_patch) + " (" + Number(ink) +
      " pixels), pixman " + pixman_version_string() + ", mpg123 " + mpg123_decoders()[0] + " (" +
      Number(samples) + " samples), libintl " + Number(libintl_version >> 16) + "." +
      Number((libintl_version >> 8) & 0xff) + " (" + hello + ")";
  std::puts(line.c_str());
  FT_Done_FreeType(freetype);
  if (audio) SDL_CloseAudioDevice(audio);
  // In the page the window stays, so that its canvas can be read back.
  if (dummy) SDL_Quit();
  return 0;
}

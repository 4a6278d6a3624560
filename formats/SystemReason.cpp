#include "formats/SystemReason.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "formats/ErrorText.h"

#ifdef __GLIBC__  // its own catalogue, which LANGUAGE would reach
#include "formats/Gettext.h"
#define TESSARIL_LIBC_CATALOGUE 1
#endif

namespace tessaril::formats {
namespace {

// Where no error number's text lies: glibc's go up to 133.
constexpr int kMostErrorNumbers = 256;

// The generic phrase for a reason the catalogue lacks; that it is translated says the catalogue
// is of another language than English.
constexpr const char* kSystemError = M_("system error %s");

#ifdef TESSARIL_LIBC_CATALOGUE
constexpr const char* kLibcDomain = "libc";
// A folder with no catalogues in it, so that the C library's texts stay as written.
constexpr const char* kNowhere = "/nonexistent";
// Where the C library's catalogues were before KeepSystemReasonsEnglish() took them away;
// empty until then.
std::string gLibcCatalogues;

// The C library's own translation of an English reason, in UTF-8 and the language LANGUAGE
// asks for; the text itself when it has none. Its catalogues are bound only for the look-up.
std::string LibcTranslation(const std::string& english) {
  if (gLibcCatalogues.empty()) return english;
  bindtextdomain(kLibcDomain, gLibcCatalogues.c_str());
  bind_textdomain_codeset(kLibcDomain, "UTF-8");
  std::string translated = dgettext(kLibcDomain, english.c_str());
  bindtextdomain(kLibcDomain, kNowhere);
  return translated;
}
#else
std::string LibcTranslation(const std::string& english) { return english; }
#endif

#ifdef _WIN32
// Windows' C library words some reasons its own way ("Improper link", "Filename too long" in
// some versions) and has none for the POSIX numbers MinGW adds (ELOOP, ETXTBSY, EOVERFLOW,
// EOPNOTSUPP). The reasons the programs meet are raised in the words the catalogues translate,
// whatever the C library's version; EDQUOT and ESTALE have no number there.
const char* WindowsReason(int number) {
  static const struct {
    int number;
    const char* text;
  } reasons[] = {
      {ENOENT, "No such file or directory"},
      {EACCES, "Permission denied"},
      {EPERM, "Operation not permitted"},
      {ENOSPC, "No space left on device"},
      {EROFS, "Read-only file system"},
      {ENOTDIR, "Not a directory"},
      {EISDIR, "Is a directory"},
      {EFBIG, "File too large"},
      {ELOOP, "Too many levels of symbolic links"},
      {ENAMETOOLONG, "File name too long"},
      {EEXIST, "File exists"},
      {ENOTEMPTY, "Directory not empty"},
      {EXDEV, "Invalid cross-device link"},
      {EIO, "Input/output error"},
      {EBUSY, "Device or resource busy"},
      {ETXTBSY, "Text file busy"},
      {EMFILE, "Too many open files"},
      {ENFILE, "Too many open files in system"},
      {ENOMEM, "Cannot allocate memory"},
      {EINVAL, "Invalid argument"},
      {ENXIO, "No such device or address"},
      {ENODEV, "No such device"},
      {EOVERFLOW, "Value too large for defined data type"},
      {EAGAIN, "Resource temporarily unavailable"},
      {EINTR, "Interrupted system call"},
      {EBADF, "Bad file descriptor"},
      {EMLINK, "Too many links"},
      {ENOLCK, "No locks available"},
      {EOPNOTSUPP, "Operation not supported"},
  };
  for (const auto& reason : reasons)
    if (reason.number == number) return reason.text;
  return nullptr;
}
#endif

// The English text of an error number, or nullptr for a number that has none.
const char* EnglishText(int number) {
#ifdef __GLIBC__
  return strerrordesc_np(number);  // never translated
#elif defined(_WIN32)
  if (const char* text = WindowsReason(number)) return text;
  return std::strerror(number);
#else
  return std::strerror(number);
#endif
}

}  // namespace

void KeepSystemReasonsEnglish() {
#ifdef TESSARIL_LIBC_CATALOGUE
  const char* bound = bindtextdomain(kLibcDomain, nullptr);
  if (gLibcCatalogues.empty() && bound != nullptr && std::strcmp(bound, kNowhere) != 0)
    gLibcCatalogues = bound;
  bindtextdomain(kLibcDomain, kNowhere);
#endif
}

std::string ReasonOf(const std::error_code& error) {
  const std::error_condition condition = error.default_error_condition();
  if (condition.category() == std::generic_category()) {
    if (const char* english = EnglishText(condition.value())) return english;
  }
  return error.message();
}

int SystemErrorNumber(std::string_view text) {
  for (int number = 1; number < kMostErrorNumbers; ++number) {
    const char* english = EnglishText(number);
    if (english != nullptr && text == english) return number;
  }
  return 0;
}

const std::vector<const char*>& ListedSystemReasons() {
  // What opening, reading, writing, renaming, locking and making folders can end with.
  static const std::vector<const char*> reasons = {
      M_("No such file or directory"),
      M_("Permission denied"),
      M_("Operation not permitted"),
      M_("No space left on device"),
      M_("Disk quota exceeded"),
      M_("Read-only file system"),
      M_("Not a directory"),
      M_("Is a directory"),
      M_("File too large"),
      M_("Too many levels of symbolic links"),
      M_("File name too long"),
      M_("File exists"),
      M_("Directory not empty"),
      M_("Invalid cross-device link"),
      M_("Input/output error"),
      M_("Device or resource busy"),
      M_("Text file busy"),
      M_("Too many open files"),
      M_("Too many open files in system"),
      M_("Cannot allocate memory"),
      M_("Invalid argument"),
      M_("No such device or address"),
      M_("No such device"),
      M_("Value too large for defined data type"),
      M_("Resource temporarily unavailable"),
      M_("Stale file handle"),
      M_("Interrupted system call"),
      M_("Bad file descriptor"),
      M_("Too many links"),
      M_("No locks available"),
      M_("Operation not supported"),
  };
  return reasons;
}

std::optional<std::string> TranslateSystemReason(
    std::string_view english, const std::function<std::string(const char*)>& lookUp) {
  const int number = SystemErrorNumber(english);
  if (number == 0) return std::nullopt;
  const std::string text(english);
  std::string translated = lookUp(text.c_str());
  if (translated != text) return translated;
  const std::string phrase = lookUp(kSystemError);
  if (phrase == kSystemError) return text;  // an English catalogue, or none
  translated = LibcTranslation(text);
  if (translated != text) return translated;
  return Fill(phrase, {std::to_string(number)});
}

}  // namespace tessaril::formats

#include "game/platform/SdlMessageBox.h"

#ifdef __linux__
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>
#endif

#ifdef __linux__
#include <langinfo.h>
#endif

#include <atomic>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <new>
#include <optional>
#include <string>

#include "game/shell/Language.h"

namespace tessaril {
namespace {

#ifdef __linux__
// SDL shows the box from a process of its own, forked for it (on Wayland that process runs
// zenity), and waits for it in a loop that carries on through signals. Left alone, that process
// inherits the game's handlers, under which SIGTERM and SIGINT only ask for a quit that nobody
// there reads, and it holds the game's connection to the display: with the game killed, the box
// and the game's windows would stay on screen. And the game, waiting, would answer no SIGTERM or
// SIGINT.
// So while a box is up, fork hooks make its process die with the game (PR_SET_PDEATHSIG) and by
// a SIGTERM or SIGINT of its own, and the game's handler of those two ends that process: the wait
// returns, and the signal is raised again once the game's own handlers are back (under SDL's, a
// quit that the main loop reads, as at any other moment).
// The state is process-wide, as signals are; only ShowError sets it.

// Shared with the box's process through a shared page: its id for the game's handler to kill, and
// the signal that came, for a process that starts after it came.
struct Shared {
  std::atomic<pid_t> box{0};
  std::atomic<int> signal{0};
};
static_assert(std::atomic<pid_t>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "used from a signal handler and across processes");

constexpr int kEndingSignals[] = {SIGTERM, SIGINT};

struct BoxWatch {
  Shared* shared = nullptr;  // nullptr: the page could not be had
  std::atomic<bool> up{false};
  std::atomic<bool> forked{false};  // the box's process has been forked (or is being)
  pid_t game = 0;
  pthread_t thread{};  // the one showing the box; forks of other threads are none of ours
  bool caught[std::size(kEndingSignals)] = {};  // which of kEndingSignals the handler took
};
BoxWatch watch;

bool ShowingBox() { return watch.up.load() && pthread_equal(pthread_self(), watch.thread) != 0; }

void BeforeFork() {
  if (ShowingBox()) watch.forked.store(true);
}

// In the forked process, which may only call what is safe after a fork of a threaded program.
void InBoxProcess() {
  if (!ShowingBox()) return;
  watch.up.store(false);  // processes the box's own process starts are none of ours
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != watch.game) _exit(1);  // the game ended before the line above took
  sigset_t ending;
  sigemptyset(&ending);
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    sigaddset(&ending, kEndingSignals[i]);
    if (watch.caught[i]) signal(kEndingSignals[i], SIG_DFL);
  }
  sigprocmask(SIG_UNBLOCK, &ending, nullptr);
  if (watch.shared == nullptr) return;
  // Told in this order, and read in the other by the handler: either it sees the process, or the
  // process sees the signal.
  watch.shared->box.store(getpid());
  if (watch.shared->signal.load() != 0) _exit(1);
}

void OnEndingSignal(int signal) {
  if (watch.shared != nullptr) {
    watch.shared->signal.store(signal);
    const pid_t box = watch.shared->box.load();
    if (box > 0) {
      kill(box, SIGKILL);
      return;
    }
    // Forked but not yet told: the process sees the signal and ends at once.
    if (watch.forked.load()) return;
  }
  // No process of the box to end: SDL shows it from this one (it could not fork), or is about to
  // fork. Nothing would return from the box, so the signal ends the game as if unhandled.
  ::signal(signal, SIG_DFL);
  raise(signal);
}

// While alive, a box shown is watched: see above.
class WatchedBox {
 public:
  WatchedBox() {
    static const bool ready = [] {
      void* page =
          mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
      if (page != MAP_FAILED) watch.shared = new (page) Shared;
      return pthread_atfork(&BeforeFork, nullptr, &InBoxProcess) == 0;
    }();
    active_ = ready;
    if (!active_) return;
    if (watch.shared != nullptr) {
      watch.shared->box.store(0);
      watch.shared->signal.store(0);
    }
    watch.forked.store(false);
    watch.game = getpid();
    watch.thread = pthread_self();
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
      struct sigaction handler {};
      handler.sa_handler = &OnEndingSignal;
      sigemptyset(&handler.sa_mask);
      // A signal the game was started ignoring (a background job's SIGINT) stays ignored.
      watch.caught[i] = sigaction(kEndingSignals[i], nullptr, &saved_[i]) == 0 &&
                        saved_[i].sa_handler != SIG_IGN &&
                        sigaction(kEndingSignals[i], &handler, nullptr) == 0;
    }
    watch.up.store(true);
  }

  ~WatchedBox() {
    if (!active_) return;
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
      if (watch.caught[i]) sigaction(kEndingSignals[i], &saved_[i], nullptr);
    watch.up.store(false);
    const int signal = Signal();
    if (watch.shared != nullptr) watch.shared->box.store(0);
    // To the game's own handling, now back.
    if (signal != 0) raise(signal);
  }
  WatchedBox(const WatchedBox&) = delete;
  WatchedBox& operator=(const WatchedBox&) = delete;

  // Shows the box and waits for it; false when it could not be shown or a signal ended it.
  bool Show(const std::string& title, const std::string& text, SDL_Window* parent) {
    if (Signal() != 0) return false;
    // A box before this one was waited for: its process is gone.
    if (active_ && watch.shared != nullptr) watch.shared->box.store(0);
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), parent) == 0;
  }

 private:
  // The ending signal that came while the box was up, or 0.
  int Signal() const {
    return active_ && watch.shared != nullptr ? watch.shared->signal.load() : 0;
  }

  bool active_ = false;
  struct sigaction saved_[std::size(kEndingSignals)] = {};
};

#else
class WatchedBox {
 public:
  bool Show(const std::string& title, const std::string& text, SDL_Window* parent) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), parent) == 0;
  }
};
#endif

#ifdef __linux__
// SDL's box on X11 takes its character set from the locale the environment names (it calls
// setlocale(LC_ALL, "") for the box). Where that locale is not UTF-8, or any of its parts is not
// installed (many machines have only C.UTF-8; the game's texts are chosen without the player's
// locale), X cannot draw the Russian letters and the box shows an empty line. For the box's
// while, such a locale is replaced by C.UTF-8, which is nearly everywhere. (The game's other
// threads, SDL's audio and the picture prefetch, do not read the environment while they run.)
class Utf8LocaleForTheBox {
 public:
  Utf8LocaleForTheBox() {
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const char* chosen = std::setlocale(LC_ALL, "");
    const bool utf8 = chosen != nullptr && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    std::setlocale(LC_ALL, before.c_str());
    if (utf8 || std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) return;
    std::setlocale(LC_ALL, before.c_str());
    if (const char* old = std::getenv("LC_ALL")) oldLcAll_ = old;
    setenv("LC_ALL", "C.UTF-8", 1);
    replaced_ = true;
  }
  ~Utf8LocaleForTheBox() {
    if (!replaced_) return;
    if (oldLcAll_) {
      setenv("LC_ALL", oldLcAll_->c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
  }
  Utf8LocaleForTheBox(const Utf8LocaleForTheBox&) = delete;
  Utf8LocaleForTheBox& operator=(const Utf8LocaleForTheBox&) = delete;

 private:
  bool replaced_ = false;
  std::optional<std::string> oldLcAll_;
};
#else
// Elsewhere the box takes UTF-8 whatever the locale.
struct [[maybe_unused]] Utf8LocaleForTheBox {};
#endif

}  // namespace

void SdlMessageBox::ShowError(std::string_view title, std::string_view english) {
  // The errors come in English; the box shows them in the player's language, and stderr in the
  // terminal's (English where it is plain). A text that is already translated stays as it is.
  std::cerr << title << ": " << TerminalErrorMessage(english) << "\n";
  const std::string text = ErrorMessage(english);
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::strcmp(driver, "dummy") == 0) return;
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  if (driver == nullptr && requested != nullptr && std::strcmp(requested, "dummy") == 0) return;
  const std::string t(title), m(text);
  SDL_Window* parent = parent_ ? parent_() : nullptr;
  // Over a full-screen window the box could open behind it: show the pointer and let the box
  // stand alone if the parented one fails.
  const int shown = SDL_ShowCursor(SDL_QUERY);
  SDL_ShowCursor(SDL_ENABLE);
  {
    const Utf8LocaleForTheBox locale;
    WatchedBox box;
    // A quit asked for before the box was watched (a signal SDL caught, the window closed) is
    // waiting in the queue: nobody is there for the box any more, and the text is on stderr.
    const bool quitting =
        SDL_WasInit(SDL_INIT_EVENTS) != 0 && (SDL_PumpEvents(), SDL_HasEvent(SDL_QUIT));
    if (!quitting && !box.Show(t, m, parent) && parent != nullptr) box.Show(t, m, nullptr);
  }
  SDL_ShowCursor(shown);
}

}  // namespace tessaril

#pragma once
// The few parts of Google Benchmark's interface that bench/bench_frame_sdl.cpp uses, for building
// it with Emscripten, which has no Google Benchmark: each benchmark runs a fixed number of
// iterations per repetition, timed with the steady clock less its paused stretches, and prints
// the median and the range of the repetitions in microseconds per iteration. Used only by
// web/bench/asyncify-cost, which builds the file with and without Asyncify.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace benchmark {

class State {
 public:
  explicit State(long iterations) : left_(iterations) {}
  struct Iterator {
    State* state;
    bool operator!=(const Iterator&) const { return state->KeepRunning(); }
    void operator++() {}
    // Not a plain int, as in Google Benchmark: `for (auto _ : state)` is no unused variable.
    struct Value {
      ~Value() {}
    };
    Value operator*() const { return {}; }
  };
  Iterator begin() {
    Start();
    return {this};
  }
  Iterator end() { return {this}; }
  void PauseTiming() { spent_ += Clock::now() - started_; }
  void ResumeTiming() { started_ = Clock::now(); }
  double Seconds() const { return std::chrono::duration<double>(spent_).count(); }

 private:
  using Clock = std::chrono::steady_clock;
  void Start() { started_ = Clock::now(); }
  bool KeepRunning() {
    if (left_-- > 0) return true;
    spent_ += Clock::now() - started_;
    return false;
  }
  long left_;
  Clock::time_point started_{};
  Clock::duration spent_{};
};

struct Benchmark {
  std::string name;
  std::function<void(State&)> run;
  int repetitions = 1;
  Benchmark* Repetitions(int n) {
    repetitions = n;
    return this;
  }
  Benchmark* ReportAggregatesOnly(bool) { return this; }
};

inline std::vector<Benchmark>& Registered() {
  static std::vector<Benchmark> all;
  return all;
}

inline Benchmark* Register(const char* name, void (*run)(State&)) {
  Registered().push_back({name, run});
  return &Registered().back();
}

inline void Initialize(int*, char**) {}
inline void Shutdown() {}

// TESSARIL_BENCH_ITERATIONS iterations (default 300) per repetition, at least 5 repetitions.
inline void RunSpecifiedBenchmarks() {
  const char* env = std::getenv("TESSARIL_BENCH_ITERATIONS");
  const long iterations = env != nullptr ? std::atol(env) : 300;
  for (Benchmark& b : Registered()) {
    std::vector<double> us;
    for (int r = 0; r < std::max(5, b.repetitions); ++r) {
      State state(iterations);
      b.run(state);
      us.push_back(state.Seconds() * 1e6 / static_cast<double>(iterations));
    }
    std::sort(us.begin(), us.end());
    std::printf("%-45s median %8.1f us  (%.1f-%.1f)\n", b.name.c_str(), us[us.size() / 2],
                us.front(), us.back());
  }
}

}  // namespace benchmark

#define TESSARIL_BENCH_CAT2(a, b) a##b
#define TESSARIL_BENCH_CAT(a, b) TESSARIL_BENCH_CAT2(a, b)
#define BENCHMARK(fn)                                                                    \
  [[maybe_unused]] static ::benchmark::Benchmark* TESSARIL_BENCH_CAT(bench_, __LINE__) = \
      ::benchmark::Register(#fn, fn)

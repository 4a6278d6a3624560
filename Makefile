# Two set-up commands: `make play` and `make test`. Everything else is a convenience.
.PHONY: play test bench editor settings deps build asan fuzz package windows-deps windows \
  windows-package test-windows web-deps web web-play test-web clean

JOBS ?= $(shell nproc)

deps:
	@scripts/install-deps

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

# The build tree's programs read the game's files from their run folder and keep the player's in
# the same folder as the installed game (~/.local/share/tessaril), never in build/.
play: build
	build/release/run/tessaril

editor: build
	build/release/run/tessaril-editor

settings: build
	build/release/run/tessaril-settings

asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

# The release suite runs with a HOME nothing can write and no XDG folders, so that a test that
# would touch the developer's records, levels or settings fails instead (scripts/without-home).
test: build asan
	scripts/without-home ctest --preset release
	ctest --preset asan
	scripts/run-fuzzers --smoke 20

bench: build
	@for b in build/release/bench/bench_*; do echo "== $$b"; scripts/with-own-folders $$b; done

# The long runs: a million frames of the core under random play and the demo for each of three
# seeds, then the sanitizer build of the real game playing its demo for half an hour.
soak: build asan
	@for seed in 1 2 3; do \
	  TESSARIL_SOAK_FRAMES=1000000 TESSARIL_SOAK_SEED=$$seed scripts/with-own-folders \
	    build/release/tests/game/test_game --gtest_filter='Soak.*' | grep -E '^\[ soak|FAILED|OK'; \
	done
	scripts/with-own-folders tests/platform/stress_demo.sh build/asan/run/tessaril 1800

fuzz: deps
	@scripts/run-fuzzers

# A Debian package: build/release/tessaril_<version>_<arch>.deb. Built with the release settings
# in a folder of its own, build/package, without the tests, benchmarks and fuzz targets, which
# the package does not install and which took most of the time.
package: deps
	@cmake --preset release -B build/package -DTESSARIL_BUILD_TESTS=OFF \
	  -DTESSARIL_BUILD_BENCH=OFF >/dev/null
	@cmake --build build/package -j $(JOBS)
	cd build/package && cpack -G DEB -B "$(CURDIR)/build/release"

# The libraries of the Windows build, cross-built once from checked Debian sources into the cache
# outside the clone (HACKING.md, "Cross builds"); prints their prefix.
windows-deps:
	@scripts/install-deps windows
	@JOBS=$(JOBS) cross/build-deps windows

# The game, the editor and the settings tool for Windows x86_64 in build/windows/run, with the
# DLLs, Qt's plugins, the fonts and the data beside them: the folder that ships.
windows:
	@scripts/install-deps windows
	@JOBS=$(JOBS) cross/build-windows

# The Windows build's tests under Wine (cross/test-windows), which compare with the Linux build.
test-windows: build
	@scripts/install-deps windows
	@JOBS=$(JOBS) cross/build-windows all
	cross/test-windows

# The Windows installer and portable zip, build/windows/tessaril-VERSION-setup-x64.exe and
# tessaril-VERSION-portable-x64.zip, of the folder `make windows` builds.
windows-package: windows
	@cross/package-windows

# The libraries of the browser build, built once with Debian's Emscripten from the same checked
# Debian sources into the cache outside the clone (HACKING.md, "Cross builds"); prints their prefix.
web-deps:
	@scripts/install-deps web
	@JOBS=$(JOBS) cross/build-deps web

# The game as a page in build/web/, compiled with Debian's Emscripten (cross/build-web).
web: web-deps
	@JOBS=$(JOBS) cross/build-web >/dev/null

# The page on 127.0.0.1, each file with its type and compressed; prints the address.
web-play: web
	@node web/serve.js build/web 8080

# The page in headless Debian chromium, held to the desktop build, and the replay corpus played
# out there by its checker built for the browser (web/test/run).
test-web: web build
	@JOBS=$(JOBS) cross/build-web corpus >/dev/null
	@web/test/run

clean:
	rm -rf build

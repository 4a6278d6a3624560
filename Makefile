# Two set-up commands: `make play` and `make test`. Everything else is a convenience.
.PHONY: play test bench editor settings deps build asan fuzz package clean

JOBS ?= $(shell nproc)

deps:
	@scripts/install-deps

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

play: build
	cd build/release/run && ./tessaril

editor: build
	cd build/release/run && ./editor

settings: build
	cd build/release/run && ./settings

asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

test: build asan
	ctest --preset release
	ctest --preset asan
	scripts/run-fuzzers --smoke 20

bench: build
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

fuzz: deps
	@scripts/run-fuzzers

# A Debian package of the release build: build/release/tessaril_<version>_<arch>.deb.
package: build
	cd build/release && cpack -G DEB

clean:
	rm -rf build

# Convenience wrapper around CMake presets. `make run` builds and runs the shell on the example;
# `make test` builds and runs every test.
JOBS ?= $(shell nproc)
CTEST_FLAGS ?= --output-on-failure
CMAKE_EXTRA ?=

.PHONY: all setup configure build run test sanitize-test m32-test gcstress-test bench clean

all: build

setup:
	@./scripts/setup.sh

configure: setup
	@cmake --preset default $(CMAKE_EXTRA) >/dev/null

build: configure
	@cmake --build build -j $(JOBS)

run: build
	./build/bin/vscript examples/hello.js

test: build
	cd build && ctest -j $(JOBS) $(CTEST_FLAGS)

sanitize-test: setup
	@cmake --preset sanitize $(CMAKE_EXTRA) >/dev/null
	@cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && ctest -j $(JOBS) $(CTEST_FLAGS)

gcstress-test: setup
	@cmake --preset gcstress $(CMAKE_EXTRA) >/dev/null
	@cmake --build build-gcstress -j $(JOBS)
	cd build-gcstress && ctest -j $(JOBS) $(CTEST_FLAGS)

m32-test:
	@./scripts/setup.sh --m32
	@cmake --preset m32 $(CMAKE_EXTRA) >/dev/null
	@cmake --build build-m32 -j $(JOBS)
	cd build-m32 && ctest -j $(JOBS) $(CTEST_FLAGS)

bench:
	@./scripts/setup.sh --bench
	@cmake --preset release >/dev/null
	@cmake --build build-release -j $(JOBS)
	@if [ -x bench/compare ]; then bench/compare; else echo "bench: no comparison script yet"; fi

clean:
	rm -rf build build-debug build-release build-sanitize build-gcstress build-m32

# Convenience wrapper around CMake presets. `make run` builds and runs the shell on the example;
# `make test` builds and runs every test.
JOBS ?= $(shell nproc)
CTEST_FLAGS ?= --output-on-failure
CMAKE_EXTRA ?=
BENCH_FLAGS ?=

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

# The benchmark build is a release build with the engine and core library linked into the shell,
# as the peer interpreters' shells are; peers that cannot be installed are left out of the table.
bench:
	@./scripts/setup.sh --bench || echo "bench: going on without the missing tools"
	@cmake --preset release -B build-bench -DVS_STATIC=ON -DVS_TESTS=OFF $(CMAKE_EXTRA) >/dev/null
	@cmake --build build-bench -j $(JOBS)
	bench/compare --vscript build-bench/bin/vscript $(BENCH_FLAGS)
	@if [ -x build-bench/bin/script_class_bench ]; then build-bench/bin/script_class_bench; fi
	@if [ -x build-bench/bin/declarative_class_bench ]; then build-bench/bin/declarative_class_bench; fi
	@if [ -x build-bench/bin/host_conversion_bench ]; then build-bench/bin/host_conversion_bench; fi

clean:
	rm -rf build build-debug build-release build-sanitize build-gcstress build-m32 build-bench

# Convenience wrapper around CMake presets. `make run` builds and runs the shell on the example;
# `make test` builds and runs every test.
JOBS ?= $(shell nproc)
CTEST_FLAGS ?= --output-on-failure
CMAKE_EXTRA ?=
BENCH_FLAGS ?=
SUITE_FLAGS ?= --runs 1

.PHONY: all setup configure build run test docs sanitize-test m32-test arm32-test gcstress-test conformance fuzz bench clean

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

# The API reference from the installed headers, in build/docs/html (docs/Doxyfile); any Doxygen
# warning fails it.
docs: configure
	@./scripts/setup.sh --docs
	doxygen docs/Doxyfile
	@echo "docs: build/docs/html/index.html"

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

# The conformance suite is unpacked into the build tree and run with the shell; the run fails on any
# difference from tests/conformance/expected-failures.txt.
CONFORMANCE_SUITE ?= ../shared/conformance
conformance: build
	./scripts/conformance.sh build/bin/vscript $(CONFORMANCE_SUITE) build/test262 $(JOBS)

# `make fuzz FUZZ_SECONDS=N`: builds the libFuzzer targets with clang and runs each one for N
# seconds, keeping what it finds in build-fuzz/corpus/NAME. A crash, or an input that runs longer
# than FUZZ_TIMEOUT seconds, ends that target's run with the input saved in build-fuzz/artifacts/NAME;
# the other targets still run, and the make fails at the end.
FUZZ_SECONDS ?= 60
FUZZ_TIMEOUT ?= 60
fuzz:
	@./scripts/setup.sh --fuzz
	@cmake --preset fuzz $(CMAKE_EXTRA) >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target $$(cut -d' ' -f1 build-fuzz/fuzz-targets.txt)
	@failed=""; while read -r name seeds; do \
	  mkdir -p build-fuzz/corpus/$$name build-fuzz/artifacts/$$name && \
	  echo "=== fuzz $$name ($(FUZZ_SECONDS) s)" && \
	  ASAN_OPTIONS=detect_stack_use_after_return=0:detect_leaks=0 TZ=UTC \
	  build-fuzz/bin/$$name -max_total_time=$(FUZZ_SECONDS) -timeout=$(FUZZ_TIMEOUT) -rss_limit_mb=2048 \
	    -print_final_stats=1 \
	    -artifact_prefix=build-fuzz/artifacts/$$name/ build-fuzz/corpus/$$name $$seeds < /dev/null || failed="$$failed $$name"; \
	done < build-fuzz/fuzz-targets.txt; \
	if [ -n "$$failed" ]; then echo "fuzz: findings in$$failed (inputs in build-fuzz/artifacts)"; exit 1; fi

# 32-bit ARM (hard-float), cross-compiled; ctest runs the programs under qemu-user. The native
# shell is built first: the ARM shell's output on the script corpus is compared with it.
arm32-test:
	@./scripts/setup.sh --arm32
	@cmake --preset default $(CMAKE_EXTRA) >/dev/null
	@cmake --build build -j $(JOBS) --target vscript-shell
	@cmake --preset arm32 $(CMAKE_EXTRA) >/dev/null
	@cmake --build build-arm32 -j $(JOBS)
	cd build-arm32 && ctest -j $(JOBS) $(CTEST_FLAGS)

# The benchmark build is a release build with the engine and core library linked into the shell,
# as the peer interpreters' shells are; peers that cannot be installed are left out of the table.
# bench/suites runs the standard suites in ../shared/bench against QuickJS (built into
# build-bench/peers) and the other peers, and prints their summary table (SUITE_FLAGS: --runs N,
# --suite NAME, --filter REGEX).
bench:
	@./scripts/setup.sh --bench || echo "bench: going on without the missing tools"
	@cmake --preset release -B build-bench -DVS_STATIC=ON -DVS_TESTS=OFF $(CMAKE_EXTRA) >/dev/null
	@cmake --build build-bench -j $(JOBS)
	bench/compare --vscript build-bench/bin/vscript $(BENCH_FLAGS)
	bench/suites --vscript build-bench/bin/vscript $(SUITE_FLAGS)
	@if [ -x build-bench/bin/script_class_bench ]; then build-bench/bin/script_class_bench; fi
	@if [ -x build-bench/bin/declarative_class_bench ]; then build-bench/bin/declarative_class_bench; fi
	@if [ -x build-bench/bin/host_conversion_bench ]; then build-bench/bin/host_conversion_bench; fi
	@if [ -x build-bench/bin/bridge_bench ]; then build-bench/bin/bridge_bench; fi

clean:
	rm -rf build build-debug build-release build-sanitize build-gcstress build-m32 build-arm32 build-bench build-fuzz

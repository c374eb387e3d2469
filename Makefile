# Brindlepress BPX4: `make run` builds and starts the program, `make test` builds and runs every test,
# `make bench` builds and runs every benchmark, those that show a window also on xcb under Xvfb.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The fuzz tree builds the fuzz targets only, lightly optimised and with line tables for the
# sanitizers' reports, which keeps its build short.
FUZZ_BUILD = $(BUILD)-fuzz
FUZZ_OPT = -O1 -gline-tables-only
FUZZ_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DBP_FUZZ=ON -DCMAKE_C_FLAGS_RELWITHDEBINFO="$(FUZZ_OPT)" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$(FUZZ_OPT)"
# The sanitized tree builds everything with clang, AddressSanitizer and UndefinedBehaviorSanitizer;
# its tests stop at the first report.
SANITIZE_BUILD = $(BUILD)-asan
SANITIZE_OPT = -O1 -gline-tables-only -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all
SANITIZE_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_FLAGS_RELWITHDEBINFO="$(SANITIZE_OPT)" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$(SANITIZE_OPT)" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"

.PHONY: deps layers configure build run test bench fuzzers fuzz sanitize stress clean

deps:
	@./tools/install-deps

# Every #include "..." against the layers described in README.md fails the tests.
layers:
	@./tools/check-layers

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS) --target bpx4

run: build
	$(BUILD)/bin/bpx4

# The layering check, every test, then a short run of every fuzz target from fixed seeds.
test: layers configure fuzzers
	@./tools/build-checked $(BUILD) $(JOBS)
	@./tools/run-tests $(BUILD) $(JOBS)
	@FUZZ_SECONDS=3 FUZZ_SEED=1 ./tools/run-fuzzers $(FUZZ_BUILD)

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@./tools/run-benchmarks $(BUILD)

fuzzers: deps
	@./tools/install-deps tools/debian-packages-fuzz.txt
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja $(FUZZ_FLAGS) >/dev/null
	@./tools/build-checked $(FUZZ_BUILD) $(JOBS) fuzzers

# Every fuzz target for a minute (FUZZ_SECONDS).
fuzz: fuzzers
	@./tools/run-fuzzers $(FUZZ_BUILD)

# Every test of every folder built with the sanitizers, in $(SANITIZE_BUILD); not part of `test`.
sanitize: layers deps
	@./tools/install-deps tools/debian-packages-fuzz.txt
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja $(SANITIZE_FLAGS) >/dev/null
	@./tools/build-checked $(SANITIZE_BUILD) $(JOBS)
	@./tools/run-sanitized $(SANITIZE_BUILD) $(JOBS)

# Every test while twice as many busy processes as cores keep them loaded; not part of `test`.
stress: layers configure
	@cmake --build $(BUILD) -j $(JOBS)
	@./tools/stress-tests $(BUILD) $(JOBS)

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(SANITIZE_BUILD)

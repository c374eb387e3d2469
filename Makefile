# Brindlepress BPX4: `make run` builds and starts the program, `make test` builds and runs every test,
# `make bench` builds and runs every benchmark.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps configure build run test bench fuzz clean

deps:
	@./tools/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS) --target bpx4

run: build
	$(BUILD)/bin/bpx4

test: configure
	@cmake --build $(BUILD) -j $(JOBS)
	@./tools/run-tests $(BUILD) $(JOBS)

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@for b in $(BUILD)/bench/*; do [ -f "$$b" ] && [ -x "$$b" ] || continue; echo "== $$b"; "$$b" || exit 1; done

fuzz: deps
	@./tools/install-deps tools/debian-packages-fuzz.txt
	@cmake -S . -B $(BUILD)-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DBP_FUZZ=ON >/dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS) --target fuzzers
	@./tools/run-fuzzers $(BUILD)-fuzz

clean:
	rm -rf $(BUILD) $(BUILD)-fuzz

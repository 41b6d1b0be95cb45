# One-command set-up: each target installs what is missing, configures, builds and runs.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build test play bench fuzz asan clean

all: build

deps:
	@./tools/deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The desktop game in a window; on a machine without a display, the headless demo instead.
play: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then $(BUILD)/apps/sangar/sangar; \
	else echo "no display: running the headless demo (sangar-sim tools/demo.sim)"; \
	     $(BUILD)/apps/sangar-sim/sangar-sim tools/demo.sim; fi

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$(basename $$b)"; $$b --benchmark_format=console; done

# The sanitizer build: the same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
asan:
	@$(MAKE) --no-print-directory test BUILD=build-asan CMAKE_FLAGS="-DSANGAR_SANITIZE=ON"

# Fuzzes the save-file record reader and the decimal-number reader for FUZZ_SECONDS.
FUZZ_SECONDS ?= 30
fuzz: deps
	@cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DSANGAR_FUZZ=ON >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz_store
	@mkdir -p build-fuzz/corpus && build-fuzz/fuzz/fuzz_store -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 build-fuzz/corpus fuzz/seeds

clean:
	rm -rf build build-asan build-fuzz

# One-command set-up: each target installs what is missing, configures, builds and runs.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build server test play screens bench fuzz asan clean web play-web web-test bench-web

all: build

deps:
	@./tools/deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Our game server alone, for the browser build's targets.
server: configure
	@cmake --build $(BUILD) -j $(JOBS) --target sangar-server

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The desktop game in a window, against our server started on this machine with demo content
# (tools/play.sh stops it when the game ends). On a machine without a display, a scripted first
# session (the city's opening, the first building, a word level won, the headquarters' list from
# the server) plays in the real window on a virtual X server, on a new save folder; a screenshot
# of each step goes to DEMO, and a few lines tell what happened.
DEMO ?= $(BUILD)/demo
play: build
	@BUILD=$(BUILD) DEMO=$(DEMO) ./tools/play.sh

# The twelve moments of docs/screens (tools/screens/tour.sim) in Persian, drawn in the real window
# on a virtual X server at 1280x720 and at a phone's shape (2532x1170).
screens: build
	@BUILD=$(BUILD) ./tools/screens.sh

# The game for a phone's browser, into BUILD/web: WebAssembly with WebGL2 in a page of our own.
# The libraries are built once from Debian's source packages into BUILD/web-deps (a few minutes
# the first time, a moment after).
WEB_BUILD = $(BUILD)/web-obj
WEB_DEPS ?= $(abspath $(BUILD))/web-deps
web: deps
	@WEB_DEPS=$(WEB_DEPS) JOBS=$(JOBS) ./tools/web_deps.sh
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DSANGAR_WEB_PREFIX=$(WEB_DEPS)/prefix -DSANGAR_WEB_OUT=$(abspath $(BUILD))/web \
	  -DSANGAR_NATIVE_BUILD=$(abspath $(BUILD)) >/dev/null
	@cmake --build $(WEB_BUILD) -j $(JOBS)

# The browser build served with our game server on this machine, on one origin; prints the
# address. On a machine without a display, the scripted first session plays by touch in headless
# Chromium at a phone's shape (844x390 CSS pixels, ratio 3); a screenshot of each step goes to
# DEMO_WEB, and a few lines tell what happened.
DEMO_WEB ?= $(BUILD)/demo-web
play-web: web server
	@BUILD=$(BUILD) DEMO=$(DEMO_WEB) /usr/bin/python3 tools/play_web.py

# The browser build's tests: the runner's scripts in WebAssembly under node with the native
# expected output, and the page in headless Chromium by touch (tests/web/test_*.py, each skipped
# with its reason on a machine without Chromium), against our game server.
web-test: web server
	@/usr/bin/python3 tests/web/run_test.py --why-not
	@cd $(WEB_BUILD) && ctest --output-on-failure -j $(JOBS)

# The browser build's figures beside the desktop's: the compressed download of the first page,
# the time to the first interactive frame, the logic frame in WebAssembly against native, and the
# frame time of the menu and the built city in Chromium's software GL and in the desktop window.
bench-web: web build
	@/usr/bin/python3 bench/web_bench.py --build $(BUILD) --web-build $(WEB_BUILD)

# The window's frame benchmark needs a display: without one it runs on a virtual X server (Mesa's
# llvmpipe draws), at 1280x720. Last, the browser build's download against its goal, when it is built.
bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$(basename $$b)"; \
	  if [ "$$(basename $$b)" = bench_desktop_frame ] && [ -z "$$DISPLAY" ] && command -v xvfb-run >/dev/null; then \
	    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" $$b --benchmark_format=console; \
	  else $$b --benchmark_format=console; fi; done
	@echo "== the browser build's download"; \
	if [ -f $(BUILD)/web/sangar.wasm ]; then /usr/bin/python3 bench/web_size.py --web $(BUILD)/web --web-build $(WEB_BUILD); \
	else echo "not built (make web)"; fi

# The sanitizer build: the same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
asan:
	@$(MAKE) --no-print-directory test BUILD=build-asan CMAKE_FLAGS="-DSANGAR_SANITIZE=ON"

# Fuzzes the save-file readers, the saved-number readers, the save journal under failing writes
# and syncs, the settings readers, the clock's text, the runner's script text, the start of the
# city and the word map on fuzzed saves, the client's readers of server answers and the server's
# reading of requests, each target for its share of FUZZ_SECONDS, starting from its seeds in
# fuzz/seeds/NAME.
FUZZ_SECONDS ?= 30
FUZZ_TARGETS = store saved_numbers saves settings clock script start online server_form
fuzz: deps
	@cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DSANGAR_FUZZ=ON >/dev/null
	@cmake --build build-fuzz -j $(JOBS) $(addprefix --target fuzz_,$(FUZZ_TARGETS))
	@share=$$(( $(FUZZ_SECONDS) / $(words $(FUZZ_TARGETS)) )); [ $$share -ge 1 ] || share=1; \
	for t in $(FUZZ_TARGETS); do \
	  echo "== fuzz_$$t for $$share s"; mkdir -p build-fuzz/corpus/$$t; \
	  build-fuzz/fuzz/fuzz_$$t -max_total_time=$$share -print_final_stats=1 build-fuzz/corpus/$$t fuzz/seeds/$$t || exit 1; \
	done

clean:
	rm -rf build build-asan build-fuzz

# BURROWBOP -- the two commands that do everything on a fresh Debian machine:
#   make play    install what is missing, build the game and its data, start it
#   make test    the same set-up, then the whole test suite (plain, ASan+UBSan, the web page)
#   make bench   the benchmarks (make bench-web: how soon the web page shows its title)
#   make install / make uninstall (PREFIX, DESTDIR), make deb (a Debian package)
#   make web     the game as a web page in build-web/ (WebAssembly); make web-serve shows it
#
# The build itself is CMake's (CMakeLists.txt, cmake/); CMakePresets.json
# names the builds: default (build/), sanitizers (build-asan/), fuzz
# (build-fuzz/), web (build-web/). The targets here are thin aliases over
# those presets.
BUILD      = build
ASAN_BUILD = build-asan
FUZZ_BUILD = build-fuzz
WEB_BUILD  = build-web
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX    ?= /usr/local
export CMAKE_BUILD_PARALLEL_LEVEL = $(JOBS)
export CTEST_PARALLEL_LEVEL = $(JOBS)

# ---- Debian packages: the one list, in groups ------------------------------------
# desktop: the game, its tools and tests; web: the web build (emscripten with
# its JavaScript parser, the stb_vorbis decoder); browser: the web page's
# test; fuzz: clang's libFuzzer. `make deps` installs the groups in DEPS;
# `make play` asks for the desktop group only (no emscripten, no chromium).
PACKAGES_desktop = cmake g++ make pkg-config libsdl2-dev libvorbis-dev libdumb1-dev libpng-dev \
                   libgtest-dev libbenchmark-dev libx11-dev espeak-ng xvfb xauth xdotool sox \
                   desktop-file-utils appstream dpkg-dev file zlib1g-dev gettext lintian
PACKAGES_web     = emscripten node-acorn libstb-dev gzip python3
PACKAGES_browser = chromium nodejs
PACKAGES_fuzz    = clang libclang-rt-14-dev
DEPS ?= desktop

.PHONY: all deps configure build play test test-plain test-asan test-web bench bench-web verify-levels record-levels \
        levels-preview solve-levels clean install uninstall deb web web-serve fuzz fuzz-build soak

all: build

# Installs the Debian packages of the groups in DEPS that are missing (one apt-get).
deps:
	@missing=$$(for p in $(foreach g,$(DEPS),$(PACKAGES_$(g))); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing missing packages:" $$missing; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing >/dev/null || exit 1; \
	  elif command -v sudo >/dev/null; then \
	    echo "Installing missing packages with sudo:" $$missing; \
	    sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing >/dev/null || exit 1; \
	  else \
	    echo "BURROWBOP needs these Debian packages; please install them as root:"; \
	    echo "  apt-get install $$missing"; exit 1; \
	  fi; \
	fi

configure:
	@$(MAKE) --no-print-directory deps
	@cmake --preset default >/dev/null

build: configure
	@cmake --build --preset default

play: build
	./$(BUILD)/game/burrowbop

# The whole suite: every package group first (one apt-get), then the three
# workflows. The sanitizer build and the web build take the default build's
# game data (and the web build its tools), so the default comes first.
test:
	@$(MAKE) --no-print-directory deps DEPS="desktop web browser"
	@$(MAKE) --no-print-directory test-plain test-asan test-web

test-plain:
	@$(MAKE) --no-print-directory deps
	cmake --workflow --preset default

test-asan: build
	cmake --workflow --preset sanitizers

# The web page's tests (the stand-ins under node, the pacing, the page in chromium).
test-web: build
	@$(MAKE) --no-print-directory deps DEPS="desktop web browser"
	cmake --workflow --preset web

bench: build
	@cmake --build --preset default --target burrowbop_bench
	./$(BUILD)/burrowbop_bench

# The web page's time to its title, first visits and revisits in chromium
# (BENCH_RUNS of each, 7 by default; their medians, with the machine's load).
BENCH_RUNS ?= 7
bench-web: web
	@$(MAKE) --no-print-directory deps DEPS="desktop web browser"
	node bench/web_load.js $(WEB_BUILD) $(BENCH_RUNS)

verify-levels: build
	./$(BUILD)/tools/verify_levels $(BUILD)/game levels/solutions

# After a deliberate change of the rules or of the state hash: the solutions
# that still win get the hash they now end in as their `expect` line.
record-levels: build
	./$(BUILD)/tools/verify_levels $(BUILD)/game levels/solutions --record

levels-preview: build
	./$(BUILD)/tools/preview_levels $(BUILD)/game out/levels

# Find a way through every level again with the real game rules and record it
# as levels/solutions/levelNN.replay (see levels/SOLUTIONS.md); a few minutes.
# The demos take no bad mark (--no-harm), so a trap level's demo traps; the
# levels before level 4 teaches bombs are solved without bombs (--no-bombs).
solve-levels: build
	@mkdir -p levels/solutions
	@seq 1 50 | xargs -P $(JOBS) -I{} sh -c 'n=$$(printf %02d {}); ./$(BUILD)/tools/solve_level $(BUILD)/game {} levels/solutions/level$$n.replay --no-harm $$([ {} -lt 4 ] && echo --no-bombs)'

# CMake's install rules (cmake/install.cmake): the game folder in PREFIX/lib/burrowbop
# with a `burrowbop` command, the menu entry, the metainfo, the icons and the
# manual page. Uninstall removes exactly what install puts there.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

uninstall: build
	DESTDIR="$(DESTDIR)" sh dist/uninstall.sh $(BUILD) "$(PREFIX)"

# A Debian package, build/burrowbop_VERSION_ARCH.deb, its dependencies taken
# from the shared libraries the program uses.
deb: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WEB_BUILD) $(FUZZ_BUILD)

# ---- fuzzing, soak --------------------------------------------------------------------
# `make fuzz` builds the libFuzzer targets (the fuzz preset) into build-fuzz/
# and runs each for FUZZ_SECONDS on top of its corpus (new entries stay in
# build-fuzz/corpus/, crashes go to build-fuzz/crashes/); see tests/fuzz/.
# `make soak` plays every level with random input for SOAK_SECONDS, checking
# the game's invariants after each frame.
FUZZ_SECONDS ?= 60
SOAK_SECONDS ?= 300
SOAK_SEED    ?= 1
fuzz-build: build
	@$(MAKE) --no-print-directory deps DEPS="desktop fuzz"
	@# A build-fuzz/ of the former separate project (tests/fuzz/) cannot be reconfigured.
	@if grep -qs '^CMAKE_HOME_DIRECTORY:INTERNAL=.*/tests/fuzz$$' $(FUZZ_BUILD)/CMakeCache.txt; then rm -rf $(FUZZ_BUILD); fi
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz

fuzz: fuzz-build
	tests/fuzz/run_fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS)

soak: build
	./$(BUILD)/tools/soak $(BUILD)/game --seconds $(SOAK_SECONDS) --seed $(SOAK_SEED)

# ---- The web build -------------------------------------------------------------
# The same game compiled by emscripten (the web preset, cmake/web.cmake), its
# data made by the default build's tools. WEB_PORT for another port.
WEB_PORT ?= 8013
web: build
	@$(MAKE) --no-print-directory deps DEPS="desktop web"
	@cmake --preset web >/dev/null
	@cmake --build --preset web
	@echo "The web build is in $(WEB_BUILD)/ (make web-serve shows it)."

web-serve: web
	@echo "BURROWBOP: http://127.0.0.1:$(WEB_PORT)/  (Ctrl+C stops)"
	@cd $(WEB_BUILD) && python3 -m http.server --bind 127.0.0.1 $(WEB_PORT) >/dev/null

# BURROWBOP -- the two commands that do everything on a fresh Debian machine:
#   make play    install what is missing, build the game and its data, start it
#   make test    the same set-up, then the whole test suite (plain, then ASan+UBSan)
#   make bench   the benchmarks
#   make install / make uninstall (PREFIX, DESTDIR), make deb (a Debian package)
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

# Debian packages the build, the tools and the tests need.
PACKAGES = cmake g++ clang libclang-rt-14-dev make pkg-config libsdl2-dev libvorbis-dev libdumb1-dev libpng-dev \
           libgtest-dev libbenchmark-dev libx11-dev espeak-ng xvfb xauth xdotool sox \
           desktop-file-utils appstream dpkg-dev file

PREFIX  ?= /usr/local

.PHONY: all deps configure build play test test-plain test-asan bench verify-levels record-levels levels-preview clean \
        install uninstall deb

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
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

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/game/burrowbop

test: test-plain test-asan

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBURROWBOP_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

bench: build
	@cmake --build $(BUILD) --target burrowbop_bench -j $(JOBS)
	./$(BUILD)/burrowbop_bench

verify-levels: build
	./$(BUILD)/tools/verify_levels $(BUILD)/game levels/solutions

# After a deliberate change of the rules or of the state hash: the solutions
# that still win get the hash they now end in as their `expect` line.
record-levels: build
	./$(BUILD)/tools/verify_levels $(BUILD)/game levels/solutions --record

levels-preview: build
	./$(BUILD)/tools/preview_levels $(BUILD)/game out/levels

# CMake's install rules (CMakeLists.txt): the game folder in PREFIX/lib/burrowbop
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
	rm -rf $(BUILD) $(ASAN_BUILD)

# Find a way through every level again with the real game rules and record it
# as levels/solutions/levelNN.replay (see levels/SOLUTIONS.md); a minute or so.
.PHONY: solve-levels
solve-levels: build
	@mkdir -p levels/solutions
	@seq 1 50 | xargs -P $(JOBS) -I{} sh -c 'n=$$(printf %02d {}); ./$(BUILD)/tools/solve_level $(BUILD)/game {} levels/solutions/level$$n.replay'

# ---- fuzzing, soak --------------------------------------------------------------------
# `make fuzz` builds the libFuzzer targets with clang (ASan + UBSan) into
# FUZZ_BUILD and runs each for FUZZ_SECONDS on top of its corpus (new entries
# stay in FUZZ_BUILD/corpus/, crashes go to FUZZ_BUILD/crashes/); see
# tests/fuzz/. `make soak` plays every level with random input for
# SOAK_SECONDS, checking the game's invariants after each frame.
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
SOAK_SECONDS ?= 300
SOAK_SEED    ?= 1
.PHONY: fuzz fuzz-build soak
fuzz-build: build
	@CC=clang CXX=clang++ cmake -S tests/fuzz -B $(FUZZ_BUILD) -DGAME_DATA=$(abspath $(BUILD))/game >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)

fuzz: fuzz-build
	tests/fuzz/run_fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS)

soak: build
	./$(BUILD)/tools/soak $(BUILD)/game --seconds $(SOAK_SECONDS) --seed $(SOAK_SEED)

# BURROWBOP -- the two commands that do everything on a fresh Debian machine:
#   make play    install what is missing, build the game and its data, start it
#   make test    the same set-up, then the whole test suite (plain, then ASan+UBSan)
#   make bench   the benchmarks
#   make install / make uninstall (PREFIX, DESTDIR), make deb (a Debian package)
#   make web     the game as a web page in build-web/ (WebAssembly); make web-serve shows it
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

# Debian packages the build, the tools and the tests need.
PACKAGES = cmake g++ clang libclang-rt-14-dev make pkg-config libsdl2-dev libvorbis-dev libdumb1-dev libpng-dev zlib1g-dev \
           libgtest-dev libbenchmark-dev libx11-dev espeak-ng xvfb xauth xdotool sox \
           desktop-file-utils appstream dpkg-dev file

# What the web build adds (emscripten with its JavaScript parser, the
# stb_vorbis decoder), and what its browser test adds: kept apart, so
# `make play` pulls in no emscripten.
WEB_PACKAGES      = emscripten node-acorn libstb-dev gzip python3
WEB_TEST_PACKAGES = chromium nodejs

PREFIX  ?= /usr/local

.PHONY: all deps configure build play test test-plain test-asan bench verify-levels record-levels levels-preview clean \
        install uninstall deb web web-deps web-test-deps web-serve test-web

all: build

# Installs the Debian packages of a list that are missing.
define install-missing
	@missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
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
endef

deps:
	$(call install-missing,$(PACKAGES))

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/game/burrowbop

# The browser test comes last: it needs the desktop build's tools and data.
test: test-plain test-asan test-web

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
	rm -rf $(BUILD) $(ASAN_BUILD) $(WEB_BUILD)

# Find a way through every level again with the real game rules and record it
# as levels/solutions/levelNN.replay (see levels/SOLUTIONS.md); a few minutes.
# The demos take no bad mark (--no-harm), so a trap level's demo traps.
.PHONY: solve-levels
solve-levels: build
	@mkdir -p levels/solutions
	@seq 1 50 | xargs -P $(JOBS) -I{} sh -c 'n=$$(printf %02d {}); ./$(BUILD)/tools/solve_level $(BUILD)/game {} levels/solutions/level$$n.replay --no-harm'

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

# ---- The web build -------------------------------------------------------------
# The same game compiled by emscripten, with the browser backend
# (platform/web/) in place of SDL. The game folder is made by the desktop
# build's tools; the music is rendered by DUMB into loops (tools/music_loops),
# since the browser has no DUMB. Everything lands in build-web/: index.html,
# page.js, pacing.js, page.css, burrowbop.js + .wasm, and the game folder packed for the
# virtual file system and gzip-compressed in two parts: what the title needs
# (burrowbop-data.bin + its .js), and the rest the page loads once the title
# shows (burrowbop-more.*: the other music sections). For the page
# as an app: manifest.webmanifest, its icons (tools/gen_icon), and the service
# worker sw.js, stamped with a hash of the files it keeps.
WEB_BUILD ?= build-web
WEB_PORT  ?= 8013
EMXX       = NODE_PATH=/usr/share/nodejs em++
EMCC       = NODE_PATH=/usr/share/nodejs emcc
FILE_PACKAGER = NODE_PATH=/usr/share/nodejs python3 /usr/share/emscripten/tools/file_packager.py
WEB_SOURCES = $(filter-out shell/main.cpp,$(wildcard shell/*.cpp play/*.cpp audio/*.cpp ground/*.cpp \
              platform/*.cpp)) $(wildcard platform/web/*.cpp)
WEB_OBJECTS = $(patsubst %.cpp,$(WEB_BUILD)/obj/%.o,$(WEB_SOURCES)) $(WEB_BUILD)/obj/stb_vorbis_impl.o
# Plain -O2 as on the desktop (the same floats); the game folder comes from
# the page; the stack of the game loop is set aside while the page runs
# (Asyncify), only along the calls that reach flipBackBuffer.
WEB_CXXFLAGS = -std=c++17 -O2 -Wall -Wextra -Wno-unused-parameter -Wno-unused-function -Wno-absolute-paths \
               -I/usr/include/stb -I. -MMD -MP
WEB_LDFLAGS  = -O2 -sASYNCIFY -sASYNCIFY_IMPORTS='["web_wait_for_next_frame"]' -sASYNCIFY_IGNORE_INDIRECT=1 \
               -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB -sENVIRONMENT=web \
               -sFORCE_FILESYSTEM=1
WEB_PAGE     = $(WEB_BUILD)/index.html $(WEB_BUILD)/page.js $(WEB_BUILD)/pacing.js $(WEB_BUILD)/page.css \
               $(WEB_BUILD)/manifest.webmanifest $(WEB_BUILD)/icon-192.png $(WEB_BUILD)/icon-512.png $(WEB_BUILD)/sw.js

web-deps:
	$(call install-missing,$(WEB_PACKAGES))

web-test-deps:
	$(call install-missing,$(WEB_TEST_PACKAGES))

web: web-deps build
	@$(MAKE) --no-print-directory web-files
	@echo "The web build is in $(WEB_BUILD)/ (make web-serve shows it)."

.PHONY: web-files
web-files: $(WEB_BUILD)/burrowbop.js $(WEB_PAGE)

$(WEB_BUILD)/obj/%.o: %.cpp
	@mkdir -p $(dir $@)
	@echo "em++ $<"
	@$(EMXX) $(WEB_CXXFLAGS) -c $< -o $@

# stb_vorbis is not our code: its own warnings stay quiet.
$(WEB_BUILD)/obj/stb_vorbis_impl.o: platform/web/stb_vorbis_impl.c
	@mkdir -p $(dir $@)
	@$(EMCC) -O2 -w -Wno-absolute-paths -I/usr/include/stb -c $< -o $@

$(WEB_BUILD)/burrowbop.js: $(WEB_OBJECTS)
	@echo "Linking $@"
	@$(EMXX) $(WEB_OBJECTS) $(WEB_LDFLAGS) -o $@

-include $(WEB_OBJECTS:.o=.d)

# The game folder as the page unpacks it to /game: the desktop build's data
# with the music as loops instead of the module, and the demos (H). The
# title's part holds the first music section (the one the title plays); the
# other sections, 1 MB of the 2.3, go to the part loaded after. The cues are
# opened at start-up, and the levels and demos weigh 3 KB each compressed:
# they stay in the first.
$(WEB_BUILD)/burrowbop-data.js: $(BUILD)/game/data.dat $(BUILD)/sfx.stamp $(BUILD)/levels.stamp \
                                $(BUILD)/demo.stamp $(BUILD)/game/music/burrowbop.xm $(BUILD)/tools/music_loops
	@rm -rf $(WEB_BUILD)/obj/game $(WEB_BUILD)/obj/more && mkdir -p $(WEB_BUILD)/obj/game/music $(WEB_BUILD)/obj/more/music
	@cp -r $(BUILD)/game/data.dat $(BUILD)/game/sfx $(BUILD)/game/quib $(BUILD)/game/demo $(WEB_BUILD)/obj/game/
	@$(BUILD)/tools/music_loops $(BUILD)/game/music/burrowbop.xm $(WEB_BUILD)/obj/game/music
	@for f in $(WEB_BUILD)/obj/game/music/*.ogg; do \
	  case $$f in *-order0.ogg) ;; *) mv $$f $(WEB_BUILD)/obj/more/music/ ;; esac; done
	@for part in data:game more:more; do \
	  name=burrowbop-$${part%:*}; \
	  (cd $(WEB_BUILD) && $(FILE_PACKAGER) $$name.bin --preload obj/$${part#*:}@/game \
	    --js-output=$$name.js --no-node >/dev/null 2>obj/packager.log) || { cat $(WEB_BUILD)/obj/packager.log; exit 1; }; \
	  gzip -9 -n -c $(WEB_BUILD)/$$name.bin > $(WEB_BUILD)/$$name.bin.gz && mv $(WEB_BUILD)/$$name.bin.gz $(WEB_BUILD)/$$name.bin; \
	done
	@echo "Game data for the page: $$(stat -c %s $(WEB_BUILD)/burrowbop-data.bin) bytes compressed for the title," \
	  "$$(stat -c %s $(WEB_BUILD)/burrowbop-more.bin) after"

$(WEB_BUILD)/index.html: web/index.html $(WEB_BUILD)/burrowbop-data.js
	@sed "s/@BUNDLE_SIZE@/$$(stat -c %s $(WEB_BUILD)/burrowbop-data.bin)/" $< > $@

$(WEB_BUILD)/page.js $(WEB_BUILD)/pacing.js $(WEB_BUILD)/page.css $(WEB_BUILD)/manifest.webmanifest: $(WEB_BUILD)/%: web/%
	@mkdir -p $(WEB_BUILD)
	@cp $< $@

$(WEB_BUILD)/icon-%.png: $(BUILD)/game/data.dat $(BUILD)/tools/gen_icon
	@mkdir -p $(WEB_BUILD)
	@$(BUILD)/tools/gen_icon $< $@ $*

# The worker's stamp: a hash of every file it keeps, so any change to the
# game is a new worker and a new cache.
WEB_KEPT = $(filter-out $(WEB_BUILD)/sw.js,$(WEB_PAGE)) $(WEB_BUILD)/burrowbop.js $(WEB_BUILD)/burrowbop-data.js
$(WEB_BUILD)/sw.js: web/sw.js $(WEB_KEPT)
	@sed "s/@BUILD_STAMP@/$$(cd $(WEB_BUILD) && cat $(notdir $(WEB_KEPT)) burrowbop.wasm burrowbop-data.bin \
	  burrowbop-more.js burrowbop-more.bin | sha256sum | cut -c1-16)/" $< > $@

web-serve: web
	@echo "BURROWBOP: http://127.0.0.1:$(WEB_PORT)/  (Ctrl+C stops)"
	@cd $(WEB_BUILD) && python3 -m http.server --bind 127.0.0.1 $(WEB_PORT) >/dev/null

# The page in a real browser (Debian's chromium, headless, driven over its
# DevTools protocol by tests/web/browser_test.js): title, Play, walking with
# the keyboard and with the touch d-pad, and no console error on the way.
# Before it: the page's frame pacing (node), and the web backend's music
# loops and Vorbis reader, compiled for this machine.
test-web: web web-test-deps $(WEB_BUILD)/obj/native/compat_test
	$(WEB_BUILD)/obj/native/compat_test $(WEB_BUILD)/obj/game/music/burrowbop-order0.ogg
	node tests/web/pacing_test.js
	@rm -rf $(WEB_BUILD)/reference && $(BUILD)/tools/snapshot $(BUILD)/game $(WEB_BUILD)/reference >/dev/null
	node tests/web/browser_test.js $(WEB_BUILD)

WEB_COMPAT_NATIVE = tests/web/compat_test.cpp platform/web/module_loops.cpp platform/web/vorbis_stb.cpp
$(WEB_BUILD)/obj/native/compat_test: $(WEB_COMPAT_NATIVE) platform/sound_backends.h platform/web/stb_vorbis_impl.c
	@mkdir -p $(dir $@)
	@gcc -O2 -w -I/usr/include/stb -c platform/web/stb_vorbis_impl.c -o $(dir $@)stb_vorbis_impl.o
	@g++ -std=c++17 -O2 -Wall -Wextra -Wno-unused-parameter -I. -I/usr/include/stb \
	  $(WEB_COMPAT_NATIVE) $(dir $@)stb_vorbis_impl.o -lm -o $@

# The two commands of the README: `make run` and `make test`. Both install what the
# build needs from Debian's packages when it is missing, then configure and build.
BUILD       ?= build
ASAN_BUILD  ?= build-asan
PACKAGE_BUILD ?= build-package
DRILL       ?= menu
JOBS        ?= $(shell nproc)
RUN_PACKAGES  = build-essential cmake pkg-config libsdl2-dev libxext-dev libpng-dev
PACKAGE_PACKAGES = $(RUN_PACKAGES) file
TEST_PACKAGES = $(PACKAGE_PACKAGES) libgtest-dev libgmock-dev clang libclang-rt-14-dev \
                xvfb xauth xdotool valgrind openbox libxtst-dev weston xwayland x11-xkb-utils \
                desktop-file-utils appstream lintian man-db zip libxml2-utils \
                speech-dispatcher speech-dispatcher-espeak-ng espeak-ng pulseaudio pulseaudio-utils
SUDO := $(shell [ "$$(id -u)" -eq 0 ] || echo sudo)
# The web site: Emscripten's compiler, this machine's compiler and libpng for the pages'
# icons, and Debian's chromium for its browser tests.
WEB_BUILD     ?= build-web
WEB_PACKAGES   = emscripten build-essential cmake libpng-dev chromium
EMSCRIPTEN_TOOLCHAIN = /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

.PHONY: run test test-config build deps test-deps node-deps package fuzz fuzz-long bench clean \
        web web-deps web-if-possible scorm

define install_missing
	@missing=$$(for p in $(1); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing Debian packages:" $$missing; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi
endef

deps:
	$(call install_missing,$(RUN_PACKAGES))

test-deps: node-deps
	$(call install_missing,$(TEST_PACKAGES))

# What the browser tests run in the page beside ours (a SCORM run-time, axe-core,
# Lighthouse): npm packages pinned by the committed lock file, into node_modules/.
node-deps:
	$(call install_missing,nodejs)
	@command -v npm >/dev/null || $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq npm
	npm ci --no-audit --no-fund --loglevel=error

# `make run` builds only the programs (tests off, no GoogleTest needed) unless the build
# folder was already set up for the tests; `make test` turns them on.
$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

test-config: test-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRILLS_TESTS=ON
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DDRILLS_SANITIZE=ON -DDRILLS_TESTS=ON

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/$(DRILL)

test: test-config web-if-possible
	cmake --build $(BUILD) -j $(JOBS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# The Debian package: programs only, installed under /usr, in $(PACKAGE_BUILD)/, built
# with Debian's hardening flags (dpkg-buildflags) like any package of the distribution.
package:
	$(call install_missing,$(PACKAGE_PACKAGES))
	export DEB_BUILD_MAINT_OPTIONS=hardening=+all; \
	CXXFLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	LDFLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	  -DDRILLS_TESTS=OFF
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(PACKAGE_BUILD) build-fuzz $(WEB_BUILD)

# ---------------------------------------------------------------------------------------
# The web site: `make web` builds it into $(WEB_BUILD)/site (for a web server) and
# $(WEB_BUILD)/usb (one file a page, runs from file://). Configured with Emscripten's
# toolchain file directly: emcmake passes node a flag that node 20 refuses.
web-deps:
	$(call install_missing,$(WEB_PACKAGES))

$(WEB_BUILD)/CMakeCache.txt:
	cmake -S web -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=$(EMSCRIPTEN_TOOLCHAIN)

# BANKS=DIR puts that folder's bank files into the site, for the menu to list (kept for
# later builds until another folder is given).
web: web-deps $(WEB_BUILD)/CMakeCache.txt
	$(if $(BANKS),cmake -S web -B $(WEB_BUILD) -DDRILLS_WEB_BANKS=$(abspath $(BANKS)))
	cmake --build $(WEB_BUILD) -j $(JOBS)

# `make test` builds the site for its browser tests; only where emscripten or chromium
# cannot be installed at all are those tests skipped (they report the missing site).
web-if-possible:
	@if $(MAKE) --no-print-directory web-deps; then $(MAKE) --no-print-directory web; \
	else echo "The browser tests are skipped: emscripten or chromium cannot be installed"; fi

# ---------------------------------------------------------------------------------------
# SCORM packages for a school's learning platform, from the single-file pages: one zip per
# drill and SCORM version (1.2, 2004 4th edition) in $(SCORM_BUILD)/. `make scorm BANK=FILE`
# makes its drill's two on a teacher's bank (NAME.tense.txt or NAME.joiner.txt), checked
# first; MASTERY=PERCENT sets the pass mark (80 unless given).
SCORM_BUILD    ?= $(WEB_BUILD)/scorm
SCORM_PACKAGES  = zip
SCORM_OPTIONS   = --usb $(WEB_BUILD)/usb --out-folder $(SCORM_BUILD) \
                  $(if $(MASTERY),--mastery '$(MASTERY)')

scorm: web build
	$(call install_missing,$(SCORM_PACKAGES))
	@set -e; for version in 1.2 2004; do \
	  if [ -n '$(BANK)' ]; then \
	    web/scorm/scorm_package.py $(SCORM_OPTIONS) --version $$version --bank '$(BANK)' \
	      --bank-check $(BUILD)/bin/bank_check; \
	  else \
	    for drill in tense joiner; do \
	      web/scorm/scorm_package.py $(SCORM_OPTIONS) --version $$version --drill $$drill; \
	    done; \
	  fi; \
	done

# ---------------------------------------------------------------------------------------
# Fuzzing: libFuzzer with clang, AddressSanitizer and UndefinedBehaviorSanitizer, in its
# own build. `make fuzz` runs every fuzzer side by side for FUZZ_SECONDS with
# FUZZ_WORKERS processes each; `make fuzz-long` is the long run. A finding fails the
# command and is kept in $(FUZZ_BUILD)/findings/.
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_WORKERS ?= 1

$(FUZZ_BUILD)/CMakeCache.txt:
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRILLS_FUZZ=ON \
	  -DCMAKE_CXX_COMPILER=clang++

fuzz: test-deps $(FUZZ_BUILD)/CMakeCache.txt
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	fuzz/run_fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_WORKERS)

fuzz-long:
	$(MAKE) fuzz FUZZ_SECONDS=600 FUZZ_WORKERS=3

# ---------------------------------------------------------------------------------------
# Benchmarks: figures, not tests. `make bench` prints the drills' figures (lessons a
# second in one process, a headless lesson beside --version and a hello-world, the drill
# fuzzers' executions a second), peak memory, a fresh lesson's CPU time beside --version's
# and the instructions callgrind counts (valgrind), and the window's figures when the window
# benchmark is there. The fuzzers come from the fuzz build.
BENCH_PACKAGES = libbenchmark-dev time valgrind

bench: test-config $(FUZZ_BUILD)/CMakeCache.txt
	$(call install_missing,$(BENCH_PACKAGES))
	cmake -S . -B $(BUILD) -DDRILLS_BENCH=ON  # finds libbenchmark-dev if installed just now
	cmake --build $(BUILD) -j $(JOBS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_tense fuzz_joiner
	bench/drill_bench.sh $(BUILD)/bin $(FUZZ_BUILD)/bin
	bench/headless_lesson.sh $(BUILD)/bin
	bench/window_bench.sh $(BUILD)/bin
	bench/handover.sh $(BUILD)/bin
	bench/bank_list.sh $(BUILD)/bin
	@if [ -f $(WEB_BUILD)/site/grammar-drills.wasm ]; then bench/web_page.py $(WEB_BUILD); fi

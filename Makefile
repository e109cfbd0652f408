# Thin wrapper over CMake: `make run` and `make test` set everything up.
#
# Each build folder keeps one configuration, so that `make run` after
# `make test`, and the reverse, rebuild nothing:
#   build/               what `make run` and `make build` make, and what the
#                        other commands use; warnings stay warnings, so that
#                        a newer compiler's new warning never stops anyone
#                        running the program
#   build-windows/       the Windows programs and packages (`make windows`)
#   build-test/          everything, warnings as errors: `make test`'s own
#   build-test-windows/  the Windows programs and their suites, warnings as
#                        errors: `make test`'s own
#   build-asan/          everything with clang and the sanitizers, warnings
#                        as errors (`make test`, `make fuzz`)
BUILD ?= build
WINDOWS_BUILD ?= build-windows
TEST_BUILD ?= build-test
TEST_WINDOWS_BUILD ?= build-test-windows
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
# CMake's own make runs beneath this one: no "Entering directory" lines.
MAKEFLAGS += --no-print-directory

# ON for a folder of the tests, OFF for the others.
werror = $(if $(filter $(TEST_BUILD) $(TEST_WINDOWS_BUILD) $(ASAN_BUILD),$(1)),ON,OFF)

# Each step prints one line and adds its output to the log
# (scripts/quietly.sh): $(BUILD)/build.log, or make test's whole log. A
# make command starts its log afresh; the makes it runs add to it.
LOG ?= $(BUILD)/build.log
QUIETLY = sh $(CURDIR)/scripts/quietly.sh $(abspath $(LOG))
FRESH_LOG = $(if $(filter 0,$(MAKELEVEL)),mkdir -p $(dir $(LOG)) && : >$(LOG),:)

.PHONY: all setup setup-run setup-test setup-windows configure configure-run build program run test check golden \
  bench web web-page serve-web windows windows-cross install uninstall package screenshots clean

all: build

# The Debian packages each use needs, installed when missing (scripts/setup.sh).
setup-run:
	@sh scripts/setup.sh run
setup:
	@sh scripts/setup.sh build
setup-test:
	@sh scripts/setup.sh test
setup-windows:
	@sh scripts/setup.sh windows

# The whole tree, the tests and the benchmarks included.
configure: setup
	@$(FRESH_LOG)
	@$(QUIETLY) "Configuring $(BUILD)/ with the tests (its log: $(LOG))" \
	  cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_TESTS=ON -DTOLVANE_WERROR=$(call werror,$(BUILD))

build: configure
	@$(QUIETLY) "Building $(BUILD)/" cmake --build $(BUILD) -j $(JOBS)

# Only what running the program needs: tolvane, its help file and
# tolvane-calc. A new build folder leaves the tests out; one that has them
# keeps them.
configure-run: setup-run
	@$(FRESH_LOG)
	@$(QUIETLY) "Configuring $(BUILD)/ (its log: $(LOG))" \
	  cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_WERROR=$(call werror,$(BUILD)) \
	  $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DTOLVANE_TESTS=OFF)

program: configure-run
	@$(QUIETLY) "Building tolvane, TOLVANE.HLP and tolvane-calc" \
	  cmake --build $(BUILD) -j $(JOBS) --target tolvane tolvane-calc

run: program
	@echo "Starting $(BUILD)/tolvane"
	@./$(BUILD)/tolvane

# Every test, in the test folders, with one line per step and the whole
# output in $(TEST_LOG); on a failure, the failing step's output.
TEST_LOG = $(TEST_BUILD)/test.log
test: setup-test
	@mkdir -p $(TEST_BUILD) && : >$(TEST_LOG)
	@echo "Testing in $(TEST_BUILD)/, $(TEST_WINDOWS_BUILD)/ and $(ASAN_BUILD)/; the whole log: $(TEST_LOG)"
	@start=$$(date +%s) && \
	  $(MAKE) check BUILD=$(TEST_BUILD) WINDOWS_BUILD=$(TEST_WINDOWS_BUILD) LOG=$(TEST_LOG) WINDOWS_LOG=$(TEST_LOG) && \
	  echo "Every test passed, in $$(($$(date +%s) - start)) s; the whole log: $(TEST_LOG)"

# The steps of `make test`, given its folders and its log. Each ctest run
# has a fresh TMPDIR and fails if a test leaves anything in it. The wine_*
# tests start the Windows programs: they run in the Wine stage alone.
IN_EMPTY_TMPDIR = sh $(CURDIR)/tests/in_empty_tmpdir.sh
CTEST = ctest --output-on-failure --timeout 300 -j $(JOBS)
check: build asan-build
	@$(QUIETLY) "Checking the layout of the C++ files" sh scripts/check_format.sh
	@cd $(BUILD) && $(QUIETLY) "The suite" $(IN_EMPTY_TMPDIR) $(CTEST) -E '^wine_'
	@$(MAKE) web-page WEB=$(BUILD)/web-page
	@$(QUIETLY) "The browser tests" sh tests/web/run.sh $(BUILD) $(BUILD)/web-page
	@$(MAKE) windows-cross WINDOWS_TESTS=ON
	@$(QUIETLY) "The Windows build under Wine" $(IN_EMPTY_TMPDIR) sh tests/windows/run.sh $(BUILD) $(WINDOWS_BUILD) $(JOBS)
	@cd $(ASAN_BUILD) && $(QUIETLY) "The suite under AddressSanitizer and UndefinedBehaviorSanitizer" \
	  env $(SANITIZER_ENV) $(IN_EMPTY_TMPDIR) $(CTEST) -E '^(fuzz|wine)_'
	@cd $(ASAN_BUILD) && $(QUIETLY) "Short fuzz runs" $(IN_EMPTY_TMPDIR) $(CTEST) -R '^fuzz_'

# The whole tree again with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# (any report fails the test that made it), and with libFuzzer's coverage, so
# that the fuzz targets of tests/fuzz are built here too (docs/RELIABILITY.md).
.PHONY: asan-build fuzz soak stress
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
asan-build: LOG = $(ASAN_BUILD)/build.log
asan-build: setup
	@$(FRESH_LOG)
	@$(QUIETLY) "Configuring $(ASAN_BUILD)/" env CC=clang CXX=clang++ \
	  cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_SANITIZE=ON \
	  -DTOLVANE_WERROR=$(call werror,$(ASAN_BUILD)) \
	  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link
	@$(QUIETLY) "Building $(ASAN_BUILD)/ (clang, the sanitizers)" cmake --build $(ASAN_BUILD) -j $(JOBS)

# Every fuzz target for SECONDS seconds (default 600), JOBS at a time.
SECONDS ?= 600
fuzz: asan-build
	@ls $(ASAN_BUILD)/tests/fuzz/*_fuzz | sed 's|.*/\(.*\)_fuzz$$|\1|' | \
	  xargs -P $(JOBS) -I{} sh tests/fuzz/run_fuzz.sh $(ASAN_BUILD)/tests/fuzz/{}_fuzz tests/fuzz/corpus/{} $(SECONDS)

# N random user events into the program (default 100000), from seed SEED.
N ?= 100000
SEED ?= 1
soak: build
	@$(BUILD)/tests/soak/soak $(N) $(SEED)

# Each box opened and closed, and each result box repainted, COUNT times.
COUNT ?= 10000
stress: build
	@$(BUILD)/tests/soak/stress $(COUNT)

# Draws the golden screenshots anew from the current build.
golden: build
	@TOLVANE_REGENERATE_GOLDEN=1 ./$(BUILD)/tests/e2e/e2e_tests --gtest_filter="Screens/*"

# Figures against their floors (docs/PERFORMANCE.md), measured on the build
# that `make run` and `make package` use; needs xvfb-run and valgrind. The
# Windows window is measured under Wine against its Win32 floor, both
# cross-built into $(WINDOWS_BUILD)/ first.
bench: build
	@$(MAKE) windows-cross
	@$(WINDOWS_QUIETLY) "Building the Win32 floor" cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target floor_win32
	@sh bench/run.sh $(BUILD) $(WINDOWS_BUILD)

# The page for the browser, into build-web/: the program compiled with
# Debian's clang for wasm32-wasi from the sources the native build generates.
WEB ?= build-web
web: configure-run
	@$(MAKE) web-page
# The same, from a native build folder that is configured already.
web-page:
	@sh web/setup.sh
	@$(QUIETLY) "Building the sources the page shares with the program" \
	  cmake --build $(BUILD) -j $(JOBS) --target tolvane_fonts tolvane_resources tolvane_help_model tolvane_help_file \
	    tolvane_icon_render
	@$(QUIETLY) "Building the page into $(WEB)/" sh -c '\
	  cmake -S web -B $(BUILD)/web -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/web/wasm32-wasi.cmake \
	    -DTOLVANE_NATIVE_BUILD=$(abspath $(BUILD)) -DTOLVANE_WEB_OUT=$(abspath $(WEB)) && \
	  cmake --build $(BUILD)/web -j $(JOBS)'

# The Windows programs and packages, cross-built with mingw-w64 into
# $(WINDOWS_BUILD)/: tolvane.exe, its console twin tolvane.com,
# tolvane-calc.exe, TOLVANE.HLP, a portable zip and an MSI installer. The
# build-time tools run from the native build in $(BUILD)/, built first.
# WINDOWS_TESTS=ON builds the test suites too (`make test` runs them under
# Wine); a new folder leaves them out, one that has them keeps them.
WINDOWS_LOG ?= $(WINDOWS_BUILD)/build.log
NATIVE_TOOLS = tolvane_fontgen tolvane_rc tolvane_picdraw tolvane_hlpc tolvane_icon_render
WINDOWS_TESTS_FLAG = $(if $(WINDOWS_TESTS),-DTOLVANE_TESTS=$(WINDOWS_TESTS),$(if $(wildcard $(WINDOWS_BUILD)/CMakeCache.txt),,-DTOLVANE_TESTS=OFF))
windows: configure-run
	@mkdir -p $(dir $(WINDOWS_LOG)) && : >$(WINDOWS_LOG)
	@$(MAKE) windows-cross
# The same, from a native build folder that is configured already.
windows-cross: setup-windows
	@$(QUIETLY) "Building the build-time tools in $(BUILD)/" \
	  cmake --build $(BUILD) -j $(JOBS) --target $(NATIVE_TOOLS) tolvane_help_file
	@$(WINDOWS_QUIETLY) "Configuring $(WINDOWS_BUILD)/ for Windows (its log: $(WINDOWS_LOG))" \
	  cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/windows/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_NATIVE_BUILD=$(abspath $(BUILD)) \
	  -DTOLVANE_WERROR=$(call werror,$(WINDOWS_BUILD)) $(WINDOWS_TESTS_FLAG)
	@$(WINDOWS_QUIETLY) "Building the Windows programs, the zip and the installer" \
	  cmake --build $(WINDOWS_BUILD) -j $(JOBS)
WINDOWS_QUIETLY = sh $(CURDIR)/scripts/quietly.sh $(abspath $(WINDOWS_LOG))

# The page on 127.0.0.1:8000, each file sent gzipped to a browser that takes
# it (scripts/serve_web.py). Ctrl+C stops the server: its normal end, so the
# shell that waits for it ends well too and make reports no error.
serve-web: web
	@sh scripts/install_packages.sh python3
	@echo "Tolvane in the browser: http://localhost:8000/ (Ctrl+C stops the server)"
	@trap 'echo "The server has stopped."; exit 0' INT && python3 scripts/serve_web.py $(WEB) 8000

# PREFIX (default /usr/local) is where the program goes; DESTDIR stages it.
# The programs are installed stripped, as in the .deb.
PREFIX ?= /usr/local
install: program
	@cmake --build $(BUILD) -j $(JOBS) --target tolvane_desktop_files >/dev/null
	@DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX) --strip
uninstall: program
	@cmake --build $(BUILD) -j $(JOBS) --target tolvane_desktop_files >/dev/null
	@sh scripts/uninstall.sh $(BUILD) $(PREFIX) $(DESTDIR)

# The .deb, built with CPack into the build folder from what it holds.
package: program
	@$(QUIETLY) "Building the desktop files" cmake --build $(BUILD) -j $(JOBS) --target tolvane_desktop_files
	@cd $(BUILD) && $(QUIETLY) "Packing the .deb" cpack -G DEB
	@echo "The package: $$(ls $(BUILD)/*.deb)"

# Draws the README's screenshots in docs/images/ anew from docs/screenshots.script.
screenshots: build
	@mkdir -p docs/images
	@cd docs/images && $(abspath $(BUILD))/tolvane --headless --script $(CURDIR)/docs/screenshots.script >/dev/null

clean:
	rm -rf $(BUILD) $(WEB) $(WINDOWS_BUILD) $(TEST_BUILD) $(TEST_WINDOWS_BUILD) $(ASAN_BUILD)

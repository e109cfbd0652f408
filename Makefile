# Thin wrapper over CMake: `make run` and `make test` set everything up.
BUILD ?= build
JOBS ?= $(shell nproc)
# CMake's own make runs beneath this one: no "Entering directory" lines.
MAKEFLAGS += --no-print-directory

.PHONY: all setup setup-run setup-test setup-windows configure configure-run build program run test golden bench web \
  serve-web windows windows-cross install uninstall package screenshots clean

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

# Warnings are errors under `make test` (and so in CI), never for `make run`;
# `make build` keeps what the build folder has.
WERROR_FLAG = $(if $(WERROR),-DTOLVANE_WERROR=$(WERROR))
configure: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_TESTS=ON $(WERROR_FLAG) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only what running the program needs: tolvane, its help file and
# tolvane-calc, with the build's output in $(BUILD)/build.log. A new build
# folder leaves the tests out; one that has them keeps them.
RUN_LOG = $(BUILD)/build.log
configure-run: setup-run
	@mkdir -p $(BUILD) && : >$(RUN_LOG)
	@sh scripts/quietly.sh $(RUN_LOG) "Configuring $(BUILD)/ (its log: $(RUN_LOG))" \
	  cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_WERROR=OFF \
	  $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DTOLVANE_TESTS=OFF)

program: configure-run
	@sh scripts/quietly.sh $(RUN_LOG) "Building tolvane, TOLVANE.HLP and tolvane-calc" \
	  cmake --build $(BUILD) -j $(JOBS) --target tolvane tolvane-calc

run: program
	@echo "Starting $(BUILD)/tolvane"
	@./$(BUILD)/tolvane

# Each ctest run has a fresh TMPDIR and fails if a test leaves anything in it.
IN_EMPTY_TMPDIR = sh $(CURDIR)/tests/in_empty_tmpdir.sh
test: WERROR = ON
test: setup-test build asan-build
	@sh scripts/check_format.sh
	@cd $(BUILD) && $(IN_EMPTY_TMPDIR) ctest --output-on-failure --timeout 300 -j $(JOBS) -E '^wine_'
	@sh tests/web/run.sh $(BUILD)
	@$(MAKE) windows-cross WINDOWS_TESTS=ON WERROR=ON
	@echo "The Windows build under Wine:"
	@$(IN_EMPTY_TMPDIR) sh tests/windows/run.sh $(BUILD) $(WINDOWS_BUILD) $(JOBS)
	@echo "The suite again under AddressSanitizer and UndefinedBehaviorSanitizer:"
	@cd $(ASAN_BUILD) && $(SANITIZER_ENV) $(IN_EMPTY_TMPDIR) ctest --output-on-failure --timeout 300 -j $(JOBS) -E '^(fuzz|wine)_'
	@echo "Short fuzz runs:"
	@cd $(ASAN_BUILD) && $(IN_EMPTY_TMPDIR) ctest --output-on-failure --timeout 300 -j $(JOBS) -R '^fuzz_'

# The whole tree again with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# (any report fails the test that made it), and with libFuzzer's coverage, so
# that the fuzz targets of tests/fuzz are built here too (docs/RELIABILITY.md).
.PHONY: asan-build fuzz soak stress
ASAN_BUILD ?= build-asan
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
asan-build: setup
	@CC=clang CXX=clang++ cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_SANITIZE=ON \
	  $(WERROR_FLAG) \
	  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)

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
	@cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target floor_win32 >>$(WINDOWS_LOG)
	@sh bench/run.sh $(BUILD) $(WINDOWS_BUILD)

# The page for the browser, into build-web/: the program compiled with
# Debian's clang for wasm32-wasi from the sources the native build generates.
WEB ?= build-web
web: configure-run
	@sh web/setup.sh
	@sh scripts/quietly.sh $(RUN_LOG) "Building the sources the page shares with the program" \
	  cmake --build $(BUILD) -j $(JOBS) --target tolvane_fonts tolvane_resources tolvane_help_model tolvane_help_file \
	    tolvane_icon_render
	@sh scripts/quietly.sh $(RUN_LOG) "Building the page into $(WEB)/" sh -c '\
	  cmake -S web -B $(BUILD)/web -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/web/wasm32-wasi.cmake \
	    -DTOLVANE_NATIVE_BUILD=$(abspath $(BUILD)) -DTOLVANE_WEB_OUT=$(abspath $(WEB)) && \
	  cmake --build $(BUILD)/web -j $(JOBS)'

# The Windows programs and packages, cross-built with mingw-w64 into
# $(WINDOWS_BUILD)/: tolvane.exe, its console twin tolvane.com,
# tolvane-calc.exe, TOLVANE.HLP, a portable zip and an MSI installer. The
# build-time tools run from the native build in $(BUILD)/, built first.
# WINDOWS_TESTS=ON builds the test suites too (`make test` runs them under
# Wine); a new folder leaves them out, one that has them keeps them.
WINDOWS_BUILD ?= build-windows
WINDOWS_LOG = $(WINDOWS_BUILD)/build.log
NATIVE_TOOLS = tolvane_fontgen tolvane_rc tolvane_picdraw tolvane_hlpc tolvane_icon_render
WINDOWS_TESTS_FLAG = $(if $(WINDOWS_TESTS),-DTOLVANE_TESTS=$(WINDOWS_TESTS),$(if $(wildcard $(WINDOWS_BUILD)/CMakeCache.txt),,-DTOLVANE_TESTS=OFF))
windows: configure-run
	@$(MAKE) windows-cross
# The same, in a native build folder that is configured already.
windows-cross: setup-windows
	@mkdir -p $(WINDOWS_BUILD) && : >$(WINDOWS_LOG)
	@sh scripts/quietly.sh $(WINDOWS_LOG) "Building the build-time tools in $(BUILD)/" \
	  cmake --build $(BUILD) -j $(JOBS) --target $(NATIVE_TOOLS) tolvane_help_file
	@sh scripts/quietly.sh $(WINDOWS_LOG) "Configuring $(WINDOWS_BUILD)/ for Windows (its log: $(WINDOWS_LOG))" \
	  cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/windows/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_NATIVE_BUILD=$(abspath $(BUILD)) -DTOLVANE_WERROR=$(if $(WERROR),$(WERROR),OFF) \
	  $(WINDOWS_TESTS_FLAG)
	@sh scripts/quietly.sh $(WINDOWS_LOG) "Building the Windows programs, the zip and the installer" \
	  cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# Ctrl+C stops the server: its normal end, so the shell that waits for it
# ends well too and make reports no error.
serve-web: web
	@sh scripts/install_packages.sh python3
	@echo "Tolvane in the browser: http://localhost:8000/ (Ctrl+C stops the server)"
	@cd $(WEB) && trap 'echo "The server has stopped."; exit 0' INT && python3 -m http.server 8000 --bind 127.0.0.1

# PREFIX (default /usr/local) is where the program goes; DESTDIR stages it.
# The programs are installed stripped, as in the .deb.
PREFIX ?= /usr/local
install: program
	@cmake --build $(BUILD) -j $(JOBS) --target tolvane_desktop_files >/dev/null
	@DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX) --strip
uninstall: program
	@cmake --build $(BUILD) -j $(JOBS) --target tolvane_desktop_files >/dev/null
	@sh scripts/uninstall.sh $(BUILD) $(PREFIX) $(DESTDIR)

# The .deb, built with CPack into the build folder.
package: build
	@cd $(BUILD) && cpack -G DEB

# Draws the README's screenshots in docs/images/ anew from docs/screenshots.script.
screenshots: build
	@mkdir -p docs/images
	@cd docs/images && $(abspath $(BUILD))/tolvane --headless --script $(CURDIR)/docs/screenshots.script >/dev/null

clean:
	rm -rf $(BUILD) $(WEB) $(ASAN_BUILD) $(WINDOWS_BUILD)

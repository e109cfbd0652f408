# Thin wrapper over CMake: `make run` and `make test` set everything up.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all setup configure build run test golden clean

all: build

setup:
	@sh scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/tolvane

test: build
	@cd $(BUILD) && ctest --output-on-failure --timeout 300 -j $(JOBS)

# Draws the golden screenshots anew from the current build.
golden: build
	@TOLVANE_REGENERATE_GOLDEN=1 ./$(BUILD)/tests/e2e/e2e_tests --gtest_filter="Screens/*"

clean:
	rm -rf $(BUILD)

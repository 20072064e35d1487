# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

# Corvale: setup, build, test, run and benchmark.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all setup configure build test run bench install package format clean

all: build

setup:
	@scripts/setup

configure: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The main job: the desktop application with its main window.
# The build is quiet: its output is shown only when it fails.
run: configure
	@log=$$(mktemp); \
	if ! cmake --build $(BUILD) -j $(JOBS) >"$$log" 2>&1; then cat "$$log" >&2; rm -f "$$log"; exit 1; fi; \
	rm -f "$$log"
	@scripts/run $(BUILD) $(ARGS)

# Installs under PREFIX (default /usr/local); DESTDIR stages it elsewhere.
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package in $(BUILD): apt install ./$(BUILD)/corvale_*.deb
package: build
	@cmake --build $(BUILD) --target package

bench: build
	@scripts/bench $(BUILD)

format:
	@git ls-files -z '*.cpp' '*.h' '*.c' | xargs -0 clang-format -i

clean:
	rm -rf $(BUILD)

# The two commands: `make run` builds Vantry and starts it under Wine;
# `make test` builds everything and runs every test. Both install what is missing.
BUILD   ?= build
NATIVE  := $(BUILD)/native
WIN64   := $(BUILD)/win64
JOBS    ?= $(shell nproc)

.PHONY: all deps native win64 unit fuzz e2e script-tests test bench run stop clean dist dist-check

all: native win64

deps:
	@bash scripts/install-deps.sh

native: deps
	@cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(NATIVE) -j $(JOBS)

win64: deps
	@cmake -S . -B $(WIN64) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64.cmake \
	  -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(WIN64) -j $(JOBS)

# Native unit tests.
unit: native
	@ctest --test-dir $(NATIVE) --output-on-failure -j $(JOBS)

# The file parsers under libFuzzer with AddressSanitizer and UBSan, for a bounded time.
fuzz: deps
	@bash scripts/fuzz.sh $(BUILD)/fuzz

# End-to-end tests: the real Windows binaries under Wine on a virtual desktop
# with three monitors that this target starts and stops.
e2e: win64
	@bash scripts/e2e.sh $(WIN64)

# The scripts themselves: desktops owned safely, an interrupted e2e run leaving
# bin/ as it was.
script-tests: win64
	@bash scripts/tests/run-all.sh $(WIN64)

test: unit fuzz e2e script-tests

bench: native win64
	@bash scripts/bench.sh $(NATIVE) $(WIN64)

# Installs, builds and starts in steps of its own, with the tools' output in logs.
run:
	+@VANTRY_MAKE="$(MAKE)" bash scripts/run.sh $(WIN64)

# The release: dist/Vantry-<version>.zip (the version is in the file VERSION).
dist: win64
	@bash scripts/dist.sh $(WIN64) dist

# That zip unpacked into a folder with a Japanese name and run under Wine.
dist-check: dist
	@VANTRY_DIST_ZIP=$(CURDIR)/dist/Vantry-$(strip $(shell cat VERSION)).zip \
	  bash scripts/e2e.sh $(WIN64) -R '^dist_e2e$$' -V

stop:
	@bash scripts/desktop.sh stop

clean:
	rm -rf $(BUILD)

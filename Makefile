# The two commands: `make run` builds Vantry and starts it under Wine;
# `make test` builds everything and runs every test. Both install what is missing.
BUILD   ?= build
NATIVE  := $(BUILD)/native
WIN64   := $(BUILD)/win64
TSAN    := $(BUILD)/tsan
# The soak run's bench build: the keep question counts down 2 s, not 15.
SOAK    := $(BUILD)/soak
JOBS    ?= $(shell nproc)

.PHONY: all deps native win64 unit tsan fuzz e2e script-tests test bench soak run stop clean dist dist-check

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

# The unit tests of the code shared between threads (the hook's thread, the
# key map's lock, the window jobs and the program's commands that give them
# work), again under ThreadSanitizer.
TSAN_TESTS := hooklib_hook_tests window_jobs_tests app_tests
tsan: deps
	@cmake -S . -B $(TSAN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS=-fsanitize=thread \
	  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread >/dev/null
	@cmake --build $(TSAN) -j $(JOBS) --target $(TSAN_TESTS)
	@set -e; for t in $(TSAN_TESTS); do \
	  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 $$(find $(TSAN)/tests -name $$t -type f); done

# The scripts themselves: desktops owned safely, an interrupted e2e run leaving
# bin/ as it was.
script-tests: win64
	@bash scripts/tests/run-all.sh $(WIN64)

test: unit tsan fuzz e2e script-tests

bench: native win64
	@bash scripts/bench.sh $(NATIVE) $(WIN64)

# A long run of a resident Vantry under Wine, its costs printed along the way;
# VANTRY_SOAK_SCALE=0.05 for a short one.
soak: deps
	@cmake -S . -B $(SOAK) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DVANTRY_BENCH_KEEP_SECONDS=2 >/dev/null
	@cmake --build $(SOAK) -j $(JOBS) --target soak_run
	@bash scripts/soak.sh $(SOAK)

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

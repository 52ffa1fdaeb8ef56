# The two entry points are `make run` and `make test`; both install what they need.
# `make fuzz` and `make bench` are the by-hand runs (README: Fuzzing and benchmarks);
# `make tidy` runs the static checks and the format check; `make format` rewrites to the house style.
.PHONY: deps build-debug build-release build-fuzz run demo test tidy format format-check fuzz fuzz-seeds bench clean

# A window (when a display is present) stays until it is closed; a headless run stops after 600 frames.
FRAMES ?= $(if $(DISPLAY)$(WAYLAND_DISPLAY),0,600)
JOBS ?= $(shell nproc)
# Seconds each fuzz target runs; CI passes FUZZ_SECONDS=30.
FUZZ_SECONDS ?= 3600
# Fuzz targets run at once.
FUZZ_JOBS ?= $(JOBS)
# `make demo`: the replay played, the folder its fresh server and device live
# in, and SPEED=fast for the quick headless pass.
INPUT ?= tests/data/replays/session.replay
RUN_DIR ?= build/demo
SPEED ?=
FUZZ_TARGETS ?= $(sort $(basename $(notdir $(wildcard fuzz/targets/*.cpp))))

deps:
	@scripts/install-deps.sh

build-release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -- -j$(JOBS)

build-debug: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -- -j$(JOBS)

build-fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -- -j$(JOBS)

# The client against the local game server, which runs for the client's run only.
run: build-release
	@scripts/run-local.sh build/release $(FRAMES)

# A replay against a fresh local server on its test clock; fails on any
# difference from the recording (README: Replays).
demo: build-release
	@scripts/demo.sh build/release "$(INPUT)" "$(RUN_DIR)" "$(SPEED)"

test: build-debug
	cd build/debug && ctest --output-on-failure -j$(JOBS)

# The checks of .clang-tidy over the product code; any hit fails. It needs only the
# debug configuration's compile commands, and skips units unchanged since a clean run.
tidy: deps format-check
	@cmake --preset debug >/dev/null
	@scripts/run-tidy.py build/debug --jobs $(JOBS)

# Rewrites the tracked C++ files with the committed .clang-format; format-check
# (run by `make tidy`, so by CI) fails on any file that differs.
format:
	@scripts/check-format.sh --fix

format-check:
	@scripts/check-format.sh

fuzz: build-fuzz
	@scripts/run-fuzz.sh $(FUZZ_SECONDS) $(FUZZ_JOBS) $(FUZZ_TARGETS)

# Rewrites the committed seed corpora with the project's own writers.
fuzz-seeds: build-fuzz
	./build/fuzz/fuzz/tamrel_fuzz_seeds fuzz/corpus

bench: build-release
	@cmake --build --preset release --target tamrel_benchmarks -- -j$(JOBS)
	@scripts/run-bench.sh

clean:
	rm -rf build

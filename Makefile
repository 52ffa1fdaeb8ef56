# The two entry points are `make run` and `make test`; both install what they need.
.PHONY: deps build-debug build-release run test clean

FRAMES ?= 600
JOBS ?= $(shell nproc)

deps:
	@scripts/install-deps.sh

build-release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -- -j$(JOBS)

build-debug: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -- -j$(JOBS)

run: build-release
	./build/release/app/tamrel_client --settings config/settings.json --frames $(FRAMES)

test: build-debug
	cd build/debug && ctest --output-on-failure -j$(JOBS)

clean:
	rm -rf build

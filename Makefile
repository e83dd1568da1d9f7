# The two commands of the README: `make run` and `make test`; `make deb` builds the Debian package.
BUILD ?= build
JOBS  ?= $(shell nproc)
MODEL ?= $(BUILD)/models/cube-euclidean.vknp

.PHONY: all setup configure build run test bench deb clean

all: build

setup:
	@bash scripts/setup.sh

configure: setup
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	@bash scripts/run.sh $(BUILD) $(MODEL)

# Tests and benchmarks are on for the tests, whatever the build tree was configured with.
test: configure
	@grep -qx 'BUILD_TESTING:BOOL=ON' $(BUILD)/CMakeCache.txt && grep -qx 'VORLAKINE_BENCH:BOOL=ON' $(BUILD)/CMakeCache.txt \
	  || cmake -S . -B $(BUILD) -DBUILD_TESTING=ON -DVORLAKINE_BENCH=ON
	@cmake --build $(BUILD) -j$(JOBS)
	@bash scripts/with-xvfb.sh ctest --test-dir $(BUILD) -j$(JOBS) --output-on-failure --timeout 900

bench: build
	@bash scripts/bench.sh $(BUILD)

deb: build
	@cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)

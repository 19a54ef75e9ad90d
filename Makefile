# Thin wrapper over CMake. `make run` and `make test` are the two commands
# a newcomer needs; both install what is missing first.
JOBS      ?= $(shell nproc)
BUILD     := build
ASAN      := build-asan
FUZZ      := build-fuzz
RUN_DIR   := run

# The format check of `make test`; CHECK_FORMAT=off skips it.
CHECK_FORMAT ?= on

.PHONY: deps build run test test-plain test-asan test-fuzz check check-includes check-format bench clean

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# Starts zunta in a scratch copy of the sample data, so the samples stay clean.
run: build
	@scripts/prepare-sample $(BUILD) $(RUN_DIR)
	@cd $(RUN_DIR) && ../$(BUILD)/zunta $(ARGS)

# The quick checks of the tree come first, then the long stages.
test: check build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-asan
	@$(MAKE) --no-print-directory test-fuzz

test-asan: deps
	@cmake -S . -B $(ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZUNTA_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN) -j $(JOBS)
	@cd $(ASAN) && ctest --output-on-failure -j $(JOBS) -LE 'realwindow|scripts'

# The libFuzzer targets of fuzz/, built with clang, each run for a fixed
# number of inputs.
test-fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ) -G Ninja -DZUNTA_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build $(FUZZ) -j $(JOBS) --target fuzzers
	@scripts/run-fuzzers $(FUZZ)

# Includes along the layers of src/ (rules at the top of scripts/check-includes),
# and every C++ file formatted as .clang-format says.
check: check-includes $(if $(filter on,$(CHECK_FORMAT)),check-format)

check-includes: deps
	@scripts/check-includes

check-format: deps
	@scripts/check-format

bench: build
	@for b in $(BUILD)/bench/*_bench; do $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

clean:
	rm -rf $(BUILD) $(ASAN) $(FUZZ) $(RUN_DIR)

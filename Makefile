# Thin wrapper over CMake. `make run` and `make test` are the two commands
# a newcomer needs; both install what is missing first.
JOBS      ?= $(shell nproc)
BUILD     := build
ASAN      := build-asan
FUZZ      := build-fuzz
BENCH     := build-rel
PACKAGE   := build-pkg
RUN_DIR   := run
PREFIX    ?= /usr/local

# The format and the clang-tidy check of `make test`; CHECK_FORMAT=off and
# CHECK_TIDY=off skip them.
CHECK_FORMAT ?= on
CHECK_TIDY   ?= on
# The folders of src/ that clang-tidy checks; none named checks all of src/.
TIDY_FOLDERS ?=

.PHONY: deps configure build build-run run sample test test-plain test-asan test-fuzz check check-includes check-format \
  check-tidy bench install package test-package clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

# Everything: the programs, the tests, the fuzz-free benchmarks.
build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only what running needs: zunta with its libraries, the sample builder and
# zunta-data, which the README runs from build/ on the sample school.
build-run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target zunta zunta-sample zunta-data

# Starts zunta in $(RUN_DIR), a copy of the sample school made on the first
# run only: passwords, results and classes added there stay from one run to
# the next. `make sample` makes it afresh.
run: build-run
	@[ -d $(RUN_DIR) ] || scripts/prepare-sample $(BUILD) $(RUN_DIR)
	@cd $(RUN_DIR) && "$(abspath $(BUILD))/zunta" $(ARGS)

# Throws away what $(RUN_DIR) holds and makes the sample school there anew.
sample: build-run
	@scripts/prepare-sample $(BUILD) $(RUN_DIR)

# The quick checks of the tree come first, then the long stages. These are
# independent: they build and run side by side, and each one's output is
# shown whole when it ends. What ends in the longest wait goes first: the
# plain stage's tests include real windows that take half a minute of waiting
# once it is built, and the fuzz stage ends with its slowest target alone;
# the sanitizer stage, at the lowest priority, takes the processors they
# leave.
test: check
	@$(MAKE) --no-print-directory -j3 --output-sync=target test-plain test-asan test-fuzz \
	  FUZZ_PRIORITY="nice -n 5" ASAN_PRIORITY="nice -n 10"

# What runs the fuzz and sanitizer stages: plain on their own, at a lower
# priority beside the other stages in `make test`.
FUZZ_PRIORITY ?=
ASAN_PRIORITY ?=

test-plain: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	@cmake -S . -B $(ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZUNTA_SANITIZE=ON -DZUNTA_BENCHMARKS=OFF \
	  -DZUNTA_PRECOMPILED_HEADERS=ON >/dev/null
	@$(ASAN_PRIORITY) cmake --build $(ASAN) -j $(JOBS)
	@cd $(ASAN) && $(ASAN_PRIORITY) ctest --output-on-failure -j $(JOBS) -LE 'realwindow|scripts'

# The libFuzzer targets of fuzz/, built with clang, each run for a fixed
# number of inputs.
test-fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ) -G Ninja -DZUNTA_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug \
	  -DZUNTA_PRECOMPILED_HEADERS=ON >/dev/null
	@$(FUZZ_PRIORITY) cmake --build $(FUZZ) -j $(JOBS) --target fuzzers
	@$(FUZZ_PRIORITY) scripts/run-fuzzers $(FUZZ)

# Includes along the layers of src/ (rules at the top of scripts/check-includes),
# every C++ file formatted as .clang-format says, and clang-tidy's findings
# (.clang-tidy) in the files of TIDY_FOLDERS, with the compile commands of
# the plain build (configured first if need be).
check: check-includes $(if $(filter on,$(CHECK_FORMAT)),check-format) $(if $(filter on,$(CHECK_TIDY)),check-tidy)

check-includes: deps
	@scripts/check-includes

check-format: deps
	@scripts/check-format

check-tidy: deps
	@scripts/check-tidy --build $(BUILD) --jobs $(JOBS) $(TIDY_FOLDERS)

# Benchmarks want a Release build of their own.
bench: deps
	@cmake -S . -B $(BENCH) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BENCH) -j $(JOBS)
	@scripts/run-benchmarks $(BENCH)

# Installs zunta, its printing module, korvel (and zunta-data) under PREFIX;
# DESTDIR is honoured.
install: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@cmake --install $(BUILD)

# The Debian package, built with Debian's hardening flags into $(PACKAGE)/.
# ZUNTA_MAINTAINER="Name <address>" names its maintainer (kept in the
# build's cache for the next runs).
package: deps
	@export DEB_BUILD_MAINT_OPTIONS=hardening=+all; \
	  cmake -S . -B $(PACKAGE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DZUNTA_TESTS=OFF \
	    $(if $(ZUNTA_MAINTAINER),-DZUNTA_MAINTAINER='$(ZUNTA_MAINTAINER)') \
	    -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	    -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
	    -DCMAKE_MODULE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)" >/dev/null
	@cmake --build $(PACKAGE) -j $(JOBS)
	@cd $(PACKAGE) && cpack -G DEB
	@lintian --fail-on error $(PACKAGE)/zunta_*.deb

# Installs the package on this machine, runs it from its desktop entries
# under Xvfb and removes it again. Changes the machine: needs root.
test-package: package
	@bash tests/package/package_test.sh $(PACKAGE) $(CURDIR)

clean:
	rm -rf $(BUILD) $(ASAN) $(FUZZ) $(BENCH) $(PACKAGE) $(RUN_DIR)

# Zelkor: `make run` starts the program under Wine, `make test` runs every test.
# Both install what they need on a fresh Debian 12 machine first (tools/setup.sh).
BUILD      ?= build
CACHE      ?= /var/cache/zelkor
JOBS       ?= $(shell nproc)
GENERATOR  := -G Ninja
export ZELKOR_CACHE := $(CACHE)

.PHONY: all setup native win test default-config run bench fuzz clean tree-native tree-win tree-fuzz \
  wine-prefixes native-tests

all: native win

setup:
	@tools/setup.sh

# The build trees without the set-up check, for the targets below.
tree-native:
	@[ -f $(BUILD)/native/CMakeCache.txt ] || cmake -S . -B $(BUILD)/native $(GENERATOR) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELKOR_SANITIZE=ON >/dev/null
	@cmake --build $(BUILD)/native -j $(JOBS)

WIN_CONFIGURE = [ -f $(BUILD)/win/CMakeCache.txt ] || cmake -S . -B $(BUILD)/win $(GENERATOR) \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DZELKOR_MINGW_PREFIX=$(CACHE)/mingw64 \
	  -DCMAKE_PREFIX_PATH=$(CACHE)/mingw64 -DCMAKE_BUILD_TYPE=Release >/dev/null

tree-win:
	@$(WIN_CONFIGURE)
	@cmake --build $(BUILD)/win -j $(JOBS)

# The libFuzzer targets (clang, with AddressSanitizer and UBSan), nothing else.
tree-fuzz:
	@[ -f $(BUILD)/fuzz/CMakeCache.txt ] || cmake -S . -B $(BUILD)/fuzz $(GENERATOR) \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DZELKOR_FUZZ=ON -DZELKOR_TESTS=OFF >/dev/null
	@cmake --build $(BUILD)/fuzz -j $(JOBS) --target fuzzers

# The Wine prefixes of the Windows tests, one per test display.
wine-prefixes:
	@mkdir -p $(BUILD) && tools/wine-prefixes.sh $(BUILD) >/dev/null

native: setup
	@$(MAKE) --no-print-directory tree-native

win: setup
	@$(MAKE) --no-print-directory tree-win

# The three trees build side by side, each with JOBS jobs: the serial steps of
# one (configuring, generators, the last links) leave the cores to the others;
# the Wine prefixes are made meanwhile, and the native tests run on every core
# as soon as the native tree is built. Then the Windows tests under Wine beside
# each fuzz target for FUZZ_SECONDS (default 30; tools/run-tests.sh). Each
# phase prints its time; the last line counts the tests of all.
test:
	@tools/timed.sh set-up tools/setup.sh
	@tools/timed.sh "the three builds and the native tests" \
	  $(MAKE) --no-print-directory -j4 native-tests tree-win tree-fuzz wine-prefixes
	@tools/run-tests.sh rest $(BUILD)

# The native tests once the native tree is built (their failures are counted
# by the last line of `make test`).
native-tests: tree-native
	@tools/run-tests.sh native $(BUILD)

# The native tree with CMake's defaults (no sanitizer, no build type): it must
# build and link like the others; the fuzz replays are the code that differs.
default-config: setup
	@[ -f $(BUILD)/default/CMakeCache.txt ] || cmake -S . -B $(BUILD)/default $(GENERATOR) >/dev/null
	@cmake --build $(BUILD)/default -j $(JOBS)
	@ctest --test-dir $(BUILD)/default -R '^fuzz_replay' -j $(JOBS) --output-on-failure

run: win
	@tools/run.sh $(BUILD)/win

# The Windows programs the benchmarks start under Wine.
WIN_BENCH_TARGETS = Zelkor empty_window adfgx_window_bench phone_list_bench tool_open_bench log_book_edit_bench log_book_field_notes_bench

bench: setup
	@[ -f $(BUILD)/bench/CMakeCache.txt ] || cmake -S . -B $(BUILD)/bench $(GENERATOR) \
	  -DCMAKE_BUILD_TYPE=Release -DZELKOR_BENCH=ON -DZELKOR_TESTS=OFF >/dev/null
	@cmake --build $(BUILD)/bench -j $(JOBS)
	@$(WIN_CONFIGURE)
	@cmake --build $(BUILD)/win -j $(JOBS) --target $(WIN_BENCH_TARGETS)
	@tools/run-benchmarks.sh $(BUILD)/bench $(BUILD)/win

# Each fuzz target for FUZZ_SECONDS (default 60), side by side; what they find
# that reaches new code is added to fuzz/seeds (tools/run-fuzzers.sh).
fuzz: setup
	@$(MAKE) --no-print-directory tree-fuzz
	@JOBS=$(JOBS) tools/run-fuzzers.sh $(BUILD)/fuzz

clean:
	rm -rf $(BUILD)

# The README's commands. Every target installs what is missing first, so a fresh Debian machine
# needs nothing but make and this checkout.
BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
BENCH_ARGS ?= --benchmark_enable_random_interleaving=true
CMAKE_ARGS ?=
RUN_ARGS   ?=
FUZZ_SECONDS ?= 180
PREFIX     ?= /usr/local
DESTDIR    ?=

.PHONY: all deps build run demo install uninstall test test-asan bench fuzz format translations clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/src/shell/quorvane $(RUN_ARGS)

# Quorvane on a fresh copy of examples/memo with settings of its own, removed when it ends.
demo: build
	scripts/demo $(BUILD)/src/shell/quorvane

# The programs go in stripped: the debug information stays in the build folder. CMake's own
# install manifest is not used (uninstall has its list); removed so that a sudo install leaves
# no file in the build folder that the user cannot write again.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip
	rm -f $(BUILD)/install_manifest.txt

# Exactly the files that install puts under $(DESTDIR)$(PREFIX).
uninstall: $(BUILD)/build.ninja
	DESTDIR="$(DESTDIR)" cmake -DPREFIX="$(PREFIX)" -DLIST=$(BUILD)/installed-files.txt \
		-P dist/Uninstall.cmake

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON -DQV_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS)
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target quorvane_bench
	QT_QPA_PLATFORM=offscreen $(BENCH_BUILD)/bench/quorvane_bench $(BENCH_ARGS)

fuzz: deps
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV_FUZZ=ON -DQV_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_wiki
	$(FUZZ_BUILD)/fuzz/fuzz_wiki -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=4096 \
		$(FUZZ_BUILD)/fuzz-corpus fuzz/corpus $(FUZZ_BUILD)/fuzz-seeds

# Brings every catalogue under translations/ up to date with the program's texts (lupdate).
translations: $(BUILD)/build.ninja
	cmake --build $(BUILD) --target update_translations

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)

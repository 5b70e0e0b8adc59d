# The two commands a new user types, `make run` and `make test`, the builds
# they stand on, the install on a Linux desktop, and the sample page, the
# pictures in docs/ and the zip for Windows users. Each installs what is
# missing first (scripts/bootstrap).

JOBS ?= $(shell nproc)
HOST_DIR := build/host
WIN_DIR := build/win
BENCH_HOST_DIR := build/bench-host
LATENCY_DIR := build/latency
TOOLS_DIR := build/tools
DIST_DIR := build/dist
FUZZ_DIR := build/fuzz
FUZZ_SECONDS ?= 600
LAUNCHER_DIR := build/bin
PREFIX ?= /usr/local
export PREFIX DESTDIR

# What a user runs: the Windows programs of scripts/lib/programs (a new one
# is a line there), the host's own tools (a new one is a word here), the
# default skin and the sample set with its page writer.
HOST_TOOLS := skincheck pagetool
# The Linux checker that a user runs, optimised beside the Linux tools: in
# the checkout its launcher's name runs the Windows one, and the install
# puts it in that launcher's place (scripts/install).
LINUX_CHECKER := skincheck
LAUNCHERS := $(shell sed -n 's/^\([a-z][^ ]*\) .*/\1/p' scripts/lib/programs)
NATIVE_TOOLS := $(shell sed -n 's/^\([a-z][^ ]*\) .*/\1/p' scripts/lib/native-tools)
WIN_PROGRAMS := $(shell sed -n 's/^[a-z][^ ]*  *\([^ ]*\)\.exe .*/\1/p' scripts/lib/programs)
WIN_TARGETS := $(WIN_PROGRAMS) $(NATIVE_TOOLS) default_skin samples make_sample_pages desktop_icons

# The folder make was started in, which relative paths given to it are
# taken from (make -C changes the folder, not PWD).
export PELMEMU_CALLER := $(or $(PWD),$(CURDIR))

.PHONY: all run sample test bench latency latency-probe screenshots dist install uninstall bootstrap host win fuzz clean

# The default: everything a user runs, in both trees, and the launchers in
# build/bin that run the Windows programs with Linux paths.
all:
	@scripts/bootstrap
	@$(MAKE) --no-print-directory -s $(HOST_DIR)/build.ninja $(TOOLS_DIR)/build.ninja $(WIN_DIR)/build.ninja
	cmake --build $(HOST_DIR) --target $(HOST_TOOLS) -j$(JOBS)
	cmake --build $(TOOLS_DIR) --target $(NATIVE_TOOLS) $(LINUX_CHECKER) -j$(JOBS)
	cmake --build $(WIN_DIR) --target $(WIN_TARGETS) -j$(JOBS)
	@mkdir -p $(LAUNCHER_DIR)
	@for name in $(LAUNCHERS); do ln -sfn ../../scripts/winlaunch "$(LAUNCHER_DIR)/$$name"; done
	@for name in $(NATIVE_TOOLS); do ln -sfn ../tools/$$name "$(LAUNCHER_DIR)/$$name"; done

# PAGE reaches the script through the environment, never through the
# recipe's text: a path is data.
run: all
	@scripts/run-emulator --from "$$PELMEMU_CALLER" $(WIN_DIR)/pelmemu.exe "$${PAGE:-}"

sample: all
	@scripts/run-emulator $(WIN_DIR)/pelmemu.exe $(WIN_DIR)/samples/page01.pmd

# The window tests drive real programs that must keep up with them: no more
# run at once than the machine has cores (nproc counts those this run may
# use), nor more than JOBS.
WINDOW_TEST_JOBS = $(shell n=$$(nproc); [ $(JOBS) -lt $$n ] && n=$(JOBS); echo $$n)

test:
	@scripts/bootstrap
	@$(MAKE) --no-print-directory all host win latency-probe
	cd $(HOST_DIR) && ctest --output-on-failure -j$(JOBS)
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=30
	scripts/test-session $(WIN_DIR)/keepalive.exe \
		ctest --test-dir $(WIN_DIR) --output-on-failure -j$(WINDOW_TEST_JOBS)

# The speed of the paint, input, page, parse and start-up paths against their
# floors, as one table (scripts/bench). The host's parse is timed in a tree of
# its own, optimised and without the sanitizers, which would dominate its times.
bench:
	@scripts/bootstrap
	@$(MAKE) --no-print-directory win $(BENCH_HOST_DIR)/build.ninja
	cmake --build $(BENCH_HOST_DIR) --target parse_bench -j$(JOBS)
	@scripts/bench $(BENCH_HOST_DIR) $(WIN_DIR)
	@$(MAKE) --no-print-directory latency

# The end-to-end latencies of press, release, editor drag step and save to
# screen: the real programs under Wine on a private display, driven with
# XTEST and read back from the screen by a native probe built in a tree of
# its own (bench/latency/run).
latency:
	@scripts/bootstrap
	@$(MAKE) --no-print-directory win latency-probe
	@bench/latency/run $(LATENCY_DIR)/latency_probe $(WIN_DIR)

latency-probe: $(LATENCY_DIR)/build.ninja
	cmake --build $(LATENCY_DIR) -j$(JOBS)

screenshots:
	@scripts/bootstrap
	@$(MAKE) --no-print-directory win
	@scripts/screenshots $(WIN_DIR)/pelmemu.exe

# The zip for Windows users (scripts/dist): the programs, the default skin,
# the sample skins with their page writer, a Windows README with its
# pictures and a command file that opens the sample set.
dist: all
	scripts/dist $(DIST_DIR)/pelmemu.zip

# The launchers, the programs, the skins, the docs and the desktop's entry,
# icon and page file type under PREFIX (DESTDIR honoured; either, when
# relative, taken from the caller's folder), with a manifest there that
# uninstall removes exactly those files by (scripts/install).
install: all
	@scripts/install --prefix "$$PREFIX" --from "$$PELMEMU_CALLER"

uninstall:
	@scripts/install --uninstall --prefix "$$PREFIX" --from "$$PELMEMU_CALLER"

# Every fuzz target at once for FUZZ_SECONDS (10 minutes unless told), with
# the executions and coverage of each (tests/fuzz/run_fuzzers.sh).
fuzz:
	@scripts/bootstrap
	@$(MAKE) --no-print-directory $(FUZZ_DIR)/build.ninja
	cmake --build $(FUZZ_DIR) -j$(JOBS)
	tests/fuzz/run_fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

bootstrap:
	@scripts/bootstrap

$(HOST_DIR)/build.ninja:
	cmake -S . -B $(HOST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug

# The Linux builds of the designer's tools that a user runs and installs:
# optimised, without the sanitizers of the tests' tree.
$(TOOLS_DIR)/build.ninja:
	cmake -S . -B $(TOOLS_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELMEMU_SANITIZE=OFF

$(LATENCY_DIR)/build.ninja:
	cmake -S bench/latency -B $(LATENCY_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release

$(BENCH_HOST_DIR)/build.ninja:
	cmake -S . -B $(BENCH_HOST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELMEMU_SANITIZE=OFF

$(WIN_DIR)/build.ninja:
	cmake -S . -B $(WIN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake

$(FUZZ_DIR)/build.ninja:
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELMEMU_FUZZ=ON \
		-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++

host: $(HOST_DIR)/build.ninja
	cmake --build $(HOST_DIR) -j$(JOBS)

win: $(WIN_DIR)/build.ninja
	cmake --build $(WIN_DIR) -j$(JOBS)

clean:
	rm -rf build

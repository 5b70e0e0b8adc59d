# The two commands a new user types, `make run` and `make test`, the builds
# they stand on, and the sample page, the pictures in docs/ and the zip for
# Windows users. Each installs what is missing first (scripts/bootstrap).

JOBS ?= $(shell nproc)
HOST_DIR := build/host
WIN_DIR := build/win
BENCH_HOST_DIR := build/bench-host
DIST_DIR := build/dist
FUZZ_DIR := build/fuzz
FUZZ_SECONDS ?= 600
# Page 1 of the sample set as the emulator sees it under Wine: drive Z is /.
SAMPLE_PAGE := Z:$(subst /,\,$(CURDIR))\build\win\samples\page01.pmd

.PHONY: run sample test bench screenshots dist bootstrap host win fuzz clean

run:
	@scripts/bootstrap
	@$(MAKE) --no-print-directory win
	@scripts/run-emulator $(WIN_DIR)/pelmemu.exe $(if $(PAGE),'$(PAGE)')

sample:
	@scripts/bootstrap
	@$(MAKE) --no-print-directory win
	@scripts/run-emulator $(WIN_DIR)/pelmemu.exe '$(SAMPLE_PAGE)'

test:
	@scripts/bootstrap
	@$(MAKE) --no-print-directory host win
	cd $(HOST_DIR) && ctest --output-on-failure -j$(JOBS)
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=30
	scripts/test-session $(WIN_DIR)/keepalive.exe \
		ctest --test-dir $(WIN_DIR) --output-on-failure -j4

# The speed of the paint, input, page, parse and start-up paths against their
# floors, as one table (scripts/bench). The host's parse is timed in a tree of
# its own, optimised and without the sanitizers, which would dominate its times.
bench:
	@scripts/bootstrap
	@$(MAKE) --no-print-directory win $(BENCH_HOST_DIR)/build.ninja
	cmake --build $(BENCH_HOST_DIR) --target parse_bench -j$(JOBS)
	@scripts/bench $(BENCH_HOST_DIR) $(WIN_DIR)

screenshots:
	@scripts/bootstrap
	@$(MAKE) --no-print-directory win
	@scripts/screenshots $(WIN_DIR)/pelmemu.exe

# The emulator, its default skin and the sample skins with their page writer;
# the sample pages are written where the zip is unpacked.
dist:
	@scripts/bootstrap
	@$(MAKE) --no-print-directory win
	rm -rf $(DIST_DIR)
	mkdir -p $(DIST_DIR)/pelmemu/samples $(DIST_DIR)/pelmemu/docs
	cp $(WIN_DIR)/pelmemu.exe $(WIN_DIR)/pagerender.exe $(WIN_DIR)/skincheck.exe $(WIN_DIR)/default00.bmp \
		$(WIN_DIR)/default00.txt README.md $(DIST_DIR)/pelmemu/
	cp docs/skin-format.md $(DIST_DIR)/pelmemu/docs/
	cp $(WIN_DIR)/samples/tide*.bmp $(WIN_DIR)/samples/tide*.txt \
		$(WIN_DIR)/samples/make_sample_pages.exe $(DIST_DIR)/pelmemu/samples/
	cd $(DIST_DIR) && zip -q -r -X pelmemu.zip pelmemu
	@echo "dist: $(DIST_DIR)/pelmemu.zip"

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

# The two commands a new user types, `make run` and `make test`, and the
# builds they stand on. Each installs what is missing first (scripts/bootstrap).

JOBS ?= $(shell nproc)
HOST_DIR := build/host
WIN_DIR := build/win

.PHONY: run test bootstrap host win clean

run:
	@scripts/bootstrap
	@$(MAKE) --no-print-directory win
	@scripts/run-emulator $(WIN_DIR)/pelmemu.exe $(PAGE)

test:
	@scripts/bootstrap
	@$(MAKE) --no-print-directory host win
	cd $(HOST_DIR) && ctest --output-on-failure -j$(JOBS)
	scripts/test-session $(WIN_DIR)/keepalive.exe \
		ctest --test-dir $(WIN_DIR) --output-on-failure -j4

bootstrap:
	@scripts/bootstrap

$(HOST_DIR)/build.ninja:
	cmake -S . -B $(HOST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug

$(WIN_DIR)/build.ninja:
	cmake -S . -B $(WIN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake

host: $(HOST_DIR)/build.ninja
	cmake --build $(HOST_DIR) -j$(JOBS)

win: $(WIN_DIR)/build.ninja
	cmake --build $(WIN_DIR) -j$(JOBS)

clean:
	rm -rf build

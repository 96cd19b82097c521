# Front door of the build. `make test` is what CI runs; `make check` is the fast subset;
# `make test32` runs only the 32-bit suite, in the emulated guest.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_WIN32 = -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release
CMAKE_WIN64 = -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake -DCMAKE_BUILD_TYPE=Release
CMAKE_NATIVE = -DCMAKE_BUILD_TYPE=Debug
CTEST = ctest --test-dir $(BUILD) --output-on-failure --timeout 300

.PHONY: all setup build guest dist test test32 check demo pictures reference clean

all: build

setup:
	tools/setup

$(BUILD)/%/CMakeCache.txt:
	cmake -S . -B $(BUILD)/$* $(CMAKE_$(shell echo $* | tr a-z A-Z)) >/dev/null

# One ctest over the three builds, so that the run ends with one summary.
$(BUILD)/CTestTestfile.cmake:
	mkdir -p $(BUILD)
	printf 'subdirs("native" "win64" "win32")\n' > $@

build: setup $(BUILD)/native/CMakeCache.txt $(BUILD)/win32/CMakeCache.txt $(BUILD)/win64/CMakeCache.txt $(BUILD)/CTestTestfile.cmake
	cmake --build $(BUILD)/native -j $(JOBS)
	cmake --build $(BUILD)/win32 -j $(JOBS)
	cmake --build $(BUILD)/win64 -j $(JOBS)

# The 32-bit test guest (tools/guest): built once, kept in the cache folder.
guest: setup
	tools/guest/build-image >/dev/null

dist: build
	cmake --install $(BUILD)/win32 --prefix dist >/dev/null
	cmake --install $(BUILD)/win64 --prefix dist/win64 >/dev/null
	@ls dist dist/win64

test: build guest
	tools/test-session $(CTEST)

test32: setup guest $(BUILD)/win32/CMakeCache.txt $(BUILD)/CTestTestfile.cmake
	cmake --build $(BUILD)/win32 -j $(JOBS)
	$(CTEST) -L guest32

check: build
	tools/test-session $(CTEST) -LE slow

# The demonstration tour through the runtime stand-in: pictures, transcript and index.html
# (each picture with its caption and the variables of its step) into out/.
demo: build
	tools/demo out $(BUILD)/win64/bin/coursehost.exe
	@echo "out/index.html: the whole tour"

# The passage pictures of the README and docs/passage-markup.md, made by the passage checker's
# preview from the samples in examples/passages/.
pictures: build
	tools/passage-pictures $(abspath $(BUILD))

reference:
	tools/descgen.py reference docs/functions.md

clean:
	rm -rf $(BUILD) dist out

# Front door of the build. `make test` is what CI runs; `make check` is the fast subset;
# `make test32` runs only the 32-bit suite, in the emulated guest.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_WIN32 = -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release
CMAKE_WIN64 = -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake -DCMAKE_BUILD_TYPE=Release
CMAKE_NATIVE = -DCMAKE_BUILD_TYPE=Debug
# `make bench`: the markup walk measured in an optimised native build without sanitizers.
CMAKE_BENCH = -DCMAKE_BUILD_TYPE=Release -DNATIVE_SANITIZE=OFF
CMAKE_FUZZ = -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCOURSEEXT_FUZZ=ON
# `make soak`: random sessions of the box model against edit.dll, SOAK_STEPS steps in all, from
# SOAK_SEED or a random seed (tools/soak).
SOAK_STEPS ?= 100000
SOAK_SEED ?=
# `make fuzz`: seconds per target (the markup target made 13.9 million executions in 1200 s on
# this 2-core machine while other builds and tests ran).
FUZZ_SECONDS ?= 1200
FUZZ_TARGETS = text_mode command_line script markup ansi
CTEST = ctest --test-dir $(BUILD) --output-on-failure --timeout 300

.PHONY: all setup build guest dist test test32 check demo pictures reference clean fuzz bench soak

all: build

setup:
	tools/setup

$(BUILD)/%/CMakeCache.txt:
	cmake -S . -B $(BUILD)/$* $(CMAKE_$(shell echo $* | tr a-z A-Z)) >/dev/null

# One ctest over the four builds, so that the run ends with one summary.
$(BUILD)/CTestTestfile.cmake: Makefile
	mkdir -p $(BUILD)
	printf 'subdirs("native" "fuzz" "win64" "win32")\n' > $@

build: setup $(BUILD)/native/CMakeCache.txt $(BUILD)/fuzz/CMakeCache.txt $(BUILD)/win32/CMakeCache.txt $(BUILD)/win64/CMakeCache.txt $(BUILD)/CTestTestfile.cmake
	cmake --build $(BUILD)/native -j $(JOBS)
	cmake --build $(BUILD)/fuzz -j $(JOBS)
	cmake --build $(BUILD)/win32 -j $(JOBS)
	cmake --build $(BUILD)/win64 -j $(JOBS)

# The 32-bit test guest (tools/guest): built once, kept in the cache folder.
guest: setup
	tools/guest/build-image >/dev/null

# The release archive: dist/courseext-VERSION-win32.zip (tools/distzip.py), from the 32-bit files;
# the authoring kit beside it: dist/courseext-VERSION-authoring-win32.zip (tools/authorkit.py).
dist: build
	cmake --install $(BUILD)/win32 --prefix dist >/dev/null
	cmake --install $(BUILD)/win64 --prefix dist/win64 >/dev/null
	/usr/bin/python3 tools/distzip.py dist $(shell cat VERSION) >/dev/null
	/usr/bin/python3 tools/authorkit.py dist $(shell cat VERSION) >/dev/null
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

# Each fuzz target for FUZZ_SECONDS from its working corpus in $(BUILD)/fuzz-corpus/NAME (kept
# from run to run, so each run goes on where the last ended), its seeds and kept failures; one
# line each with the executions and the coverage gained. A failing input is left in fuzz-out/.
fuzz: setup $(BUILD)/fuzz/CMakeCache.txt
	cmake --build $(BUILD)/fuzz -j $(JOBS)
	mkdir -p fuzz-out
	cd fuzz-out && for t in $(FUZZ_TARGETS); do \
		$(CURDIR)/tools/fuzz-run fuzz $(abspath $(BUILD))/fuzz/bin/$${t}_fuzz $(CURDIR)/fuzz $$t $(FUZZ_SECONDS) \
			$(abspath $(BUILD))/fuzz-corpus/$$t || exit 1; \
	done

# Figures, never asserted: the markup walk against a bare strip loop, repaints of a decorated
# passage against the bare control and against a short passage, operation costs, and the
# shipped sizes against their budgets (bench/README.md keeps the last results).
bench: setup $(BUILD)/bench/CMakeCache.txt $(BUILD)/win32/CMakeCache.txt $(BUILD)/win64/CMakeCache.txt
	JOBS=$(JOBS) bench/run $(BUILD)

# Random sessions against the box and its model; ends with one line "soak: ...".
soak: setup $(BUILD)/win64/CMakeCache.txt
	cmake $(BUILD)/win64 >/dev/null  # a build folder older than the session program learns of it
	cmake --build $(BUILD)/win64 -j $(JOBS) --target edit_session_test edit coursehost
	tools/soak $(BUILD) $(SOAK_STEPS) $(SOAK_SEED)

reference:
	tools/descgen.py reference docs/functions.md

clean:
	rm -rf $(BUILD) dist out fuzz-out

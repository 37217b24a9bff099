# The two commands of the README. Both install what is missing first.
PRESETS := native windows fuzz
JOBS ?= $(shell nproc)

.PHONY: run test bench bootstrap build $(addprefix build-,$(PRESETS)) $(addprefix test-,$(PRESETS))

bootstrap:
	@tools/bootstrap.sh

$(addprefix build-,$(PRESETS)): build-%: bootstrap
	cmake --preset $* >/dev/null
	cmake --build --preset $* -j $(JOBS)

$(addprefix test-,$(PRESETS)): test-%: build-%
	ctest --preset $*

build: $(addprefix build-,$(PRESETS))

# Every test, native and under Wine; ends with CTest's summary.
test: build
	ctest --preset native
	ctest --preset fuzz
	ctest --preset windows

run: build-native build-windows
	tools/run.sh

# Benchmarks, run by hand and never by `make test`: run speed against Unicorn,
# native instructions per MIPS instruction, translation and compile time.
bench: build-native
	cmake --build --preset native --target bench

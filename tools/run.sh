#!/bin/sh
# What `make run` starts until the launcher exists: the Windows reference host
# under Wine on an exemplar module of the Windows build (or, while there is
# none yet, the host's own test module), printing the trace of host calls.
set -eu
cd "$(dirname "$0")/.."
build="${PSX_WINDOWS_BUILD:-build/windows}"
host="$build/overlay/host/psx_host_run.exe"

module=""
if [ -d "$build/overlay/modules" ]; then
  module=$(find "$build/overlay/modules" -name '*.dll' | sort | head -n 1)
fi
[ -n "$module" ] || module="$build/overlay/host/tests/psx_host_test_module.dll"

for needed in "$host" "$module"; do
  if [ ! -f "$needed" ]; then
    echo "run.sh: $needed is missing; build the windows preset first (cmake --build --preset windows)" >&2
    exit 1
  fi
done

echo "run.sh: $module under the reference host"
export WINEDEBUG="${WINEDEBUG:--all}"
# Register 31 is where the run ends: an address in the main program.
exec wine "$host" "$(winepath -w "$module")" --reg 31=0x80030000 "$@"

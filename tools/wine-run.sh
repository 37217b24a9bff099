#!/bin/sh
# Runs a Windows program of the build under Wine, quietly, as CTest's
# emulator for the windows preset.
export WINEDEBUG="${WINEDEBUG:--all}"
exec wine "$@"

#!/bin/sh
# Runs a window test of the Windows build under Wine inside xvfb-run, as
# CTest's emulator. Wine serves the windows of every program in a session
# from the display of the program that started the session, so a window test
# runs alone (RUN_SERIAL) in a session of its own: it waits for the session
# before it to end, and lets its own end before the next test starts.
export WINEDEBUG="${WINEDEBUG:--all}"
wineserver -w
status=0
wine "$@" || status=$?
wineserver -w
exit $status

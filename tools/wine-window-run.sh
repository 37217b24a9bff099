#!/bin/sh
# Runs a window test of the Windows build under Wine inside xvfb-run, as
# CTest's emulator. Wine serves the windows of every program in a session
# from the display of the program that started the session, so a window test
# runs alone (RUN_SERIAL) in a session of its own: it waits for the session
# before it to end, and lets its own end before the next test starts.
export WINEDEBUG="${WINEDEBUG:--all}"
wineserver -w
# Without a window manager on the virtual display, Wine waits two seconds for
# one to confirm that each closing top-level window has gone; the test
# programs' windows (they run as launcher_window_tests.exe, see
# launcher_folder_main.cpp) are left unmanaged instead, so they close at once.
wine reg add 'HKCU\Software\Wine\AppDefaults\launcher_window_tests.exe\X11 Driver' \
    /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 || true
wineserver -w
status=0
wine "$@" || status=$?
wineserver -w
exit $status

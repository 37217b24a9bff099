#!/bin/sh
# What `make run` starts: the launcher of the Windows build under Wine, in a
# build folder laid out under build/run: the launcher as players get it, with
# its debug information and symbols beside it in HM3Launcher.exe.debug; the
# deliverable overlay modules in build/run/overlay-modules, where the game
# runtime looks for them; the tests' stand-in for the game runtime, which only
# records how PLAY started it in launch-record.txt; and, in build/run/test-discs,
# a raw disc image and a stand-in BIOS (tools/make-test-discs.sh) that the
# setup wizard installs end to end. With no display it runs on a virtual one
# and leaves a screenshot of its window in build/run/screenshot.png.
set -eu
cd "$(dirname "$0")/.."
build="${PSX_WINDOWS_BUILD:-build/windows}"
folder="build/run"
launcher="$build/launcher/HM3Launcher.exe"
runtime="$build/launcher/stand-in/Hollowmoor_3__Kelthorn_Recompiled.exe"
modules="$build/overlay/modules/deliverable-modules.txt" # one built module per line, written by the build

for needed in "$launcher" "$launcher.debug" "$runtime" "$modules"; do
  if [ ! -f "$needed" ]; then
    echo "run.sh: $needed is missing; build the windows preset first (cmake --build --preset windows)" >&2
    exit 1
  fi
done

rm -rf "$folder/overlay-modules"
mkdir -p "$folder/overlay-modules"
cp "$launcher" "$launcher.debug" "$runtime" "$folder/"
while IFS= read -r module; do
  cp "$module" "$folder/overlay-modules/"
done < "$modules"
rm -f "$folder/launch-record.txt"
discs="$folder/test-discs"
[ -f "$discs/stand-in-bios.bin" ] || tools/make-test-discs.sh "$discs"
export WINEDEBUG="${WINEDEBUG:--all}"
program="$(winepath -w "$folder/HM3Launcher.exe")"

echo "run.sh: for the setup wizard: $discs/stand-in-bios.bin and $discs/usa.bin"
if [ -n "${DISPLAY:-}" ]; then
  echo "run.sh: the launcher in $folder"
  wine "$program" "$@"
else
  echo "run.sh: no display; the launcher on a virtual one, its picture in $folder/screenshot.png"
  # The screenshot is taken once the launcher has drawn; the display then ends, and the launcher with it.
  xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
    wine explorer /desktop=launcher,1024x768 "$1" &
    for attempt in $(seq 1 60); do
      xwininfo -root -tree | grep -q "Driftmark - Hollowmoor 3" && break
      sleep 0.5
    done
    sleep 2
    import -window root "$2"
    kill $! 2>/dev/null || true' run "$program" "$folder/screenshot.png"
fi
if [ -f "$folder/launch-record.txt" ]; then
  echo "run.sh: the game runtime was started as:"
  iconv -f UTF-16LE -t UTF-8 "$folder/launch-record.txt"
fi

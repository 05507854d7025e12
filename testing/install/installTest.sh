#!/usr/bin/env bash
# The installed layout, checked from outside the build tree. One step per call:
#   installTest.sh <step> <build folder> <source folder> <work folder> [compiler flags]
# install             cmake --install into <work>/prefix and the files every part expects
# ldd                 every installed program and library finds what it links, without
#                     LD_LIBRARY_PATH, in the prefix or the system, never in the build tree
# consumer-cmake      a program outside the tree, built with find_package(qovlink), marks a text
# consumer-pkgconfig  the same program built with pkg-config
# app                 the installed ternvaleapp starts from another folder, loads what it ships
#                     and quits cleanly on SIGTERM
# deb                 cpack -G DEB (without its dependency list) and the layout it lists
set -euo pipefail
umask 022
step=$1 build=$2 source=$3 work=$4 flags=${5:-}
prefix=$work/prefix
unset LD_LIBRARY_PATH

fail() { echo "FAIL: $*" >&2; exit 1; }

# A home, runtime and temporary folder of the run's own, so nothing touches the user's.
private_home() {
  local home=$1
  rm -rf "$home"
  mkdir -p "$home/data" "$home/config" "$home/state" "$home/run" "$home/tmp"
  chmod 700 "$home/run"
  export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_STATE_HOME=$home/state
  export XDG_RUNTIME_DIR=$home/run TMPDIR=$home/tmp
}

# The paths below a root that every installation has (the SDK, its plug-ins and the application).
expected_layout() {
  cat <<'LIST'
bin/ternvaleapp
lib/ternvale/libqovlink.so.1.0.0
lib/ternvale/libqovlink.so.1
lib/ternvale/libqovlink.so
lib/ternvale/libutils.so.1.0.0
lib/ternvale/libparam.so.1.0.0
lib/ternvale/libshape.so.1.0.0
lib/ternvale/libshapepicture.so
lib/ternvale/libdoc.so.1.0.0
lib/ternvale/libdatafeed.so.1.0.0
lib/ternvale/libtransfer.so.1.0.0
lib/ternvale/libexecutor.so.1.0.0
lib/ternvale/libvrexcal.so.1.0.0
lib/ternvale/libfpgaflash.so.1.0.0
lib/ternvale/libmark.so.1.0.0
lib/ternvale/libverprobe.so.1.0.0
lib/plugs/libsvgload.so
lib/plugs/libpltload.so
lib/plugs/libgcodeload.so
lib/plugs/libgerberload.so
lib/plugs/libimgload.so
lib/plugs/libdxfload.so
include/ternvale/qovlink/qovDoc.h
include/ternvale/utils/path.h
include/ternvale/geometry/geometryConcept.h
include/ternvale/mark/markControl.h
lib/cmake/qovlink/qovlinkConfig.cmake
lib/cmake/qovlink/qovlinkConfigVersion.cmake
lib/cmake/qovlink/qovlinkTargets.cmake
lib/pkgconfig/qovlink.pc
share/ternvale/ui/app.ini
share/ternvale/ui/OEM/oem.ini
share/ternvale/ui/theme/default/qss/main.qss
share/applications/ternvale.desktop
share/icons/hicolor/scalable/apps/ternvale.svg
LIST
}

run_consumer() {
  local program=$1
  private_home "$work/home-$(basename "$program")"
  mkdir -p "$work/elsewhere"
  cd "$work/elsewhere"
  rm -rf "$(dirname "$program")/../lib"
  "$program" || fail "$program ended with $?"
  # The SDK's plug-in folder is its installation's, not one beside the program.
  [[ ! -e $(dirname "$program")/../lib/plugs ]] || fail "the SDK made a plug-in folder beside $program"
}

# The files ldd resolves the libraries of a program or library to, with links followed.
resolved_libraries() {
  ldd "$1" | awk '$2 == "=>" && $3 ~ /^\// { print $3 }' | xargs -r realpath
}

# Whether any path read from the input lies in the build tree outside the installation (the
# installation itself is made inside the build tree).
from_build_tree() {
  grep -F -- "$build/" | grep -vF -- "$prefix/" >/dev/null
}

case $step in
install)
  rm -rf "$prefix"
  cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
  while read -r path; do
    [[ -e $prefix/$path ]] || fail "not installed: $path"
  done < <(expected_layout)
  [[ -z $(find "$prefix" -name '*.so*' -path '*/lib/plugs/*.so.*') ]] || fail "plug-ins must keep their plain names"
  [[ ! -e $prefix/lib/ternvale/libverprobe.so ]] || fail "the update-check library is no library to link against"
  [[ ! -e $prefix/bin/res ]] || fail "shipped files belong in share/ternvale"
  if grep -rIl -- "$build" "$prefix/lib/cmake" "$prefix/lib/pkgconfig" "$prefix/include"; then
    fail "installed files name the build tree"
  fi
  ;;
ldd)
  [[ -d $prefix ]] || fail "nothing installed"
  mapfile -t files < <(find "$prefix/bin" "$prefix/lib/ternvale" "$prefix/lib/plugs" -type f)
  (( ${#files[@]} > 10 )) || fail "too few installed files: ${#files[@]}"
  for file in "${files[@]}"; do
    out=$(ldd "$file") || fail "ldd $file"
    if grep -q "not found" <<<"$out"; then echo "$out" >&2; fail "$file misses a library"; fi
    resolved=$(resolved_libraries "$file")
    if from_build_tree <<<"$resolved"; then echo "$out" >&2; fail "$file links from the build tree"; fi
    if readelf -d "$file" | grep -E 'RPATH|RUNPATH' | grep -F -- "$build" >/dev/null; then fail "$file has a run path into the build tree"; fi
  done
  # grep reads the whole list (no -q): an early exit would end realpath with SIGPIPE, which
  # pipefail reports as a failure.
  resolved_libraries "$prefix/bin/ternvaleapp" | grep -x "$prefix/lib/ternvale/libqovlink.so.1.0.0" >/dev/null ||
    fail "ternvaleapp does not take the installed SDK"
  resolved_libraries "$prefix/lib/plugs/libsvgload.so" | grep -x "$prefix/lib/ternvale/libshape.so.1.0.0" >/dev/null ||
    fail "the plug-ins do not take the installed shape library"
  ;;
consumer-cmake)
  rm -rf "$work/consumer-cmake"
  cmake -S "$source/testing/install/consumer" -B "$work/consumer-cmake" -G Ninja \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_FLAGS="$flags" >"$work/consumer-cmake.log" 2>&1 ||
    { cat "$work/consumer-cmake.log"; fail "configure with find_package(qovlink)"; }
  cmake --build "$work/consumer-cmake" >>"$work/consumer-cmake.log" 2>&1 ||
    { cat "$work/consumer-cmake.log"; fail "build with find_package(qovlink)"; }
  run_consumer "$work/consumer-cmake/markText"
  ;;
consumer-pkgconfig)
  rm -rf "$work/consumer-pkgconfig"
  mkdir -p "$work/consumer-pkgconfig"
  export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
  pkg-config --exists qovlink || fail "pkg-config does not know qovlink"
  # shellcheck disable=SC2046,SC2086
  ${CXX:-c++} -std=c++17 $flags "$source/testing/install/consumer/markText.cpp" \
    -o "$work/consumer-pkgconfig/markText" $(pkg-config --cflags --libs qovlink) || fail "build with pkg-config"
  run_consumer "$work/consumer-pkgconfig/markText"
  ;;
app)
  private_home "$work/home-app"
  mkdir -p "$work/elsewhere"
  cd "$work/elsewhere"
  export QT_QPA_PLATFORM=offscreen
  # The toolkit's offscreen platform leaves its screen objects at exit; the application's own
  # leaks are the app tests' to find. Here the exit status must be the program's own.
  export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
  "$prefix/bin/ternvaleapp" >"$work/app.log" 2>&1 &
  pid=$!
  # Up once the main window listens for a second start.
  socket=$XDG_RUNTIME_DIR/ternvaleapp/my_local_socket
  for _ in $(seq 1200); do
    [[ -S $socket ]] && break
    kill -0 "$pid" 2>/dev/null || { cat "$work/app.log"; fail "ternvaleapp ended during start-up"; }
    sleep 0.1
  done
  [[ -S $socket ]] || { kill -KILL "$pid"; cat "$work/app.log"; fail "ternvaleapp did not come up"; }
  maps=$(cat "/proc/$pid/maps")
  for lib in lib/plugs/libsvgload.so lib/plugs/libdxfload.so lib/ternvale/libqovlink.so.1.0.0; do
    grep -qF "$prefix/$lib" <<<"$maps" || { kill -KILL "$pid"; fail "ternvaleapp did not load $prefix/$lib"; }
  done
  if awk '{ print $6 }' <<<"$maps" | from_build_tree; then kill -KILL "$pid"; fail "ternvaleapp loaded files of the build tree"; fi
  kill -TERM "$pid"
  status=0
  wait "$pid" || status=$?
  cat "$work/app.log"
  (( status == 0 )) || fail "ternvaleapp ended with $status on SIGTERM"
  # What the program did is in its log; standard error keeps only what a user must see.
  logs=("$work/app.log" "$XDG_STATE_HOME"/qovlink/logs/*.log)
  ! grep -q "failed to load main.qss" "${logs[@]}" || fail "the style sheet was not found"
  grep -qF "\"$prefix/share/ternvale/ui/theme/default/qss/main.qss\"" "${logs[@]}" ||
    fail "the style sheet was not read from the installation"
  # The catalogues are built into the program; the chosen one was found and installed.
  grep -qE '":/Resources/lang/tr_[a-z_]+\.qm"' "${logs[@]}" || fail "no translation catalogue loaded"
  grep -q "Stop signal" "${logs[@]}" || fail "the stop signal did not reach the event loop"
  ;;
deb)
  rm -rf "$work/deb"
  mkdir -p "$work/deb"
  # dpkg-shlibdeps reads the symbols of every library the package links and takes minutes;
  # the package made here is only listed, so its dependencies are left out.
  cpack -G DEB -B "$work/deb" --config "$build/CPackConfig.cmake" -D CPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF \
    >"$work/deb.log" 2>&1 || { cat "$work/deb.log"; fail "cpack -G DEB"; }
  package=$(find "$work/deb" -maxdepth 1 -name 'ternvale_*.deb')
  [[ -n $package ]] || fail "no ternvale_*.deb"
  listing=$(dpkg-deb -c "$package" | awk '{ print $6 }' | sed 's|^\./||')
  while read -r path; do
    grep -qx "usr/$path" <<<"$listing" || fail "the package lacks usr/$path"
  done < <(expected_layout)
  [[ $(dpkg-deb -f "$package" Package) == ternvale ]] || fail "the package is not named ternvale"
  ;;
*)
  fail "unknown step $step"
  ;;
esac
echo "$step: ok"

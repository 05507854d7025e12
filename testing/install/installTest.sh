#!/usr/bin/env bash
# The installed layout, checked from outside the build tree. One step per call:
#   installTest.sh <step> <build folder> <source folder> <work folder> [compiler flags] [package]
# install             cmake --install into <work>/prefix and the files every part expects
# ldd                 every installed program and library finds what it links, without
#                     LD_LIBRARY_PATH, in the prefix or the system, never in the build tree;
#                     each is linked with relocations read-only and bound at start
# consumer-cmake      a program outside the tree, built with find_package(qovlink), marks a text,
#                     also once installed with its own install(TARGETS)
# consumer-clang      the same program built by clang without any language flag of its own
# consumer-pkgconfig  the same program built with pkg-config
# app                 the installed ternvaleapp starts from another folder, loads what it ships,
#                     writes nothing below the prefix, loads nothing its package does not
#                     depend on, and quits cleanly on SIGTERM
# packages            cpack -G DEB into <work>/packages, as the packages ship (stripped, with
#                     their dependency lists); the deb and lintian steps read what it made
# deb                 the three packages, the layout they list, no maintainer scripts, the
#                     library package's shlibs, through which dpkg-shlibdeps resolves a program
#                     linked with the SDK
# lintian             lintian reports no error and no warning on the packages (on the one
#                     package named, if one is)
set -euo pipefail
umask 022
step=$1 build=$2 source=$3 work=$4 flags=${5:-} package=${6:-}
prefix=$work/prefix
packages=$work/packages
# pkg-config's folder of the architecture the build is for (CMAKE_LIBRARY_ARCHITECTURE).
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null)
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
  cat <<LIST
bin/ternvaleapp
lib/ternvale/libqovlink.so.1.0.0
lib/ternvale/libqovlink.so.1
lib/ternvale/libqovlink.so
lib/ternvale/libutils.so.1.0.0
lib/ternvale/libutilscrypto.so
lib/ternvale/libparam.so.1.0.0
lib/ternvale/libshape.so.1.0.0
lib/ternvale/libshapepicture.so
lib/ternvale/libshapeimaging.so
lib/ternvale/libdoc.so.1.0.0
lib/ternvale/libdatafeed.so.1.0.0
lib/ternvale/libtransfer.so.1.0.0
lib/ternvale/libexecutor.so.1.0.0
lib/ternvale/libvrexcal.so.1.0.0
lib/ternvale/libfpgaflash.so.1.0.0
lib/ternvale/libmark.so.1.0.0
lib/ternvale/libverprobe.so.1.0.0
lib/ternvale/plugs/libsvgload.so
lib/ternvale/plugs/libpltload.so
lib/ternvale/plugs/libgcodeload.so
lib/ternvale/plugs/libgerberload.so
lib/ternvale/plugs/libimgload.so
lib/ternvale/plugs/libdxfload.so
lib/ternvale/plugs/appOnlineWeb.so
lib/ternvale/plugs/appLineChart.so
lib/ternvale/plugs/appPictureWork.so
lib/ternvale/plugs/appVectorise.so
include/ternvale/qovlink/qovDoc.h
include/ternvale/utils/path.h
include/ternvale/geometry/geometryConcept.h
include/ternvale/mark/markControl.h
lib/cmake/qovlink/qovlinkConfig.cmake
lib/cmake/qovlink/qovlinkConfigVersion.cmake
lib/cmake/qovlink/qovlinkTargets.cmake
lib/$multiarch/pkgconfig/qovlink.pc
share/ternvale/ui/app.ini
share/ternvale/ui/OEM/oem.ini
share/ternvale/ui/theme/default/qss/main.qss
share/applications/ternvale.desktop
share/icons/hicolor/scalable/apps/ternvale.svg
share/mime/packages/ternvale.xml
share/man/man1/ternvaleapp.1.gz
LIST
}

# The package each path of expected_layout belongs to.
package_of() {
  case $1 in
    lib/ternvale/libshapepicture.so|lib/ternvale/libshapeimaging.so|lib/ternvale/libutilscrypto.so) echo libqovlink1 ;;
    include/*|lib/cmake/*|lib/*/pkgconfig/*|lib/ternvale/lib*.so) echo libqovlink-dev ;;
    # The application's modules (app*.so) beside the SDK's importer plug-ins (lib*.so).
    bin/*|share/*|lib/ternvale/libverprobe.*|lib/ternvale/plugs/app*.so) echo ternvale ;;
    *) echo libqovlink1 ;;
  esac
}

# The packages that installed the files named on standard input (nothing for a file no package
# owns), in one query; the package database may name a library by its path below /usr or
# below the root.
owners_of() {
  local paths=() file
  while read -r file; do
    [[ -n $file ]] || continue
    file=$(realpath -m "$file")
    paths+=("$file" "${file#/usr}")
  done
  (( ${#paths[@]} )) || return 0
  { dpkg -S "${paths[@]}" 2>/dev/null || true; } | sed -e '/^diversion /d' -n -e 's|^\(.*\): /.*|\1|p' | tr ',' '\n' |
    sed -e 's/^ *//' -e 's/:.*//' | sort -u
}

# The three packages cpack made in the folder, by package name.
declare -A debs
find_debs() {
  local file
  for file in "$1"/*.deb; do
    debs[$(dpkg-deb -f "$file" Package)]=$file
  done
  for name in libqovlink1 libqovlink-dev ternvale; do
    [[ -n ${debs[$name]:-} ]] || fail "no package $name"
  done
}

run_consumer() {
  local program=$1
  private_home "$work/home-$(basename "$(dirname "$program")")"
  mkdir -p "$work/elsewhere"
  rm -rf "$(dirname "$program")/../lib"
  (cd "$work/elsewhere" && LD_PRELOAD=${run_preload:-} "$program") || fail "$program ended with $?"
  # The SDK's plug-in folder is its installation's, not one beside the program.
  [[ ! -e $(dirname "$program")/../lib/plugs ]] || fail "the SDK made a plug-in folder beside $program"
}

# Builds the consumer with CMake (compiler and flags as given), installs it with its own
# install(TARGETS) and runs the built and the installed program.
cmake_consumer() {
  local name=$1 compiler=$2 cxxflags=$3
  rm -rf "$work/$name" "$work/$name-installed"
  cmake -S "$source/testing/install/consumer" -B "$work/$name" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_FLAGS="$cxxflags" >"$work/$name.log" 2>&1 ||
    { cat "$work/$name.log"; fail "configure with find_package(qovlink)"; }
  cmake --build "$work/$name" >>"$work/$name.log" 2>&1 ||
    { cat "$work/$name.log"; fail "build with find_package(qovlink)"; }
  cmake --install "$work/$name" --prefix "$work/$name-installed" >>"$work/$name.log" 2>&1 ||
    { cat "$work/$name.log"; fail "install of the consumer"; }
  run_consumer "$work/$name/markText"
  run_consumer "$work/$name-installed/bin/markText"
}

# dpkg-shlibdeps reads objdump's dynamic relocations only to find copy relocations (a symbol
# a program copies in is one it needs from a library), and lintian keeps readelf's but reads
# none of them; a sanitized library has hundreds of thousands of relocations, and they took a
# third of dpkg-shlibdeps' time and half of lintian's. The objdump and readelf this puts in the
# folder, for the front of the path, leave out every relocation record but the copy ones.
tools_keeping_copy_relocations() {
  local tool path
  rm -rf "$1"
  mkdir -p "$1"
  for tool in objdump readelf; do
    path=$(command -v $tool) || fail "no $tool"
    # grep's status 1 (no line left) is no failure of the tool.
    printf '#!/bin/bash\nset -o pipefail\n%q "$@" | { LC_ALL=C grep -vE " R_[A-Z0-9_]*_(RELATIVE|IRELATIVE|64|GLOB_DAT|JUMP_SLOT|DTPMOD64|DTPOFF64|TPOFF64) "; (( $? <= 1 )); }\n' "$path" >"$1/$tool"
    chmod +x "$1/$tool"
  done
}

# The files ldd resolves the libraries of a program or library to, with links followed; with a
# second argument, read from ldd's output already taken.
resolved_libraries() {
  if (( $# > 1 )); then printf '%s\n' "$2"; else ldd "$1"; fi |
    awk '$2 == "=>" && $3 ~ /^\// { print $3 }' | xargs -r realpath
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
  [[ ! -e $prefix/lib/plugs ]] || fail "the plug-ins belong in the SDK's own folder"
  # A project opens from the file manager: the desktop entry names the project files' type, which
  # the shared-mime-info entry gives the document suffix of app.ini; the window is the entry's.
  desktop=$prefix/share/applications/ternvale.desktop
  grep -qx 'StartupWMClass=ternvaleapp' "$desktop" || fail "the desktop entry lacks StartupWMClass=ternvaleapp"
  grep -qx 'MimeType=application/x-ternvale-project;' "$desktop" || fail "the desktop entry names no project type"
  suffix=$(sed -n 's/^DocExtensionName=//p' "$prefix/share/ternvale/ui/app.ini" | tr -d '\r')
  [[ -n $suffix ]] || fail "app.ini names no document suffix"
  grep -q "<mime-type type=\"application/x-ternvale-project\">" "$prefix/share/mime/packages/ternvale.xml" &&
    grep -q "<glob pattern=\"\*\.$suffix\"/>" "$prefix/share/mime/packages/ternvale.xml" ||
    fail "the project type does not match *.$suffix"
  if grep -rIl -- "$build" "$prefix/lib/cmake" "$prefix/lib/$multiarch/pkgconfig" "$prefix/include"; then
    fail "installed files name the build tree"
  fi
  ;;
ldd)
  [[ -d $prefix ]] || fail "nothing installed"
  mapfile -t files < <(find "$prefix/bin" "$prefix/lib/ternvale" -type f)
  (( ${#files[@]} > 10 )) || fail "too few installed files: ${#files[@]}"
  for file in "${files[@]}"; do
    out=$(ldd "$file") || fail "ldd $file"
    if grep -q "not found" <<<"$out"; then echo "$out" >&2; fail "$file misses a library"; fi
    resolved=$(resolved_libraries "$file" "$out")
    if from_build_tree <<<"$resolved"; then echo "$out" >&2; fail "$file links from the build tree"; fi
    dynamic=$(readelf -d "$file")
    if grep -E 'RPATH|RUNPATH' <<<"$dynamic" | grep -F -- "$build" >/dev/null; then fail "$file has a run path into the build tree"; fi
    # As the distribution links its packages: relocations read-only once loaded (relro), every
    # symbol bound at start (-z now).
    grep -qE 'FLAGS.*NOW' <<<"$dynamic" || fail "$file is not linked with -z now"
    readelf -lW "$file" | grep -q GNU_RELRO || fail "$file is not linked with relro"
  done
  # grep reads the whole list (no -q): an early exit would end realpath with SIGPIPE, which
  # pipefail reports as a failure.
  resolved_libraries "$prefix/bin/ternvaleapp" | grep -x "$prefix/lib/ternvale/libqovlink.so.1.0.0" >/dev/null ||
    fail "ternvaleapp does not take the installed SDK"
  resolved_libraries "$prefix/lib/ternvale/plugs/libsvgload.so" | grep -x "$prefix/lib/ternvale/libshape.so.1.0.0" >/dev/null ||
    fail "the plug-ins do not take the installed shape library"
  ;;
consumer-cmake)
  cmake_consumer consumer-cmake "${CXX:-c++}" "$flags"
  ;;
consumer-clang)
  command -v clang++ >/dev/null || fail "no clang++"
  # The consumer names no language level: the SDK's targets bring it. A sanitized SDK needs
  # its compiler's sanitizer runtime loaded first.
  if [[ -n $flags ]]; then
    run_preload=$("${CXX:-c++}" -print-file-name=libasan.so)
  fi
  cmake_consumer consumer-clang clang++ ""
  ;;
consumer-pkgconfig)
  rm -rf "$work/consumer-pkgconfig"
  mkdir -p "$work/consumer-pkgconfig"
  export PKG_CONFIG_PATH=$prefix/lib/$multiarch/pkgconfig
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
  # Without a display: with one, the offscreen platform loads GLX and the graphics drivers,
  # which the package does not depend on.
  unset DISPLAY WAYLAND_DISPLAY
  # The toolkit's offscreen platform leaves its screen objects at exit; the application's own
  # leaks are the app tests' to find. Here the exit status must be the program's own.
  export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
  # Whatever the run writes below the prefix is newer than this mark.
  mark=$work/app-started
  touch "$mark"
  sleep 1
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
  for lib in lib/ternvale/plugs/libsvgload.so lib/ternvale/plugs/libdxfload.so lib/ternvale/libqovlink.so.1.0.0; do
    grep -qF "$prefix/$lib" <<<"$maps" || { kill -KILL "$pid"; fail "ternvaleapp did not load $prefix/$lib"; }
  done
  if awk '{ print $6 }' <<<"$maps" | from_build_tree; then kill -KILL "$pid"; fail "ternvaleapp loaded files of the build tree"; fi
  loaded=$(awk '$6 ~ /^\/usr\/lib\/.*\.so/ { print $6 }' <<<"$maps" | sort -u)
  kill -TERM "$pid"
  status=0
  wait "$pid" || status=$?
  cat "$work/app.log"
  (( status == 0 )) || fail "ternvaleapp ended with $status on SIGTERM"
  written=$(find "$prefix" -newer "$mark")
  [[ -z $written ]] || fail "ternvaleapp wrote below its installation: $written"
  # Every system library the program loaded comes from a package the application's package
  # depends on: the packages of the libraries its installed files link (found by
  # dpkg-shlibdeps) or the ones the packages name themselves (the toolkit's plug-ins). Fonts are
  # left out: the toolkit maps whichever fonts the system's font configuration offers.
  depends=$(sed -n 's/^set(CPACK_DEBIAN_\(APP\|RUNTIME\)_PACKAGE_DEPENDS "\(.*\)")$/\2/p' "$build/CPackConfig.cmake" |
    tr ',' '\n' | sed -e 's/(.*//' -e 's/[[:space:]]//g')
  linked=$(find "$prefix/bin" "$prefix/lib/ternvale" -type f -exec ldd {} + 2>/dev/null |
    awk '$2 == "=>" && $3 ~ /^\// { print $3 }' | sort -u | owners_of)
  while read -r owner; do
    [[ -n $owner ]] || continue
    grep -qx -- "$owner" <<<"$depends"$'\n'"$linked" ||
      fail "ternvaleapp loaded files of $owner, which its package does not depend on: $(dpkg -L "$owner" | grep -xF -f <(sed 's|^/usr||' <<<"$loaded"; echo "$loaded") | head -3)"
  done < <(owners_of <<<"$loaded")
  # What the program did is in its log; standard error keeps only what a user must see.
  logs=("$work/app.log" "$XDG_STATE_HOME"/qovlink/logs/*.log)
  ! grep -q "failed to load main.qss" "${logs[@]}" || fail "the style sheet was not found"
  grep -qF "\"$prefix/share/ternvale/ui/theme/default/qss/main.qss\"" "${logs[@]}" ||
    fail "the style sheet was not read from the installation"
  # The catalogues are built into the program; the chosen one was found and installed.
  grep -qE '":/Resources/lang/tr_[a-z_]+\.qm"' "${logs[@]}" || fail "no translation catalogue loaded"
  grep -q "Stop signal" "${logs[@]}" || fail "the stop signal did not reach the event loop"
  ;;
packages)
  rm -rf "$packages"
  mkdir -p "$packages"
  tools_keeping_copy_relocations "$work/tools"
  PATH=$work/tools:$PATH cpack -G DEB -B "$packages" --config "$build/CPackConfig.cmake" >"$work/packages.log" 2>&1 ||
    { cat "$work/packages.log"; fail "cpack -G DEB"; }
  find_debs "$packages"
  ;;
deb)
  rm -rf "$work/deb"
  mkdir -p "$work/deb"
  find_debs "$packages"
  declare -A listings
  for name in "${!debs[@]}"; do
    listings[$name]=$(dpkg-deb -c "${debs[$name]}" | awk '{ print $6 }' | sed 's|^\./||')
  done
  while read -r path; do
    owner=$(package_of "$path")
    grep -qx "usr/$path" <<<"${listings[$owner]}" || fail "$owner lacks usr/$path"
  done < <(expected_layout)
  # The libraries are in a private folder the loader does not search: no package runs ldconfig.
  for name in "${!debs[@]}"; do
    control=$(dpkg-deb --ctrl-tarfile "${debs[$name]}" | tar -t) || fail "$name has no readable control member"
    ! grep -qE '^(\./)?(postinst|postrm)$' <<<"$control" || fail "$name carries maintainer scripts: $control"
  done
  dpkg-deb -f "${debs[ternvale]}" Depends | grep -q 'libqovlink1 (= ' || fail "ternvale does not depend on libqovlink1"
  dpkg-deb -f "${debs[libqovlink-dev]}" Depends | grep -q 'libqovlink1 (= ' ||
    fail "libqovlink-dev does not depend on libqovlink1"
  # dpkg-shlibdeps finds the library package of a program linked with the SDK through the
  # package's shlibs, as it does once the package is installed.
  tree=$work/deb/shlibs
  mkdir -p "$tree/debian"
  dpkg-deb -R "${debs[libqovlink1]}" "$tree/debian/libqovlink1"
  grep -q '^libqovlink 1 libqovlink1' "$tree/debian/libqovlink1/DEBIAN/shlibs" || fail "no shlibs entry for libqovlink.so.1"
  printf 'Source: probe\n\nPackage: probe\nArchitecture: any\n' >"$tree/debian/control"
  echo 'int main(void) { return 0; }' >"$tree/probe.c"
  (cd "$tree" && cc probe.c -o probe -Wl,--no-as-needed,--allow-shlib-undefined \
    -L debian/libqovlink1/usr/lib/ternvale -l:libqovlink.so.1 -Wl,-rpath,/usr/lib/ternvale) || fail "probe link"
  tools_keeping_copy_relocations "$work/deb/tools"
  depends=$(cd "$tree" && PATH=$work/deb/tools:$PATH dpkg-shlibdeps -O -ldebian/libqovlink1/usr/lib/ternvale probe 2>"$work/deb/shlibdeps.log") ||
    { cat "$work/deb/shlibdeps.log"; fail "dpkg-shlibdeps of a program linked with the SDK"; }
  grep -q 'libqovlink1 (>= ' <<<"$depends" || { cat "$work/deb/shlibdeps.log"; fail "dpkg-shlibdeps did not find libqovlink1: $depends"; }
  ;;
lintian)
  command -v lintian >/dev/null || fail "no lintian (scripts/setup installs it)"
  find_debs "$packages"
  # A sanitized build links its programs without position independence (see the top-level
  # CMakeLists.txt): that warning belongs to the test build, not to the packages.
  suppress=()
  [[ -z $flags ]] || suppress=(--suppress-tags hardening-no-pie)
  checked=("${debs[@]}")
  if [[ -n $package ]]; then
    [[ -n ${debs[$package]:-} ]] || fail "no package $package"
    checked=("${debs[$package]}")
  fi
  tools_keeping_copy_relocations "$work/lintian-tools-$package"
  # lintian leaves some of its index files in the temporary folder: it gets one of its own,
  # removed once the report is read.
  scratch=$work/lintian-tmp-$package
  rm -rf "$scratch"
  mkdir -p "$scratch"
  report=$(PATH=$work/lintian-tools-$package:$PATH TMPDIR=$scratch lintian --no-cfg "${suppress[@]}" "${checked[@]}" 2>&1) || true
  rm -rf "$scratch"
  echo "$report"
  ! grep -qE '^[EW]: ' <<<"$report" || fail "lintian reports errors or warnings"
  ;;
*)
  fail "unknown step $step"
  ;;
esac
echo "$step: ok"

#!/usr/bin/env bash
# Makes the Debian package, checks it with lintian, installs it with apt-get, runs the installed programs and
# removes the package again.
#
#   scripts/check_deb.sh [BUILD_DIR]                 # all steps; without BUILD_DIR a release build in build-release
#   scripts/check_deb.sh --package-only BUILD_DIR    # the package and lintian (any user)
#   scripts/check_deb.sh --install-only BUILD_DIR    # installs the package made before (root, or sudo)
#
# The package lands in BUILD_DIR/deb. Installing needs root or sudo; without either the install step exits 77
# (skipped). It leaves alone a machine on which the package is installed already.
set -euo pipefail
cd "$(dirname "$0")/.."

package=1
install=1
case "${1:-}" in
--package-only) install=0; shift ;;
--install-only) package=0; shift ;;
esac
build="${1:-}"
if [ -z "$build" ]; then
    build=build-release
    if [ "$package" = 1 ]; then
        cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHS_BUILD_TESTS=OFF -DHS_BUILD_BENCH=OFF
        cmake --build "$build"
    fi
fi
build="$(cd "$build" && pwd)"
out="$build/deb"

if [ "$package" = 1 ]; then
    rm -rf "$out"
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out.log" 2>&1 || { cat "$out.log"; exit 1; }
fi
debs=("$out"/hearthstead_*.deb)
if [ "${#debs[@]}" != 1 ] || [ ! -f "${debs[0]}" ]; then
    echo "no single hearthstead_*.deb in $out" >&2
    exit 1
fi
deb="${debs[0]}"

if [ "$package" = 1 ]; then
    echo "== $(basename "$deb")"
    dpkg-deb --info "$deb"
    dpkg-deb --contents "$deb"
    # Every error fails; the warnings that stay are named in the README.
    echo "== lintian"
    lintian --fail-on error --info "$deb"
fi
[ "$install" = 1 ] || exit 0

SUDO=""
if [ "$(id -u)" != 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then SUDO="sudo -n"; else
        echo "installing the package needs root or sudo: skipped" >&2
        exit 77
    fi
fi
# One install check at a time on a machine: another would remove the programs under this one.
exec 9>/tmp/hearthstead-deb-check.lock
flock 9
if dpkg-query -W -f='${Status}' hearthstead 2>/dev/null | grep -q "ok installed"; then
    echo "hearthstead is installed on this machine already: the install check leaves it alone" >&2
    exit 77
fi
export DEBIAN_FRONTEND=noninteractive
trap '$SUDO apt-get purge -y -q -o DPkg::Lock::Timeout=300 hearthstead >/dev/null' EXIT
$SUDO apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=300 "$deb"
echo "== installed programs"
# The installed programs, not any of the build folder's: a clean PATH.
version="$(env -i PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen HOME="$(mktemp -d)" hearthstead --version)"
echo "$version"
expected="$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")"
case "$version" in
*" $expected") ;;
*) echo "hearthstead --version: expected version $expected" >&2; exit 1 ;;
esac
help="$(env -i PATH=/usr/bin:/bin calendar-cli --help)"
echo "${help%%$'\n'*}"
test -f /usr/share/doc/hearthstead/copyright
test -f /usr/share/doc/hearthstead/changelog.gz
dpkg-query -W -f='${Status}\n' hearthstead | grep -q "ok installed"
$SUDO apt-get purge -y -q -o DPkg::Lock::Timeout=300 hearthstead
trap - EXIT
if command -v hearthstead >/dev/null 2>&1 || [ -e /usr/share/doc/hearthstead ]; then
    echo "the package left files behind" >&2
    exit 1
fi
echo "installed, ran and removed"

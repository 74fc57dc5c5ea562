# Shared by run.sh and test.sh: installs the Debian packages the build needs when any is missing.
HS_PACKAGES="g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev \
libjpeg62-turbo-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation xvfb xauth \
libcli11-dev nlohmann-json3-dev hyperfine desktop-file-utils appstream-util shared-mime-info libxml2-utils \
clang libclang-rt-14-dev \
python3 python3-icalendar python3-xlib locales lintian dpkg-dev file \
at-spi2-core python3-pyatspi gir1.2-atspi-2.0 python3-gi dbus-daemon dbus-bin"

hs_install_missing() {
    local missing=""
    for p in $HS_PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    echo "Installing:$missing"
    local SUDO=""
    if [ "$(id -u)" != "0" ]; then
        if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
            echo "Missing packages:$missing (run as root or install sudo)" >&2; return 1; fi
    fi
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -q && $SUDO apt-get install -y -q --no-install-recommends $missing
}

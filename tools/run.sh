#!/usr/bin/env bash
# Set-up, build and run in one place.
#   tools/run.sh play   installs what is missing, builds build/ and starts the game
#   tools/run.sh test   installs what is missing, builds build-test/ with the sanitizers and runs every test
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES="cmake g++ clang make pkg-config libsdl2-dev libfreetype-dev libtinyxml-dev libvorbis-dev
libjpeg62-turbo-dev libpng-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev
libpixman-1-dev libboost-graph-dev fonts-dejavu-core"

install_packages() {
    local missing=""
    for p in $PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
}

jobs=$(nproc)
case "${1:-}" in
    play)
        install_packages
        cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_TESTS=OFF
        cmake --build build -j "$jobs"
        cd build && exec ./quorvel
        ;;
    test)
        install_packages
        cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_SANITIZE=ON
        cmake --build build-test -j "$jobs"
        cd build-test
        ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
            ctest --output-on-failure -j "$jobs"
        ;;
    *)
        echo "usage: tools/run.sh play|test" >&2
        exit 2
        ;;
esac

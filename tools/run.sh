#!/usr/bin/env bash
# Set-up, build and run in one place.
#   tools/run.sh play   installs what is missing, builds build/ and starts the game
#   tools/run.sh test   installs what is missing, builds build-test/ with the sanitizers and runs every test
#   tools/run.sh golden writes again the camp's reference frame (tests/play/golden/) from the
#                       build-test/ build, after a change to the camp's look that is meant
#   tools/run.sh tsan   builds build-tsan/ with ThreadSanitizer and runs the tests of the loading screen,
#                       the one place where a second thread runs
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES="cmake g++ clang make pkg-config libsdl2-dev libfreetype-dev libtinyxml-dev libvorbis-dev
libjpeg62-turbo-dev libpng-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev
libpixman-1-dev libboost-graph-dev fonts-dejavu-core"
# libFuzzer's runtime for the fuzz targets (only recommended by clang, so named here).
PACKAGES="$PACKAGES libclang-rt-14-dev"
# A virtual X server for the SDL input test, and xdotool to play the real game on it.
PACKAGES="$PACKAGES xvfb xdotool"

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

# Every tests/fuzz/NAME.cpp is a libFuzzer target: built with clang in build-fuzz/ and run for a
# short fixed time each. A crash, leak or sanitizer report fails the run; the input that caused it
# is kept as build-fuzz/artifacts/NAME-crash-... and the corpus grows in build-fuzz/corpus/NAME.
FUZZ_SECONDS=${FUZZ_SECONDS:-15}
run_fuzz_targets() {
    command -v clang++ >/dev/null 2>&1 || { echo "clang++ not installed: fuzz targets skipped"; return 0; }
    local targets=""
    for src in tests/fuzz/*.cpp; do
        [ -e "$src" ] && targets="$targets $(basename "$src" .cpp)"
    done
    [ -z "$targets" ] && return 0
    cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
        -DCMAKE_CXX_COMPILER=clang++ -DQUORVEL_FUZZ=ON -DQUORVEL_BENCH=OFF || return 1
    cmake --build build-fuzz -j "$jobs" --target $targets || return 1
    mkdir -p build-fuzz/artifacts
    local failed=""
    # Absolute paths: a target may change its working folder before libFuzzer reads the seeds.
    local root="$PWD"
    for t in $targets; do
        mkdir -p "build-fuzz/corpus/$t"
        local seeds=""
        [ -d "tests/fuzz/seeds/$t" ] && seeds="$root/tests/fuzz/seeds/$t"
        echo "fuzzing $t for ${FUZZ_SECONDS}s"
        if ! ASAN_OPTIONS=detect_leaks=1 "build-fuzz/$t" -max_total_time="$FUZZ_SECONDS" -timeout=10 \
                -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$root/build-fuzz/artifacts/$t-" \
                "$root/build-fuzz/corpus/$t" $seeds > "build-fuzz/$t.log" 2>&1; then
            tail -n 60 "build-fuzz/$t.log"
            failed="$failed $t"
        fi
    done
    if [ -n "$failed" ]; then
        echo "fuzz targets that found a fault:$failed" >&2
        return 1
    fi
    echo "fuzz targets passed:$targets"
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
        # The fuzz targets run first, so that the run still ends with CTest's summary; a fault
        # they find fails the run after the tests.
        fuzz_status=0
        run_fuzz_targets || fuzz_status=1
        cd build-test
        ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
            ctest --output-on-failure -j "$jobs"
        exit $fuzz_status
        ;;
    golden)
        install_packages
        cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_SANITIZE=ON
        cmake --build build-test -j "$jobs" --target tests_play
        cd build-test
        QUORVEL_UPDATE_GOLDEN=1 ./tests_play --gtest_filter=GamePlayTest.OneGoldenFrameOfANewGame
        echo "look at tests/play/golden/new-game-camp.png before committing it"
        ;;
    tsan)
        install_packages
        cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_TSAN=ON -DQUORVEL_BENCH=OFF
        cmake --build build-tsan -j "$jobs" --target tests_screens tests_play
        cd build-tsan
        # Each play runs in a process of its own, as CTest gives it.
        TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
            ctest --output-on-failure -j "$jobs" -R 'LoadingScreenTest|FrontEndPlayTest.*(Loading|Boot)'
        ;;
    *)
        echo "usage: tools/run.sh play|test|golden|tsan" >&2
        exit 2
        ;;
esac

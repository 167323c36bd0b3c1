# Configures and builds the project into a build folder. Sourced by the scripts.
# tamrik_build BUILD_DIR [CMAKE_OPTION…] [-- TARGET…]: every target unless some are named.
tamrik_build() {
    local build_dir=$1
    shift
    local options=() targets=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        options+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift
    targets=("$@")
    # Cache hits across clones in other folders (CI builds a fresh clone), and for files compiled
    # against a precompiled header.
    export CCACHE_BASEDIR=$TAMRIK_ROOT CCACHE_NOHASHDIR=1
    export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    # A folder made by another generator is made again.
    if [ -f "$build_dir/CMakeCache.txt" ] &&
        ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$build_dir/CMakeCache.txt"; then
        rm -rf "$build_dir"
    fi
    cmake -S "$TAMRIK_ROOT" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "${options[@]}" >/dev/null
    cmake --build "$build_dir" -j2 ${targets[@]:+--target "${targets[@]}"}
}

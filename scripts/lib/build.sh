# Configures and builds the project into a build folder. Sourced by the scripts.
tamrik_build() {
    local build_dir=$1
    shift
    # Cache hits across clones in other folders (CI builds a fresh clone).
    export CCACHE_BASEDIR=$TAMRIK_ROOT CCACHE_NOHASHDIR=1
    cmake -S "$TAMRIK_ROOT" -B "$build_dir" -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@" >/dev/null
    cmake --build "$build_dir" -j2
}

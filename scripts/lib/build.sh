# Configures and builds the project into a build folder. Sourced by the scripts.
tamrik_build() {
    local build_dir=$1
    shift
    cmake -S "$TAMRIK_ROOT" -B "$build_dir" -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@" >/dev/null
    cmake --build "$build_dir" -j2
}

# Configures and builds a tree with Ninja and ccache: <root>/build by default, or the
# folder given second, configured with the CMake options that follow it.
qm_build() {
  local root=$1
  local tree=${2:-$root/build}
  shift $(( $# < 2 ? $# : 2 ))
  export CCACHE_BASEDIR="$root"
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/quillmart-ccache}"
  export CCACHE_NOHASHDIR=1
  if [ ! -f "$tree/build.ninja" ]; then
    cmake -S "$root" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  fi
  cmake --build "$tree" -j "${QM_BUILD_JOBS:-$(nproc)}"
}

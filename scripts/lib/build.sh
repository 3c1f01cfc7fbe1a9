# Configures and builds the tree in <root>/build with Ninja and ccache: every target, or
# only the targets named after the root.
qm_build() {
  local root=$1
  shift
  export CCACHE_BASEDIR="$root"
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/quillmart-ccache}"
  export CCACHE_NOHASHDIR=1
  if [ ! -f "$root/build/build.ninja" ]; then
    cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
  cmake --build "$root/build" -j "$(nproc)" ${1:+--target "$@"}
}

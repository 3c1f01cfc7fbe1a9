# Configures and builds a tree with Ninja and ccache.

# qm_build_tree <root> <tree> [CMake options...]: configures <tree> with the options when it
# is new, then builds every target there.
qm_build_tree() {
  local root=$1
  local tree=$2
  shift 2
  qm_configure "$root" "$tree" "$@"
  cmake --build "$tree" -j "${QM_BUILD_JOBS:-$(nproc)}"
}

# qm_build <root> [targets...]: <root>/build, every target or only the ones named.
qm_build() {
  local root=$1
  shift
  qm_configure "$root" "$root/build"
  cmake --build "$root/build" -j "${QM_BUILD_JOBS:-$(nproc)}" ${1:+--target "$@"}
}

qm_configure() {
  local root=$1
  local tree=$2
  shift 2
  export CCACHE_BASEDIR="$root"
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/quillmart-ccache}"
  export CCACHE_NOHASHDIR=1
  # QM_WERROR=ON in the environment (CI sets it) turns warnings into errors, on a tree
  # configured before as well.
  if [ -n "${QM_WERROR:-}" ]; then
    set -- "$@" "-DQM_WERROR=$QM_WERROR"
  fi
  if [ ! -f "$tree/build.ninja" ] || [ -n "${QM_WERROR:-}" ]; then
    cmake -S "$root" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  fi
}

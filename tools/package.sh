#!/usr/bin/env bash
# Builds the Debian package starlock_<version>_<arch>.deb from a Release build (build-package/)
# and checks it with lintian, which must report no errors. Prints the package's path last.
#   tools/package.sh
# The package depends on the libraries the game links and on those it opens at run time
# (libcurl, SDL_mixer), and takes DejaVu from fonts-dejavu-core. docs/install.md has the details.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
jobs=${STARLOCK_JOBS:-$(nproc 2>/dev/null || echo 2)}
[ "$jobs" -gt 6 ] && jobs=6
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Debian's hardening flags (fortified functions, read-only relocations, bound at start-up).
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTARLOCK_TESTS=OFF -DSTARLOCK_BENCH=OFF \
      -DSTARLOCK_SYSTEM_FONTS=ON -DCMAKE_INSTALL_BINDIR=bin \
      -DCMAKE_CXX_FLAGS="-D_FORTIFY_SOURCE=2 -fstack-protector-strong" \
      -DCMAKE_EXE_LINKER_FLAGS="-Wl,-z,relro -Wl,-z,now" "${launcher[@]}" >/dev/null
cmake --build build-package -j "$jobs"
rm -f build-package/starlock_*.deb
(cd build-package && cpack -G DEB >/dev/null)
deb=$(ls build-package/starlock_*.deb)
# Errors fail the package; the warnings kept are listed (and explained) in docs/install.md.
lintian --fail-on error "$deb"
echo "$deb"

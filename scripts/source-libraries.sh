# Shell functions for the libraries we build ourselves from their Debian source packages (apt-get
# source checks them against their .dsc), shared by scripts/web-deps (with emscripten) and
# scripts/desktop-deps (with the host's compiler, for static linking). Sourced, not run. The caller
# sets, before calling them:
#   name      what messages start with ("web-deps")
#   cache     the folder that keeps the sources (src/), the build folders (build/) and the
#             installed libraries (prefix/)
#   recipe    a number the caller bumps when one of its build lines changes
#   configure the configure command, an array: (cmake) or (emcmake cmake)
#   jobs      how many compiles run at once
#   sudo      "sudo" when not root, else empty
# Each library is rebuilt only when its Debian version or the recipe changes.

prefix=$cache/prefix
mkdir -p "$prefix" "$cache/src" "$cache/build"

# apt-get source needs the archive's source lines: add a deb-src twin of each deb entry, once.
enable_sources() {
  grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/ && return
  echo "$name: enabling the Debian source lines for apt-get source" >&2
  local twin=/etc/apt/sources.list.d/palvex-deb-src.sources list
  for list in /etc/apt/sources.list.d/*.sources; do
    [[ -e "$list" ]] || continue
    sed -n '/^Types:/!p; s/^Types:.*\bdeb\b.*/Types: deb-src/p' "$list" | $sudo tee -a "$twin" >/dev/null
    echo | $sudo tee -a "$twin" >/dev/null
  done
  if [[ -f /etc/apt/sources.list ]]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list | $sudo tee /etc/apt/sources.list.d/palvex-deb-src.list >/dev/null
  fi
  $sudo apt-get update -qq
}

# fetch SOURCE_PACKAGE: unpacks the Debian source of the archive's version under $cache/src and
# prints its folder.
fetch() {
  local package=$1 version folder
  version=$(apt-cache showsrc "$package" 2>/dev/null | sed -n 's/^Version: //p' | head -1)
  if [[ -z "$version" ]]; then
    enable_sources
    version=$(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | head -1)
  fi
  folder=$cache/src/$package-$version
  if [[ ! -f "$folder/.unpacked" ]]; then
    rm -rf "$folder" "$cache/src/$package-$version.tmp"
    mkdir -p "$cache/src/$package-$version.tmp"
    (cd "$cache/src/$package-$version.tmp" && apt-get source -qq "$package=$version" >/dev/null 2>&1 ||
      { echo "$name: apt-get source $package=$version failed" >&2; exit 1; })
    local unpacked
    unpacked=$(find "$cache/src/$package-$version.tmp" -mindepth 1 -maxdepth 1 -type d | head -1)
    mv "$unpacked" "$folder"
    rm -rf "$cache/src/$package-$version.tmp"
    touch "$folder/.unpacked"
  fi
  echo "$folder"
}

# build LIBRARY SOURCE_FOLDER [cmake options...]: configures and installs one library into $prefix,
# static, unless the same version was built by the same recipe.
build() {
  local library=$1 source=$2
  shift 2
  local stamp=$prefix/.built-$library want
  want="$(basename "$source") recipe $recipe"
  [[ -f "$stamp" && "$(cat "$stamp")" == "$want" ]] && return
  echo "$name: building $library from $(basename "$source")" >&2
  local work=$cache/build/$library
  rm -rf "$work"
  "${configure[@]}" -S "$source" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work.log" 2>&1 || { tail -30 "$work.log" >&2; exit 1; }
  cmake --build "$work" --parallel "$jobs" --target install >>"$work.log" 2>&1 || { tail -30 "$work.log" >&2; exit 1; }
  rm -rf "$work"
  echo "$want" >"$stamp"
}

# FreeType, SDL2_ttf and Bullet, the same way for every build (SDL2_ttf finds SDL2 in $prefix or
# on the system).
build_text_and_physics() {
  build freetype "$(fetch freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON "$@"
  # The game renders plain left-to-right text, so no HarfBuzz shaping.
  build sdl2_ttf "$(fetch libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF "$@"
  # Only the three libraries the game links (the physics wrapper names them).
  build bullet "$(fetch bullet)" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF "$@"
}

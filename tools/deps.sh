#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need, then fetches the pinned
# typefaces and icon font (assets/package-lock.json) into assets/node_modules, where the build
# reads them: the build itself never reaches the network.
# As root it installs what is missing; otherwise it prints the one line to run and fails.
set -eu
cd "$(dirname "$0")/.."
pkgs=(build-essential cmake pkg-config ninja-build clang libclang-rt-dev clang-format git
      libgtest-dev libgmock-dev libbenchmark-dev libbullet-dev libsqlite3-dev
      # the navigation mesh of the drone field's pursuers
      librecast-dev
      # the desktop window: SDL2, shaped text, audio, pictures, OpenGL
      libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libfribidi-dev libharfbuzz-dev
      # the text path: shaping (HarfBuzz) and glyph outlines (FreeType), headless as well
      libfreetype-dev
      libstb-dev libgl-dev libgl1-mesa-dri fonts-dejavu-core fonts-noto-core
      # the Persian dictionary that the word-level checker reads
      myspell-fa
      # the browser build's font, cut to the game's characters (pyftsubset)
      fonttools
      # screenshots of the window without a display
      xvfb xauth
      # the shader check: every shader compiles for desktop GL and for phones (GLSL ES)
      glslang-tools
      # online: the client's HTTP and JSON, and our server (HTTP, SQLite, PostgreSQL, password hashing)
      libcurl4-openssl-dev nlohmann-json3-dev libcpp-httplib-dev libsqlite3-dev libsodium-dev libpqxx-dev
      postgresql curl
      # the end-to-end run reads the server's database from the shell
      sqlite3)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# npm fetches the interface's fonts; a machine whose node brings its own npm keeps that one.
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [ ${#missing[@]} -ne 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages; run as root:"
    echo "  apt-get install -y ${missing[*]}"
    exit 1
  fi
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The fonts, at the versions and checksums of the lock file; fetched again only when the lock
# changes (the copy beside them says which lock they were fetched by).
if ! cmp -s assets/package-lock.json assets/node_modules/.sangar-lock.json; then
  echo "fetching the interface's fonts (assets/package-lock.json)"
  npm ci --prefix assets --ignore-scripts --no-audit --no-fund --loglevel=error
  cp assets/package-lock.json assets/node_modules/.sangar-lock.json
fi

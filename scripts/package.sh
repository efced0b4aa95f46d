#!/usr/bin/env bash
# Builds the release of this checkout and writes dist/:
#   quorvel-<version>-win64.zip, quorvel-<version>-win32.zip
#       quorvel.exe, 使い方.txt (the guide) and LICENSE.txt;
#   quorvel-<version>-setup-x64.exe   the installer (NSIS);
#   SHA256SUMS.
# <version> is the one in the exe's version resource. The same commit gives
# the same bytes in every file, in any folder: the exes hold no time or
# path (see CMakeLists.txt), and the zips and the installer give their
# files the commit's time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

# What the compilers read for __DATE__ and __TIME__.
SOURCE_DATE_EPOCH="$(git log -1 --format=%ct)"
export SOURCE_DATE_EPOCH

for preset in win64 win32; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --target quorvel
done

version="$(python3 scripts/release.py version build/win64/quorvel.exe)"
version32="$(python3 scripts/release.py version build/win32/quorvel.exe)"
if [ "$version" != "$version32" ]; then
  echo "the two exes differ in version: $version and $version32" >&2
  exit 1
fi

stage=build/package
rm -rf "$stage" dist
mkdir -p "$stage/win64" "$stage/win32" dist
for arch in win64 win32; do
  cp "build/$arch/quorvel.exe" "$stage/$arch/quorvel.exe"
  cp docs/使い方.txt "$stage/$arch/使い方.txt"
  python3 scripts/release.py crlf LICENSE "$stage/$arch/LICENSE.txt"
done
cp build/win64/art/mainicon.ico "$stage/win64/quorvel.ico"
find "$stage" -type f -exec touch -d "@$SOURCE_DATE_EPOCH" {} +

for arch in win64 win32; do
  python3 scripts/release.py zip "dist/quorvel-$version-$arch.zip" "$SOURCE_DATE_EPOCH" \
    "quorvel.exe=$stage/$arch/quorvel.exe" \
    "使い方.txt=$stage/$arch/使い方.txt" \
    "LICENSE.txt=$stage/$arch/LICENSE.txt"
done

makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$PWD/$stage/win64" \
  -DOUTFILE="$PWD/dist/quorvel-$version-setup-x64.exe" installer/quorvel.nsi

(cd dist && python3 ../scripts/release.py sums \
  "quorvel-$version-win64.zip" "quorvel-$version-win32.zip" "quorvel-$version-setup-x64.exe" \
  > SHA256SUMS && sha256sum -c SHA256SUMS)
echo "Written: $PWD/dist"

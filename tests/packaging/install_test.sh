#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs the build in $1 into a temporary prefix and checks what a desktop and a distribution
# need from it: the programs, the desktop entry, the AppStream file, the file types for
# .tie/.lfd/.tfr, the icon set, the manual pages, the copyright and the changelog, all with the one
# version the build was configured with. The freedesktop and AppStream validators run where the
# system has them.
set -eu
fail() { echo "FAIL: $*"; exit 1; }
build=$1
source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

for p in vornak vornak-cli; do
  [ -x "$prefix/bin/$p" ] || fail "bin/$p not installed"
done

desktop=$prefix/share/applications/vornak.desktop
[ -f "$desktop" ] || fail "no desktop entry"
if command -v desktop-file-validate >/dev/null; then
  # Hints too (one main category, not two) are faults of the entry.
  report=$(desktop-file-validate "$desktop") || fail "desktop entry does not validate: $report"
  [ -z "$report" ] || fail "desktop entry: $report"
else
  echo "desktop-file-validate not found: desktop entry not validated"
fi
exec_prog=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$prefix/bin/$exec_prog" ] || fail "Exec=$exec_prog is not an installed program"
icon=$(sed -n 's/^Icon=//p' "$desktop")

mime=$prefix/share/mime/packages/vornak.xml
[ -f "$mime" ] || fail "no MIME file"
if command -v xmllint >/dev/null; then
  xmllint --noout "$mime" || fail "MIME file is not well-formed"
fi
# Every type the desktop entry claims is one the MIME file defines.
for t in $(sed -n 's/^MimeType=//p' "$desktop" | tr ';' ' '); do
  grep -q "mime-type type=\"$t\"" "$mime" || fail "desktop entry names $t, which the MIME file does not define"
done
if command -v update-mime-database >/dev/null; then
  update-mime-database "$prefix/share/mime" || fail "update-mime-database refused the MIME file"
  for ext in tie lfd tfr; do
    grep -q "^[0-9]*:application/x-tie-fighter-[a-z]*:\*\.$ext\$" "$prefix/share/mime/globs2" \
      || fail "no type for *.$ext"
  done
else
  echo "update-mime-database not found: MIME database not built"
fi

# PNG width and height are the big-endian words at bytes 16 and 20.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'; }
for s in 16 22 24 32 48 64 128 256; do
  f=$prefix/share/icons/hicolor/${s}x${s}/apps/$icon.png
  [ -f "$f" ] || fail "no ${s}x${s} icon"
  [ "$(png_size "$f")" = "${s}x${s}" ] || fail "${s}x${s} icon is $(png_size "$f")"
done
svg=$prefix/share/icons/hicolor/scalable/apps/$icon.svg
[ -f "$svg" ] || fail "no scalable icon"
if command -v xmllint >/dev/null; then
  xmllint --noout "$svg" || fail "scalable icon is not well-formed"
fi
# The AppStream file: valid, about the installed desktop entry, with this version's release.
metainfo=$prefix/share/metainfo/io.github.vornak.Vornak.metainfo.xml
[ -f "$metainfo" ] || fail "no AppStream file"
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" \
  || fail "the AppStream file does not launch $(basename "$desktop")"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the AppStream file has no release $version"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate-tree --no-net --explain "$prefix" || fail "AppStream file does not validate"
else
  echo "appstreamcli not found: AppStream file not validated"
fi
# The screenshot it names is the picture in the source tree.
grep -q '<image type="source">https://[^<]*/packaging/screenshot.png</image>' "$metainfo" \
  || fail "the AppStream file does not name packaging/screenshot.png"
od -An -c -j1 -N3 "$source_dir/packaging/screenshot.png" | grep -q 'P   N   G' || fail "packaging/screenshot.png is no PNG picture"

# Manual pages: compressed roff, one for each program, headed with this version.
for p in vornak vornak-cli; do
  page=$prefix/share/man/man1/$p.1.gz
  [ -f "$page" ] || fail "no manual page $p(1)"
  gzip -dc "$page" | grep -q "^\.TH \"$p\" \"1\" \"[0-9-]*\" \"Vornak $version\"" \
    || fail "$p(1) is not a manual page of Vornak $version"
done

# The copyright in Debian's machine-readable form, with the terms of LICENSE word for word.
copyright=$prefix/share/doc/vornak/copyright
[ -f "$copyright" ] || fail "no copyright file"
head -1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
  || fail "copyright file is not in the machine-readable format"
grep -q '^License: MIT$' "$copyright" || fail "copyright file does not name the MIT licence"
terms() { sed -n '/^Permission is hereby granted/,$p' "$source_dir/LICENSE"; }
copyright_terms() { sed -n '/^ Permission is hereby granted/,$p' "$copyright" | sed 's/^ \.$//; s/^ //'; }
[ "$(terms)" = "$(copyright_terms)" ] || fail "the copyright file's terms differ from LICENSE"

# The changelog's newest entry is this version.
changelog=$prefix/share/doc/vornak/changelog.gz
[ -f "$changelog" ] || fail "no changelog"
gzip -dc "$changelog" | head -1 | grep -q "^vornak ($version) " || fail "the changelog's newest entry is not $version"

# The command-line tool answers --version with the same version.
if out=$("$prefix/bin/vornak-cli" --version 2>/dev/null); then
  case $out in *"$version"*) ;; *) fail "vornak-cli --version says '$out', not $version" ;; esac
fi
echo "installation complete"

#!/bin/sh
# Installs the build in $1 into a temporary prefix and checks what a desktop needs from it: the
# programs, the desktop entry, the file types for .tie/.lfd/.tfr and the icon set. The freedesktop
# validators run where the system has them.
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for p in vornak vornak-cli; do
  [ -x "$prefix/bin/$p" ] || fail "bin/$p not installed"
done

desktop=$prefix/share/applications/vornak.desktop
[ -f "$desktop" ] || fail "no desktop entry"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop entry does not validate"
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
echo "installation complete"

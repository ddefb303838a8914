#!/bin/sh
# Fails when code of the games or the runtime includes an SDL, chafa, glib, PNG or browser header.
# or when the runtime includes anything above it.
root="${1:-.}"
found=$(cd "$root" && grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]((SDL2?/)?SDL[^">]*|chafa[^">]*|glib[^">]*|png\.h|pngconf\.h|libpng[^">]*|emscripten[^">]*)[">]' \
  kesu morv5 runtime 2>/dev/null)
if [ -n "$found" ]; then
  echo "game code includes frontend or picture headers:"
  echo "$found"
  exit 1
fi
up=$(cd "$root" && grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(platform|kesu|morv5)/' runtime 2>/dev/null)
if [ -n "$up" ]; then
  echo "runtime/ includes code above it:"
  echo "$up"
  exit 1
fi
echo "no frontend or picture headers in kesu/, morv5/, runtime/; runtime/ includes nothing above it"

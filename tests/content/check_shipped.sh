#!/usr/bin/env bash
# Runs `sugary-lab check` over the shipped content. The level map and the four data files come
# from the app shell; until they are shipped the whole check cannot pass, so it is skipped
# (exit 77) with the missing files named. The levels are checked on their own either way.
set -u
lab="$1"
root="$2"
missing=()
for f in Sugary_glen/map/map.tmx Sugary_glen/starrewards.xml Sugary_glen/dailygift.xml \
         Sugary_glen/help.xml Sugary_glen/today.xml; do
  [ -f "$root/$f" ] || missing+=("$f")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "content_check: not shipped yet: ${missing[*]}; skipped"
  exit 77
fi
exec "$lab" check "$root"

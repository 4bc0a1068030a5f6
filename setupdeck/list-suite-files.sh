#!/usr/bin/env bash
# Writes the list of the suite's own files in a staged program directory, which the suite's installer
# copies and nothing else: every file and link below STAGE but the disc folder, the message folders
# the programs write there, and hidden files (the programs' unfinished writes). The list is replaced
# only when it changes.
#   list-suite-files.sh STAGE LIST
set -euo pipefail
stage=$1
list=$2
new=$(mktemp "$list.XXXXXX")
trap 'rm -f "$new"' EXIT
{
  echo "# The suite's own files in the program directory, as built; the installer copies these."
  while IFS= read -r -d '' entry; do
    rel=${entry#./}
    case $rel in *$'\n'* | .* | */.*) continue ;; esac
    name=$(printf '%s' "${rel##*/}" | tr '[:upper:]' '[:lower:]')
    case $name in pcinbox.dat | pcsent.dat | pcdraft.dat) continue ;; esac
    printf '%s\n' "$rel"
  done < <(cd "$stage" && find . -mindepth 1 -path ./disc -prune -o \( -type f -o -type l \) -print0 | LC_ALL=C sort -z)
} >"$new"
if cmp -s "$new" "$list"; then
  exit 0
fi
chmod 0644 "$new"
mv -f "$new" "$list"

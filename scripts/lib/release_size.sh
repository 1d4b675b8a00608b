# shellcheck shell=bash
# Sizes of a release: each binary with its sections, and the zip. Sourced by
# scripts/dist.sh (which prints them) and scripts/bench.sh (which keeps them).

# The sections of a Windows binary as "name bytes" lines, in file order.
release_sections() {
  local index name size rest
  x86_64-w64-mingw32-objdump -h "$1" |
    while read -r index name size rest; do
      [[ $index =~ ^[0-9]+$ ]] && echo "$name $((16#$size))"
    done
}

# One line: "NAME BYTES bytes (.text N, .rdata N, ...)".
release_binary_line() {
  local file=$1 name size list=""
  while read -r name size; do
    list+="${list:+, }$name $size"
  done < <(release_sections "$file")
  echo "$(basename "$file") $(stat -c %s "$file") bytes ($list)"
}

# The DLLs a Windows binary imports, one a line, in lower case.
release_imports() {
  x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '[:upper:]' '[:lower:]'
}

# What a stock Windows has in its system folder, and Vantry's own library: the
# only DLLs the shipped binaries may import, so that the two files run with
# nothing else beside them (a runtime DLL such as libstdc++-6.dll or
# libwinpthread-1.dll is the usual slip of a MinGW-w64 build).
release_allowed_imports="keyhold.dll kernel32.dll user32.dll gdi32.dll shell32.dll comctl32.dll
  advapi32.dll ole32.dll version.dll wtsapi32.dll msvcrt.dll"

# Prints the imports of $1 that are not allowed; returns non-zero when there is one.
release_foreign_imports() {
  local dll found=0
  for dll in $(release_imports "$1"); do
    if [[ " ${release_allowed_imports//$'\n'/ } " != *" $dll "* ]]; then
      echo "$dll"
      found=1
    fi
  done
  return $((found))
}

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

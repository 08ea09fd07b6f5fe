# Sourced by the bench scripts that time a program in rounds: the median of
# each side's times and the BENCH line that compares them.

# The median of the numbers on standard input, one a line.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# print_bench <name> <peer label> <goal> <our times...> -- <peer's times...>
# Prints "BENCH <name> ours=<median> peer=<label>:<median> ratio=<ours/peer> goal=<goal>".
print_bench() {
  local name=$1 label=$2 goal=$3
  shift 3
  local ours=() peer=()
  while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do
    ours+=("$1")
    shift
  done
  shift
  peer=("$@")
  local o p
  o=$(printf '%s\n' "${ours[@]}" | median)
  p=$(printf '%s\n' "${peer[@]}" | median)
  awk -v n="$name" -v l="$label" -v g="$goal" -v o="$o" -v p="$p" \
    'BEGIN { printf "BENCH %s ours=%.3f peer=%s:%.3f ratio=%.3f goal=%s\n", n, o, l, p, o / p, g }'
}

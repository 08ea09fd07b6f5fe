# Sourced: idle_cores prints the cores that other work leaves idle, the idle
# share of all cores' time over two seconds (/proc/stat) times the cores,
# rounded to the nearest core: on an idle machine the share is a little under
# one (the measuring itself, the kernel's own work), which cut down would
# always leave a core unused.
idle_cores() {
  local before after total=0 idle n cores
  cores=$(nproc)
  read -ra before < <(grep '^cpu ' /proc/stat)
  sleep 2
  read -ra after < <(grep '^cpu ' /proc/stat)
  for ((n = 1; n < ${#after[@]}; n++)); do total=$((total + after[n] - before[n])); done
  idle=$((after[4] - before[4] + after[5] - before[5]))
  echo $((total > 0 ? (2 * cores * idle + total) / (2 * total) : cores))
}

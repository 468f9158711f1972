# shellcheck shell=bash
# Sourced by the scripts: configure, build and test steps that stay quiet while they succeed and
# print in full what fails. JOBS (default: every core) limits the parallel jobs of each.
JOBS=${JOBS:-$(nproc)}

# configure DIR [CMAKE_ARGS...]: configures DIR with Ninja once; cmake's output shows only when it
# fails.
configure() {
  local dir=$1 out
  shift
  [ -f "$dir/build.ninja" ] && return 0
  if ! out=$(cmake -S . -B "$dir" -G Ninja "$@" 2>&1); then
    printf '%s\n' "$out" >&2
    echo "configure: cmake could not configure $dir" >&2
    return 1
  fi
}

# build DIR [ARGS...]: builds DIR (ARGS go to cmake --build). On a terminal Ninja shows its own
# one-line progress; elsewhere only warnings and the failing steps are printed.
build() {
  local dir=$1
  shift
  if [ -t 1 ]; then
    cmake --build "$dir" -j "$JOBS" "$@"
  else
    cmake --build "$dir" -j "$JOBS" "$@" 2>&1 |
      awk '!/^\[[0-9]+\/[0-9]+\] / && !/^ninja: no work to do\.$/ && !/^-- /'
  fi
}

# run_tests DIR [CTEST_ARGS...]: runs the tests of DIR. Prints each failure with its output, each
# skipped test with its reason, and ctest's summary; a terminal also gets a progress line.
run_tests() {
  local dir=$1 status=0 tty=0
  shift
  [ -t 1 ] && tty=1
  ctest --test-dir "$dir" -j "$JOBS" --output-on-failure "$@" 2>&1 | awk -v tty="$tty" '
    function clear() { if (shown) { printf "\r\033[K"; shown = 0 } }
    /^Test project / || /^Internal ctest changing into directory/ { next }
    /^ *Start +[0-9]+: / || /^The following tests did not run:$/ { next }
    /^[[:space:]]*[0-9]+ - .* \(Skipped\)$/ { next }
    / Test +#[0-9]+: .*(Passed|\*\*\*Skipped) +[0-9.]+ sec$/ {
      if (tty) { printf "\rtests: %s", $1; shown = 1; fflush() }
      next
    }
    / Test +#[0-9]+: / { sub(/ \.\.\.+/, " ") }  # the dots that pad long names
    { clear(); print }
    END { clear() }' || status=$?
  skip_reasons "$dir"
  return "$status"
}

# skip_reasons DIR: "skipped: NAME: why" for each test of DIR's last ctest run that skipped itself.
skip_reasons() {
  local log="$1/Testing/Temporary/LastTest.log"
  [ -f "$log" ] || return 0
  awk '
    / Skipped$/ && /:[0-9]+: / { collecting = 1; reason = ""; next }
    collecting && /^\[  SKIPPED \] [^ ]+ \([0-9]+ ms\)$/ {
      if (reason == "") reason = "(no reason given)"
      print "skipped: " $4 ": " reason
      collecting = 0
      next
    }
    collecting && NF { reason = reason == "" ? $0 : reason " " $0 }' "$log"
}

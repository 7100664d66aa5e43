# shellcheck shell=bash
# Sourced by scripts/setup, scripts/play and scripts/test: quiet steps whose full output
# goes to a log file, and the job count shared by the build and ctest.

# Sets vr_jobs from VR_JOBS (default: all cores). Exits with a message if it is not a count.
vr_jobs_from_env() {
  vr_jobs="${VR_JOBS:-$(nproc 2>/dev/null || echo 2)}"
  vr_check_jobs "$vr_jobs" "VR_JOBS=${VR_JOBS:-}"
}

vr_check_jobs() {
  if [[ ! "$1" =~ ^[1-9][0-9]*$ ]]; then
    echo "Failed to read the job count '$2': expected a whole number of at least 1." >&2
    exit 2
  fi
}

# vr_logged LABEL LOG COMMAND...: runs COMMAND with all its output in LOG. On a terminal one
# line shows the latest output line; elsewhere "LABEL ... done" is the only line. Returns the
# command's exit status.
vr_logged() {
  local label="$1" log="$2"
  shift 2
  mkdir -p "$(dirname "$log")"
  local tty=0 width=80
  if [[ -t 1 ]]; then
    tty=1
    width="$(tput cols 2>/dev/null || echo 80)"
  fi
  printf '%s (log: %s) ... ' "$label" "$log"
  local rc=0
  "$@" </dev/null 2>&1 | {
    exec 3>"$log"
    local line
    while IFS= read -r line || [[ -n "$line" ]]; do
      printf '%s\n' "$line" >&3
      if ((tty)); then
        printf '\r\033[K%s' "${line:0:$((width - 1))}"
      fi
    done
  } || rc=$?
  if ((tty)); then
    printf '\r\033[K%s (log: %s) ... ' "$label" "$log"
  fi
  if ((rc == 0)); then
    echo "done"
    return 0
  fi
  echo "FAILED (exit status $rc)"
  return "$rc"
}

# vr_quiet LABEL LOG COMMAND...: vr_logged, and on failure the log's failing part (a build's
# "FAILED:" commands, otherwise its tail).
vr_quiet() {
  local rc=0
  vr_logged "$@" || rc=$?
  if ((rc == 0)); then
    return 0
  fi
  local log="$2"
  if grep -q '^FAILED: ' "$log"; then
    # The failing build steps with the compiler's messages, without the steps that passed.
    sed -n '/^FAILED: /,/^\[[0-9]*\/[0-9]*\] /p' "$log" | grep -v '^\[[0-9]*/[0-9]*\] ' | head -n 80
  else
    tail -n 40 "$log"
  fi
  echo "(the whole output is in $log)"
  return "$rc"
}

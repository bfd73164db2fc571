# Shared by the install tests: counting failed checks, and starting the window offscreen (its log
# goes to $work/window.log).
failures=0

# Reports a failed check and counts it.
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# window_shows PROGRAM TEXT: starts the window PROGRAM offscreen and waits (up to 30 s) until Qt's
# accessibility log shows TEXT (the window, or the text of the error box with its full stop); then
# ends it. Fails when the program ends first or the text never shows.
window_shows() {
  local log=$work/window.log pid found=1
  QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="qt.accessibility.cache.debug=true" "$1" > "$log" 2>&1 &
  pid=$!
  for _ in $(seq 1 300); do
    if grep -q -F -- "$2" "$log"; then
      found=0
      break
    fi
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.1
  done
  kill "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  return $found
}

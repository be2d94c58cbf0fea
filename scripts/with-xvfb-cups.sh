#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command with what the end-to-end tests need, and stops it all afterwards:
#   - a private XDG_RUNTIME_DIR (0700), so Qt does not warn on every start;
#   - Xvfb on a free display (DISPLAY), unless DISPLAY is already set and answers;
#   - a private CUPS scheduler on its own socket (CUPS_SERVER) with a cups-pdf queue
#     "PDF" as the default printer, rendering through pdftocairo so the text layer
#     survives (CUPS_AVAILABLE=1). It needs root, or sudo without a password; without
#     either the printing tests skip. The scheduler's own pid is SPRINGCHECK_CUPSD_PID,
#     for the tests that stop and resume it (SIGSTOP, SIGCONT) to hang the print system.
# The machine's own CUPS and its default printer are never touched.
# Usage: scripts/with-xvfb-cups.sh COMMAND [ARG...]   (exits with COMMAND's status)
set -uo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARG...]" >&2
  exit 2
fi

WORK=$(mktemp -d "${TMPDIR:-/tmp}/springcheck-env.XXXXXX")
chmod 0755 "$WORK"
XVFB_PID=""
CUPSD_PID=""
AS_ROOT=()
[ "$(id -u)" -ne 0 ] && AS_ROOT=(sudo -n)

log() { echo "[env] $*" >&2; }

cleanup() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
  fi
  if [ -n "$CUPSD_PID" ]; then
    # A test that stopped the scheduler and died before resuming it leaves it deaf to TERM.
    [ -n "${SPRINGCHECK_CUPSD_PID:-}" ] && "${AS_ROOT[@]}" kill -CONT "$SPRINGCHECK_CUPSD_PID" 2>/dev/null
    "${AS_ROOT[@]}" kill "$CUPSD_PID" 2>/dev/null
    for _ in $(seq 50); do "${AS_ROOT[@]}" kill -0 "$CUPSD_PID" 2>/dev/null || break; sleep 0.1; done
    "${AS_ROOT[@]}" rm -rf "$WORK/cups" 2>/dev/null
  fi
  rm -rf "$WORK" 2>/dev/null
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Runtime folder for Qt.
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"

# Display.
start_xvfb() {
  command -v Xvfb >/dev/null || { log "Xvfb not installed: no display"; return 1; }
  local fdfile="$WORK/display"
  : >"$fdfile"
  # -noreset: by default the server resets whenever its last client leaves, and a program
  # that connects during the reset finds no display; tests start and end programs all along.
  Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x1024x24 3>"$fdfile" </dev/null \
    >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 200); do
    if [ -s "$fdfile" ] && grep -q '[0-9]' "$fdfile"; then
      export DISPLAY=":$(tr -dc '0-9' <"$fdfile")"
      log "Xvfb on $DISPLAY"
      return 0
    fi
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  log "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  XVFB_PID=""
  return 1
}
if [ -n "${DISPLAY:-}" ] && command -v xdpyinfo >/dev/null && xdpyinfo >/dev/null 2>&1 \
   && [ "${SPRINGCHECK_OWN_DISPLAY:-1}" = 0 ]; then
  log "using DISPLAY=$DISPLAY"
else
  # A display of our own, so the tests' keystrokes never reach a user's desktop.
  unset DISPLAY
  start_xvfb || true
fi

# Printing.
start_cups() {
  command -v cupsd >/dev/null && command -v lpadmin >/dev/null || {
    log "CUPS not installed: printing tests will skip"; return 1; }
  local ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
  [ -r "$ppd" ] && [ -e /usr/lib/cups/backend/cups-pdf ] || {
    log "cups-pdf not installed: printing tests will skip"; return 1; }
  if [ ${#AS_ROOT[@]} -gt 0 ] && ! sudo -n true 2>/dev/null; then
    log "starting cupsd needs root or password-less sudo: printing tests will skip"
    return 1
  fi
  local c="$WORK/cups"
  mkdir -p "$c/etc/ppd" "$c/spool/tmp" "$c/run/certs" "$c/cache" "$c/log"
  cat >"$c/cupsd.conf" <<CONF
Listen $c/cups.sock
LogLevel warn
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat >"$c/cups-files.conf" <<CONF
ServerRoot $c/etc
RequestRoot $c/spool
TempDir $c/spool/tmp
StateDir $c/run
CacheDir $c/cache
AccessLog $c/log/access_log
ErrorLog $c/log/error_log
PageLog $c/log/page_log
SystemGroup root
CONF
  # Job numbers go into cups-pdf's file names in the user's one PDF folder: start them
  # at random, so runs side by side (each with its own scheduler) never write one file.
  printf 'NextJobId %d\n' $(( (RANDOM << 15 | RANDOM) % 900000000 + 100000 )) >"$c/cache/job.cache"
  "${AS_ROOT[@]}" cupsd -f -c "$c/cupsd.conf" -s "$c/cups-files.conf" </dev/null \
    >"$c/log/cupsd.out" 2>&1 &
  CUPSD_PID=$!
  export CUPS_SERVER="$c/cups.sock"
  local up=""
  for _ in $(seq 100); do
    if lpstat -r 2>/dev/null | grep -q 'is running'; then up=1; break; fi
    kill -0 "$CUPSD_PID" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$up" ]; then
    log "cupsd did not start: $(cat "$c/log/cupsd.out" "$c/log/error_log" 2>/dev/null | tail -5)"
    return 1
  fi
  # With sudo the scheduler runs as root under sudo: its pid is sudo's child.
  if [ ${#AS_ROOT[@]} -eq 0 ]; then
    export SPRINGCHECK_CUPSD_PID=$CUPSD_PID
  else
    local child
    child=$(ps -o pid= --ppid "$CUPSD_PID" 2>/dev/null | tr -d ' ' | head -1)
    [ -n "$child" ] && export SPRINGCHECK_CUPSD_PID=$child
  fi
  if ! lpadmin -p PDF -E -v cups-pdf:/ -P "$ppd" -o pdftops-renderer-default=pdftocairo \
         2>"$c/log/lpadmin.out" || ! lpadmin -d PDF 2>>"$c/log/lpadmin.out"; then
    log "could not add the PDF queue: $(cat "$c/log/lpadmin.out")"
    return 1
  fi
  export CUPS_AVAILABLE=1 PRINTER=PDF LPDEST=PDF
  log "CUPS on $CUPS_SERVER, default printer $(lpstat -d 2>/dev/null | sed 's/.*: //')"
}
if ! start_cups; then
  unset CUPS_AVAILABLE CUPS_SERVER PRINTER LPDEST SPRINGCHECK_CUPSD_PID
  # A queue-less scheduler must not answer the tests as if it were the printer.
  export CUPS_SERVER="$WORK/no-cups.sock"
fi

"$@" </dev/null

# Shared by the disc's installers: a terminal window when the setup panel started them, the options
# every installer takes, questions, and commands that are shown before they run (or only shown, in a
# dry run).
# shellcheck shell=bash

INSTALLER_DRY_RUN=0
INSTALLER_YES=0
INSTALLER_PAUSE=0

# installer_open_terminal "$0" "$@": started from the desktop (no terminal, a display), the installer
# runs again in a terminal window of its own, so that it can be read and answered; --pause keeps the
# window open at the end. The window lives apart from the program that started the installer, which
# may end meanwhile. Without a terminal program the installer goes on as it is: the setup panel
# shows its output and takes its answers in a window of its own.
installer_open_terminal() {
  if [ -t 0 ] || [ -t 1 ]; then return 0; fi
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then return 0; fi
  installer_terminal_command "$@" --pause || return 0
  if command -v setsid >/dev/null; then
    setsid -f "${INSTALLER_TERMINAL[@]}" </dev/null >/dev/null 2>&1
  else
    "${INSTALLER_TERMINAL[@]}" </dev/null >/dev/null 2>&1 &
  fi
  exit 0
}

# installer_terminal_command COMMAND...: sets INSTALLER_TERMINAL to the command line that runs
# COMMAND in a terminal window: the system's chosen terminal, else the desktop's own, else the first
# of the common ones that is here. False when there is none.
installer_terminal_command() {
  local desktop own='' name found=''
  desktop=$(printf '%s' "${XDG_CURRENT_DESKTOP:-}" | tr '[:lower:]' '[:upper:]')
  case ":$desktop:" in
    *:GNOME:* | *:UNITY:* | *:BUDGIE*) own=gnome-terminal ;;
    *:KDE:*) own=konsole ;;
    *:XFCE:*) own=xfce4-terminal ;;
    *:MATE:*) own=mate-terminal ;;
    *:LXQT:*) own=qterminal ;;
    *:LXDE:*) own=lxterminal ;;
  esac
  for name in x-terminal-emulator $own gnome-terminal konsole xfce4-terminal mate-terminal qterminal \
    lxterminal terminator kitty alacritty foot xterm urxvt; do
    if command -v "$name" >/dev/null; then
      found=$name
      break
    fi
  done
  [ -n "$found" ] || return 1
  case $found in
    gnome-terminal) INSTALLER_TERMINAL=("$found" -- "$@") ;;
    xfce4-terminal | mate-terminal | terminator) INSTALLER_TERMINAL=("$found" -x "$@") ;;
    kitty | foot) INSTALLER_TERMINAL=("$found" "$@") ;;
    lxterminal | qterminal)
      # These take the command as one text, which they split as a shell would.
      local line='' word
      for word in "$@"; do
        line+="'${word//\'/\'\\\'\'}' "
      done
      INSTALLER_TERMINAL=("$found" -e "${line% }")
      ;;
    *) INSTALLER_TERMINAL=("$found" -e "$@") ;;
  esac
}

# installer_common_option OPTION: true when OPTION is one every installer takes (and records it).
installer_common_option() {
  case $1 in
    --dry-run) INSTALLER_DRY_RUN=1 ;;
    --yes) INSTALLER_YES=1 ;;
    --pause) INSTALLER_PAUSE=1 ;;
    *) return 1 ;;
  esac
}

installer_common_usage() {
  cat <<'EOF'
  --dry-run   explain every step and show its commands without changing anything
  --yes       answer yes to every question
  --help      this text
EOF
}

# installer_finish STATUS: ends the installer, waiting for Enter first in a window it opened.
installer_finish() {
  if [ "$INSTALLER_PAUSE" = 1 ]; then
    printf '\nPress Enter to close this window. '
    read -r _ || true
  fi
  exit "$1"
}

installer_fail() {
  printf 'Error: %s\n' "$*" >&2
  installer_finish 1
}

# installer_confirm QUESTION: true when the user agrees, or --yes was given, or in a dry run (where
# the commands that follow are only shown). No answer (end of input) is a no.
installer_confirm() {
  if [ "$INSTALLER_DRY_RUN" = 1 ]; then
    printf '%s (dry run: not asked)\n' "$1"
    return 0
  fi
  if [ "$INSTALLER_YES" = 1 ]; then
    printf '%s yes (--yes)\n' "$1"
    return 0
  fi
  local answer=
  printf '%s [y/N] ' "$1"
  read -r answer || echo
  case $answer in
    [yY] | [yY][eE][sS]) return 0 ;;
  esac
  return 1
}

# installer_run COMMAND...: shows a command and runs it; in a dry run only shows it.
installer_run() {
  if [ "$INSTALLER_DRY_RUN" = 1 ]; then
    printf 'would run:'
    printf ' %q' "$@"
    printf '\n'
    return 0
  fi
  printf 'running:'
  printf ' %q' "$@"
  printf '\n'
  "$@"
}

# installer_run_as_root COMMAND...: as installer_run, with root's rights: directly when the installer
# runs as root, else through sudo or pkexec (which ask for a password themselves).
installer_run_as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    installer_run "$@"
  elif command -v sudo >/dev/null; then
    installer_run sudo "$@"
  elif command -v pkexec >/dev/null; then
    installer_run pkexec "$@"
  else
    printf 'This step needs root, and neither sudo nor pkexec is here. As root, run:'
    printf ' %q' "$@"
    printf '\n'
    return 1
  fi
}

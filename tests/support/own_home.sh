#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test in folders of its own for all that a program keeps of its user: HOME,
# XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME and XDG_STATE_HOME, empty at the start and
# removed at the end, so that a user's recent designs, settings or files, or another run's,
# never reach a test, and no test leaves any in the user's home.
# Usage: own_home.sh COMMAND [ARG...]   (exits with COMMAND's status)
set -u
own=$(mktemp -d "${TMPDIR:-/tmp}/springcheck-home.XXXXXX") || exit 1
mkdir "$own/home" "$own/config" "$own/data" "$own/cache" "$own/state" || exit 1
export HOME="$own/home" XDG_CONFIG_HOME="$own/config" XDG_DATA_HOME="$own/data" \
  XDG_CACHE_HOME="$own/cache" XDG_STATE_HOME="$own/state"
"$@"
status=$?
rm -rf "$own"
exit $status

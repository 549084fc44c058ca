#!/usr/bin/env bash
# Installs what is missing, builds the program and the simulated gauge, and
# starts the program against the simulated gauge.
#   tools/try.sh [--device TYPE] [--xvfb] [-- SIMGAUGE-OPTIONS...]
#       --device TYPE  QVK_HART (default), QVK_485 or HART_STD
#       --xvfb         run the program on an invisible virtual screen (xvfb-run),
#                      where nothing can be pressed: it only shows that the
#                      program starts and runs on a machine without a display
#       after --        further options for simgauge, e.g. -- --fault echo
# The program runs in build/try/, whose config.txt preselects the simulated
# gauge's port and device type, so the wizard only needs its arrow pressed.
# The simulator prints the requests it receives to build/try/simgauge.log and
# stops when the program exits. Both end with this script, however it ends.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

device=QVK_HART
xvfb=0
sim_options=()
while [ $# -gt 0 ]; do
    case $1 in
    --device)
        device=${2:?--device needs QVK_HART, QVK_485 or HART_STD}
        shift 2
        ;;
    --xvfb)
        xvfb=1
        shift
        ;;
    --)
        shift
        sim_options=("$@")
        break
        ;;
    *)
        echo "usage: tools/try.sh [--device QVK_HART|QVK_485|HART_STD] [--xvfb]" \
            "[-- SIMGAUGE-OPTIONS...]" >&2
        exit 2
        ;;
    esac
done
# The index of the wizard's device-type list.
case $device in
QVK_HART) protocol=0 ;;
QVK_485) protocol=1 ;;
HART_STD) protocol=2 ;;
*)
    echo "tools/try.sh: unknown device type $device (QVK_HART, QVK_485 or HART_STD)" >&2
    exit 2
    ;;
esac

# Said before anything is installed or built, so that nobody waits for nothing.
if [ $xvfb -eq 0 ] && [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    cat >&2 <<'EOF'
tools/try.sh: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set).
The program is a desktop program: run this command in a terminal of a graphical
session, or add --xvfb to run it on an invisible virtual screen.
EOF
    exit 1
fi

bash tools/install-deps.sh
# Configured every time: a build folder from before a new target would not know it.
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target radargauge simgauge_command portindex

work=$root/build/try
# Short enough to be read whole in the wizard's narrow port list, whatever the
# user id (tests/tst_portindex.cpp checks it).
link=/tmp/gauge-$(id -u)
mkdir -p "$work"
exec 9>"$link.lock"
if ! flock -n 9; then
    echo "tools/try.sh: another tools/try.sh runs the simulated gauge on $link;" \
        "close its program first." >&2
    exit 1
fi

# The lock is this script's alone: what it starts gets neither the lock
# (9>&-) nor a life of its own. `setpriv --pdeathsig TERM` has the system stop
# each of them when the script is gone, even killed outright (kill -9), which
# leaves no trap to run; the simulator removes its link on that signal.
# Otherwise a simulator left behind would hold the lock, and a program left
# behind would reopen the link under the next run's simulator.
with_script=(setpriv --pdeathsig TERM)

sim_pid=
program_pid=
stop_started() {
    # The program first: it has the simulator's port open.
    for pid in $program_pid $sim_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    # A simulator that crashed leaves its link behind.
    rm -f "$link"
}
trap stop_started EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# A link left by an earlier run would look like a started simulator.
rm -f "$link"
"${with_script[@]}" "$root/build/tools/simgauge/simgauge" --device "$device" --link "$link" \
    ${sim_options[@]+"${sim_options[@]}"} >"$work/simgauge.log" 2>&1 9>&- &
sim_pid=$!
for _ in $(seq 50); do
    [ -L "$link" ] && break
    kill -0 "$sim_pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -L "$link" ]; then
    echo "tools/try.sh: the simulated gauge did not start:" >&2
    cat "$work/simgauge.log" >&2
    exit 1
fi

export EXTRA_SERIAL_PORTS=$link${EXTRA_SERIAL_PORTS:+:$EXTRA_SERIAL_PORTS}
# The port's place in the wizard's list: the system's serial ports come first,
# and how many there are depends on the machine.
port=$("$root/build/tools/portindex/portindex" "$link")
# The language of the last run stays; English the first time.
language=0
[ -f "$work/config.txt" ] && language=$(head -n 1 "$work/config.txt")
printf '%s\n%s\n%s\n' "${language:-0}" "$protocol" "$port" >"$work/config.txt"

if [ $xvfb -eq 0 ]; then
    echo "Simulated gauge ($device) on $link: in the wizard, press the right arrow three times,"
    echo "the port and the device type are already chosen."
else
    echo "Simulated gauge ($device) on $link. The program runs on an invisible virtual screen,"
    echo "where nothing can be pressed: it waits at its start-up wizard. This only shows that"
    echo "it starts and keeps running on a machine without a display. Stop it with Ctrl+C."
fi
echo "The gauge's requests go to build/try/simgauge.log,"
echo "the program's own output to build/try/radargauge.log."
cd "$work"
run=("${with_script[@]}" "$root/build/radargauge")
# -terminate: the virtual screen ends with its only client, the program; and
# its authority file stays here. Neither is left behind when xvfb-run is
# stopped before it could tidy up. The screen waits a while after the program:
# xvfb-run stops it itself when the program ends, and ends with status 1
# instead of the program's when it finds the screen already gone.
[ $xvfb -eq 1 ] && run=("${with_script[@]}" xvfb-run -a -f "$work/Xauthority"
    -s "-screen 0 1280x900x24 -terminate 10" "${run[@]}")
# Waited for in the background: the shell runs a trap only once the command in
# its foreground has ended, so a stop (kill, or the end of a time limit) would
# wait for a program that nobody can close on a virtual screen.
"${run[@]}" >radargauge.log 2>&1 9>&- &
program_pid=$!
status=0
wait "$program_pid" || status=$?
program_pid=
if [ $status -ne 0 ]; then
    how="with status $status"
    # A shell reports a death by signal N as status 128 + N.
    [ $status -gt 128 ] && signal=$(kill -l $status 2>/dev/null) && how="$how (SIG$signal)"
    echo "tools/try.sh: the program ended $how; its output is in build/try/radargauge.log." >&2
fi
exit $status

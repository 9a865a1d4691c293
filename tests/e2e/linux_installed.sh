#!/usr/bin/env bash
# The program as the Debian package leaves it: installed with apt, started from /usr/bin on its
# own Xvfb, it shows the about window, hands over to the main window after four seconds with its
# pictures read from /usr/share/vardelume, and ends with exit code 0 on Ctrl+Q. The package is
# purged afterwards, and nothing of it may stay.
#   linux_installed.sh PATH/vardelume_VERSION_ARCH.deb WORK_DIR
# Installing needs root: run otherwise, the test is skipped (exit code 77).
set -u
deb=$(realpath "$1")
work=$2
source "$(dirname "$0")/../faults/program_session.sh"
session_require Xvfb xdotool strace apt-get

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: installing a package needs root"
    exit 77
fi

export DEBIAN_FRONTEND=noninteractive
purge() {
    apt-get purge -y -qq vardelume >/dev/null 2>&1
}
finish() {
    session_cleanup
    purge
}
trap finish EXIT

rm -rf "$work"
mkdir -p "$work"
apt-get install -y -qq --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; session_fail "apt-get could not install $deb"; }
dpkg-query -W -f='${Status}' vardelume | grep -q "install ok installed" ||
    session_fail "vardelume is not installed after apt-get install"
echo "ok   installed $(dpkg-query -W -f='${Package} ${Version}' vardelume)"

lines=$(vardelume-cli uniform 1 6 5 | grep -c '^[1-6]$')
[ "$lines" -eq 5 ] || session_fail "the installed vardelume-cli drew $lines of 5 numbers"
echo "ok   the installed vardelume-cli draws"

# The session helpers start DIR/vardelume: here a link to the installed program, which resolves
# its own folder to /usr/bin and so finds no pictures beside itself.
ln -s "$(command -v vardelume)" "$work/vardelume"
[ "$(readlink "$work/vardelume")" = /usr/bin/vardelume ] ||
    session_fail "vardelume on the PATH is $(readlink "$work/vardelume"), not /usr/bin/vardelume"
trace="$work/strace.log"
session_display
session_start "$work" strace -f -qq -o "$trace" -e trace=open,openat,openat2

about=
for _ in $(seq 200); do
    about=$(xdotool search --onlyvisible --name '^Untitled$' 2>/dev/null | head -n 1)
    [ -n "$about" ] && break
    kill -0 "$PROGRAM_PID" 2>/dev/null || session_fail "the program ended before the about window showed"
    sleep 0.1
done
[ -n "$about" ] || session_fail "the about window did not show within 20 s"
about_at=$(date +%s%N)
[ -z "$(xdotool search --onlyvisible --name '^Random Number Generator$' 2>/dev/null)" ] ||
    session_fail "the main window shows together with the about window"
echo "ok   the about window shows first"

session_main_window
handover=$((($(date +%s%N) - about_at) / 1000000))
[ "$handover" -ge 3000 ] && [ "$handover" -le 9000 ] ||
    session_fail "the main window showed $handover ms after the about window, not about 4000"
[ -z "$(xdotool search --onlyvisible --name '^Untitled$' 2>/dev/null)" ] ||
    session_fail "the about window stays after the hand-over"
echo "ok   the main window took over after $handover ms"

session_quit
[ "$PROGRAM_STATUS" -eq 0 ] || session_fail "Ctrl+Q ended the program with exit code $PROGRAM_STATUS"
echo "ok   Ctrl+Q ended the program with exit code 0"

for picture in Rtitle.png icon2.png Question.jpg; do
    grep -qE "open(at)?\(.*\"/usr/share/vardelume/pictures/$picture\", O_RDONLY.*\) = [0-9]+$" "$trace" ||
        session_fail "the program did not read /usr/share/vardelume/pictures/$picture"
done
echo "ok   the pictures came from /usr/share/vardelume/pictures"

# --- Wayland: the installed program under a Wayland compositor (its own session, user and
# clean-up; see tests/wayland/wayland_installed.sh).
bash "$(dirname "$0")/../wayland/wayland_installed.sh" ||
    session_fail "the installed program failed under the Wayland compositor"
# --- end of the Wayland block

trap session_cleanup EXIT
purge || session_fail "apt-get could not purge vardelume"
! dpkg-query -W -f='${Status}' vardelume 2>/dev/null | grep -q "ok installed" ||
    session_fail "vardelume is still installed after the purge"
for path in /usr/bin/vardelume /usr/bin/vardelume-cli /usr/share/vardelume /usr/share/doc/vardelume; do
    [ ! -e "$path" ] || session_fail "$path is left after the purge"
done
echo "ok   purged; nothing of the package is left"
rm -rf "$work"

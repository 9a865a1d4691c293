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
# shellcheck source=../harness/session.sh
. "$(dirname "${BASH_SOURCE[0]}")/../harness/session.sh"
# shellcheck source=../../scripts/apt.sh
. "$SESSION_ROOT/scripts/apt.sh"
require_tools Xvfb xdotool strace apt-get

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: installing a package needs root"
    exit 77
fi

export DEBIAN_FRONTEND=noninteractive
purge() {
    vardelume_apt_get purge -y -qq vardelume >/dev/null 2>&1
}
session_on_exit purge

rm -rf "$work"
mkdir -p "$work"
vardelume_apt_get install -y -qq --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; session_fail "apt-get could not install $deb"; }
dpkg-query -W -f='${Status}' vardelume | grep -q "install ok installed" ||
    session_fail "vardelume is not installed after apt-get install"
session_pass "installed $(dpkg-query -W -f='${Package} ${Version}' vardelume)"

lines=$(vardelume-cli uniform 1 6 5 | grep -c '^[1-6]$')
[ "$lines" -eq 5 ] || session_fail "the installed vardelume-cli drew $lines of 5 numbers"
session_pass "the installed vardelume-cli draws"

# The program on the PATH, as a user starts it.
installed=$(command -v vardelume)
[ "$installed" = /usr/bin/vardelume ] || session_fail "vardelume on the PATH is $installed, not /usr/bin/vardelume"
trace="$work/strace.log"
session_display
session_start "$installed" strace -f -qq -o "$trace" -e trace=open,openat,openat2
session_handover
# Under the tracer the program starts later than on its own.
expect_handover "$SESSION_HANDOVER_MS" $((2 * CHECK_HANDOVER_MS + 1000))
session_quit_ok

for picture in Rtitle.png icon2.png Question.jpg; do
    grep -qE "open(at)?\(.*\"/usr/share/vardelume/pictures/$picture\", O_RDONLY.*\) = [0-9]+$" "$trace" ||
        session_fail "the program did not read /usr/share/vardelume/pictures/$picture"
done
session_pass "the pictures came from /usr/share/vardelume/pictures"

# --- Wayland: the installed program under a Wayland compositor (its own session, user and
# clean-up; see tests/wayland/wayland_installed.sh).
bash "$(dirname "$0")/../wayland/wayland_installed.sh" ||
    session_fail "the installed program failed under the Wayland compositor"
# --- end of the Wayland block

purge || session_fail "apt-get could not purge vardelume"
! dpkg-query -W -f='${Status}' vardelume 2>/dev/null | grep -q "ok installed" ||
    session_fail "vardelume is still installed after the purge"
for path in /usr/bin/vardelume /usr/bin/vardelume-cli /usr/share/vardelume /usr/share/doc/vardelume; do
    [ ! -e "$path" ] || session_fail "$path is left after the purge"
done
session_pass "purged; nothing of the package is left"
rm -rf "$work"

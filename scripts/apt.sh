# shellcheck shell=bash
# apt-get as the scripts and the package tests call it. A machine often has another apt at work
# (an unattended upgrade, a second install); apt-get then waits for its lock to be let go, up to
# ten minutes, instead of failing at once. Source it.
vardelume_apt_get() {
    apt-get -o DPkg::Lock::Timeout=600 "$@"
}

#!/usr/bin/env bash
# The texts that state the version by hand agree with the project's version: the Debian
# changelog's newest entry is that version, and every version that the README names (a package's
# file name, "Vardelume 3.0" of the about notice, vardelume-cli's answer) is that version or its
# short form.
#   version_documents.sh PACKAGE_VERSION SHORT_VERSION CHANGELOG README
set -euo pipefail
version=$1 short=$2 changelog=$3 readme=$4
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

newest=$(sed -n '1s/^vardelume (\([^)]*\)) .*/\1/p' "$changelog")
if [ "$newest" = "$version" ]; then
    echo "ok   the changelog's newest entry is $version"
else
    fail "the changelog's newest entry is [$newest], the project's version is $version"
fi

mentions=0
before=$failures
while IFS=: read -r line text; do
    named=$(grep -oE '[0-9]+(\.[0-9]+)+$' <<<"$text")
    mentions=$((mentions + 1))
    [ "$named" = "$version" ] || [ "$named" = "$short" ] ||
        fail "README.md line $line names version $named ($text), not $version"
done < <(grep -noE '[Vv]ardelume(-cli)?[ _-][0-9]+(\.[0-9]+)+' "$readme" || true)
[ "$failures" -ne "$before" ] ||
    echo "ok   the README names the version $mentions times, each as $version or $short"

[ "$failures" -eq 0 ]

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `cmake --install` into a temporary prefix, then the tree a user's desktop reads from it:
# the desktop entry and the AppStream metainfo pass their validators, the icons and
# translations are where the desktop looks, the man page renders without warnings and names
# every option, and bash completion offers every command and option that `--help` lists.
# Usage: check_install.sh <build dir> <application id>
# A missing validator is a skip (exit 77) here and a failure under CI=true.
set -uo pipefail

build=$1
app_id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for tool in desktop-file-validate:desktop-file-utils appstreamcli:appstream groff:groff-base; do
    if ! command -v "${tool%%:*}" >/dev/null; then
        echo "${CI:+FAIL}${CI:-SKIP}: ${tool%%:*} is not installed (package ${tool#*:})"
        [ "${CI:-}" = true ] && exit 1 || exit 77
    fi
done
completion_library=/usr/share/bash-completion/bash_completion
if [ ! -r "$completion_library" ]; then
    echo "${CI:+FAIL}${CI:-SKIP}: bash completion is not installed (package bash-completion)"
    [ "${CI:-}" = true ] && exit 1 || exit 77
fi

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }

# The tree.
expected=(
    bin/pelorin
    share/applications/$app_id.desktop
    share/metainfo/$app_id.metainfo.xml
    share/icons/hicolor/scalable/apps/$app_id.svg
    share/icons/hicolor/symbolic/apps/$app_id-symbolic.svg
    share/icons/hicolor/symbolic/apps/$app_id-paused-symbolic.svg
    share/man/man1/pelorin.1.gz
    share/bash-completion/completions/pelorin
    share/pelorin/translations/pelorin_de.qm
    share/pelorin/prometheus/pelorin-alerts.yml
    share/pelorin/grafana/pelorin-fleet.json
    share/doc/pelorin/copyright
    share/doc/pelorin/changelog.gz
    lib/systemd/user/pelorin-exporter.service
)
# Every language of resources/translations, compiled.
for ts_file in "$(dirname "$0")"/../../resources/translations/pelorin_*.ts; do
    expected+=("share/pelorin/translations/$(basename "${ts_file%.ts}").qm")
done
for file in "${expected[@]}"; do
    [ -s "$prefix/$file" ] || fail "$file is not installed"
done
unexpected=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort | comm -23 - <(printf '%s\n' "${expected[@]}" | sort))
[ -z "$unexpected" ] || fail "installed but not expected: $unexpected"
[ -x "$prefix/bin/pelorin" ] || fail "bin/pelorin is not executable"

# The validators, with every hint shown.
output=$(desktop-file-validate "$prefix/share/applications/$app_id.desktop" 2>&1) || fail "desktop-file-validate: $output"
[ -z "$output" ] || fail "desktop-file-validate has remarks: $output"
output=$(appstreamcli validate --no-net --pedantic --explain "$prefix/share/metainfo/$app_id.metainfo.xml" 2>&1) \
    || fail "appstreamcli validate: $output"
grep -qE '^[EW]:' <<< "$output" && fail "appstreamcli validate has errors or warnings: $output"
grep -q "<release version=\"$("$prefix/bin/pelorin" --version | cut -d' ' -f2)\"" "$prefix/share/metainfo/$app_id.metainfo.xml" \
    || fail "the metainfo has no release entry for this version"

# The installed alert rules load in Prometheus (promtool comes with it; its absence fails under CI=true).
if command -v promtool >/dev/null; then
    output=$(promtool check rules "$prefix/share/pelorin/prometheus/pelorin-alerts.yml" 2>&1) \
        || fail "promtool check rules: $output"
elif [ "${CI:-}" = true ]; then
    fail "promtool is not installed (package prometheus)"
fi
python3 -m json.tool "$prefix/share/pelorin/grafana/pelorin-fleet.json" >/dev/null 2>&1 \
    || fail "the installed dashboard is not JSON"

# The exporter's user unit starts the installed executable, is valid to systemd, and enables only by hand.
unit="$prefix/lib/systemd/user/pelorin-exporter.service"
grep -qx "ExecStart=$prefix/bin/pelorin exporter \$PELORIN_EXPORTER_OPTIONS" "$unit" \
    || fail "the exporter unit does not start $prefix/bin/pelorin exporter: $(grep ExecStart "$unit")"
grep -qx 'WantedBy=default.target' "$unit" || fail "the exporter unit cannot be enabled for the user's session"
if command -v systemd-analyze >/dev/null; then
    # --man=no: the man page is in this prefix, not where man looks. The user manager wants a runtime
    # directory, which a test run without a login session lacks: a temporary one stands in.
    runtime=$(mktemp -d)
    output=$(XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$runtime} systemd-analyze verify --user --man=no "$unit" 2>&1) \
        || fail "systemd-analyze verify: $output"
    rm -rf "$runtime"
else
    echo "${CI:+FAIL}${CI:-SKIP}: systemd-analyze is not installed (package systemd); the unit was not verified"
    [ "${CI:-}" = true ] && failures=$((failures + 1))
fi

# Every command and option of --help, in the man page and in the completion.
warnings=$(zcat "$prefix/share/man/man1/pelorin.1.gz" | groff -man -ww -z 2>&1)
[ -z "$warnings" ] || fail "the man page has groff warnings: $warnings"
manual=$(zcat "$prefix/share/man/man1/pelorin.1.gz" | groff -man -Tutf8 2>/dev/null | sed 's/.\x08//g')
options_of() { "$prefix/bin/pelorin" "$@" --help | grep -oE '^\s+(-[a-zA-Z], )?--[a-z-]+' | grep -oE -- '--[a-z-]+' | sort -u; }
commands=$("$prefix/bin/pelorin" --help | sed -n '/^Commands:/,/^$/p' | awk 'NR > 1 && NF { print $1 }')
[ -n "$commands" ] || fail "no commands in pelorin --help"
complete_words() {
    # The words bash completion offers for the command line "$*" with the cursor after it.
    bash -c 'source "$1"; source "$2"; shift 2
             COMP_WORDS=("$@"); COMP_CWORD=$(( $# - 1 )); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
             _pelorin pelorin "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
             printf "%s\n" "${COMPREPLY[@]}"' _ "$completion_library" "$prefix/share/bash-completion/completions/pelorin" "$@"
}
offered=$(complete_words pelorin "")
for command in $commands; do
    # Here-strings, not pipes: grep -q may stop reading early, and pipefail would count that against us.
    grep -qE "^ {7}$command( |\$)" <<<"$manual" || fail "the man page does not describe the command $command"
    grep -qx "$command" <<<"$offered" || fail "completion does not offer the command $command"
    offered_options=$(complete_words pelorin "$command" --)
    for option in $(options_of "$command"); do
        grep -q -- "$option" <<<"$manual" || fail "the man page does not name $command $option"
        grep -qx -- "$option" <<<"$offered_options" || fail "completion does not offer $command $option"
    done
done
for option in --demo --help --version; do
    grep -qx -- "$option" <<<"$(complete_words pelorin --)" || fail "completion does not offer $option"
done

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "install tree, validators, man page and completion: all checks passed"

#!/usr/bin/env bash
# make test-debian-releases: scripts/test-fresh-root.sh for each Debian release the project
# supports, one after the other, then one line per release: passed or failed, its CTest
# summary and the time it took. With make test, each release's root also checks the
# toolkit's packages alone in a second fresh root (scripts/test-glui-packages.sh).
#
#   scripts/test-debian-releases.sh [make target...]    (default: test)
#
# make lint runs in each root after the targets, where they do not name it already: each
# release's clang-tidy and cppcheck find other things, and a newer one's findings are to be
# seen before they land.
# RELEASES overrides the list (RELEASES="trixie forky"). Each run's whole output is kept in
# out/test-debian-releases/<release>.log. Exits 0 only when every release passed.
set -uo pipefail
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
cd "$repo" || exit 1

# Debian 12, Debian 13 and Debian testing.
read -r -a releases <<<"${RELEASES:-bookworm trixie forky}"
logs=out/test-debian-releases
mkdir -p "$logs"

targets=("${@:-test}")
case " ${targets[*]} " in
    *" lint "*) ;;
    *) targets+=(lint) ;;
esac

results=()
failed=0
for release in "${releases[@]}"; do
    say "$release"
    log="$logs/$release.log"
    start=$SECONDS
    scripts/test-fresh-root.sh --suite "$release" "${targets[@]}" 2>&1 | tee "$log"
    status=${PIPESTATUS[0]}
    elapsed=$((SECONDS - start))
    if [ "$status" -eq 0 ]; then outcome=passed; else outcome=failed failed=1; fi
    # One CTest summary per ctest run (make test test-sanitize has two), as test-fresh-root
    # repeats them after its own heading at the end.
    summary="$(sed -En '/^test-fresh-root: [^ ]+ \([^)]+\) from /,$p' "$log" | ctestSummary |
        grep '% tests passed' | paste -sd ';' | sed 's/;/; /g')"
    results+=("$(printf '%-9s %s (status %d), %s, %s' "$release" "$outcome" "$status" \
        "${summary:-no CTest summary}" "$(took "$elapsed")")")
done

echo
for result in "${results[@]}"; do
    echo "test-debian-releases: $result"
done
exit "$failed"

#!/usr/bin/env bash
# Static analysis of the project's own code: clang-tidy with the checks in .clang-tidy, then
# cppcheck, over src/, glui/, testsupport/ and tools/. Both read the compile commands of a
# build of their own (the CMake preset lint, build-lint), so every file is seen with its real
# flags and defines.
# Then shellcheck, at its strictest level, over every shell script in the repository.
# Any finding fails the run; a finding that is wrong needs a NOLINT(check), or a
# "shellcheck disable=SCnnnn", with a reason.
set -euo pipefail
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
cd "$repo"
buildDir=build-lint
jobs=$(jobCount)

for tool in clang-tidy run-clang-tidy cppcheck shellcheck; do
    have "$tool" || die "$tool not found: install the Debian packages clang-tidy, cppcheck and" \
        "shellcheck (scripts/install-deps.sh lint)"
done

# Configuring is enough: the project generates no sources or headers.
cmake --preset lint >/dev/null

dirs=(src glui testsupport tools)
# testsupport/src/png.cpp is only stb's PNG writer compiled in; the analyser's paths through
# stb are stb's business.
ownCode="^$repo/(?!testsupport/src/png\.cpp$)($(IFS='|'; echo "${dirs[*]}"))/"

# src/ is built twice, once per program (ROBOT_WITH_PANEL 1 and 0); clang-tidy takes each file
# once, so src/ gets a pass per program with the switch set explicitly.
tidyPass() {
    local name=$1 files=$2 status=0
    shift 2
    local log="$buildDir/clang-tidy-$name.log"
    # run-clang-tidy always asks for colours; the log gets plain text.
    run-clang-tidy -quiet -p "$buildDir" -j "$jobs" "$@" "$files" 2>&1 |
        sed -E 's/\x1b\[[0-9;]*m//g' >"$log" || status=$?
    # Keep the findings, drop the per-file chatter.
    grep -v -E '^[0-9]+ warnings?( and [0-9]+ errors?)? (generated|treated as errors)|^Suppressed [0-9]+ warnings|^Use -header-filter|^clang-tidy-[0-9]+ |^Error while processing|^$' \
        "$log" || true
    [ "$status" -eq 0 ] || die "clang-tidy found problems (all of its output: $log)"
}
say "clang-tidy"
tidyPass rest "$ownCode" # the panel program's src/ among them
tidyPass plain "^$repo/src/(?!panel/)" -extra-arg=-UROBOT_WITH_PANEL -extra-arg=-DROBOT_WITH_PANEL=0

say "cppcheck"
filters=()
for dir in "${dirs[@]}"; do
    filters+=("--file-filter=$dir/*") # cppcheck matches the paths relative to here
done
# normalCheckLevelMaxBranches: since 2.11 cppcheck tells of every file whose branches it
# analysed only in part, a note about itself rather than a finding. uninitMemberVarNoCtor:
# Debian testing's cppcheck tells of every member of an aggregate without a default
# initialiser; the project's aggregates (the tests' tables of cases, plain records) are made
# by brace lists, which value-initialise what they leave out.
cppcheck --project="$buildDir/compile_commands.json" "${filters[@]}" \
    --library=googletest --library=opengl --enable=warning,performance,portability \
    --inline-suppr --error-exitcode=1 --quiet \
    -j "$jobs" --suppress=missingIncludeSystem --suppress=normalCheckLevelMaxBranches \
    --suppress=uninitMemberVarNoCtor

say "shellcheck"
# The repository's files whose first line runs a shell, and the sourced ones (*.sh), which
# each script's shellcheck follows too (.shellcheckrc).
git rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
    die "shellcheck finds the scripts through git, and this is no git checkout"
shellScripts=()
while IFS= read -r file; do
    [ -f "$file" ] || continue
    if [[ $file == *.sh ]] || head -n 1 "$file" | grep -qE '^#!.*[/ ](ba)?sh( |$)'; then
        shellScripts+=("$file")
    fi
done < <(git ls-files)
shellcheck --severity=style "${shellScripts[@]}"

say "clean"

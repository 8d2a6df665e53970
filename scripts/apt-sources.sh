#!/usr/bin/env bash
# The system's enabled apt sources of type deb, one line each, from one-line (.list) and
# deb822 (.sources) files alike:
#
#   scripts/apt-sources.sh [FILE...]
#
# prints, for every URI and suite of every entry, tab-separated:
#
#   URI  SUITE  OPTIONS  COMPONENTS
#
# OPTIONS is a one-line entry's options as written between its brackets, blank-separated, or
# for a deb822 stanza "signed-by=PATH" when its Signed-By names a file (a key written inline
# cannot be carried on one line); "-" when there is none. COMPONENTS are blank-separated, and
# empty for a flat repository.
# The files are read in the order given; without FILE, /etc/apt/sources.list, then
# /etc/apt/sources.list.d/*.list, then /etc/apt/sources.list.d/*.sources. A file that is not
# there or cannot be read is skipped. Used by scripts/test-fresh-root.sh (the mirror and suite to
# bootstrap from) and scripts/windows-deps.sh (the deb-src twins of the sources).
set -euo pipefail

if [ $# -eq 0 ]; then
    set -- /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources
fi
for file in "$@"; do
    if [ ! -f "$file" ] || [ ! -r "$file" ]; then
        continue
    fi
    case "$file" in
        *.sources)
            # Stanzas are separated by blank lines; "Key: value" fields, # comments; a line
            # that starts with a blank goes on with the field before it.
            awk 'BEGIN { RS = ""; FS = "\n"; OFS = "\t" }
                {
                    types = ""; uris = ""; suites = ""; comps = ""; key = ""; enabled = "yes"
                    for (i = 1; i <= NF; i++) {
                        line = $i
                        if (line ~ /^#/ || line ~ /^[ \t]/) continue
                        name = tolower(line); sub(/:.*/, "", name)
                        value = line; sub(/^[^:]*:[ \t]*/, "", value); sub(/[ \t]+$/, "", value)
                        if (name == "types") types = value
                        else if (name == "uris") uris = value
                        else if (name == "suites") suites = value
                        else if (name == "components") comps = value
                        else if (name == "signed-by") key = value
                        else if (name == "enabled") enabled = tolower(value)
                    }
                    if (enabled == "no" || (" " types " ") !~ /[ \t]deb[ \t]/) next
                    options = key ~ /^\// ? "signed-by=" key : "-"
                    gsub(/[ \t]+/, " ", comps)
                    nu = split(uris, u, /[ \t]+/); ns = split(suites, s, /[ \t]+/)
                    for (j = 1; j <= nu; j++)
                        for (k = 1; k <= ns; k++)
                            if (u[j] != "" && s[k] != "")
                                print u[j], s[k], options, comps
                }' "$file"
            ;;
        *)
            # "deb [option=value ...] URI SUITE COMPONENT...", # comments.
            awk 'BEGIN { OFS = "\t" }
                $1 == "deb" {
                    i = 2; options = ""
                    if ($2 ~ /^\[/) {
                        for (; i <= NF; i++) {
                            word = $i
                            done = word ~ /\]$/
                            sub(/^\[/, "", word); sub(/\]$/, "", word)
                            if (word != "") options = options (options == "" ? "" : " ") word
                            if (done) break
                        }
                        i++
                    }
                    if (i + 1 > NF) next
                    if (options == "") options = "-"
                    comps = ""
                    for (j = i + 2; j <= NF && $j !~ /^#/; j++)
                        comps = comps (comps == "" ? "" : " ") $j
                    print $i, $(i + 1), options, comps
                }' "$file"
            ;;
    esac
done

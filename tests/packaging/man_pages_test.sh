#!/bin/sh
# SPDX-License-Identifier: MIT
# The hand-written manual pages follow the programs' own --help: every command vornak-cli lists
# has its entry in vornak-cli(1) (a line starting "*WORDS*"), every option of the command's help
# appears in that entry or in the page's OPTIONS, and every exit status the help gives is in the
# page's EXIT STATUS; every option and exit status of the editor's help is in vornak(1).
set -eu
usage="usage: man_pages_test.sh SOURCE-DIR VORNAK-CLI [VORNAK]"
source_dir=${1:?$usage}
cli=${2:?$usage}
editor=${3:-}
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The lines of a help's section, from its heading ("Options:") to the next empty line.
help_section() { printf '%s\n' "$1" | sed -n "/^$2:\$/,/^\$/p" | sed '1d;$d'; }
# The long options a help's Options section lists: "  -h, --help  ..." or "  --size WxH  ...".
help_options() { help_section "$1" Options | sed -n 's/^  \(-[A-Za-z], \)\{0,1\}\(--[a-z][a-z-]*\).*/\2/p'; }
# The exit statuses a help's "Exit status" section lists: "  2  a failure ...".
help_statuses() { help_section "$1" 'Exit status' | sed -n 's/^  \([0-9][0-9]*\)  .*/\1/p'; }
# A page's section, from "# NAME" to the next heading.
page_section() { sed -n "/^# $2\$/,/^# /p" "$1" | sed '1d;$d'; }
# A command's entry in the COMMANDS section: its "*WORDS* ..." line and the indented lines below.
page_entry() { page_section "$1" COMMANDS | awk -v term="*$2*" '
  index($0, term) == 1 { inside = 1; print; next }
  inside && /^\t/ { print; next }
  { inside = 0 }'; }
# Whether a text names an option as a word of its own ("--names" is not in "--no-names").
names_option() { printf '%s\n' "$1" | grep -q -e "\(^\|[^a-z-]\)$2\([^a-z-]\|\$\)"; }

check_statuses() { # page help what
  statuses=$(page_section "$1" 'EXIT STATUS')
  for s in $(help_statuses "$2"); do
    printf '%s\n' "$statuses" | grep -q -x "\*$s\*" || fail "$(basename "$1"): exit status $s of $3 is not in EXIT STATUS"
  done
}

cli_page=$source_dir/packaging/vornak-cli.1.scd
main_help=$("$cli" --help)
global_options=$(page_section "$cli_page" OPTIONS)
for option in $(help_options "$main_help"); do
  names_option "$global_options" "$option" || fail "vornak-cli(1): $option is not in OPTIONS"
done
commands=$(help_section "$main_help" Commands | sed -n 's/^  \([a-z][a-z]*\( [a-z][a-z]*\)\{0,1\}\)  .*/\1/p')
[ -n "$commands" ] || fail "vornak-cli --help lists no commands"
# The command names are one or two words; the shell splits them where the help does.
while read -r command; do
  # shellcheck disable=SC2086
  help=$("$cli" $command --help) || { fail "vornak-cli $command --help ends with status $?"; continue; }
  entry=$(page_entry "$cli_page" "$command")
  if [ -z "$entry" ]; then
    fail "vornak-cli(1) has no entry for the command '$command'"
    continue
  fi
  for option in $(help_options "$help"); do
    names_option "$entry" "$option" || names_option "$global_options" "$option" \
      || fail "vornak-cli(1): the entry of '$command' does not name its option $option"
  done
  check_statuses "$cli_page" "$help" "vornak-cli $command"
done <<EOF
$commands
EOF

if [ -n "$editor" ]; then
  editor_page=$source_dir/packaging/vornak.1.scd
  editor_help=$(QT_QPA_PLATFORM=offscreen "$editor" --help)
  editor_options=$(page_section "$editor_page" OPTIONS)
  options=$(help_options "$editor_help")
  [ -n "$options" ] || fail "vornak --help lists no options"
  for option in $options; do
    names_option "$editor_options" "$option" || fail "vornak(1): $option is not in OPTIONS"
  done
  check_statuses "$editor_page" "$editor_help" "vornak"
fi

[ "$failures" -eq 0 ] || exit 1
echo "the manual pages name every command, option and exit status of the programs' help"

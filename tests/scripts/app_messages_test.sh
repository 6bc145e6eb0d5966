#!/usr/bin/env bash
# Every private message id declared in win/messages.h is in its APP_MESSAGES list, which the
# header checks at compile time for two ids on one number. With the source folder as $2: every
# message a worker posts a record by (post_result) is drained by a window at WM_NCDESTROY
# (drain_results), and every record type drained is one a handler takes (take_result), so a
# record posted while its window went is never left queued.
set -uo pipefail
header="$1"
src="${2:-}"
declared=$(sed -n 's/^inline constexpr UINT \(WM_APP_[A-Z_]*\) = .*/\1/p' "$header" | sort)
[ -n "$declared" ] || { echo "FAIL no message id read from $header"; exit 1; }
listed=$(sed -n '/^inline constexpr UINT APP_MESSAGES\[\]/,/^};/p' "$header" | grep -o 'WM_APP_[A-Z_]*' | sort)
missing=$(comm -23 <(echo "$declared") <(echo "$listed"))
[ -z "$missing" ] || { echo "FAIL not in APP_MESSAGES: $missing"; exit 1; }
echo "ok   $(echo "$declared" | wc -l) message ids, each in APP_MESSAGES"
[ -n "$src" ] || exit 0

# One argument, which may hold one level of parentheses: uia_window_handle(request.target).
arg='(?:[^,;()]|\([^()]*\))+'
scan() { find "$src" \( -name '*.cpp' -o -name '*.h' \) ! -path '*/win/post_result.h' -print0 | xargs -0 perl -0ne "$1"; }
posted=$(scan "while (/\bpost_result\s*\(\s*$arg,\s*(WM_APP_\w+)/g) { print \"\$1\n\" }" | sort -u)
drained=$(scan "while (/\bdrain_results\s*<\s*(\w+)\s*>\s*\(\s*$arg,\s*(WM_APP_\w+)\s*\)/g) { print \"\$2 \$1\n\" }" | sort -u)
taken=$(scan 'while (/\btake_result\s*<\s*(\w+)\s*>/g) { print "$1\n" }' | sort -u)
[ -n "$posted" ] || { echo "FAIL no post_result read from $src"; exit 1; }
fail=0
for message in $posted; do
  grep -q "^$message " <<<"$drained" || { echo "FAIL $message: posted by a worker, drained by no window (drain_results at WM_NCDESTROY)"; fail=1; }
done
while read -r message type; do
  grep -qx "$type" <<<"$taken" || { echo "FAIL $message: its records ($type) are drained but no handler takes one (take_result)"; fail=1; }
done <<<"$drained"
[ "$fail" -eq 0 ] || exit 1
echo "ok   $(echo "$posted" | wc -l) messages that carry a worker's record, each drained by its window"

#!/usr/bin/env bash
# The zip as a user unpacks it: one folder of the archive's name, holding the program
# (the build's, stripped, a GUI program) and the read-me (CR LF, UTF-8 with its byte order
# mark, English and Russian, naming the program and its feb.txt), and nothing else.
# ArchiveContents.sh <package directory> <version> <objdump>
set -euo pipefail
# shellcheck source=WinePackageTest.sh
source "$(dirname "$0")/WinePackageTest.sh"
zip=$(built_package "$1" '*-win64.zip')
version=$2
objdump=$3
folder=fibonacci-$version-win64
[ "$(basename "$zip")" = "$folder.zip" ] || fail "the archive is named $(basename "$zip")"

listing=$(cmake -E tar tf "$zip" | sed 's|/$||' | sort)
expected=$(printf '%s\n' "$folder/README.txt" "$folder/fibonacci.exe")
[ "$listing" = "$expected" ] || fail "the archive holds:"$'\n'"$listing"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$scratch" && cmake -E tar xf "$zip")

readme=$scratch/$folder/README.txt
[ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
    fail "the read-me does not start with UTF-8's byte order mark"
# Every line ends in CR LF, the last one too, and no carriage return stands anywhere else.
lines=$(wc -l <"$readme")
sed 's/\r$//; s/$/\r/' "$readme" | cmp -s - "$readme" && [ "$(tr -cd '\r' <"$readme" | wc -c)" -eq "$lines" ] ||
    fail "the read-me's lines do not all end in CR LF"
for text in "Fibonacci $version" "Фибоначчи $version" feb.txt fibonacci.exe "Вычислить"; do
    grep -qF "$text" "$readme" || fail "the read-me does not mention $text"
done

program=$scratch/$folder/fibonacci.exe
headers=$("$objdump" -h -p "$program")
grep -q 'Subsystem.*Windows GUI' <<<"$headers" || fail "the archive's program is not a GUI program"
if grep -q '\.debug_' <<<"$headers"; then
    fail "the archive's program carries its debug information"
fi
echo "$(basename "$zip"): $folder/ with README.txt ($lines lines) and fibonacci.exe ($(stat -c %s "$program") bytes)"

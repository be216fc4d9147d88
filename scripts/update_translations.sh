#!/usr/bin/env bash
# Brings translations/*.ts up to date with the texts of the sources and of the skin files (lupdate);
# a new text then waits in the .ts file for its translation. Usage: scripts/update_translations.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
# lupdate cannot read the skin files; their shown texts (those with Chinese in them) are listed for it
# as the dialog builder translates them, in context "Skin".
{
  echo '// The shown texts of the skin files, listed for lupdate (the dialog builder translates them in'
  echo '// context "Skin"). Made by scripts/update_translations.sh; not compiled.'
  grep -ohP '\b(text|tooltip|title)="\K[^"]*' skin/*.xml | grep -P '[\x{3000}-\x{9fff}\x{ff00}-\x{ffef}]' |
    LC_ALL=C sort -u | sed -e 's/\\/\\\\/g' -e 's/"/\\"/g' -e 's/.*/QT_TRANSLATE_NOOP("Skin", "&");/'
} > translations/SkinTexts.cpp
cmake --build "$build" --target update_translations

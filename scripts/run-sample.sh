#!/usr/bin/env bash
# Installs what is missing, builds the program (not the tests), and starts Ostrel on a copy of the
# bundled sample project.
# The copy lives in run/sample (not tracked); delete that folder to start again from the sample.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
OSTREL_BUILD_TARGET=Ostrel bash scripts/build.sh
if [ ! -d run/sample ]; then
    mkdir -p run
    cp -r sample run/sample
fi
OSTREL_HOME="$PWD/run/sample" exec "${OSTREL_BUILD_DIR:-build}/Ostrel" "$@"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes M-Lab's official ndt7 client runnable here: Node and npm from Debian when missing, then the
# pinned packages of package-lock.json (npm ci) when node_modules does not hold them yet.
# Sourced or run by the benches that use the reference; only they download anything.
set -euo pipefail

REFERENCE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    # shellcheck source=../../../scripts/common.sh
    source "$REFERENCE_DIR/../../../scripts/common.sh"
    install_packages nodejs npm
fi
if [ ! -f "$REFERENCE_DIR/node_modules/@m-lab/ndt7/package.json" ] || [ ! -f "$REFERENCE_DIR/node_modules/ws/package.json" ]; then
    echo "Installing the official ndt7 client (pinned in $REFERENCE_DIR/package-lock.json)" >&2
    npm ci --prefix "$REFERENCE_DIR" --no-audit --no-fund >&2
fi

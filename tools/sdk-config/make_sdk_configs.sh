#!/bin/sh
# Makes the encrypted SDK configuration assets (assets/VLADSCfg.bytes, ...) from
# the readable texts beside this script, with the key of assets/TGConfig.json.
# The plain texts stay here, outside the assets folder, so they never ship.
# The key goes to vela-crypt on standard input, never on its command line.
#
#   tools/sdk-config/make_sdk_configs.sh [VELA_CRYPT]
#
# VELA_CRYPT is the vela-crypt program (default: build/bin/vela-crypt).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
crypt=${1:-"$root/build/bin/vela-crypt"}
config="$root/assets/TGConfig.json"

if [ ! -x "$crypt" ]; then
    echo "make_sdk_configs: no vela-crypt at $crypt (build it first, or name it)" >&2
    exit 1
fi
# The one member "m_SDKConfigKey": "..." of the configuration asset.
key=$(sed -n 's/.*"m_SDKConfigKey"[[:space:]]*:[[:space:]]*"\([^"]*\)".*/\1/p' "$config" | head -n 1)
if [ -z "$key" ]; then
    echo "make_sdk_configs: $config has no m_SDKConfigKey" >&2
    exit 1
fi

for name in VLOtherSDKCfg VLAnalyticsCfg VLADSCfg; do
    printf '%s\n' "$key" | "$crypt" encrypt - "$here/$name.json" "$root/assets/$name.bytes"
    echo "made assets/$name.bytes"
done

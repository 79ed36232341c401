# shellcheck shell=bash
# The Debian packages a script needs, installed when missing; sourced by setup.sh and web.sh.

# ua_require_packages TAG PACKAGE...: installs the packages that are not installed yet when run
# as root (updating the package lists only if the first try fails); otherwise prints the command
# that would install them, tagged with TAG, and exits 1.
ua_require_packages() {
  local tag=$1
  shift
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "$tag: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y --no-install-recommends "${missing[@]}" || {
      apt-get update && apt-get install -y --no-install-recommends "${missing[@]}"
    }
  else
    echo "$tag: these Debian packages are missing; install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
}

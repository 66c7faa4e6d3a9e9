# A Debian system of a chosen release in a folder, for checks that must start from a fresh
# machine: made with debootstrap once and reused, its mounts made in a mount namespace of the
# caller's own so that none of them can reach this machine's /dev, and all of them gone when
# the check ends.
#
#   . tools/lib/debian-root.sh
#   debian_root_release 13          # sets DEBIAN_ROOT_CODENAME
#   debian_root_enter_namespace "$0" "$@"   # re-runs the script in a mount namespace
#   debian_root_make DIR [fresh]    # debootstrap when DIR holds no system yet
#   debian_root_mount DIR           # /proc, /sys, /dev, a fresh /tmp and /dev/shm
#
# Needs root and Debian's package mirror.

DEBIAN_ROOT_CODENAME=""
DEBIAN_ROOT_MOUNTS=()
DEBIAN_ROOT_MIRROR="${DEBIAN_ROOT_MIRROR:-http://deb.debian.org/debian}"

debian_root_release() {
  case "$1" in
    12 | bookworm) DEBIAN_ROOT_CODENAME=bookworm ;;
    13 | trixie) DEBIAN_ROOT_CODENAME=trixie ;;
    *) echo "unknown Debian release: $1 (12 or 13)" >&2; exit 2 ;;
  esac
}

debian_root_enter_namespace() {
  [ "$(id -u)" -eq 0 ] || { echo "needs root (debootstrap and chroot)" >&2; exit 2; }
  if [ -z "${KORVEL_CHECK_NAMESPACE:-}" ]; then
    exec env KORVEL_CHECK_NAMESPACE=1 unshare --mount --propagation private "$@"
  fi
  trap debian_root_unmount EXIT
}

debian_root_unmount() {
  local i
  for ((i = ${#DEBIAN_ROOT_MOUNTS[@]} - 1; i >= 0; i--)); do umount -l "${DEBIAN_ROOT_MOUNTS[i]}" 2>/dev/null || true; done
  DEBIAN_ROOT_MOUNTS=()
}

debian_root_make() {
  local root="$1" fresh="${2:-}"
  command -v debootstrap >/dev/null ||
    env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends --no-remove debootstrap
  [ "$fresh" = fresh ] && rm -rf "$root"
  if [ ! -f "$root/etc/debian_version" ]; then
    debootstrap --variant=minbase "$DEBIAN_ROOT_CODENAME" "$root" "$DEBIAN_ROOT_MIRROR" >/dev/null
  fi
}

debian_root_mount() {
  local root="$1" args
  for args in "-t proc proc $root/proc" "-t sysfs sys $root/sys" "--bind /dev $root/dev" \
    "--bind /dev/pts $root/dev/pts" "-t tmpfs tmpfs $root/dev/shm" "-t tmpfs tmpfs $root/tmp"; do
    # shellcheck disable=SC2086
    mount $args
    DEBIAN_ROOT_MOUNTS+=("${args##* }")
  done
}

# The packages a system holds, a line each: name and version.
debian_root_packages() {
  chroot "$1" dpkg-query -W -f='${db:Status-Abbrev} ${Package} ${Version}\n' | awk '$1 == "ii" { print $2, $3 }' | sort
}

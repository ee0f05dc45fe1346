# Debian source packages for the cross-builds (scripts/windows.sh, scripts/web.sh): sourced, not run.
# debsrc_enable makes sure apt knows a deb-src entry; debsrc_fetch DIR PACKAGE unpacks one source
# package under DIR once and prints its folder; debsrc_version PACKAGE prints the newest version apt
# offers. Messages name the calling script through $debsrc_who.

debsrc_who=${debsrc_who:-$(basename "$0" .sh)}

# Source packages need a deb-src entry: copy the machine's Debian entry with its type changed.
debsrc_enable() {
  if grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ || grep -qs '^deb-src' /etc/apt/sources.list; then
    return 0
  fi
  local entry=/etc/apt/sources.list.d/debian.sources
  if [ ! -f "$entry" ]; then
    echo "$debsrc_who: no Debian sources entry at $entry to copy for source packages" >&2
    return 1
  fi
  echo "$debsrc_who: adding source entries (a copy of $entry)"
  sed 's/^Types: deb$/Types: deb-src/' "$entry" > /etc/apt/sources.list.d/debian-src.sources
  apt-get -o DPkg::Lock::Timeout=600 update -qq
}

# Every version apt offers of a source package, newest first.
debsrc_versions() {  # package
  apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -ruV
}

debsrc_version() {  # package
  debsrc_versions "$1" | head -n 1
}

debsrc_fetch() {  # dir package
  local where=$1 pkg=$2 dir v
  mkdir -p "$where"
  dir=$(find "$where" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -n 1)
  if [ -z "$dir" ]; then
    # Newest first; a mirror may lack one version's files (security updates), so try each.
    for v in $(debsrc_versions "$pkg"); do
      (cd "$where" && apt-get source -qq "$pkg=$v" >"$where/$pkg.log" 2>&1) && break
    done
    dir=$(find "$where" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -n 1)
  fi
  [ -n "$dir" ] || { echo "$debsrc_who: apt-get source $pkg gave no folder (see $where/$pkg.log)" >&2; return 1; }
  echo "$dir"
}

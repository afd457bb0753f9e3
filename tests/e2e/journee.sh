# Shared by the scenarios of a day of captures (X11 and Wayland), sourced
# after their lib.sh with APP_PID set.

# plain_allocator PROGRAM : skips under a sanitizer's allocator, which keeps
# freed memory in quarantine on purpose.
plain_allocator() {
    # Read whole first: grep -q leaving early would end ldd on a broken pipe.
    local bibliotheques
    bibliotheques=$(ldd "$1" 2>/dev/null) || true
    [[ $bibliotheques != *libasan* ]] || skip "memory is the sanitizer's in this build"
}

# resident : the program's resident memory in kB.
resident() { awk '/^Rss:/ {print $2}' "/proc/$APP_PID/smaps_rollup"; }

# memoire_tenue START FIRST LAST WIDTH HEIGHT ZONE_BYTES : the design's goals
# for a day of captures (kB, except the zone): within 5 MB of the first
# capture's; on a screen of at most 1920 × 1080, within 10 MB plus the zone of
# the start.
memoire_tenue() {
    local depart=$1 premiere=$2 derniere=$3 w=$4 h=$5 zone=$(($6 / 1024))
    echo "resident memory: $depart kB at start, $premiere kB after one capture, $derniere kB after ten"
    ((derniere - premiere <= 5 * 1024)) ||
        fail "$((derniere - premiere)) kB more after ten captures than after one"
    if ((w * h <= 1920 * 1080)); then
        ((derniere - depart <= 10 * 1024 + zone)) ||
            fail "$((derniere - depart)) kB more after ten captures than at start (zone: $zone kB)"
    fi
}

# Sourced by the test desktops: start_cups starts a CUPS server with a PDF
# queue "PDF" as the default printer, unless a server already answers, and
# adds what it started to the caller's `started` array.
start_cups() {
    if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
        /usr/sbin/cupsd -f >/dev/null 2>&1 &
        started+=($!)
        for _ in $(seq 50); do
            lpstat -r 2>/dev/null | grep -q 'is running' && break
            sleep 0.1
        done
    fi
    if ! lpstat -p PDF >/dev/null 2>&1; then
        lpadmin -p PDF -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd -E >/dev/null 2>&1 || true
    fi
    lpadmin -d PDF >/dev/null 2>&1 || true
}

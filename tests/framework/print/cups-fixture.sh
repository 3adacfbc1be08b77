#!/usr/bin/env bash
# A private CUPS server for the print tests: start DIR lays out its files, starts cupsd in the
# foreground (kept by pid in DIR/cupsd.pid) and adds the test queues; stop DIR ends that cupsd.
set -euo pipefail

action=$1
dir=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
export CUPS_SERVER="$dir/cups.sock"

stop() {
  if [ -f "$dir/cupsd.pid" ]; then
    pid=$(cat "$dir/cupsd.pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    rm -f "$dir/cupsd.pid"
  fi
}

if [ "$action" = stop ]; then
  stop
  rm -rf "$dir"
  exit 0
fi

stop
rm -rf "$dir"
mkdir -p "$dir"/{conf,spool,cache,state,log,tmp,out}
chmod 755 "$dir" "$dir/out"
chown lp "$dir/out"
# The filters run as lp and keep their own temporary files there (pdftops copies the PDF first).
chgrp lp "$dir/tmp"
chmod 1770 "$dir/tmp"
cat > "$dir/conf/cupsd.conf" <<CONF
Listen $dir/cups.sock
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
LogLevel warn
MaxJobs 0
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat > "$dir/conf/cups-files.conf" <<CONF
FileDevice Yes
User lp
Group lp
SystemGroup root
ServerRoot $dir/conf
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
CONF
chmod 644 "$dir/conf/"*.conf
/usr/sbin/cupsd -f -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf" </dev/null >"$dir/log/cupsd.out" 2>&1 &
echo $! > "$dir/cupsd.pid"
for _ in $(seq 1 100); do
  [ -S "$dir/cups.sock" ] && lpstat -r 2>/dev/null | grep -q 'is running' && break
  sleep 0.05
done
lpstat -r | grep -q 'is running'

closed_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()')
lpadmin -p receipt -E -v "file://$dir/out/receipt.pdf" -P "$here/letter.ppd" 2>/dev/null
lpadmin -p roll -E -v "file://$dir/out/roll.pdf" -P "$here/roll.ppd" 2>/dev/null
lpadmin -p offline -E -v "ipp://127.0.0.1:$closed_port/ipp/print?snmp=false" -P "$here/letter.ppd" 2>/dev/null
lpadmin -p stopped -E -v "file://$dir/out/stopped.pdf" -P "$here/letter.ppd" 2>/dev/null
cupsdisable stopped

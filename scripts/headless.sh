#!/usr/bin/env bash
# headless.sh <program> [arguments]: runs a program where there is no display, on a display
# of its own served by a VNC server (Xvnc), and stops the server when the program ends.
#
# The VNC server listens on the loopback interface only, with no password: from another
# machine it is reached through an SSH tunnel. QUOVEN_VNC_ADDRESS chooses another address to
# listen on; the server then asks for a password, made up here and printed. QUOVEN_VNC_PORT
# chooses the port (5900) and QUOVEN_VNC_GEOMETRY the screen size (1280x800).
set -euo pipefail
address=${QUOVEN_VNC_ADDRESS:-}
port=${QUOVEN_VNC_PORT:-5900}
geometry=${QUOVEN_VNC_GEOMETRY:-1280x800}

# The port taken by another program (another VNC server, an earlier client still running):
# Xvnc would only say that it cannot bind its socket.
port_taken() {
    echo "The VNC port $port is taken by another program: choose another one with QUOVEN_VNC_PORT" >&2
    echo "(for example QUOVEN_VNC_PORT=$((port + 1)) ./run.sh)." >&2
    exit 1
}
if (exec 3<>"/dev/tcp/${address:-127.0.0.1}/$port") 2>/dev/null; then
    port_taken
fi

state=$(mktemp -d)
server=
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$state"' EXIT
# The X display itself takes no connection from the network either.
options=(-geometry "$geometry" -depth 24 -rfbport "$port" -nolisten tcp -AlwaysShared)
if [ -z "$address" ]; then
    options+=(-localhost -SecurityTypes None)
else
    password=$(head -c 32 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 8)
    printf '%s\n' "$password" | vncpasswd -f > "$state/passwd"
    options+=(-interface "$address" -SecurityTypes VncAuth -rfbauth "$state/passwd")
fi
# The server is up once its display's socket is there and it listens on its VNC port: the
# socket comes first, and a port taken meanwhile stops the server after it.
up() {
    kill -0 "$server" 2>/dev/null && [ -e "/tmp/.X11-unix/X$display" ] \
        && ! grep -q "Address already in use" "$state/xvnc.log" \
        && { grep -q "Listening for VNC connections" "$state/xvnc.log" \
             || (exec 3<>"/dev/tcp/${address:-127.0.0.1}/$port") 2>/dev/null; }
}
# The first free display number; another program may take it at the same moment, and then
# the next one is tried.
display=10
while :; do
    while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
        display=$((display + 1))
    done
    Xvnc ":$display" "${options[@]}" > "$state/xvnc.log" 2>&1 &
    server=$!
    for _ in $(seq 100); do
        up && break
        kill -0 "$server" 2>/dev/null || break
        sleep 0.1
    done
    up && break
    kill "$server" 2>/dev/null || true
    server=
    if grep -q "Address already in use" "$state/xvnc.log"; then
        grep "Address already in use" "$state/xvnc.log" >&2
        port_taken
    fi
    if [ "$display" -ge 60 ]; then
        cat "$state/xvnc.log" >&2
        exit 1
    fi
    display=$((display + 1))
done

if [ -z "$address" ]; then
    echo "No display: the client is on a VNC display of this machine, port $port, loopback interface only."
    echo "From another machine: ssh -L $port:localhost:$port <user>@<this machine>, then a VNC viewer on localhost:$port."
else
    echo "No display: the client is on a VNC display at $address, port $port; VNC password: $password"
fi
DISPLAY=":$display" "$@"

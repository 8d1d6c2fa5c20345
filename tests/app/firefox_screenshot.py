#!/usr/bin/env python3
"""Opens a local page in Firefox ESR with a fresh profile and its default
settings, waits until the page says it is ready (or the time is up), and
saves a screenshot taken by Firefox itself. Firefox is driven over its
Marionette socket on a port it picks (read back from the profile), and
shows its window on a virtual X display of its own: in headless mode it
gets no WebGL on a machine without a graphics card.
    firefox_screenshot.py page.html shot.png [seconds [expression]]
Prints the errors of the page's console ("console: ", the scripts' own
errors, those of scripts that do not parse or load and the browser's among
them) and "value: " with what the expression (a function body,
"return ...") gives at the end when one is given; exits 0 when the
screenshot was saved."""
import base64, json, os, shutil, socket, subprocess, sys, tempfile, time

sys.dont_write_bytecode = True  # nothing is left in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_ready import READY_JS, arguments, wait_until_ready  # noqa: E402

page, shot, seconds, expression = arguments()
profile = tempfile.mkdtemp(prefix="vellomar-firefox-")
# Only what the test itself needs: the remote control on a free port, and
# no calls home. Nothing that changes what a page may load.
with open(os.path.join(profile, "user.js"), "w") as f:
    for pref in ('"marionette.port", 0', '"app.update.disabledForTesting", true',
                 '"datareporting.policy.dataSubmissionEnabled", false', '"browser.shell.checkDefaultBrowser", false',
                 '"network.proxy.type", 1', '"network.proxy.http", "127.0.0.1"', '"network.proxy.http_port", 9',
                 '"network.proxy.ssl", "127.0.0.1"', '"network.proxy.ssl_port", 9'):
        f.write("user_pref(%s);\n" % pref)
browser = shutil.which("firefox-esr") or shutil.which("firefox")
# System access lets the remote control read the console from the
# browser's side; it changes nothing a page may do.
command = [browser, "--marionette", "-remote-allow-system-access", "--no-remote", "--profile", profile, "--width", "640", "--height", "480",
           "about:blank"]
if shutil.which("xvfb-run"):
    command = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"] + command
else:
    command.insert(1, "--headless")
proc = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True,
                        env=dict(os.environ, HOME=profile, MOZ_CRASHREPORTER_DISABLE="1"))
CONSOLE_ERRORS_JS = (
    "const out = [];"
    " for (const m of Services.console.getMessageArray() || []) {"
    "   if (!(m instanceof Ci.nsIScriptError) || m.isFromChromeContext) continue;"
    "   if (m.flags & (Ci.nsIScriptError.warningFlag | Ci.nsIScriptError.infoFlag)) continue;"
    "   out.push(m.errorMessage + ' ' + m.sourceName);"
    " }"
    " return out;")
sock = None
buf = b""
next_id = 0


def receive():
    global buf
    while b":" not in buf:
        chunk = sock.recv(65536)
        if not chunk:
            raise SystemExit("firefox closed its socket")
        buf += chunk
    length, rest = buf.split(b":", 1)
    length = int(length)
    while len(rest) < length:
        chunk = sock.recv(1 << 20)
        if not chunk:
            raise SystemExit("firefox closed its socket")
        rest += chunk
    buf = rest[length:]
    return json.loads(rest[:length])


def call(name, params=None):
    global next_id
    next_id += 1
    msg = json.dumps([0, next_id, name, params or {}]).encode()
    sock.sendall(str(len(msg)).encode() + b":" + msg)
    while True:
        reply = receive()
        if reply[1] == next_id:
            if reply[2]:
                raise RuntimeError("%s: %s" % (name, reply[2]))
            return reply[3]


try:
    port_file = os.path.join(profile, "MarionetteActivePort")
    end = time.time() + 90
    port = None
    while port is None and time.time() < end:
        try:
            port = int(open(port_file).read().strip())
        except (OSError, ValueError):
            time.sleep(0.2)
    if port is None:
        raise SystemExit("firefox did not open its remote control")
    sock = socket.create_connection(("127.0.0.1", port), timeout=60)
    receive()  # the greeting
    call("WebDriver:NewSession", {"capabilities": {}})
    call("WebDriver:Navigate", {"url": "file://" + os.path.abspath(page)})
    wait_until_ready(lambda: call("WebDriver:ExecuteScript", {"script": "return " + READY_JS, "args": []})
                     .get("value") is True, seconds)
    if expression:
        r = call("WebDriver:ExecuteScript", {"script": expression, "args": []})
        print("value:", r.get("value"))
    data = call("WebDriver:TakeScreenshot", {"full": False})["value"]
    with open(shot, "wb") as f:
        f.write(base64.b64decode(data))
    # The console as its window shows it, read from the browser's side: the
    # errors of content (no warnings, no messages of the browser's own).
    call("Marionette:SetContext", {"value": "chrome"})
    errors = call("WebDriver:ExecuteScript", {"script": CONSOLE_ERRORS_JS, "args": []}).get("value") or []
    for line in errors:
        print("console:", line)
    try:
        call("Marionette:Quit")
    except Exception:
        pass
finally:
    try:
        proc.wait(20)
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, 9)
    subprocess.run(["rm", "-rf", profile])

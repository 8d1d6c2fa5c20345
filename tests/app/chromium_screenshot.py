#!/usr/bin/env python3
"""Opens a local page in headless Chromium, waits until the page says it is
ready (or the time is up), and saves a screenshot. Chromium is driven over
its DevTools pipe, so no port is opened and nothing leaves the machine.
    chromium_screenshot.py page.html shot.png [seconds [expression]]
Prints the page's console errors ("console: "), the exceptions its scripts
threw ("exception: ", a script that does not parse among them) and the
errors the browser logged for it ("log: ", a script it refused to load among
them), and "value: " with what the expression gives at the end when one is
given; exits 0 when the screenshot was saved."""
import base64, json, os, subprocess, sys, tempfile, time

sys.dont_write_bytecode = True  # nothing is left in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_ready import READY_JS, arguments, wait_until_ready  # noqa: E402

page, shot, seconds, expression = arguments()
profile = tempfile.mkdtemp(prefix="vellomar-chromium-")
to_chrome_r, to_chrome_w = os.pipe()
from_chrome_r, from_chrome_w = os.pipe()
os.set_inheritable(to_chrome_r, True)
os.set_inheritable(from_chrome_w, True)


def child_fds():
    os.dup2(to_chrome_r, 3)
    os.dup2(from_chrome_w, 4)


# A fresh profile that talks to no service of its own, with the settings a
# person's browser has: a page from disk may read no other file. Software GL
# stands in for a graphics card; the sandbox is given up only where it
# cannot start, for root.
flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile,
         "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-default-browser-check",
         "--remote-debugging-pipe", "--proxy-server=127.0.0.1:9",
         "--window-size=640,480"]
if os.geteuid() == 0:
    flags.append("--no-sandbox")
proc = subprocess.Popen(
    ["chromium"] + flags + ["about:blank"],
    preexec_fn=child_fds, close_fds=False, stdout=subprocess.DEVNULL,
    stderr=subprocess.DEVNULL, env=dict(os.environ, HOME=profile))
os.close(to_chrome_r)
os.close(from_chrome_w)
out = os.fdopen(to_chrome_w, "wb", buffering=0)
inp = os.fdopen(from_chrome_r, "rb", buffering=0)
buf = b""
next_id = 0
session = None


def send(method, params=None, sid=None):
    global next_id
    next_id += 1
    msg = {"id": next_id, "method": method, "params": params or {}}
    if sid:
        msg["sessionId"] = sid
    out.write(json.dumps(msg).encode() + b"\0")
    return next_id


def receive():
    global buf
    while b"\0" not in buf:
        chunk = inp.read(65536)
        if not chunk:
            raise SystemExit("chromium closed its pipe")
        buf += chunk
    msg, buf = buf.split(b"\0", 1)
    return json.loads(msg)


def call(method, params=None, sid=None):
    want = send(method, params, sid)
    while True:
        msg = receive()
        if msg.get("method") == "Runtime.consoleAPICalled" and msg["params"].get("type") == "error":
            print("console:", " ".join(str(a.get("value", a.get("description", ""))) for a in msg["params"]["args"]))
        elif msg.get("method") == "Runtime.exceptionThrown":
            d = msg["params"]["exceptionDetails"]
            print("exception:", d.get("exception", {}).get("description") or d.get("text", ""), d.get("url", ""))
        elif msg.get("method") == "Log.entryAdded" and msg["params"]["entry"].get("level") == "error":
            e = msg["params"]["entry"]
            print("log:", e.get("text", ""), e.get("url", ""))
        if msg.get("id") == want:
            return msg.get("result", {})


try:
    target = call("Target.createTarget", {"url": "about:blank"})["targetId"]
    session = call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
    call("Runtime.enable", sid=session)
    call("Log.enable", sid=session)
    call("Page.enable", sid=session)
    call("Page.navigate", {"url": "file://" + os.path.abspath(page)}, sid=session)
    wait_until_ready(lambda: call("Runtime.evaluate", {"expression": READY_JS, "returnByValue": True},
                                  sid=session).get("result", {}).get("value") is True, seconds)
    if expression:
        r = call("Runtime.evaluate", {"expression": expression, "returnByValue": True}, sid=session)
        print("value:", r.get("result", {}).get("value"))
    data = call("Page.captureScreenshot", {"format": "png"}, sid=session)["data"]
    with open(shot, "wb") as f:
        f.write(base64.b64decode(data))
finally:
    try:
        send("Browser.close")
    except Exception:
        pass
    try:
        proc.wait(10)
    except subprocess.TimeoutExpired:
        proc.kill()
    subprocess.run(["rm", "-rf", profile])

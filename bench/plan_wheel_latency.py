#!/usr/bin/python3
"""How long a person waits for a wheel step in the real window.

Starts a virtual X server (1600 x 1000) with openbox, writes the benchmarks'
person-like plan at 1, 4 and 16 times with bench_person_plan_file, opens each
in the program (its window at 1280 x 800, the plan fitted into it) and, with
XTest, sends wheel steps over the plan view: Control and the wheel from best
fit through each zoom preset in and back out, and plain wheel steps that
scroll. Each step is timed from the wheel event sent to the window's last
damage (XDamage): the last picture the window put on the screen for it, found
as the damage after which the window stays quiet. Each plan runs with all the
machine's processors and, as the baseline in the same run, pinned to one
(taskset), where the plan draws on one thread. Prints medians (and the range)
in milliseconds per step kind and preset (preset N: N steps in from best fit,
0 is best fit itself), and the slowest preset's median of each kind, since
every preset is held to the same goal.

Needs Xvfb, openbox, taskset, xdotool and python3-xlib (scripts/deps.sh). Reads
nothing of the user's: the program runs in a home of its own.

  bench/plan_wheel_latency.py [--build build/release] [--scales 1,4,16]
                              [--repeats 3] [--quiet-ms 400]
                              [--scroll-presets 3,6,10]
"""

import argparse
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import struct
import time
import zlib

from Xlib import X, XK, display as xdisplay
from Xlib.protocol import event as xevent
from Xlib.ext import damage, xtest

WINDOW_W, WINDOW_H = 1280, 800
# The zoom presets above best fit the program steps through (1.3 .. 50).
PRESET_STEPS = 15
# The scroll steps are measured here by default: twice best fit.
SCROLL_AT_PRESET = 3


def start_x(env):
    read_fd, write_fd = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
        pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_fd, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        number += chunk
    os.close(read_fd)
    env["DISPLAY"] = ":" + number.decode().strip()
    manager = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    disp = xdisplay.Display(env["DISPLAY"])
    check = disp.intern_atom("_NET_SUPPORTING_WM_CHECK")
    for _ in range(200):
        if disp.screen().root.get_full_property(check, X.AnyPropertyType):
            break
        time.sleep(0.05)
    return server, manager, disp


def write_settings(home, env):
    data = os.path.join(home, ".local", "share")
    for var, path in (("HOME", home), ("XDG_DATA_HOME", data), ("XDG_CONFIG_HOME", os.path.join(home, ".config")),
                      ("XDG_CACHE_HOME", os.path.join(home, ".cache")),
                      ("XDG_STATE_HOME", os.path.join(home, ".local", "state"))):
        os.makedirs(path, exist_ok=True)
        env[var] = path
    folder = os.path.join(data, "vellomar")
    os.makedirs(folder, exist_ok=True)
    # As after a person's first start: language and country chosen.
    with open(os.path.join(folder, "config.ini"), "w", encoding="utf-8") as f:
        f.write("[Options]\nLanguage=1033\nCountry=GB\n")


def write_png(path, width, height, bgrx):
    raw = bytearray()
    for y in range(height):
        line = bgrx[y * width * 4:(y + 1) * width * 4]
        raw += b"\0"
        rgb = bytearray(width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
        raw += rgb

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(bytes(raw), 6)) + chunk(b"IEND", b""))


def client_windows(disp):
    root = disp.screen().root
    prop = root.get_full_property(disp.intern_atom("_NET_CLIENT_LIST"), X.AnyPropertyType)
    return [disp.create_resource_object("window", w) for w in (prop.value if prop else [])]


def find_window(disp, pid, name, timeout):
    pid_atom = disp.intern_atom("_NET_WM_PID")
    title_atom = disp.intern_atom("_NET_WM_NAME")
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        for w in client_windows(disp):
            try:
                p = w.get_full_property(pid_atom, X.AnyPropertyType)
                t = w.get_full_property(title_atom, X.AnyPropertyType)
            except Exception:
                continue
            title = t.value.decode("utf-8", "replace") if t and isinstance(t.value, bytes) else ""
            if p and p.value[0] == pid and name in title:
                return w
        time.sleep(0.2)
    raise RuntimeError("the program's window with %s did not come up" % name)


def drain(disp):
    while disp.pending_events():
        disp.next_event()


def is_damage(event):
    # The display registers a class of its own for the extension's event.
    return type(event).__name__ == "DamageNotify"


def wait_quiet(disp, quiet_s, cap_s, since, first_s=0.0):
    """Reads damage until the window has been quiet for quiet_s after its
    last damage (waiting up to first_s for the first); answers the time of
    the last damage (or None)."""
    last = None
    end = since + cap_s
    fd = disp.fileno()
    while True:
        now = time.monotonic()
        wait = (last + quiet_s if last else since + max(quiet_s, first_s)) - now
        if wait <= 0 or now > end:
            return last
        while disp.pending_events():
            event = disp.next_event()
            if is_damage(event):
                last = time.monotonic()
        select.select([fd], [], [], max(0.0, min(wait, 0.05)))
        while disp.pending_events():
            event = disp.next_event()
            if is_damage(event):
                last = time.monotonic()


class Session:
    def __init__(self, disp, window, quiet_s):
        self.disp = disp
        self.window = window
        self.quiet_s = quiet_s
        self.damage = window.damage_create(damage.DamageReportRawRectangles)
        self.ctrl = disp.keysym_to_keycode(XK.string_to_keysym("Control_L"))
        disp.sync()

    def point_at_plan(self):
        # The plan view fills the window right of the library panel.
        geo = self.window.get_geometry()
        at = self.window.translate_coords(self.disp.screen().root, 0, 0)
        x, y = -at.x + int(geo.width * 0.64), -at.y + int(geo.height * 0.5)
        xtest.fake_input(self.disp, X.MotionNotify, x=x, y=y)
        self.disp.sync()

    def size_and_fit(self):
        """The window sized to 1280 x 800 as a person sizes it (the open
        grows it around the plan), then the plan fitted into it with the best
        fit's key, "*"."""
        # The window manager maximises a window opened larger than the screen.
        state = self.disp.intern_atom("_NET_WM_STATE")
        maximised = [self.disp.intern_atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                     self.disp.intern_atom("_NET_WM_STATE_MAXIMIZED_HORZ")]
        message = xevent.ClientMessage(window=self.window, client_type=state, data=(32, [0] + maximised + [1, 0]))
        self.disp.screen().root.send_event(message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.disp.sync()
        self.settle()
        subprocess.run(["xdotool", "windowsize", str(self.window.id), str(WINDOW_W), str(WINDOW_H)],
                       env={**os.environ, "DISPLAY": self.disp.get_display_name()}, check=True)
        self.settle()
        self.point_at_plan()
        shift = self.disp.keysym_to_keycode(XK.string_to_keysym("Shift_L"))
        eight = self.disp.keysym_to_keycode(XK.string_to_keysym("8"))
        xtest.fake_input(self.disp, X.KeyPress, shift)
        xtest.fake_input(self.disp, X.KeyPress, eight)
        xtest.fake_input(self.disp, X.KeyRelease, eight)
        xtest.fake_input(self.disp, X.KeyRelease, shift)
        self.disp.sync()
        self.settle()

    def settle(self, cap_s=120.0):
        wait_quiet(self.disp, max(self.quiet_s, 1.0), cap_s, time.monotonic())

    def step(self, button, ctrl):
        """One wheel step; ms from the event sent to the last damage."""
        drain(self.disp)
        start = time.monotonic()
        if ctrl:
            xtest.fake_input(self.disp, X.KeyPress, self.ctrl)
        xtest.fake_input(self.disp, X.ButtonPress, button)
        xtest.fake_input(self.disp, X.ButtonRelease, button)
        if ctrl:
            xtest.fake_input(self.disp, X.KeyRelease, self.ctrl)
        self.disp.sync()
        # A slow step may show nothing for longer than the quiet time.
        last = wait_quiet(self.disp, self.quiet_s, 30.0, start, first_s=10.0)
        return None if last is None else (last - start) * 1000.0


def run_plan(args, env, disp, plan, scale, one_cpu):
    command = [os.path.join(args.build, "gui", "vellomar"), "-newinstance", plan]
    if one_cpu:
        command = ["taskset", "-c", "0"] + command
    program = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    results = {}
    scroll_at = [int(p) for p in args.scroll_presets.split(",") if p]
    try:
        # taskset execs the program: the pid is the program's.
        window = find_window(disp, program.pid, os.path.basename(plan), 300)
        session = Session(disp, window, args.quiet_ms / 1000.0)
        session.settle()
        session.size_and_fit()
        geo = window.get_geometry()
        results["window"] = "%dx%d" % (geo.width, geo.height)
        if args.grab and not one_cpu:
            os.makedirs(args.grab, exist_ok=True)
            image = window.get_image(0, 0, geo.width, geo.height, X.ZPixmap, 0xFFFFFFFF)
            write_png(os.path.join(args.grab, "wheel-plan-%dx.png" % scale), geo.width, geo.height, image.data)
        for _ in range(args.repeats):
            for preset in range(PRESET_STEPS):
                results.setdefault("zoom in from preset %d" % preset, []).append(session.step(4, True))
                if preset + 1 in scroll_at:
                    for direction in (5, 4, 5, 4):
                        results.setdefault("scroll at preset %d" % (preset + 1), []).append(
                            session.step(direction, False))
            for preset in range(PRESET_STEPS, 0, -1):
                results.setdefault("zoom out to preset %d" % (preset - 1), []).append(session.step(5, True))
            session.settle()
    finally:
        program.terminate()
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()
    return results


def summary(values):
    got = [v for v in values if v is not None]
    if not got:
        return "no damage"
    return "%7.1f  (%.1f .. %.1f, n=%d)" % (statistics.median(got), min(got), max(got), len(got))


def worst(results, prefix):
    """The slowest preset's median among the steps whose name starts with
    prefix, and that preset's name."""
    medians = [(statistics.median(got), name) for name, values in results.items() if name.startswith(prefix)
               for got in [[v for v in values if v is not None]] if got]
    return max(medians) if medians else (None, "")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(here, "..", "build", "release"))
    parser.add_argument("--scales", default="1,4,16")
    parser.add_argument("--repeats", type=int, default=3)
    parser.add_argument("--quiet-ms", type=int, default=400,
                        help="how long the window stays quiet after a step's last damage")
    parser.add_argument("--scroll-presets", default=str(SCROLL_AT_PRESET),
                        help="the presets (steps in from best fit, comma separated) to scroll at")
    parser.add_argument("--grab", help="a folder for a picture of each plan's window at best fit")
    parser.add_argument("--no-one-cpu", action="store_true", help="skip the one-processor baseline")
    args = parser.parse_args()
    for tool in ("Xvfb", "openbox", "taskset", "xdotool"):
        if not shutil.which(tool):
            sys.exit("%s is missing (scripts/deps.sh installs it)" % tool)
    work = tempfile.mkdtemp(prefix="vellomar-wheel-")
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    env["VELLOMAR_UNATTENDED"] = "1"
    write_settings(os.path.join(work, "home"), env)
    server, manager, disp = start_x(env)
    try:
        disp.damage_query_version()
        for scale in [int(s) for s in args.scales.split(",")]:
            plan = os.path.join(work, "plan-%dx.vep" % scale)
            subprocess.run([os.path.join(args.build, "bench", "bench_person_plan_file"), str(scale), plan], check=True)
            for one_cpu in ([False] if args.no_one_cpu else [False, True]):
                results = run_plan(args, env, disp, plan, scale, one_cpu)
                print("plan %dx, %s, window %s" % (scale, "one processor" if one_cpu else "all processors",
                                                  results.pop("window", "?")))
                for name, values in results.items():
                    print("  %-26s %s" % (name, summary(values)))
                # Every preset is held to the same goal: the slowest of them
                # says whether a person meets a slow step anywhere.
                for kind in ("zoom in", "zoom out", "scroll"):
                    ms, name = worst(results, kind)
                    if ms is not None:
                        print("  slowest %-18s %7.1f  (%s)" % (kind, ms, name))
                sys.stdout.flush()
    finally:
        disp.close()
        manager.terminate()
        server.terminate()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()

"""What the browser scripts share: their arguments, and what they ask a page
until it says its scene is shown (the X_ITE canvas has loaded a scene with
nodes in it, or X3DOM has built its scene and has nothing left to
download)."""
import sys
import time

READY_JS = (
    "(() => {"
    " const c = document.querySelector('x3d-canvas');"
    " if (c && c.browser && c.browser.getBrowserOption)"
    "   return !c.browser.loadCount && !!c.browser.currentScene && c.browser.currentScene.rootNodes.length > 0;"
    " if (typeof x3dom !== 'undefined' && x3dom.canvases && x3dom.canvases.length > 0) {"
    "   const d = x3dom.canvases[0].doc;"
    "   return !!(d && d._scene) && d.downloadCount === 0;"
    " }"
    " return false; })()")


def arguments():
    """page, shot, seconds, expression (or None)"""
    return (sys.argv[1], sys.argv[2], float(sys.argv[3]) if len(sys.argv) > 3 else 30,
            sys.argv[4] if len(sys.argv) > 4 else None)


def wait_until_ready(is_ready, seconds):
    """Asks is_ready() twice a second until it is true, then gives the viewer
    two seconds to draw; says so when the time is up first."""
    end = time.time() + seconds
    while time.time() < end:
        if is_ready():
            time.sleep(2)
            return
        time.sleep(0.5)
    print("the page did not report the scene as loaded in time")

"""What the browser scripts ask a page until it says its scene is shown: the
X_ITE canvas has loaded a scene with nodes in it, or X3DOM has built its
scene and has nothing left to download."""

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

// Runs inside the module before main: the command line, the persistent data directory
// and what a phone needs from the first touch.

Module.corvaneDataDir = "/data";
Module.arguments = ["--assets", "/assets", "--data-dir", Module.corvaneDataDir];
// ?scene=Mission1 and the like: the game's own options, for testing and measuring.
(function () {
  var query = new URLSearchParams(window.location.search);
  ["scene", "seed", "fixed-dt", "frames", "seconds"].forEach(function (name) {
    var value = query.get(name);
    if (value !== null) Module.arguments.push("--" + name, value);
  });
  if (query.has("verbose")) Module.arguments.push("--verbose");
  // ?input=<an input script's text>: played like --input FILE (its dumps land in the
  // page's memory file system, where a test reads them).
  if (query.get("input") !== null) {
    Module.corvaneInput = query.get("input");
    Module.arguments.push("--input", "/tmp/corvane-input.txt");
  }
})();

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The preferences live in the browser's IndexedDB: read before the game starts (main
  // waits for this dependency), written back by the host after each change.
  if (Module.corvaneInput !== undefined) FS.writeFile("/tmp/corvane-input.txt", Module.corvaneInput);
  FS.mkdir(Module.corvaneDataDir);
  FS.mount(IDBFS, {}, Module.corvaneDataDir);
  addRunDependency("corvane-data");
  FS.syncfs(true, function (err) {
    if (err) console.warn("corvane: cannot read the saved preferences", err);
    Module.corvaneLoaded = true;
    removeRunDependency("corvane-data");
  });
});

// Browsers start audio and (on iOS) the motion sensor only from a user gesture.
(function () {
  var done = false;
  function firstGesture() {
    if (done) return;
    done = true;
    if (typeof DeviceMotionEvent !== "undefined" && typeof DeviceMotionEvent.requestPermission === "function") {
      DeviceMotionEvent.requestPermission().catch(function () {});
    }
    try {
      if (typeof AL !== "undefined" && AL.currentCtx && AL.currentCtx.audioCtx) AL.currentCtx.audioCtx.resume();
    } catch (e) {}
  }
  ["touchend", "mouseup", "keydown"].forEach(function (type) {
    window.addEventListener(type, firstGesture, {capture: true});
  });
})();

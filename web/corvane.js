// Runs inside the module before main: the command line, the persistent data directory
// and what a phone needs from the first touch.

Module.corvaneDataDir = "/data";
// What a run writes when it ends (?screenshot=, ?dump=): the page's memory, never the
// saved data.
Module.corvaneOutDir = "/out";
Module.arguments = ["--assets", "/assets", "--data-dir", Module.corvaneDataDir];
// A run the address sets up (a test, a measurement, a link someone sent) plays on a copy
// of the saved data held in memory: what it wins or changes is never the visitor's.
Module.corvaneDataKept = !["scene", "seed", "fixed-dt", "frames", "seconds", "verbose", "screenshot", "dump", "input"]
  .some(function (name) { return new URLSearchParams(window.location.search).has(name); });
// ?scene=Mission1 and the like: the game's own options, for testing and measuring.
(function () {
  var query = new URLSearchParams(window.location.search);
  ["scene", "seed", "fixed-dt", "frames", "seconds"].forEach(function (name) {
    var value = query.get(name);
    if (value !== null) Module.arguments.push("--" + name, value);
  });
  if (query.has("verbose")) Module.arguments.push("--verbose");
  // A link can carry these, so the files they name are plain names in /out (or /tmp for
  // a script's dumps): nothing from the address reaches the saved preferences.
  var plainName = /^[A-Za-z0-9][A-Za-z0-9._-]{0,63}$/;
  ["screenshot", "dump"].forEach(function (name) {
    var value = query.get(name);
    if (value === null) return;
    if (plainName.test(value)) Module.arguments.push("--" + name, Module.corvaneOutDir + "/" + value);
    else console.warn("corvane: ?" + name + "= takes a plain file name, not " + JSON.stringify(value));
  });
  // ?input=<an input script's text>: played like --input FILE (its dumps land in the
  // page's memory file system, where a test reads them).
  if (query.get("input") !== null) {
    var script = query.get("input");
    var badDump = script.split("\n").map(function (line) { return line.replace(/#.*/, "").trim().split(/\s+/); })
      .find(function (t) { return t[1] === "dump" && !/^\/(tmp|out)\/[A-Za-z0-9][A-Za-z0-9._-]{0,63}$/.test(t[2] || ""); });
    if (badDump) {
      console.warn("corvane: the input script is not played: its dumps go to /tmp/NAME or /out/NAME, not " +
                   JSON.stringify(badDump[2] || ""));
    } else {
      Module.corvaneInput = script;
      Module.arguments.push("--input", "/tmp/corvane-input.txt");
    }
  }
})();

// The game's files come in packages (scripts/make-web-packages.py, listed in
// packages.json): the first before the game starts, with the loading bar; each other one
// when a scene that needs it is asked for (the host asks through corvaneScenePackages: a
// mission's package while the level selection shows it, or when it is picked). Each one
// is written into /assets as it arrives. The service worker keeps them for the next visit.
(function () {
  var listing = null, state = {}, waiting = [];
  var listingReady = null;
  // The packages a scene needs: none for the menus (they are in the first), "game" and
  // the mission's own for a mission, and every one for any other: a player's own mission
  // may stand on any campaign mission's landscape and use any of their props.
  function needs(scene) {
    var list = listing.scenes[scene];
    return list !== undefined ? list : Object.keys(listing.packages);
  }
  function unpack(name, bytes) {
    var package_ = listing.packages[name];
    if (bytes.byteLength !== package_.bytes)
      throw new Error(package_.file + " has " + bytes.byteLength + " bytes, not " + package_.bytes +
                      " (a newer build on the server: reload the page)");
    package_.files.forEach(function (f) {
      var path = "/assets/" + f[0], slash = path.lastIndexOf("/");
      FS.createPath("/", path.slice(1, slash), true, true);
      FS.writeFile(path, new Uint8Array(bytes, f[1], f[2]));
    });
  }
  // Fetches a package; progress(bytes so far) as it comes.
  function fetchPackage(name, progress) {
    var file = listing.packages[name].file;
    return fetch(file).then(function (response) {
      if (!response.ok) throw new Error(file + ": " + response.status);
      if (!response.body || !progress) return response.arrayBuffer();
      var reader = response.body.getReader(), parts = [], got = 0;
      function next() {
        return reader.read().then(function (r) {
          if (r.done) {
            var all = new Uint8Array(got), at = 0;
            parts.forEach(function (p) { all.set(p, at); at += p.length; });
            return all.buffer;
          }
          parts.push(r.value);
          got += r.value.length;
          progress(got);
          return next();
        });
      }
      return next();
    });
  }
  // One fetch of a package however many ask for it: the promise resolves once its files
  // are written (and is dropped when the fetch fails, so asking again tries again).
  var arriving = {};
  function get(name, progress) {
    if (arriving[name]) return arriving[name];
    state[name] = "coming";
    arriving[name] = fetchPackage(name, progress).then(function (bytes) {
      unpack(name, bytes);
      state[name] = "ready";
      console.log("corvane: package " + name + " is here");
    }, function (err) {
      state[name] = "failed";
      arriving[name] = undefined;
      throw err;
    });
    return arriving[name];
  }
  function load(name) {
    get(name).catch(function (err) {
      console.warn("corvane: package " + name + " could not be fetched", err);
    });
  }
  // 1: every package the scene needs is here; 0: coming (the fetch started); -1: one
  // failed (asking again tries again).
  Module.corvaneScenePackages = function (scene) {
    if (!listing) return -1;
    var all = needs(scene), failed = false, ready = true;
    all.forEach(function (name) {
      if (state[name] === "failed") { failed = true; state[name] = undefined; return; }
      if (state[name] !== "ready") { ready = false; load(name); }
    });
    return failed ? -1 : ready ? 1 : 0;
  };
  Module.corvanePackageState = function (name) { return state[name]; };
  // Every package, for the players' own missions: the game builds and checks their recipes
  // against the whole asset tree (a file not yet here would count as the recipe's fault,
  // and the fault is kept). Resolves when all are here; rejects when one cannot be fetched.
  Module.corvaneAllPackages = function () {
    return listingReady.then(function () {
      return Promise.all(Object.keys(listing.packages).map(function (name) { return get(name); }));
    });
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    // Before main: the first package, and those of a scene the address starts with.
    addRunDependency("corvane-packages");
    var start = new URLSearchParams(window.location.search).get("scene");
    listingReady = fetch("packages.json").then(function (r) {
      if (!r.ok) throw new Error("packages.json: " + r.status);
      return r.json();
    }).then(function (got) {
      listing = got;
    });
    listingReady.then(function () {
      var names = [listing.first].concat(start ? needs(start) : []);
      var total = 0, done = {};
      names.forEach(function (n) { total += listing.packages[n].bytes; });
      var show = function () {
        var sum = 0;
        for (var n in done) sum += done[n];
        Module.setStatus("Downloading data... (" + sum + "/" + total + ")");
      };
      return Promise.all(names.map(function (name) {
        return get(name, function (got) { done[name] = got; show(); });
      }));
    }).then(function () {
      Module.setStatus("");
      removeRunDependency("corvane-packages");
    }).catch(function (err) {
      console.warn("corvane: the game's files could not be fetched", err);
      Module.setStatus("The game's files could not be downloaded: check the network and reload.");
    });
  });
})();

Module.preRun.push(function () {
  // The preferences live in the browser's IndexedDB: read before the game starts (main
  // waits for this dependency), written back by the host after each change.
  if (Module.corvaneInput !== undefined) FS.writeFile("/tmp/corvane-input.txt", Module.corvaneInput);
  FS.mkdir(Module.corvaneOutDir);
  FS.mkdir(Module.corvaneDataDir);
  // The browser's saved data is read into the page's memory here. Only the game writes it
  // back (syncfs from memory to the browser's storage, in BrowserHost::persistData), and a
  // run the address set up never does: its changes stay in memory and are gone with the
  // page. (The storage is named after its mount point, so it must stay mounted here.)
  FS.mount(IDBFS, {}, Module.corvaneDataDir);
  addRunDependency("corvane-data");
  FS.syncfs(true, function (err) {
    if (err) console.warn("corvane: cannot read the saved preferences", err);
    if (!Module.corvaneDataKept)
      console.log("corvane: a run set up by the address: its data directory is held in memory only");
    Module.corvaneLoaded = true;
    // The player's own missions are built as the game starts: their files first.
    var recipes = [];
    try {
      recipes = FS.readdir(Module.corvaneDataDir + "/missions").filter(function (n) { return /\.json$/.test(n); });
    } catch (e) {}
    if (!recipes.length) return removeRunDependency("corvane-data");
    Module.corvaneAllPackages().catch(function (err) {
      console.warn("corvane: the files of the players' own missions could not be fetched", err);
    }).then(function () { removeRunDependency("corvane-data"); });
  });
});

// The data folder's files handed to the browser's storage at once, in the form the file
// system's own sync keeps them: every write is issued before this returns, as a page that
// is being hidden or closed needs (it may run nothing afterwards). False when the storage
// has not been opened yet; the host then syncs the usual way.
Module.corvaneStoreNow = function () {
  var db = IDBFS.dbs[Module.corvaneDataDir];
  if (!db) return false;
  var tx = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
  var store = tx.objectStore(IDBFS.DB_STORE_NAME);
  // Its folders too (missions/ holds the player's recipes), each before what it holds.
  (function storeFolder(dir) {
    FS.readdir(dir).forEach(function (name) {
      var path = dir + "/" + name;
      if (name === "." || name === "..") return;
      var mode = FS.stat(path).mode;
      if (!FS.isFile(mode) && !FS.isDir(mode)) return;
      IDBFS.loadLocalEntry(path, function (err, entry) {
        if (!err) IDBFS.storeRemoteEntry(store, path, entry, function () {});
      });
      if (FS.isDir(mode)) storeFolder(path);
    });
  })(Module.corvaneDataDir);
  tx.oncomplete = function () { Module.corvaneSaved = (Module.corvaneSaved || 0) + 1; };
  tx.onerror = function () { console.warn("corvane: saving the preferences to the browser failed", tx.error); };
  if (typeof tx.commit === "function") tx.commit();
  return true;
};

// The service worker keeps the page and the game's files for the next visit and for a
// start without the network (sw.js). Registered once the module and the first package are
// here, so that its own fetches do not share the first visit's bandwidth with them.
Module.onRuntimeInitialized = function () {
  if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
  navigator.serviceWorker.register("sw.js").catch(function (err) {
    console.warn("corvane: no offline copy of the game (service worker)", err);
  });
};

// Browsers start audio and (on iOS) the motion sensor only from a user gesture. The
// motion is asked for on the first one; the sound is started by every gesture until it
// runs (a key pressed while the page still loads comes before the sound exists).
(function () {
  var asked = false;
  // A phone plays full screen and in landscape: the first tap asks for both, where the
  // browser allows (an installed app already starts so; a desktop's click asks nothing).
  var wentFullscreen = false;
  function fullscreenLandscape() {
    wentFullscreen = true;
    var root = document.documentElement;
    var lock = function () {
      if (screen.orientation && typeof screen.orientation.lock === "function")
        screen.orientation.lock("landscape").catch(function () {});
    };
    if (document.fullscreenElement || !root.requestFullscreen) return lock();
    root.requestFullscreen({ navigationUI: "hide" }).then(lock, function () {});
  }
  function gesture(event) {
    var touch = event.type === "touchend" || (event.type === "pointerup" && event.pointerType === "touch");
    // A player who left the game fullscreen gets it back at the visit's first gesture
    // (the host sets corvaneFullscreenWanted from the settings).
    if ((touch || Module.corvaneFullscreenWanted === true) && !wentFullscreen) fullscreenLandscape();
    if (!asked) {
      asked = true;
      // The orientation angles tell the host which way round this browser reports the
      // motion (BrowserHost, dom::MotionSign); iOS asks for both in one prompt.
      [typeof DeviceMotionEvent !== "undefined" ? DeviceMotionEvent : null,
       typeof DeviceOrientationEvent !== "undefined" ? DeviceOrientationEvent : null].forEach(function (kind) {
        if (kind && typeof kind.requestPermission === "function") kind.requestPermission().catch(function () {});
      });
    }
    try {
      var audio = Module.corvaneAudio();
      if (audio && audio.audioCtx.state !== "running") audio.audioCtx.resume();
    } catch (e) {}
  }
  // The events that count as a gesture: a touch counts when it ends.
  ["touchend", "pointerup", "mousedown", "keydown"].forEach(function (type) {
    window.addEventListener(type, gesture, {capture: true});
  });
})();

// The page's sound output (emscripten's OpenAL context over Web Audio), for the page
// test to listen to.
Module.corvaneAudio = function () {
  return typeof AL !== "undefined" && AL.currentCtx ? AL.currentCtx : null;
};

// A recipe of the player's own (README "Make your own mission") goes into the stored
// missions folder: through the Custom page's ADD MISSION button (the picker below) or
// dropped on the page. The game checks its name and size and writes it (BrowserHost,
// CustomMissions::Receive); the page hands over the file's name and no more than the game
// reads of one (1 MB: anything longer is refused for its size all the same).
(function () {
  var kMostBytes = 1024 * 1024;
  function hand(file) {
    file.slice(0, kMostBytes + 1).arrayBuffer().then(function (buffer) {
      var bytes = new Uint8Array(buffer);
      var nameBytes = lengthBytesUTF8(file.name) + 1;
      var name = Module._malloc(nameBytes), at = Module._malloc(Math.max(1, bytes.length));
      stringToUTF8(file.name, name, nameBytes);
      HEAPU8.set(bytes, at);
      Module._corvane_file_received(name, at, bytes.length);
      Module._free(at);
      Module._free(name);
    }).catch(function (err) { console.warn("corvane: cannot read " + JSON.stringify(file.name), err); });
  }
  function handAll(files) {
    if (!Module.corvaneFrame) return console.warn("corvane: the game is not running yet; drop the recipe again");
    var list = Array.prototype.slice.call(files);
    // The game builds the recipe at once, against every package's files.
    Module.corvaneAllPackages().then(function () {
      list.forEach(hand);
    }, function (err) {
      console.warn("corvane: the game's files could not be fetched; the recipe was not put in", err);
    });
  }
  var picker = document.createElement("input");
  picker.type = "file";
  picker.id = "mission-file";
  picker.accept = ".json,application/json";
  picker.multiple = true;
  picker.style.display = "none";
  picker.addEventListener("change", function () {
    handAll(picker.files);
    picker.value = "";
  });
  document.body.appendChild(picker);
  Module.corvanePickFile = function () { picker.click(); };
  window.addEventListener("dragover", function (event) { event.preventDefault(); });
  window.addEventListener("drop", function (event) {
    event.preventDefault();
    if (event.dataTransfer && event.dataTransfer.files) handAll(event.dataTransfer.files);
  });
})();

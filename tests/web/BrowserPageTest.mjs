// The browser build in headless Chromium, played the way a phone plays it: a touch screen
// held in landscape (915x412 CSS pixels at a device pixel ratio of 2.625, the screen turned
// 90 degrees from the phone's natural portrait), with the keys and pads a desktop browser
// has as well:
//  0. a plain visit saves the first-start preferences in the browser;
//  1. the main menu answers a gamepad's d-pad and A (a run set up by the address: what it
//     changes stays in memory);
//  2. after a reload Mission 1 reads the plain visit's preferences back, not the menu run's; the sound stays off until the first tap and
//     then really plays; a held touch and a device-motion reading fly and turn the
//     helicopter; the canvas shows a picture; Alt+Enter and F11 switch fullscreen;
//  3. a browser that reports the motion turned over (as some iPhones do) turns the same
//     way, and the run's end writes its screenshot (the canvas' picture) and its dump;
//     a file name from the address that points elsewhere is refused;
//  4. a lost WebGL context pauses the mission and comes back with its picture;
//  5. a change saved just before the page is hidden or left reaches the browser's storage
//     although the page runs no more frames;
//  6. every scene of the game draws without a WebGL warning in the console, each mission
//     from its own package, and no file is missing from the packages;
//  7. the first visit downloads the first package only, the level selection fetches the
//     mission it shows unlocked (Mission 1) and no other, the next visits take every
//     package from the service worker's cache, and the game starts offline into the main
//     menu and into the mission fetched before.
// With "missions" as the third argument, the players' own missions and the display
// settings instead:
//  M1. a recipe put into the page (the Custom page's file picker) is stored in the
//      browser's missions folder; a file too large or of the wrong kind is refused;
//  M2. the next visit lists it on the Custom page, and it is played and won;
//  M3. the keys are labelled as the player's layout prints them; the frame-rate cap
//      holds the game's frames below the page's animation frames; a game left
//      fullscreen goes fullscreen again at the next visit's first click.
// A level hold in landscape flies straight; the lean that turns is along the screen.
// Exit 77 (ctest: skipped) with the reason when Chromium, playwright-core or the
// browser build is not there; ./run --web provides all three.
import { spawn } from "node:child_process";
import { existsSync, mkdirSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";

const [root, www, part = "all"] = process.argv.slice(2);
const skip = (why) => { console.log(`SKIPPED: ${why}`); process.exit(77); };
const chromiumPath = process.env.CORVANE_CHROMIUM || ["/usr/bin/chromium", "/usr/bin/chromium-browser"].find(existsSync);
if (!chromiumPath) skip("no headless Chromium (Debian's chromium; ./run --web installs it)");
if (!existsSync(path.join(www, "index.html"))) skip(`no browser build in ${www} (./run --web builds it)`);
let chromium;
try {
  ({ chromium } = createRequire(path.join(root, "build-web", "_deps", "node", "/"))("playwright-core"));
} catch {
  skip("no playwright-core in build-web/_deps/node (./run --web installs it)");
}
// Where the test leaves the page's screenshot for a person to look at.
const outDir = path.join(path.dirname(www), "page-test");

const fail = (why) => { console.error(`FAILED: ${why}`); cleanup(); process.exit(1); };
let server, browser;
function cleanup() {
  if (browser) browser.close().catch(() => {});
  if (server) server.kill();
}

// The project's own server, on a free port of the loopback only.
server = spawn("python3", [path.join(root, "scripts", "serve-web.py"), "--port", "0", "--bind", "127.0.0.1", "--root", www]);
const base = await new Promise((resolve, reject) => {
  let out = "";
  server.stdout.on("data", (d) => {
    out += d;
    const m = out.match(/http:\/\/localhost:(\d+)\//);
    if (m) resolve(`http://127.0.0.1:${m[1]}/`);
  });
  server.on("exit", () => reject(new Error("the server stopped: " + out)));
});

const args = ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--disable-background-networking",
              "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-quic"];
if (process.getuid?.() === 0) args.push("--no-sandbox");
browser = await chromium.launch({ executablePath: chromiumPath, args });
const W = 915, H = 412;
const context = await browser.newContext({ viewport: { width: W, height: H }, deviceScaleFactor: 2.625,
                                           isMobile: true, hasTouch: true });
// A phone's browser starts a page's sound output suspended and lets it start only while
// a gesture is fresh: a key, a mouse press, the end of a touch (not its start: that may
// become a scroll). This Chromium, driven by a test, starts it running whatever
// --autoplay-policy says, so here every new Web Audio context is suspended at birth and
// resumes only within a second of one of those events, the way a phone's does: only the
// page's own handling of the first gesture can start it.
await context.addInitScript(() => {
  let freshUntil = 0;
  const fresh = () => { freshUntil = performance.now() + 1000; };
  for (const type of ["keydown", "mousedown", "touchend"]) window.addEventListener(type, fresh, { capture: true });
  window.addEventListener("pointerup", (e) => { if (e.pointerType !== "mouse") fresh(); }, { capture: true });
  for (const name of ["AudioContext", "webkitAudioContext"]) {
    const Native = window[name];
    if (!Native) continue;
    window[name] = class extends Native {
      constructor(...a) {
        super(...a);
        this.suspend();
      }
      resume() {
        return performance.now() < freshUntil ? super.resume() : Promise.resolve();
      }
    };
  }
});
let page = await context.newPage();
const errors = [], warnings = [], webgl = [];
page.on("pageerror", (e) => errors.push(e.message));
page.on("console", (m) => {
  if (m.type() === "warning") warnings.push(m.text());
  // What the browser says about refused or faulty GL calls (it stops after 32 a context).
  if (/WebGL|GL_INVALID|GL ERROR/.test(m.text()) && !m.text().startsWith("corvane")) webgl.push(`${page.url()}: ${m.text()}`);
});
// How the game's files came: from the network, where the server sends them compressed to
// a browser that takes it, or from the service worker's cache; by visit.
const encodings = {};
let visit = 0;
const packages = [];
page.on("response", async (r) => {
  const name = new URL(r.url()).pathname.slice(1);
  if (!/^(index\.(wasm|js)|packages\.json|packages\/[A-Za-z0-9]+\.data)$/.test(name)) return;
  const fromCache = r.fromServiceWorker();
  packages.push({ visit, name, fromCache });
  if (!fromCache) encodings[name] = (await r.allHeaders())["content-encoding"] || "none";
});

async function waitFor(what, fn, seconds, arg) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (errors.length) fail(`the page failed while waiting for ${what}: ${errors[0]}`);
    const v = await page.evaluate(fn, arg).catch(() => undefined);
    if (v) return v;
    await new Promise((r) => setTimeout(r, 250));
  }
  fail(`timed out waiting for ${what}`);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const readJson = (file) => `(() => { try { return JSON.parse(new TextDecoder().decode(FS.readFile("${file}"))); } catch { return null; } })()`;
const open = (query, script) => { ++visit; return page.goto(base + "?" + query + (script ? "&input=" + encodeURIComponent(script) : "")); };
const named = (dump, name) => dump.objects.find((o) => o.name === name && o.active);
const g = 9.80665;
// A heading change in degrees, right positive, within (-180, 180].
const turn = (from, to) => 180 - ((((from[1] - to[1]) % 360) + 540) % 360);

// A gamepad of the standard mapping, as navigator.getGamepads() hands it to the page.
async function pad(buttons = [], stick = [0, 0]) {
  await page.evaluate(([down, axes]) => {
    const pad = { id: "test pad", index: 0, connected: true, mapping: "standard", timestamp: performance.now(),
                  axes: [axes[0], axes[1], 0, 0],
                  buttons: Array.from({ length: 17 }, (_, i) => ({ pressed: down.includes(i), touched: down.includes(i),
                                                                   value: down.includes(i) ? 1 : 0 })) };
    navigator.getGamepads = () => [pad];
  }, [buttons, stick]);
  // A few frames see it, however slowly the software renderer draws this large canvas.
  const from = await page.evaluate("Module.corvaneFrame || 0");
  await sleep(200);
  await waitFor("frames to read the pad", `(Module.corvaneFrame || 0) >= ${from + 4}`, 60);
}

// The loudest 50 ms of the next second of the page's sound output (RMS), and whether the
// output runs at all.
const listen = () => page.evaluate(async () => {
  const al = Module.corvaneAudio();
  if (!al) return { state: "no OpenAL context", loudest: 0, playing: 0 };
  const an = al.audioCtx.createAnalyser();
  an.fftSize = 2048;
  al.gain.connect(an);
  const buf = new Float32Array(an.fftSize);
  let loudest = 0;
  for (let i = 0; i < 20; ++i) {
    await new Promise((r) => setTimeout(r, 50));
    an.getFloatTimeDomainData(buf);
    loudest = Math.max(loudest, Math.sqrt(buf.reduce((s, v) => s + v * v, 0) / buf.length));
  }
  al.gain.disconnect(an);
  const playing = al.sources.filter((s) => s && s.state === 0x1012 /* AL_PLAYING */).length;
  return { state: al.audioCtx.state, loudest, playing };
});

// The canvas as the page shows it, scaled to w x h, RGBA.
const canvasPixels = (w, h) => page.evaluate(([w, h]) => {
  const c = document.createElement("canvas");
  c.width = w; c.height = h;
  const ctx = c.getContext("2d");
  ctx.drawImage(document.getElementById("canvas"), 0, 0, w, h);
  return Array.from(ctx.getImageData(0, 0, w, h).data);
}, [w, h]);
const colourCount = (px) => {
  const seen = new Set();
  for (let i = 0; i < px.length; i += 4) seen.add((px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | (px[i + 2] >> 3));
  return seen.size;
};

// M1-M3 (see the top).
async function playersOwnMissions() {
  const ambush = JSON.stringify({
    terrain: "Mission2", seed: 7, name: "Pad Ambush", setting: "A carrier waits on the road north of the pad.",
    objective: "Destroy the armoured carrier north of the pad", parTime: 60,
    start: { at: [0, -420], above: 22, heading: 0 },
    objects: [{ kit: "ArmoredCarrier", name: "Carrier", at: [0, -300], heading: 80 }],
    scatter: [{ kit: "Tree", count: 40, scale: [0.8, 1.4] }] });
  const exists = (file) => `FS.analyzePath(${JSON.stringify(file)}).exists`;
  await page.goto(base);
  await waitFor("a plain visit's game", "typeof Module !== 'undefined' && Module.corvaneFrame > 5", 180);
  // What the Custom page's ADD MISSION button opens (Module.corvanePickFile).
  if (!await page.evaluate("typeof Module.corvanePickFile === 'function' && !!document.getElementById('mission-file')"))
    fail("the page has no file picker for recipes");
  const saves = await page.evaluate("Module.corvaneSaved || 0");
  await page.setInputFiles("#mission-file", [
    { name: "Ambush.json", mimeType: "application/json", buffer: Buffer.from(ambush) },
    { name: "Huge.json", mimeType: "application/json", buffer: Buffer.alloc(70 * 1024, 32) },
    { name: "Notes.txt", mimeType: "text/plain", buffer: Buffer.from(ambush) },
  ]);
  await waitFor("the recipe in the missions folder", exists("/data/missions/Ambush.json"), 60);
  await waitFor("the recipe to be stored", `Module.corvaneSaved > ${saves}`, 60);
  await sleep(1000);
  const refused = await page.evaluate(`[${exists("/data/missions/Huge.json")}, ${exists("/data/missions/Notes.txt")}]`);
  console.log(`recipes put in: Ambush.json stored; Huge.json ${refused[0] ? "written" : "refused"}, Notes.txt ${refused[1] ? "written" : "refused"}`);
  if (refused.some((r) => r)) fail("a recipe over 64 KB or a file that is no .json was written into the missions folder");
  if (!warnings.some((w) => w.includes("Huge.json not added: larger than 64 KB")))
    fail("no word of the refused 70 KB recipe");

  // The next visit reads the stored folder: the Custom tab (top right) lists the recipe,
  // its card starts it, a tap ends the briefing, the gun destroys the carrier. Frames of a
  // sixtieth of a second, so the script's times are the desktop's.
  const tab = "0.9357 0.0513", card = "0.2477 0.404";
  await open("scene=SelectionMenu&seed=1&fixed-dt=0.0166667",
             `0.5 mouse down ${tab}\n0.55 mouse up ${tab}\n1.0 dump /tmp/custom.json\n` +
             `1.2 mouse down ${card}\n1.25 mouse up ${card}\n2.0 mouse down 0.5 0.5\n2.05 mouse up 0.5 0.5\n` +
             "2.5 key V down\n8 key V up\n8.2 key Return down\n8.3 key Return up\n9 dump /tmp/won.json\n");
  const listed = await waitFor("the Custom page", readJson("/tmp/custom.json"), 180);
  const menu = named(listed, "SelectionMenu")?.components?.SelectionMenuScript;
  console.log(`the Custom page lists ${JSON.stringify(menu?.customCards)}`);
  if (!menu?.customPage || JSON.stringify(menu.customCards) !== JSON.stringify(["Pad Ambush"]))
    fail(`the Custom page does not list the recipe put in: ${JSON.stringify(menu)}`);
  // ADD MISSION sits beside the tab, on the screen and clear of it.
  const rectOf = (text) => listed.gui.find((p) => p.kind === "label" && p.text === text)?.rect;
  const add = rectOf("ADD MISSION"), back = rectOf("CAMPAIGN");
  if (!add) fail("the Custom page has no ADD MISSION button");
  const apart = (a, b) => a[0] + a[2] <= b[0] || b[0] + b[2] <= a[0] || a[1] + a[3] <= b[1] || b[1] + b[3] <= a[1];
  const { width: sw, height: sh } = listed.screen;
  if (!back || !apart(add, back) || add[0] < 0 || add[1] < 0 || add[0] + add[2] > sw || add[1] + add[3] > sh)
    fail(`ADD MISSION ${JSON.stringify(add)} is not beside the tab ${JSON.stringify(back)} on a ${sw} x ${sh} screen`);
  const won = await waitFor("the end of the recipe's mission", readJson("/tmp/won.json"), 420);
  console.log(`played ${won.scene?.name}: game state ${won.statics?.["GamePlayGUI.gameState"]}, stars ${won.prefs?.["stars_Custom-Ambush"]}`);
  if (won.scene?.name !== "Custom-Ambush") fail(`the card started ${JSON.stringify(won.scene)}, not Custom-Ambush`);
  if (!named(won, "Corvane")) fail("no active Corvane in the recipe's mission");
  if (won.statics?.["GamePlayGUI.gameState"] !== 2) fail(`the recipe's mission was not won (state ${won.statics?.["GamePlayGUI.gameState"]})`);
  if (won.prefs?.["stars_Custom-Ambush"] !== 3) fail("the recipe's win kept no rating");

  // Keys are bound by their place and labelled by the player's layout: on an AZERTY
  // keyboard the key right of Tab (W's place) prints z, and Mission 1's hint for flying
  // forward names it so once that key was pressed.
  await open("scene=Mission1&seed=1", "6 dump /tmp/hints.json\n");
  await waitFor("Mission 1", "typeof Module !== 'undefined' && Module.corvaneFrame > 3", 120);
  await page.evaluate(() => {
    for (const type of ["keydown", "keyup"]) window.dispatchEvent(new KeyboardEvent(type, { code: "KeyW", key: "z", bubbles: true }));
  });
  const hinted = await waitFor("Mission 1's hints", readJson("/tmp/hints.json"), 120);
  const hints = named(hinted, "ControlHints")?.components?.ControlHints?.shown || [];
  console.log(`after W's place printed z: ${JSON.stringify(hints[0])}`);
  if (!hints.some((h) => h.startsWith("HOLD TO FLY") && /KEY Z\b/.test(h) && !/KEY W\b/.test(h)))
    fail(`the hints do not name the fly-forward key as the layout prints it: ${JSON.stringify(hints)}`);

  // M3. The cap, set as the display page sets it (the settings file, written with the
  // page's frames stopped and stored), read by the next visit: of the page's animation
  // frames the game runs at most 30 a second and skips the rest. On a small page of a
  // desktop, whose frames the software renderer draws faster than the cap.
  const small = await browser.newContext({ viewport: { width: 320, height: 180 }, deviceScaleFactor: 1 });
  page = await small.newPage();
  page.on("pageerror", (e) => errors.push(e.message));
  const rate = () => page.evaluate(async () => {
    let offered = 0;
    const count = () => { ++offered; requestAnimationFrame(count); };
    requestAnimationFrame(count);
    const f0 = Module.corvaneFrame, t0 = performance.now();
    await new Promise((r) => setTimeout(r, 4000));
    return { ran: Module.corvaneFrame - f0, offered, seconds: (performance.now() - t0) / 1000 };
  });
  await page.goto(base);
  await waitFor("a plain visit's first save", "typeof Module !== 'undefined' && Module.corvaneSaved >= 1", 120);
  const free = await rate();
  console.log(`no cap: ${free.ran} frames run of ${free.offered} offered in ${free.seconds.toFixed(1)} s`);
  // A desktop's click asks for no fullscreen while the player left the game windowed.
  await page.mouse.click(100, 100);
  await sleep(1000);
  if (await page.evaluate("document.fullscreenElement !== null")) fail("a click took a windowed game fullscreen");
  await page.evaluate(() => {
    window.requestAnimationFrame = () => 0;
    const file = "/data/settings.json";
    const settings = JSON.parse(new TextDecoder().decode(FS.readFile(file)));
    settings.frameCap = 30;
    settings.fullscreen = true;  // as the display page or F11 leave it
    FS.writeFile(file, JSON.stringify(settings, null, 2));
    Module.corvaneStoreNow();
  });
  await sleep(1500);
  await open("scene=MainMenu");
  await waitFor("the main menu", "typeof Module !== 'undefined' && Module.corvaneFrame > 20", 180);
  const paced = await rate();
  // Left fullscreen, the game asks for it again at the visit's first gesture.
  await page.mouse.click(100, 100);
  await waitFor("fullscreen again at the first click", "document.fullscreenElement !== null", 10);
  console.log(`frame cap 30: ${paced.ran} frames run of ${paced.offered} offered in ${paced.seconds.toFixed(1)} s`);
  if (paced.ran > 30 * paced.seconds + 3) fail(`the cap of 30 let ${paced.ran} frames run in ${paced.seconds.toFixed(1)} s`);
  // Skipped frames show only where the page runs faster than the cap without one.
  if (free.ran < 40 * free.seconds) console.log("the page runs slower than 40 a second here without a cap: no skipped frames to see");
  else if (paced.offered < paced.ran * 1.3) fail("the page offered hardly more frames than ran: the cap was not what held them");
}

try {
  if (part === "missions") {
    await playersOwnMissions();
    if (errors.length) fail(errors[0]);
    console.log("PASSED");
    cleanup();
    process.exit(0);
  }
  // 1. The main menu: the first start's preferences are stored; a gamepad's A shows the
  //    focus on play, the d-pad's left moves it to sound, A switches the sound off. (A
  //    pad without its d-pad would press play instead and leave for the level selection.)
  // 0. A plain visit (nothing in the address) stores the first start's preferences in the
  //    browser; every later run here is set up by the address and keeps its data in memory.
  await page.goto(base);
  const angle = await page.evaluate(() => screen.orientation?.angle);
  if (angle !== 90) fail(`the phone context is not held in landscape (screen angle ${angle})`);
  // Installable: the manifest parses and says what a home-screen app needs, its icons are
  // pictures of their stated sizes, the favicon is there, and the browser finds nothing
  // that keeps the page from being installed.
  const app = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    if (!link) return null;
    const manifest = await (await fetch(link.href)).json();
    const icons = [];
    for (const icon of manifest.icons || []) {
      const r = await fetch(new URL(icon.src, link.href));
      const bitmap = r.ok ? await createImageBitmap(await r.blob()).catch(() => null) : null;
      icons.push({ sizes: icon.sizes, drawn: bitmap ? `${bitmap.width}x${bitmap.height}` : "none" });
    }
    const fav = await fetch("favicon.ico");
    const bytes = new Uint8Array(await fav.arrayBuffer());
    return { manifest, icons, favicon: fav.ok && bytes[2] === 1 ? bytes[4] | (bytes[5] << 8) : 0 };
  });
  if (!app) fail("the page links no manifest");
  const { manifest } = app;
  console.log(`manifest: ${manifest.name}, ${manifest.display}, ${manifest.orientation}, icons ${app.icons.map((i) => i.drawn).join(" ")}, favicon of ${app.favicon} pictures`);
  if (manifest.name !== "Corvane Vektorun" || manifest.display !== "fullscreen" || manifest.orientation !== "landscape" ||
      !/^#[0-9A-Fa-f]{6}$/.test(manifest.theme_color || "") || !/^#[0-9A-Fa-f]{6}$/.test(manifest.background_color || ""))
    fail(`the manifest lacks what an installed game needs: ${JSON.stringify(manifest)}`);
  for (const size of ["192x192", "512x512"])
    if (!app.icons.some((i) => i.sizes === size && i.drawn === size)) fail(`no ${size} icon of that size: ${JSON.stringify(app.icons)}`);
  if (app.icons.some((i) => i.sizes !== i.drawn)) fail(`an icon is not the size it says: ${JSON.stringify(app.icons)}`);
  if (app.favicon < 1) fail("no favicon.ico");
  const installCdp = await context.newCDPSession(page);
  const { installabilityErrors } = await installCdp.send("Page.getInstallabilityErrors");
  console.log(`installability: ${installabilityErrors.length ? JSON.stringify(installabilityErrors) : "nothing in the way"}`);
  // A test's browser context is a private one, which no browser installs from; nothing else may stand in the way.
  const inTheWay = installabilityErrors.filter((e) => e.errorId !== "in-incognito");
  if (inTheWay.length) fail(`the page is not installable: ${JSON.stringify(inTheWay)}`);
  await waitFor("the first start's preferences", "typeof Module !== 'undefined' && " + readJson("/data/prefs.json"), 180);
  // Written back by the next save after them (an earlier one may have held only the settings).
  // Read from the browser's storage itself (the page's file system keeps each file of
  // /data under its path), once it holds what the game has in memory.
  const storedPrefs = `new Promise((resolve) => {
    const shown = ${readJson("/data/prefs.json")};
    const open = indexedDB.open("/data");
    open.onerror = () => resolve(null);
    open.onsuccess = () => {
      const db = open.result;
      try {
        const get = db.transaction(["FILE_DATA"], "readonly").objectStore("FILE_DATA").get("/data/prefs.json");
        get.onsuccess = () => {
          db.close();
          let stored = null;
          try { stored = get.result ? JSON.parse(new TextDecoder().decode(get.result.contents)) : null; } catch {}
          resolve(stored && shown && JSON.stringify(stored) === JSON.stringify(shown) ? stored : null);
        };
        get.onerror = () => { db.close(); resolve(null); };
      } catch { db.close(); resolve(null); }
    };
  })`;
  const kept = await waitFor("the first start's preferences to be stored", storedPrefs, 60);
  // On this dense screen (ratio 2.625) a first start draws the 3D view at 1.5 device
  // pixels per CSS pixel at most: a render scale of 0.6 (1.5 / 2.625 in tenths).
  const firstSettings = await page.evaluate(readJson("/data/settings.json"));
  console.log(`the first start's render scale: ${firstSettings?.renderScale}`);
  if (firstSettings?.renderScale !== 0.6) fail(`a first start on a ratio 2.625 screen has render scale ${firstSettings?.renderScale}, not 0.6`);
  // The loading bar filled while the data came, and went once the game ran.
  const bar = await page.evaluate(() => ({ fill: document.querySelector("#loading .fill")?.style.width,
                                           shown: document.getElementById("loading")?.style.display }));
  if (bar.fill !== "100%" || bar.shown !== "none") fail(`the loading bar did not fill and go: ${JSON.stringify(bar)}`);
  // The first visit downloads the first package and no other.
  const firstVisit = [...new Set(packages.filter((p) => p.visit === 0 && p.name.startsWith("packages/")).map((p) => p.name))];
  console.log(`first visit: ${firstVisit.join(", ")}`);
  if (firstVisit.join() !== "packages/first.data") fail(`the first visit fetched ${JSON.stringify(firstVisit)}, not the first package alone`);
  // The first visit left the service worker with every file: the second transfers none.
  const worker = await waitFor("the service worker to take over", "navigator.serviceWorker.controller && navigator.serviceWorker.controller.state === 'activated'", 120);
  if (!worker) fail("no service worker");
  await open("scene=MainMenu", "2 dump /tmp/menu0.json\n30 dump /tmp/menu1.json\n");
  await waitFor("the main menu's preferences", "typeof Module !== 'undefined' && " + readJson("/data/prefs.json"), 120);
  const menu0 = await waitFor("the main menu", readJson("/tmp/menu0.json"), 60);
  if (named(menu0, "MainMenu")?.components?.MainMenu?.SoundOn !== true) fail("the main menu starts with the sound off");
  for (const press of [[0], [14], [0]]) {
    await pad(press);
    await pad();
  }
  const menu1 = await waitFor("the main menu after the gamepad", readJson("/tmp/menu1.json"), 120);
  if (menu1.scene?.name !== "MainMenu") fail(`the gamepad left the main menu for ${menu1.scene?.name}: the d-pad did not move the focus`);
  if (named(menu1, "MainMenu")?.components?.MainMenu?.SoundOn !== false) fail("A on the sound button (reached with the d-pad) left the sound on");
  await sleep(1500);  // the host writes a change back within half a second
  const saved = await page.evaluate(readJson("/data/prefs.json"));
  if (!saved || Object.keys(saved).length === 0) fail("the main menu stored no preferences");
  console.log(`the game's files came as ${JSON.stringify(encodings)} on the first visit`);
  const second = packages.filter((p) => p.visit === 1);
  console.log(`second visit: ${second.map((p) => `${p.name} from ${p.fromCache ? "the cache" : "the network"}`).join(", ")}`);
  if (second.length < 4 || second.some((p) => !p.fromCache)) fail(`the second visit fetched the game's files from the network: ${JSON.stringify(second)}`);
  for (const f of ["packages/first.data", "index.wasm", "index.js"])
    if (!["br", "gzip"].includes(encodings[f])) fail(`${f} came ${encodings[f] ?? "not at all"}, not compressed`);

  // The level selection fetches the package of the mission it shows unlocked (the first
  // start has Mission 1 only), with what every mission shares, and no other mission's.
  const shownAt = visit + 1;
  await open("scene=SelectionMenu");
  await waitFor("Mission 1's package", "typeof Module !== 'undefined' && Module.corvanePackageState('Mission1') === 'ready' && Module.corvanePackageState('game') === 'ready'", 120);
  await sleep(1000);
  const shown = [...new Set(packages.filter((p) => p.visit === shownAt && p.name.startsWith("packages/")).map((p) => p.name))].sort();
  console.log(`the level selection fetched ${shown.join(", ")}`);
  if (shown.join() !== "packages/Mission1.data,packages/first.data,packages/game.data")
    fail(`the level selection fetched ${JSON.stringify(shown)}, not Mission 1's package and the shared one`);
  if (packages.some((p) => p.visit === shownAt && p.name === "packages/first.data" && !p.fromCache))
    fail("the level selection's visit downloaded the first package again");

  // 2. Reload into Mission 1 with dumps of the world a few seconds apart (its package
  //    from the cache the level selection's visit left).
  const missionVisit = visit + 1;
  await open("scene=Mission1&seed=1",
             "1 dump /tmp/before.json\n6 dump /tmp/levelled.json\n10 dump /tmp/level.json\n14 dump /tmp/after.json\n");
  const before = await waitFor("Mission 1", readJson("/tmp/before.json"), 120);
  if (before.scene?.name !== "Mission1") fail(`the page runs ${JSON.stringify(before.scene)}, not Mission1`);
  const missionFiles = packages.filter((p) => p.visit === missionVisit && p.name.startsWith("packages/"));
  if (missionFiles.length < 3 || missionFiles.some((p) => !p.fromCache))
    fail(`Mission 1's visit fetched packages from the network: ${JSON.stringify(missionFiles)}`);
  // The plain visit's preferences survive the address-driven menu run and reach this one:
  // both read the browser's saved data into memory and wrote nothing back.
  const reloaded = before.prefs || {};
  for (const key of Object.keys(kept))
    if (JSON.stringify(reloaded[key]) !== JSON.stringify(kept[key]))
      fail(`preference ${key} did not survive the reload: ${JSON.stringify(reloaded[key])} instead of ${JSON.stringify(kept[key])}`);

  // The rotor sound plays from the start, but the browser holds the output until a gesture.
  const hushed = await listen();
  console.log(`before the first touch: sound output ${hushed.state}, loudest ${hushed.loudest.toFixed(4)}, ${hushed.playing} sources playing`);
  if (hushed.state === "running" || hushed.loudest > 0) fail("the sound output runs before any gesture");

  // A tap in the middle of the screen (no zone there) is the first gesture.
  const cdp = await context.newCDPSession(page);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: W / 2, y: H / 2, id: 2 }] });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  // The first tap also takes the page full screen (and locks landscape where allowed).
  await waitFor("full screen after the first tap", "document.fullscreenElement !== null", 10);
  await page.evaluate("document.exitFullscreen()");
  await waitFor("the window again", "document.fullscreenElement === null", 10);
  const heard = await listen();
  console.log(`after it: sound output ${heard.state}, loudest ${heard.loudest.toFixed(4)}, ${heard.playing} sources playing`);
  if (heard.state !== "running") fail(`the sound output is ${heard.state} after the first touch`);
  if (heard.playing < 1) fail("no OpenAL source plays in Mission 1");
  if (heard.loudest < 0.002) fail(`the sound output is silent after the first touch (RMS ${heard.loudest})`);

  // 3. Hold the fly-forward zone (lower left, (0.05 W, 0.78 H) and 0.13 W square) with a
  //    real touch, the phone level in landscape, then leaned right.
  const finger = { x: 0.1 * W, y: 0.9 * H, id: 1 };
  if (!process.env.CORVANE_NO_TOUCH) await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [finger] });
  // The page reports the push that holds the phone up, in the phone's portrait axes (x to
  // its right edge, y to its top). Turned 90 degrees counter-clockwise into landscape, the
  // screen's right is the phone's -y and the screen's up its +x.
  const landscape = ([right, up, out]) => ({ x: up, y: -right, z: out });
  const motion = (reading) => page.evaluate((a) => {
    window.dispatchEvent(new DeviceMotionEvent("devicemotion", { accelerationIncludingGravity: a, interval: 16 }));
  }, reading);
  // Level: the screen's top raised, no side to lower; held for the four seconds between
  // two dumps (with the screen's angle taken for 0, it spun the helicopter round by
  // half a turn in that time).
  await motion(landscape([0, 0.5 * g, 0.85 * g]));
  if (await page.evaluate(readJson("/tmp/levelled.json"))) fail("the page ran too far ahead of the test to hold the phone level in time");
  const levelled = await waitFor("the dump of the level hold's start", readJson("/tmp/levelled.json"), 180);
  const level = await waitFor("the dump of the level hold", readJson("/tmp/level.json"), 180);
  // Leaned right: the screen's right edge lower, so the push has a part towards its left.
  await motion(landscape([-0.3 * g, 0.5 * g, 0.85 * g]));

  const after = await waitFor("the last dump", readJson("/tmp/after.json"), 180);
  const a = named(before, "Corvane"), l0 = named(levelled, "Corvane"), l = named(level, "Corvane"), b = named(after, "Corvane");
  if (!a || !l0 || !l || !b) fail("no active helicopter named Corvane in the dumps");
  const moved = Math.hypot(...a.position.map((v, i) => v - b.position[i]));
  const straight = turn(l0.euler, l.euler), turned = turn(l.euler, b.euler);
  console.log(`helicopter moved ${moved.toFixed(1)} m, turned ${straight.toFixed(1)} degrees held level, then ${turned.toFixed(1)} degrees leaned right`);
  if (moved < 5) fail(`the helicopter moved only ${moved.toFixed(2)} m with the forward zone held`);
  if (Math.abs(straight) > 5) fail(`a level hold in landscape turned the helicopter ${straight.toFixed(2)} degrees`);
  if (turned < 20) fail(`the helicopter turned ${turned.toFixed(2)} degrees (right is +) with the phone leaned right`);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });

  // The canvas shows a picture: many colours, not one flat fill.
  const colours = colourCount(await canvasPixels(92, 41));
  console.log(`the canvas shows ${colours} colours`);
  if (colours < 20) fail(`the canvas looks blank (${colours} colours)`);

  // Alt+Enter and F11 switch fullscreen on and off, as in the desktop window.
  const fullscreen = () => page.evaluate(() => document.fullscreenElement?.id ?? null);
  for (const [what, keys] of [["Alt+Enter", "Alt+Enter"], ["F11", "F11"]]) {
    await page.keyboard.press(keys);
    if (await waitFor(`fullscreen after ${what}`, "document.fullscreenElement?.id", 10) !== "canvas")
      fail(`${what} put ${await fullscreen()} in fullscreen, not the canvas`);
    await page.keyboard.press(keys);
    await waitFor(`the window after a second ${what}`, "document.fullscreenElement === null", 10);
  }

  // Losing the focus pauses a mission in play, as in a desktop window; so does a page that
  // is hidden (a phone switching to another app), which may come without a blur.
  const hide = `Object.defineProperty(document, "hidden", { value: true, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"))`;
  for (const [what, away] of [["a blur", `window.dispatchEvent(new Event("blur"))`], ["hiding the page", hide]]) {
    await open("scene=Mission1&seed=1", "1 dump /tmp/inplay.json\n4 dump /tmp/away.json\n");
    const inPlay = await waitFor(`Mission 1 before ${what}`, readJson("/tmp/inplay.json"), 120);
    await page.evaluate(away);
    const away_ = await waitFor(`the dump after ${what}`, readJson("/tmp/away.json"), 60);
    const state = (d) => d.statics["GamePlayGUI.gameState"];
    console.log(`${what}: game state ${state(inPlay)} -> ${state(away_)}, time scale ${away_.timeScale}`);
    if (state(inPlay) !== 0) fail(`Mission 1 was not in play before ${what} (state ${state(inPlay)})`);
    if (state(away_) !== 1 || away_.timeScale !== 0) fail(`${what} left the mission running (state ${state(away_)}, time scale ${away_.timeScale})`);
  }

  // 4. A browser that reports gravity itself (every axis turned over, as some iPhones do)
  //    with orientation angles that say where up is: the same lean turns the same way.
  //    The run ends after its frames with a screenshot; the dump's name points outside
  //    the page's output folder and is refused.
  const shots = "seed=1&frames=420&screenshot=shot.png&dump=..%2Fdata%2Fprefs.json";
  await open("scene=Mission1&" + shots, "1 dump /tmp/start.json\n6.5 dump /tmp/leaned.json\n");
  const start = await waitFor("Mission 1 again", readJson("/tmp/start.json"), 120);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [finger] });
  // The same lean right as above, as such a browser reports it, with the angles of that
  // pose: up in the phone's axes is (-sin gamma cos beta, sin beta, cos gamma cos beta).
  const push = landscape([-0.3 * g, 0.5 * g, 0.85 * g]);
  const n = Math.hypot(push.x, push.y, push.z);
  const beta = Math.asin(push.y / n) * 180 / Math.PI;
  const gamma = Math.atan2(-push.x, push.z) * 180 / Math.PI;
  for (let i = 0; i < 8; ++i) {
    await page.evaluate(([p, beta, gamma]) => {
      window.dispatchEvent(new DeviceOrientationEvent("deviceorientation", { alpha: 0, beta, gamma }));
      window.dispatchEvent(new DeviceMotionEvent("devicemotion", { accelerationIncludingGravity: { x: -p.x, y: -p.y, z: -p.z }, interval: 16 }));
    }, [push, beta, gamma]);
    await sleep(50);
  }
  const exit = await waitFor("the end of the run", "Module.corvaneExit !== undefined && String(Module.corvaneExit)", 240);
  // The dump was refused, so the run's outputs are all written.
  if (exit !== "0") fail(`the run ended with exit status ${exit}`);
  if (!warnings.some((w) => w.includes("?dump= takes a plain file name"))) fail("no warning about the refused dump name");
  const prefsAfter = await page.evaluate(readJson("/data/prefs.json"));
  if (!prefsAfter || prefsAfter.objects) fail("the dump named by the address reached the saved preferences");

  const shot = await page.evaluate(async () => {
    const bytes = FS.readFile("/out/shot.png");
    const img = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
    const gl = document.getElementById("canvas");
    // Compared at a quarter of the phone's size: the edges of a frame drawn again differ by
    // a pixel here and there, which the many small pixels of a 2.6 ratio would add up.
    const c = document.createElement("canvas");
    c.width = Math.round(img.width / 4); c.height = Math.round(img.height / 4);
    const ctx = c.getContext("2d");
    ctx.drawImage(img, 0, 0, c.width, c.height);
    const png = ctx.getImageData(0, 0, c.width, c.height).data;
    ctx.drawImage(gl, 0, 0, c.width, c.height);
    const shown = ctx.getImageData(0, 0, c.width, c.height).data;
    // Mean difference to the canvas, and to the canvas upside down (rows in GL's order).
    let same = 0, flipped = 0;
    const row = c.width * 4;
    for (let y = 0; y < c.height; ++y)
      for (let x = 0; x < row; x += 4)
        for (let k = 0; k < 3; ++k) {
          same += Math.abs(png[y * row + x + k] - shown[y * row + x + k]);
          flipped += Math.abs(png[y * row + x + k] - shown[(c.height - 1 - y) * row + x + k]);
        }
    const n = c.width * c.height * 3;
    return { w: img.width, h: img.height, canvasW: gl.width, canvasH: gl.height, same: same / n, flipped: flipped / n,
             bytes: Array.from(bytes) };
  });
  mkdirSync(outDir, { recursive: true });
  writeFileSync(path.join(outDir, "shot.png"), Buffer.from(shot.bytes));
  console.log(`screenshot ${shot.w}x${shot.h} (canvas ${shot.canvasW}x${shot.canvasH}): differs from the canvas by ${shot.same.toFixed(2)}, from it upside down by ${shot.flipped.toFixed(2)} (kept in ${outDir}/shot.png)`);
  if (shot.w !== shot.canvasW || shot.h !== shot.canvasH) fail("the screenshot is not the canvas' size");
  // The same frame drawn twice is not quite the same picture (mean differences of 1.7 to
  // 2.6 seen), the picture turned over is far from it (28 to 42).
  if (!(shot.same < 4 && shot.flipped > 4 * shot.same + 2)) fail("the screenshot is not the picture the canvas shows");
  // The finger goes only now: its lifting is this page's first tap, which asks for full
  // screen, and the canvas is compared above as the run left it.
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  const pictured = colourCount(await canvasPixels(92, 41));
  if (pictured < 20) fail(`the screenshot's canvas looks blank (${pictured} colours)`);

  const leaned = await page.evaluate(readJson("/tmp/leaned.json"));
  const s0 = named(start, "Corvane"), s1 = leaned && named(leaned, "Corvane");
  if (!s0 || !s1) fail("no active helicopter named Corvane in the second Mission 1's dumps");
  const turnedAgain = turn(s0.euler, s1.euler);
  console.log(`with the motion turned over and the angles: turned ${turnedAgain.toFixed(1)} degrees`);
  if (turnedAgain < 20) fail(`a browser reporting the motion turned over turned the helicopter ${turnedAgain.toFixed(2)} degrees, not right`);

  // 5. A lost WebGL context (a phone switching apps may take it): the mission pauses, the
  //    game goes on without drawing, and once the browser gives the context back the
  //    picture returns, built again from what the game keeps.
  const gl = "document.getElementById('canvas').getContext('webgl2')";
  await open("scene=Mission1&seed=1", "1 dump /tmp/playing.json\n3 dump /tmp/lost.json\n");
  const playing = await waitFor("Mission 1 before the context is lost", readJson("/tmp/playing.json"), 120);
  await page.evaluate(`window.corvaneLoss = ${gl}.getExtension("WEBGL_lose_context"); window.corvaneLoss.loseContext()`);
  await waitFor("the context to be lost", `${gl}.isContextLost()`, 10);
  const lost = await waitFor("the dump while the context is lost", readJson("/tmp/lost.json"), 60);
  const gameState = (d) => d.statics["GamePlayGUI.gameState"];
  console.log(`context lost: game state ${gameState(playing)} -> ${gameState(lost)}, time scale ${lost.timeScale}`);
  if (gameState(playing) !== 0) fail(`Mission 1 was not in play before the context was lost (state ${gameState(playing)})`);
  if (gameState(lost) !== 1 || lost.timeScale !== 0) fail(`a lost context left the mission running (state ${gameState(lost)})`);
  const framesLost = await page.evaluate("Module.corvaneFrame");
  await page.evaluate("window.corvaneLoss.restoreContext()");
  await waitFor("the context to come back", `!${gl}.isContextLost() && Module.corvaneFrame > ${framesLost} + 10`, 60);
  await sleep(500);
  const back = await canvasPixels(92, 41);
  // The upper half holds sky and land only (the paused dialog keeps to the middle).
  const backView = colourCount(back.slice(0, 92 * 10 * 4));
  console.log(`after the context came back: ${colourCount(back)} colours, ${backView} in the view's top rows`);
  if (colourCount(back) < 20 || backView < 4) fail(`the picture did not come back with the context (${colourCount(back)} colours)`);

  // 6. A change saved just before the page is hidden or left: a hidden page runs no
  //    frames, so the save must reach the browser's storage then. Here the page's
  //    animation frames stop first, then a settings file is written into the data folder
  //    (as the settings screen saves one), then the page is hidden or left; a run set up
  //    by the address reads the browser's storage back.
  //    Leaving is a real navigation, straight after the write: the page gets its
  //    pagehide and is gone.
  for (const [what, away, hints] of [["hidden", hide, false], ["left", "", true]]) {
    await page.goto(base);
    await waitFor("a plain visit's first save", "typeof Module !== 'undefined' && Module.corvaneSaved >= 1", 120);
    const saved = await page.evaluate(([away, hints]) => {
      window.requestAnimationFrame = () => 0;
      const file = "/data/settings.json";
      let settings = {};
      try { settings = JSON.parse(new TextDecoder().decode(FS.readFile(file))); } catch {}
      settings.controlHints = hints;
      const text = JSON.stringify(settings, null, 2);
      FS.writeFile(file, text);
      if (away) eval(away);
      return text;
    }, [away, hints]);
    if (away) await sleep(1500);
    await open("scene=MainMenu&frames=3");
    await waitFor("the saved data read back", "typeof Module !== 'undefined' && Module.corvaneLoaded", 60);
    const readBack = await page.evaluate(`(() => { try { return new TextDecoder().decode(FS.readFile("/data/settings.json")); } catch { return null; } })()`);
    console.log(`a change saved as the page was ${what}: ${readBack === saved ? "kept" : "lost"}`);
    if (readBack !== saved) fail(`a change saved just before the page was ${what} did not reach the browser's storage`);
  }

  // 7. Every scene of the game draws without a refused or faulty GL call in the console,
  //    each started from the address (a mission with its packages), and no file of any of
  //    them is missing from the packages.
  const scenes = ["Loading", "MainMenu", "SelectionMenu", "Mission1", "Mission2", "Mission3", "Mission4", "Mission5",
                  "Mission6", "Mission7", "Mission8", "Sandbox"];
  for (const name of scenes) {
    await open(`scene=${name}&seed=1&frames=20`, "f15 dump /tmp/toured.json\n");
    const status = await waitFor(`the tour's ${name}`, "typeof Module !== 'undefined' && Module.corvaneExit !== undefined && String(Module.corvaneExit)", 120);
    const toured = await page.evaluate(readJson("/tmp/toured.json"));
    if (status !== "0" || toured?.scene?.name !== name) fail(`the tour's ${name} ended with status ${status} in ${toured?.scene?.name}`);
  }
  console.log(`${webgl.length} WebGL warnings in the console over the whole test`);
  if (webgl.length) fail(`WebGL warnings in the console:\n  ${webgl.slice(0, 5).join("\n  ")}`);
  const missing = warnings.filter((w) => /missing texture|cannot open/.test(w));
  if (missing.length) fail(`files missing from the page's packages:\n  ${missing.slice(0, 5).join("\n  ")}`);

  // 8. Without the network the game starts from what the first visit left.
  await context.setOffline(true);
  await open("scene=MainMenu&frames=20");
  const offline = await waitFor("the game to run offline", "typeof Module !== 'undefined' && Module.corvaneExit !== undefined && String(Module.corvaneExit)", 120);
  await context.setOffline(false);
  console.log(`offline: the main menu ran and ended with status ${offline}`);
  if (offline !== "0") fail(`the game offline ended with status ${offline}`);
  await context.setOffline(true);
  await open("scene=Mission1&seed=1&frames=20", "f15 dump /tmp/offline.json\n");
  const offlineMission = await waitFor("Mission 1 to run offline", "typeof Module !== 'undefined' && Module.corvaneExit !== undefined && String(Module.corvaneExit)", 120);
  const offlineDump = await page.evaluate(readJson("/tmp/offline.json"));
  await context.setOffline(false);
  console.log(`offline: Mission 1 ran and ended with status ${offlineMission}`);
  if (offlineMission !== "0" || offlineDump?.scene?.name !== "Mission1") fail(`Mission 1 offline ended with status ${offlineMission}`);
  if (errors.length) fail(errors[0]);
  console.log("PASSED");
} finally {
  cleanup();
}

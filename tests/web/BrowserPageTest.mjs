// The browser build in headless Chromium: the page starts Mission 1, touches and a
// device-motion reading fly the helicopter, the canvas shows a picture, and the
// preferences saved by one page are read by the next after a reload.
// Exit 77 (ctest: skipped) with the reason when Chromium, playwright-core or the
// browser build is not there; ./run --web provides all three.
import { spawn } from "node:child_process";
import { existsSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";

const [root, www] = process.argv.slice(2);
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
const context = await browser.newContext({ viewport: { width: 960, height: 540 }, hasTouch: true });
const page = await context.newPage();
const errors = [];
page.on("pageerror", (e) => errors.push(e.message));

async function waitFor(what, fn, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (errors.length) fail(`the page failed while waiting for ${what}: ${errors[0]}`);
    const v = await page.evaluate(fn).catch(() => undefined);
    if (v) return v;
    await new Promise((r) => setTimeout(r, 250));
  }
  fail(`timed out waiting for ${what}`);
}
const readJson = (file) => `(() => { try { return JSON.parse(new TextDecoder().decode(FS.readFile("${file}"))); } catch { return null; } })()`;

try {
  // 1. The main menu saves the first-start preferences; the host writes them to IndexedDB.
  await page.goto(base + "?scene=MainMenu");
  await waitFor("the main menu's preferences to be stored", "typeof Module !== 'undefined' && Module.corvaneSaved >= 1 && " + readJson("/data/prefs.json"), 120);
  const saved = await page.evaluate(readJson("/data/prefs.json"));
  if (!saved || Object.keys(saved).length === 0) fail("the main menu stored no preferences");

  // 2. Reload into Mission 1 with two dumps of the world, a few seconds apart.
  const script = "1 dump /tmp/before.json\n6 dump /tmp/after.json\n";
  await page.goto(base + "?scene=Mission1&seed=1&input=" + encodeURIComponent(script));
  const before = await waitFor("Mission 1", readJson("/tmp/before.json"), 120);
  if (before.scene?.name !== "Mission1") fail(`the page runs ${JSON.stringify(before.scene)}, not Mission1`);
  const reloaded = before.prefs || {};
  for (const key of Object.keys(saved))
    if (JSON.stringify(reloaded[key]) !== JSON.stringify(saved[key]))
      fail(`preference ${key} did not survive the reload: ${JSON.stringify(reloaded[key])} instead of ${JSON.stringify(saved[key])}`);

  // 3. Hold the fly-forward zone (lower left) with a real touch and lean the phone right.
  const cdp = await context.newCDPSession(page);
  const finger = { x: 50, y: 540 - 40, id: 1 };
  if (!process.env.CORVANE_NO_TOUCH) await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [finger] });
  const g = 9.80665;
  await page.evaluate(([x, y, z]) => {
    window.dispatchEvent(new DeviceMotionEvent("devicemotion",
      { accelerationIncludingGravity: { x, y, z }, interval: 16 }));
  }, [-0.3 * g, 0.5 * g, 0.85 * g]);
  const after = await waitFor("the second dump", readJson("/tmp/after.json"), 180);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });

  const heli = (d) => d.objects.find((o) => o.name === "Corvane" && o.active);
  const a = heli(before), b = heli(after);
  if (!a || !b) fail("no active helicopter named Corvane in the dumps");
  const moved = Math.hypot(...a.position.map((v, i) => v - b.position[i]));
  const turned = b.euler[1] - a.euler[1];
  console.log(`helicopter moved ${moved.toFixed(1)} m and turned ${turned.toFixed(1)} degrees`);
  if (moved < 5) fail(`the helicopter moved only ${moved.toFixed(2)} m with the forward zone held`);

  // 4. The canvas shows a picture: many colours, not one flat fill.
  const colours = await page.evaluate(() => {
    const gl = document.getElementById("canvas");
    const c = document.createElement("canvas");
    c.width = 96; c.height = 54;
    const ctx = c.getContext("2d");
    ctx.drawImage(gl, 0, 0, 96, 54);
    const px = ctx.getImageData(0, 0, 96, 54).data;
    const seen = new Set();
    for (let i = 0; i < px.length; i += 4) seen.add((px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | (px[i + 2] >> 3));
    return seen.size;
  });
  console.log(`the canvas shows ${colours} colours`);
  if (colours < 20) fail(`the canvas looks blank (${colours} colours)`);
  if (errors.length) fail(errors[0]);
  console.log("PASSED");
} finally {
  cleanup();
}

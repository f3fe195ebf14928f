// The browser build's download and frame time, in one run:
//
//   NODE_PATH=/usr/share/nodejs node scripts/measure-web.mjs [frames]
//
// - the first visit at 10 Mbit/s (emulated, 20 ms of latency): the bytes transferred until
//   the game runs (its loading screen) and until the main menu answers, and the time of
//   each; then, in another new browser, the bytes until Mission 1 plays (straight from the
//   address: the first package, the shared one and Mission 1's);
// - the second visit: the bytes transferred (the service worker holds everything);
// - frame time: Mission 1, seed 1, 960x540, a fixed frame time, the frames after the first
//   60 (the first ones compile shaders and fill caches), software rendering on both
//   sides: the desktop game under xvfb-run (Mesa's llvmpipe), the page in headless
//   Chromium (SwiftShader) with its frame-rate cap lifted; and the page at a phone's size
//   (915x412 CSS pixels) at pixel ratios 1, 1.5, 2 and 2.625.
// Needs ./run --web (or ./test and the browser build) first. A measurement, not a test: it
// prints figures and judges nothing.
import { spawn, spawnSync } from "node:child_process";
import { existsSync } from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const www = path.join(root, "build-web", "www");
const native = path.join(root, "build", "corvane");
const warm = 60, frames = Number(process.argv[2] || 600);
for (const [what, p] of [["the browser build", path.join(www, "index.html")], ["the desktop build", native]])
  if (!existsSync(p)) { console.error(`no ${what} (${p})`); process.exit(1); }
const dt = 1 / 60;
const MB = (b) => (b / 1e6).toFixed(2) + " MB";

const { chromium } = createRequire(path.join(root, "build-web", "_deps", "node", "/"))("playwright-core");
const server = spawn("python3", [path.join(root, "scripts", "serve-web.py"), "--port", "0", "--bind", "127.0.0.1", "--root", www]);
const base = await new Promise((resolve) => {
  let out = "";
  server.stdout.on("data", (d) => {
    out += d;
    const m = out.match(/http:\/\/localhost:(\d+)\//);
    if (m) resolve(`http://localhost:${m[1]}/`);
  });
});
const args = ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--disable-gpu-vsync", "--disable-frame-rate-limit",
              "--disable-background-networking", "--no-first-run"];
if (process.getuid?.() === 0) args.push("--no-sandbox");
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args });

// Every response that came over the network (the page's and its service worker's), with
// its size as sent (headers and compressed body); a file the worker answered from its
// cache counts nothing.
function countBytes(context) {
  const tally = { bytes: 0, files: [] };
  context.on("requestfinished", async (request) => {
    const response = await request.response().catch(() => null);
    if (!response || response.fromServiceWorker()) return;
    const sizes = await request.sizes().catch(() => null);
    if (!sizes) return;
    const n = sizes.responseBodySize + sizes.responseHeadersSize;
    tally.bytes += n;
    tally.files.push(`${new URL(request.url()).pathname.slice(1) || "/"} ${(n / 1e3).toFixed(0)} kB`);
  });
  return tally;
}
const settle = () => new Promise((r) => setTimeout(r, 500));
async function throttle(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Network.enable");
  // (The older emulateNetworkConditions no longer throttles in today's Chromium.)
  const rule = { urlPattern: "", latency: 20, downloadThroughput: 10e6 / 8, uploadThroughput: 5e6 / 8 };
  await cdp.send("Network.emulateNetworkConditionsByRule", { matchedNetworkConditions: [rule] })
    .catch(() => cdp.send("Network.emulateNetworkConditions", { offline: false, ...rule }));
}
const phone = { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };

// First visit, then a second one in the same browser.
const context = await browser.newContext(phone);
const tally = countBytes(context);
const page = await context.newPage();
await throttle(page);
const t0 = Date.now();
await page.goto(base, { waitUntil: "commit", timeout: 300000 });
await page.waitForFunction(() => typeof Module !== "undefined" && (Module.corvaneFrame || 0) > 0, null, { timeout: 300000, polling: 20 });
const running = { ms: Date.now() - t0, bytes: tally.bytes };
await page.waitForFunction(() => Module.corvaneScene === "MainMenu", null, { timeout: 300000, polling: 20 });
// Answering: its first frames ran (the menu draws its buttons on the first one).
const menuFrame = await page.evaluate(() => Module.corvaneFrame);
await page.waitForFunction((f) => Module.corvaneFrame >= f + 2, menuFrame, { timeout: 60000, polling: 20 });
const menu = { ms: Date.now() - t0, bytes: tally.bytes, files: [...tally.files] };
await page.waitForFunction(() => navigator.serviceWorker.controller?.state === "activated", null, { timeout: 300000 });
await settle();
const firstVisitTotal = tally.bytes;
const before = tally.bytes, beforeFiles = tally.files.length;
const t1 = Date.now();
await page.goto(base, { waitUntil: "commit", timeout: 300000 });
await page.waitForFunction(() => typeof Module !== "undefined" && (Module.corvaneFrame || 0) > 0, null, { timeout: 300000, polling: 20 });
const secondRunning = Date.now() - t1;
await settle();
const second = { bytes: tally.bytes - before, files: tally.files.slice(beforeFiles) };
await context.close();

// A first visit straight into Mission 1.
const missionContext = await browser.newContext(phone);
const missionTally = countBytes(missionContext);
const missionPage = await missionContext.newPage();
await throttle(missionPage);
const t2 = Date.now();
await missionPage.goto(`${base}?scene=Mission1&seed=1`, { waitUntil: "commit", timeout: 300000 });
await missionPage.waitForFunction(() => typeof Module !== "undefined" && Module.corvaneScene === "Mission1" && Module.corvaneFrame > 2,
                                  null, { timeout: 300000, polling: 20 });
const mission = { ms: Date.now() - t2, bytes: missionTally.bytes };
await missionContext.close();

// The desktop: two runs that differ only in their frame count; the difference is the
// frames' own time, start-up and loading cancel out.
function nativeRun(n) {
  const t = process.hrtime.bigint();
  const r = spawnSync("xvfb-run", ["-a", "-s", "-screen 0 1280x720x24", native, "--scene", "Mission1", "--seed", "1",
                                   "--window", "960x540", "--fixed-dt", String(dt), "--frames", String(n)],
                      { stdio: ["ignore", "ignore", "pipe"] });
  if (r.status !== 0) { console.error(r.stderr.toString()); process.exit(1); }
  return Number(process.hrtime.bigint() - t) / 1e6;
}
const best = (f, k) => Math.min(...Array.from({ length: k }, f));
const nativeMs = (best(() => nativeRun(warm + frames), 3) - best(() => nativeRun(warm), 3)) / frames;

// The page: the time between its frame `warm` and frame `warm + frames`, read on the
// page's own clock.
async function pageFrameMs(options, n, runs) {
  const ms = [];
  for (let run = 0; run < runs; ++run) {
    const p = await (await browser.newContext(options)).newPage();
    await p.goto(`${base}?scene=Mission1&seed=1&fixed-dt=${dt}&frames=${warm + n + 5}`);
    ms.push(await p.evaluate(([from, to]) => new Promise((resolve) => {
      let start = 0;
      const poll = () => {
        const f = typeof Module !== "undefined" ? Module.corvaneFrame || 0 : 0;
        if (f >= from && !start) start = performance.now();
        if (f >= to) return resolve((performance.now() - start) / (to - from));
        setTimeout(poll, 1);
      };
      poll();
    }), [warm, warm + n]));
    await p.context().close();
  }
  return ms;
}
const pageMs = await pageFrameMs({ viewport: { width: 960, height: 540 } }, frames, 3);
const browserMs = Math.min(...pageMs);
const ratios = [];
for (const ratio of [1, 1.5, 2, 2.625]) {
  const ms = await pageFrameMs({ ...phone, deviceScaleFactor: ratio }, Math.min(frames, 240), 1);
  ratios.push(`${ratio}: ${ms[0].toFixed(1)} ms (${Math.round(915 * ratio)}x${Math.round(412 * ratio)})`);
}
await browser.close();
server.kill();

console.log(`load average ${os.loadavg().map((v) => v.toFixed(1)).join(" ")}`);
console.log(`first visit at 10 Mbit/s: the game runs after ${(running.ms / 1000).toFixed(1)} s and ${MB(running.bytes)}; ` +
            `the main menu answers after ${(menu.ms / 1000).toFixed(1)} s and ${MB(menu.bytes)} (${menu.files.join(", ")}); ` +
            `${MB(firstVisitTotal)} by the time the service worker holds the game`);
console.log(`first visit straight into Mission 1 at 10 Mbit/s: it plays after ${(mission.ms / 1000).toFixed(1)} s and ${MB(mission.bytes)}`);
console.log(`second visit: ${MB(second.bytes)} transferred (${second.files.join(", ") || "nothing"}), the game runs after ${(secondRunning / 1000).toFixed(1)} s`);
console.log(`Mission 1, ${frames} frames after ${warm}, 960x540: desktop ${nativeMs.toFixed(1)} ms a frame, browser ${browserMs.toFixed(1)} ms ` +
            `(runs ${pageMs.map((v) => v.toFixed(1)).join(", ")}): ratio ${(browserMs / nativeMs).toFixed(2)}`);
console.log(`Mission 1 in the page at the phone's size, by pixel ratio: ${ratios.join("; ")}`);

// The browser build's frame time against the desktop's, and its download size.
//
//   NODE_PATH=/usr/share/nodejs node scripts/measure-web.mjs [frames]
//
// Mission 1, seed 1, 960x540, a fixed frame time, the frames after the first 60 (the
// first ones compile shaders and fill caches), software rendering on both sides: the
// desktop game under xvfb-run (Mesa's llvmpipe), the page in headless Chromium
// (SwiftShader) with its frame-rate cap lifted. Needs ./run --web (or ./test and the
// browser build) first. A measurement, not a test: it prints figures and judges nothing.
import { spawn, spawnSync } from "node:child_process";
import { existsSync, readdirSync, readFileSync, statSync } from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const www = path.join(root, "build-web", "www");
const native = path.join(root, "build", "corvane");
const warm = 60, frames = Number(process.argv[2] || 600);
for (const [what, p] of [["the browser build", path.join(www, "index.html")], ["the desktop build", native]])
  if (!existsSync(p)) { console.error(`no ${what} (${p})`); process.exit(1); }
const dt = 1 / 60;

// The desktop: two runs that differ only in their frame count; the difference is the
// frames' own time, start-up and loading cancel out.
function nativeRun(n) {
  const t0 = process.hrtime.bigint();
  const r = spawnSync("xvfb-run", ["-a", "-s", "-screen 0 1280x720x24", native, "--scene", "Mission1", "--seed", "1",
                                   "--window", "960x540", "--fixed-dt", String(dt), "--frames", String(n)],
                      { stdio: ["ignore", "ignore", "pipe"] });
  if (r.status !== 0) { console.error(r.stderr.toString()); process.exit(1); }
  return Number(process.hrtime.bigint() - t0) / 1e6;
}
const best = (f, k) => Math.min(...Array.from({ length: k }, f));
const nativeMs = (best(() => nativeRun(warm + frames), 3) - best(() => nativeRun(warm), 3)) / frames;

// The page: the time between its frame `warm` and frame `warm + frames`, read on the
// page's own clock.
const { chromium } = createRequire(path.join(root, "build-web", "_deps", "node", "/"))("playwright-core");
const server = spawn("python3", [path.join(root, "scripts", "serve-web.py"), "--port", "0", "--bind", "127.0.0.1", "--root", www]);
const base = await new Promise((resolve) => {
  let out = "";
  server.stdout.on("data", (d) => {
    out += d;
    const m = out.match(/http:\/\/localhost:(\d+)\//);
    if (m) resolve(`http://127.0.0.1:${m[1]}/`);
  });
});
const args = ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--disable-gpu-vsync", "--disable-frame-rate-limit",
              "--disable-background-networking", "--no-first-run"];
if (process.getuid?.() === 0) args.push("--no-sandbox");
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args });
const pageMs = [];
for (let run = 0; run < 3; ++run) {
  const page = await (await browser.newContext({ viewport: { width: 960, height: 540 } })).newPage();
  await page.goto(`${base}?scene=Mission1&seed=1&fixed-dt=${dt}&frames=${warm + frames + 5}`);
  const ms = await page.evaluate(([from, to]) => new Promise((resolve) => {
    let t0 = 0;
    const poll = () => {
      const f = typeof Module !== "undefined" ? Module.corvaneFrame || 0 : 0;
      if (f >= from && !t0) t0 = performance.now();
      if (f >= to) return resolve((performance.now() - t0) / (to - from));
      setTimeout(poll, 1);
    };
    poll();
  }), [warm, warm + frames]);
  pageMs.push(ms);
  await page.close();
}
await browser.close();
server.kill();
const browserMs = Math.min(...pageMs);

const files = readdirSync(www).filter((f) => statSync(path.join(www, f)).isFile());
let raw = 0, gz = 0;
const sizes = files.map((f) => {
  const data = readFileSync(path.join(www, f));
  const z = zlib.gzipSync(data, { level: 9 }).length;
  raw += data.length;
  gz += z;
  return `${f} ${(data.length / 1e6).toFixed(2)} MB (gzip ${(z / 1e6).toFixed(2)})`;
});
console.log(`load average ${os.loadavg().map((v) => v.toFixed(1)).join(" ")}`);
console.log(`Mission 1, ${frames} frames after ${warm}: desktop ${nativeMs.toFixed(1)} ms a frame, browser ${browserMs.toFixed(1)} ms ` +
            `(runs ${pageMs.map((v) => v.toFixed(1)).join(", ")}): ratio ${(browserMs / nativeMs).toFixed(2)}`);
console.log(`download ${(raw / 1e6).toFixed(1)} MB, gzip -9 ${(gz / 1e6).toFixed(1)} MB: ${sizes.join("; ")}`);

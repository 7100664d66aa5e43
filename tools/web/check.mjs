// The browser check: serves the web build on 127.0.0.1, opens it in headless Chromium as a
// phone would (540x960, touch), and checks that it draws, that a tap and a drag reach the
// game, and that the settings survive the page going to the background and a reload.
// Prints "web: N passed, M failed" and exits 1 on any failure.
//
// usage: node tools/web/check.mjs BUILD_DIR [--screenshot OUT.png] [--chromium PATH]
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { execFileSync } from "node:child_process";
import { extname, join, resolve } from "node:path";
import puppeteer from "puppeteer-core";

const args = process.argv.slice(2);
const root = resolve(args[0] ?? "build/web/web");
const option = (name) => { const i = args.indexOf(name); return i >= 0 ? args[i + 1] : undefined; };
const screenshotPath = option("--screenshot");
const chromium = option("--chromium") ?? process.env.CHROMIUM ?? which("chromium") ?? which("chromium-browser");

function which(name) {
  try { return execFileSync("which", [name], { encoding: "utf8" }).trim() || undefined; } catch { return undefined; }
}

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".png": "image/png" };
const server = createServer(async (req, res) => {
  const path = new URL(req.url, "http://localhost").pathname;
  const file = join(root, path === "/" ? "index.html" : path.replace(/^\/+/, ""));
  if (!file.startsWith(root)) { res.writeHead(403).end(); return; }
  try {
    const body = await readFile(file);
    res.writeHead(200, { "Content-Type": types[extname(file)] ?? "application/octet-stream",
                         "Cache-Control": "no-store" });
    res.end(body);
  } catch { res.writeHead(404).end(); }
});
await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
const url = `http://127.0.0.1:${server.address().port}/`;

const results = [];
function check(name, ok, detail = "") {
  results.push({ name, ok });
  console.log(`${ok ? "ok  " : "FAIL"} ${name}${detail ? ": " + detail : ""}`);
}

const flags = ["--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
               "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-quic",
               "--autoplay-policy=no-user-gesture-required"];
// Chromium refuses to start as root with its sandbox on; only then is it turned off.
if (process.getuid?.() === 0) flags.push("--no-sandbox");
let browser;
try {
  if (!chromium) throw new Error("no chromium on PATH (install Debian's chromium or pass --chromium PATH)");
  browser = await puppeteer.launch({ executablePath: chromium, headless: true, args: flags });
  const page = await browser.newPage();
  await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  page.on("pageerror", (e) => lines.push("pageerror: " + e.message));
  const waitForLine = async (pattern, ms) => {
    const end = Date.now() + ms;
    while (Date.now() < end) {
      const hit = lines.find((l) => pattern.test(l));
      if (hit) return hit;
      await new Promise((r) => setTimeout(r, 50));
    }
    return undefined;
  };

  await page.goto(url, { waitUntil: "load" });
  const first = await waitForLine(/First frame presented/, 60000);
  const firstMs = await page.evaluate(() => performance.now());
  check("first frame", !!first, first ? `${Math.round(firstMs)} ms after navigation start` : lines.slice(-5).join(" | "));

  // Let the splash hand over to the game, then tap and drag as a finger would.
  await waitForLine(/Level_0|LevelLoadCompletedEvent|Loading level|level 0/i, 15000);
  await new Promise((r) => setTimeout(r, 1500));
  const before = await page.screenshot({ encoding: "binary" });
  // The start button sits at the bottom centre of the tutorial screen.
  await page.touchscreen.tap(270, 855);
  await new Promise((r) => setTimeout(r, 300));
  await page.touchscreen.touchStart(270, 700);
  for (let x = 270; x >= 120; x -= 15) await page.touchscreen.touchMove(x, 700);
  for (let x = 120; x <= 420; x += 15) await page.touchscreen.touchMove(x, 700);
  await page.touchscreen.touchEnd();
  await new Promise((r) => setTimeout(r, 1500));
  // The figure: mean and 99th-percentile time between the page's animation frames while a
  // level runs (the game draws once per animation frame).
  const frameTimes = await page.evaluate(() => new Promise((done) => {
    const times = [];
    let last = performance.now();
    const step = (now) => {
      times.push(now - last);
      last = now;
      if (times.length < 180) requestAnimationFrame(step); else done(times);
    };
    requestAnimationFrame(step);
  }));
  frameTimes.sort((a, b) => a - b);
  const mean = frameTimes.reduce((a, b) => a + b, 0) / frameTimes.length;
  console.log(`figure: level 1 in headless Chromium: mean frame ${mean.toFixed(2)} ms, ` +
              `p99 ${frameTimes[Math.floor(frameTimes.length * 0.99)].toFixed(2)} ms over ${frameTimes.length} frames`);
  const after = await page.screenshot({ encoding: "binary" });
  if (screenshotPath) await page.screenshot({ path: screenshotPath });
  check("the picture changed after a tap and a drag", Buffer.compare(before, after) !== 0);
  const started = await waitForLine(/LevelStartEvent|level start/i, 5000);
  check("a level started", !!started, started ?? "no level-start line in the page's log");
  const errors = lines.filter((l) => /^error:|pageerror|Aborted/i.test(l));
  check("no error in the page's log", errors.length === 0, errors.slice(0, 3).join(" | "));

  // Background: the page saves; a reload reads the same settings back.
  await page.evaluate(() => {
    Object.defineProperty(document, "hidden", { value: true, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  const saved = await page.evaluate(() => localStorage.getItem("volleyrun.settings"));
  check("hiding the page saves the settings", typeof saved === "string" && saved.includes("\"values\""),
        saved ? `${saved.length} characters` : "nothing stored");
  lines.length = 0;
  await page.reload({ waitUntil: "load" });
  const again = await waitForLine(/First frame presented/, 60000);
  const reloaded = await page.evaluate(() => localStorage.getItem("volleyrun.settings"));
  const damaged = lines.find((l) => /Failed to open settings store/.test(l));
  check("after a reload the settings are still there", !!again && !damaged && typeof reloaded === "string" &&
        !!saved && JSON.parse(reloaded).values !== undefined &&
        Object.keys(JSON.parse(saved).values).every((k) => k in JSON.parse(reloaded).values),
        damaged ?? "");
} catch (e) {
  check("browser run", false, String(e && e.stack ? e.stack : e));
} finally {
  if (browser) await browser.close();
  server.close();
}
const failed = results.filter((r) => !r.ok).length;
console.log(`web: ${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);

// The browser check: serves the web build on 127.0.0.1, opens it in headless Chromium as a
// phone would (540x960, touch), and checks that it draws, that a tap and a drag reach the
// game, and that the settings survive the page going to the background and a reload; then
// as a 390x844 phone: the picture fills the page to its top and bottom rows, the page's
// manifest names its icons, the service worker is registered, and with the network cut a
// reload still reaches the tutorial screen. Also: every sound the game made into an audio
// buffer has the frames and rate of its WAV in assets/audio.
// Prints "web: N passed, M failed" and exits 1 on any failure.
//
// usage: node tools/web/check.mjs BUILD_DIR [--screenshot OUT.png] [--chromium PATH]
import { createServer } from "node:http";
import { readdir, readFile } from "node:fs/promises";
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
                ".data": "application/octet-stream", ".png": "image/png",
                ".webmanifest": "application/manifest+json" };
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

// "frames@rate" of each WAV of the game's data, by file name.
async function committedWavs() {
  const folder = new URL("../../assets/audio/", import.meta.url);
  const out = new Map();
  for (const name of await readdir(folder)) {
    if (!name.endsWith(".wav")) continue;
    const b = await readFile(new URL(name, folder));
    for (let at = 12; at + 8 <= b.length; at += 8 + b.readUInt32LE(at + 4)) {
      if (b.toString("latin1", at, at + 4) === "data") {
        out.set(name, `${b.readUInt32LE(at + 4) / 2 / b.readUInt16LE(22)}@${b.readUInt32LE(24)}`);
        break;
      }
    }
  }
  return out;
}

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

  // Every audio buffer the game makes, by its length in seconds (the page's own names are
  // minified away).
  await page.evaluateOnNewDocument(() => {
    const C = globalThis.AudioContext;
    if (!C) return;
    const make = C.prototype.createBuffer;
    globalThis.checkBuffers = [];
    C.prototype.createBuffer = function (channels, frames, rate) {
      globalThis.checkBuffers.push(`${frames}@${rate}`);
      return make.call(this, channels, frames, rate);
    };
  });
  await page.goto(url, { waitUntil: "load" });
  const first = await waitForLine(/First frame presented/, 60000);
  // The page notes the time the line was printed (index.html); the time the check saw it
  // adds up to one poll and a round trip.
  const [firstMs, seenMs] = await page.evaluate(() => [globalThis.Module && Module.firstFrameMs, performance.now()]);
  check("first frame", !!first, first ? `${Math.round(firstMs ?? seenMs)} ms after navigation start (seen by the check at ${Math.round(seenMs)} ms)` : lines.slice(-5).join(" | "));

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
  // The music starts with the first touch: it and every sound played so far (made from
  // their recipes in the web build's data) must have the samples and rate of the
  // desktop's WAV files.
  const sounds = await page.evaluate(() => globalThis.checkBuffers ?? []);
  const wavs = await committedWavs();
  const soundFailures = lines.filter((l) => /Failed to load sound/.test(l));
  check("the sounds decode as on the desktop",
        soundFailures.length === 0 && sounds.includes(wavs.get("music.wav")) &&
        sounds.every((b) => [...wavs.values()].includes(b)),
        soundFailures[0] ?? `buffers (frames@rate) ${sounds.join(", ")}`);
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

  // A tall phone (390 x 844 CSS pixels at scale 3), from a fresh start.
  const phone = await browser.newPage();
  await phone.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const phoneLines = [];
  phone.on("console", (m) => phoneLines.push(m.text()));
  const waitForPhone = async (pattern, ms) => {
    const end = Date.now() + ms;
    while (Date.now() < end) {
      if (phoneLines.some((l) => pattern.test(l))) return true;
      await new Promise((r) => setTimeout(r, 50));
    }
    return false;
  };
  const tutorial = /LevelLoadCompletedEvent|Loading level|Level_0/i;
  await phone.goto(url, { waitUntil: "load" });
  await waitForPhone(tutorial, 30000);
  await new Promise((r) => setTimeout(r, 1500));
  // The top and bottom rows of the screenshot, decoded in the page: a row that is mostly the
  // page's own colour (#1b2a3a) is a letterbox bar.
  const shot = await phone.screenshot({ encoding: "base64" });
  const bars = await phone.evaluate(async (png) => {
    const image = new Image();
    image.src = "data:image/png;base64," + png;
    await image.decode();
    const c = document.createElement("canvas");
    c.width = image.width, c.height = image.height;
    const g = c.getContext("2d");
    g.drawImage(image, 0, 0);
    const share = (y) => {
      const row = g.getImageData(0, y, c.width, 1).data;
      let n = 0;
      for (let i = 0; i < row.length; i += 4)
        n += Math.abs(row[i] - 27) < 8 && Math.abs(row[i + 1] - 42) < 8 && Math.abs(row[i + 2] - 58) < 8;
      return n / c.width;
    };
    return { size: c.width + "x" + c.height, top: share(2), bottom: share(c.height - 3) };
  }, shot);
  check("no bar of the page colour at the top or bottom at 390x844", bars.top < 0.5 && bars.bottom < 0.5,
        `${bars.size}: top row ${Math.round(bars.top * 100)} %, bottom row ${Math.round(bars.bottom * 100)} % page colour`);

  const manifest = await phone.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    if (!link) return { error: "no manifest link" };
    try {
      const m = await (await fetch(link.href)).json();
      const icons = [];
      for (const icon of m.icons ?? []) {
        const r = await fetch(new URL(icon.src, link.href));
        icons.push(`${icon.src} ${icon.sizes} ${r.ok && (r.headers.get("content-type") ?? "").startsWith("image/") ? "ok" : "missing"}`);
      }
      return { name: m.name, display: m.display, orientation: m.orientation, icons };
    } catch (e) { return { error: String(e) }; }
  });
  check("the manifest parses and names its icons",
        !manifest.error && !!manifest.name && manifest.icons.length >= 2 && manifest.icons.every((i) => i.endsWith(" ok")) &&
        manifest.display === "standalone" && manifest.orientation === "portrait",
        manifest.error ?? `${manifest.name}: ${manifest.icons.join(", ")}`);

  const worker = await phone.evaluate(() => Promise.race([
    navigator.serviceWorker.ready.then((r) => (r.active ? r.active.scriptURL : "")),
    new Promise((done) => setTimeout(() => done(""), 20000))]));
  check("the service worker is registered", !!worker, worker || "no active worker after 20 s");

  // The network cut: every request the page makes fails; only the worker's copy can answer.
  await phone.setRequestInterception(true);
  phone.on("request", (r) => r.abort("internetdisconnected"));
  server.closeAllConnections?.();
  phoneLines.length = 0;
  let cameBack = true;
  try { await phone.reload({ waitUntil: "load", timeout: 30000 }); } catch (e) { cameBack = false; phoneLines.push(String(e)); }
  const offline = cameBack && await waitForPhone(/First frame presented/, 30000) && await waitForPhone(tutorial, 15000);
  check("with the network cut a reload reaches the tutorial screen", offline,
        offline ? "" : phoneLines.slice(-3).join(" | "));
} catch (e) {
  check("browser run", false, String(e && e.stack ? e.stack : e));
} finally {
  if (browser) await browser.close();
  server.close();
}
const failed = results.filter((r) => !r.ok).length;
console.log(`web: ${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);

// Plays the page in headless Chromium as a phone would: the title, a touch on PLAY, taps that
// steer, the end of the run, RETRY, and the best score still there after a reload. The game is
// read through window.undeadAvenue (its summary, its player, its script input), not from pixels.
//
// node browser-test.mjs PAGE_FOLDER [--shots FOLDER] [--desktop PICTURE] [--report FILE]
// --desktop names the desktop's picture of the title (`undead-avenue --headless --screenshot FILE
// --at-frame 30` on a fresh data folder), which the page's must match in size and, region by
// region, in colour.
import http from "node:http";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import puppeteer from "puppeteer-core";

const args = process.argv.slice(2);
const pageDir = args[0];
const option = (name) => {
  const at = args.indexOf(name);
  return at >= 0 ? args[at + 1] : undefined;
};
const shots = option("--shots");
const reportFile = option("--report");
const desktopTitle = option("--desktop");
if (shots) fs.mkdirSync(shots, {recursive: true});
const chromium = process.env.CHROMIUM || "/usr/bin/chromium";

const TYPES = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};

// The page's folder over HTTP on this machine, on a port of the system's choosing.
function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = path.join(folder, name === "/" ? "index.html" : name);
    if (!file.startsWith(path.resolve(folder)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {"Content-Type": TYPES[path.extname(file)] || "application/octet-stream"});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// An 8-bit RGB or RGBA PNG, not interlaced (what Chromium and the game write), as rows of RGB.
function readPng(bytes) {
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const kind = bytes.toString("latin1", at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (kind === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0) throw new Error("unsupported PNG");
      channels = body[9] === 2 ? 3 : 4;
    } else if (kind === "IDAT") {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 3);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? line[x - channels] : 0;
      const up = previous[x];
      const corner = x >= channels ? previous[x - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - corner, pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      line[x] = (line[x] + predicted) & 255;
    }
    for (let x = 0; x < width; ++x) line.copy(pixels, (y * width + x) * 3, x * channels, x * channels + 3);
    previous = line;
  }
  return {width, height, pixels};
}

// The mean colour of each cell of a grid over the picture.
function cellColours(picture, cells) {
  const out = [];
  for (let cy = 0; cy < cells; ++cy) {
    for (let cx = 0; cx < cells; ++cx) {
      const sum = [0, 0, 0];
      let n = 0;
      for (let y = Math.floor(cy * picture.height / cells); y < Math.floor((cy + 1) * picture.height / cells); ++y) {
        for (let x = Math.floor(cx * picture.width / cells); x < Math.floor((cx + 1) * picture.width / cells); ++x) {
          for (let c = 0; c < 3; ++c) sum[c] += picture.pixels[(y * picture.width + x) * 3 + c];
          ++n;
        }
      }
      out.push(sum.map((v) => v / n));
    }
  }
  return out;
}

const failures = [];
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
}

async function waitFor(page, test, what, timeout = 30000, arg = undefined) {
  try {
    await page.waitForFunction(test, {timeout, polling: 100}, arg);
    return true;
  } catch (e) {
    check(false, `${what} (not within ${timeout / 1000} s)`);
    return false;
  }
}

const summary = (page) => page.evaluate(() => window.undeadAvenue.summary());
const player = (page) => page.evaluate(() => window.undeadAvenue.player());
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// A finger's touch: down for a tenth of a second, as a real tap is, then up.
async function touch(page, x, y) {
  await page.touchscreen.touchStart(x, y);
  await pause(100);
  await page.touchscreen.touchEnd();
}

const server = await serve(path.resolve(pageDir));
const origin = `http://127.0.0.1:${server.address().port}`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "ua-chromium-"));
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  userDataDir: profile,
  args: ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox",
         "--no-first-run", "--disable-gpu-sandbox", "--autoplay-policy=no-user-gesture-required",
         "--window-size=540,960"],
});
const report = {};
const consoleErrors = [];
let page;
try {
  page = await browser.newPage();
  // A phone's portrait screen the size of the desktop's window, with touch.
  await page.setViewport({width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true, isMobile: true});
  page.on("console", (m) => { if (m.type() === "error") consoleErrors.push(m.text()); });
  page.on("pageerror", (e) => consoleErrors.push(String(e)));

  const started = Date.now();
  await page.goto(`${origin}/index.html?no-ads`, {waitUntil: "load"});
  await waitFor(page, () => window.undeadAvenue && window.undeadAvenue.ready, "the title appears");
  report.title_ms = Date.now() - started;
  report.transfer = await page.evaluate(() => {
    const sizes = {};
    for (const entry of performance.getEntriesByType("resource").concat(performance.getEntriesByType("navigation"))) {
      sizes[new URL(entry.name).pathname] = entry.transferSize || entry.encodedBodySize;
    }
    return sizes;
  });
  const first = await summary(page);
  check(first.state === "Prepare" && first.score === 0, `the title screen shows (${first.state})`);
  const canvas = await page.$eval("#canvas", (c) => ({width: c.width, height: c.height}));
  check(canvas.width === 540 && canvas.height === 960, `the canvas is 540 x 960 pixels (${canvas.width} x ${canvas.height})`);
  await pause(500);
  const titleShot = Buffer.from(await page.screenshot());
  if (shots) fs.writeFileSync(path.join(shots, "web-title.png"), titleShot);
  if (desktopTitle) {
    // The same screen as the desktop draws it: its size, and in each of 4 x 4 cells its colour.
    const web = readPng(titleShot);
    const desktop = readPng(fs.readFileSync(desktopTitle));
    check(web.width === desktop.width && web.height === desktop.height,
          `the title is the desktop's size (${web.width} x ${web.height}, desktop ${desktop.width} x ${desktop.height})`);
    if (web.width === desktop.width && web.height === desktop.height) {
      const a = cellColours(web, 4), b = cellColours(desktop, 4);
      const worst = Math.max(...a.map((cell, i) => Math.max(...cell.map((v, c) => Math.abs(v - b[i][c])))));
      report.title_colour_difference = Math.round(worst * 10) / 10;
      check(worst < 8, `the title's colours match the desktop's (largest cell difference ${worst.toFixed(1)} of 255)`);
    }
  }

  // The script input takes the --input language and refuses what it does not know.
  const refused = await page.evaluate(() => {
    try { window.undeadAvenue.input("12 dance"); return ""; } catch (e) { return e.message; }
  });
  check(refused !== "", `a bad script line is refused (${refused})`);

  // PLAY, touched where it is drawn; a first run shows how to play, until GOT IT! is touched.
  await touch(page, 270, 745);
  await pause(1500);
  if ((await summary(page)).state === "Prepare") await touch(page, 270, 724);
  await waitFor(page, () => window.undeadAvenue.summary().state === "Playing", "a touch on PLAY starts a run", 15000);

  // The runner starts straight down the street; each tap then swaps the diagonal it drifts along.
  await pause(800);
  let before = (await player(page)).lateral_speed;
  for (let i = 0; i < 2; ++i) {
    await touch(page, 270, 560);
    // From straight on, any drift; from a drift, a push the other way.
    const turned = await waitFor(page, (was) => {
      const now = window.undeadAvenue.player().lateral_speed;
      return now !== null && (was === 0 ? now !== 0 : Math.sign(now - was) === -Math.sign(was));
    }, `tap ${i + 1} steers`, 5000, before);
    const after = (await player(page)).lateral_speed;
    if (!turned) console.log(`     ${JSON.stringify(await player(page))} ${(await summary(page)).state}`);
    if (turned) check(true, `tap ${i + 1} steers (sideways speed ${before.toFixed(2)} -> ${after.toFixed(2)})`);
    if (i === 0 && shots) await page.screenshot({path: path.join(shots, "web-run.png")});
    before = after;
  }
  report.frame_times = await page.evaluate(() => window.undeadAvenue.frameTimes());

  // The page losing focus pauses the run, as the window's does; the pause card's resume goes on.
  await page.evaluate(() => window.dispatchEvent(new Event("blur")));
  if (await waitFor(page, () => window.undeadAvenue.summary().state === "Paused", "losing focus pauses the run", 5000))
    check(true, "losing focus pauses the run");
  await page.evaluate(() => {
    window.dispatchEvent(new Event("focus"));
    window.undeadAvenue.input("1 ui ResumeGame");
  });
  await waitFor(page, () => window.undeadAvenue.summary().state !== "Paused", "the run resumes", 10000);

  // Left alone, the runner meets the street's end or a zombie.
  await waitFor(page, () => window.undeadAvenue.summary().state === "GameOver", "the run ends", 90000);
  const over = await summary(page);
  check(over.high_score > 0 && over.game_count === 1, `the run scored a best of ${over.high_score}`);
  // A new best opens the leaderboard over the card: CLOSE, then RETRY, touched where drawn.
  await pause(1500);
  await touch(page, 270, 830);
  await pause(1500);
  if (shots) await page.screenshot({path: path.join(shots, "web-game-over.png")});
  // The card slides in at the game's pace, which a software-drawn page slows down.
  for (let i = 0; i < 3 && (await summary(page)).state === "GameOver"; ++i) {
    await touch(page, 345, 505);
    await pause(1500);
  }
  await waitFor(page, () => window.undeadAvenue.summary().state === "Playing", "RETRY starts the next run", 15000);
  const again = await summary(page);
  if (again.state === "Playing") check(true, `RETRY starts the next run (score ${again.score})`);

  // The best is kept by the browser for the next visit.
  await page.reload({waitUntil: "load"});
  await waitFor(page, () => window.undeadAvenue && window.undeadAvenue.ready, "the reloaded page shows the title");
  const reloaded = await summary(page);
  check(reloaded.high_score === over.high_score, `the best survives a reload (${reloaded.high_score})`);

  // Once loaded, the page starts again without a network: its service worker keeps its files.
  const manifest = await page.evaluate(async () => (await fetch("manifest.webmanifest")).json());
  check(manifest.display === "fullscreen" && manifest.icons.some((i) => i.sizes === "512x512"),
        "the manifest asks for full screen and has a 512-pixel icon");
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  await page.waitForFunction(async () => (await caches.keys()).length > 0 &&
    (await (await caches.open((await caches.keys())[0])).keys()).length >= 5, {timeout: 15000, polling: 200});
  await page.setOfflineMode(true);
  await page.reload({waitUntil: "load"});
  if (await waitFor(page, () => window.undeadAvenue && window.undeadAvenue.ready, "the page starts offline"))
    check(true, "the page starts offline");
  await page.setOfflineMode(false);
  check(consoleErrors.length === 0, `no error on the console${consoleErrors.length ? ": " + consoleErrors.join(" | ") : ""}`);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
console.log(JSON.stringify(report));
if (reportFile) fs.writeFileSync(reportFile, JSON.stringify(report, null, 2) + "\n");
process.exit(failures.length ? 1 : 0);

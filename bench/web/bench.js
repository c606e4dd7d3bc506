// The web edition's benchmark: each program's page beside a floor page of
// the same shape (the desktop benchmark's floor programs, bench/floor.cpp
// and bench/floor_boxes.cpp, built by the same web GLUT into the same page
// template), in headless Chromium.  Prints Markdown tables on standard
// output; docs/benchmarks.md explains them.  Run it through bench/web/run.
//
//   node bench/web/bench.js SITE TEST_SITE [--rounds N] [--motions N] [--only PROGRAM]
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { closeBrowser, startBrowser } from '../../tests/web/lib/browser.js';
import { serve } from '../../tests/web/lib/server.js';

const [siteFolder, testSiteFolder] = process.argv.slice(2, 4);
const option = (name, value) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? Number(process.argv[i + 1]) : value;
};
const rounds = option('--rounds', 7);
const motions = option('--motions', 300);
if (!siteFolder || !testSiteFolder) {
  console.error('usage: node bench/web/bench.js SITE TEST_SITE [--rounds N] [--motions N]');
  process.exit(2);
}

// Each program, its floor, and where a drag starts and which way it goes:
// the first knob of a viewer, box 1 of tabrin.
const pairs = [
  { program: 'gyrolet', floor: 'floor', from: [33, 10], lines: 1 },
  { program: 'velmora', floor: 'floor', from: [33, 10], lines: 1 },
  { program: 'tabrin', floor: 'floor_boxes', from: [100, 380], lines: 1 },
];
const folderOf = (page) => (page.startsWith('floor') ? testSiteFolder : siteFolder);

// In the page before its own scripts: the times (performance.now(), from
// the start of the navigation) of the first animation frame after the
// program's first display, of every pointer motion (when the browser made
// the event) and of every trace line.
function noteTimes() {
  const times = { firstFrame: null, moves: [], lines: [] };
  window.benchTimes = times;
  const log = console.log.bind(console);
  console.log = (...args) => {
    times.lines.push(performance.now());
    log(...args);
  };
  window.addEventListener(
    'pointermove',
    (event) => times.moves.push({ made: event.timeStamp, handled: performance.now() }),
    true,
  );
  const watch = () => {
    if (window.glutWeb && window.glutWeb.frames > 0) times.firstFrame = performance.now();
    else requestAnimationFrame(watch);
  };
  requestAnimationFrame(watch);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor((sorted.length - 1) / 2)];
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((sorted.length * p) / 100))];
}

const range = (values) => `${Math.min(...values).toFixed(1)}–${Math.max(...values).toFixed(1)}`;

async function openPage(browser, url) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(noteTimes);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.benchTimes.firstFrame !== null, { timeout: 30000, polling: 50 });
  return page;
}

// Every file a page loaded, and their sizes as sent plain and gzipped.
async function transfer(name) {
  const server = await serve(folderOf(name));
  const browser = await startBrowser();
  try {
    const page = await openPage(browser, `${server.url}${name}.html`);
    await page.close();
    const files = [...new Set(server.requests.map((r) => r.split('?')[0]))];
    let plain = 0;
    let gzip = 0;
    for (const file of files) {
      let bytes;
      try {
        bytes = readFileSync(join(folderOf(name), file === '/' ? 'index.html' : file));
      } catch {
        continue; // not found: nothing sent but the error
      }
      plain += bytes.length;
      gzip += gzipSync(bytes, { level: 9 }).length;
    }
    return { files: files.length, plain, gzip };
  } finally {
    await closeBrowser(browser);
    await server.close();
  }
}

// Page load to first frame: on a browser just started (cold), and on one
// that has shown the page before (warm), `rounds` times each.
async function firstFrames(name, server) {
  const url = `${server.url}${name}.html`;
  const cold = [];
  const starts = [];
  for (let r = 0; r < rounds; ++r) {
    const started = performance.now();
    const browser = await startBrowser();
    starts.push(performance.now() - started);
    try {
      const page = await openPage(browser, url);
      cold.push(await page.evaluate(() => window.benchTimes.firstFrame));
    } finally {
      await closeBrowser(browser);
    }
  }
  const warm = [];
  const browser = await startBrowser();
  try {
    await (await openPage(browser, url)).close();
    for (let r = 0; r < rounds; ++r) {
      const page = await openPage(browser, url);
      warm.push(await page.evaluate(() => window.benchTimes.firstFrame));
      await page.close();
    }
  } finally {
    await closeBrowser(browser);
  }
  return { cold, warm, starts };
}

// Motion to its trace line: a drag of `motions` one-pixel steps, each sent
// once the last one's line has come, timed inside the page from the
// motion event's creation to the trace line's console.log (`total`), and
// from the moment the page's first handler gets the event (`handling`: the
// program's own work, without the wait for the page's main thread).
async function latency(name, server, from) {
  const browser = await startBrowser();
  try {
    const page = await openPage(browser, `${server.url}${name}.html`);
    const box = await page.$eval('canvas[data-glut-title]', (c) => {
      const r = c.getBoundingClientRect();
      return { x: r.left, y: r.top };
    });
    const [x, y] = from;
    await page.mouse.move(box.x + x, box.y + y);
    await page.mouse.down();
    const start = await page.evaluate(() => ({ moves: window.benchTimes.moves.length, lines: window.benchTimes.lines.length }));
    for (let i = 1; i <= motions; ++i) {
      await page.mouse.move(box.x + x + (i % 2), box.y + y);
      await page.waitForFunction((n) => window.benchTimes.lines.length >= n, { polling: 'mutation' }, start.lines + i).catch(() => {});
    }
    await page.mouse.up();
    const times = await page.evaluate(() => window.benchTimes);
    const moves = times.moves.slice(start.moves, start.moves + motions);
    const lines = times.lines.slice(start.lines, start.lines + motions);
    await page.close();
    const pairsOf = (key) => moves.map((m, i) => lines[i] - m[key]).filter((d) => Number.isFinite(d));
    return { total: pairsOf('made'), handling: pairsOf('handled') };
  } finally {
    await closeBrowser(browser);
  }
}

const kB = (bytes) => (bytes / 1000).toFixed(1);
const ms = (value) => value.toFixed(1);
const ratio = (a, b) => `${(a / b).toFixed(2)}×`;

async function benchPair({ program, floor, from }) {
  console.error(`${program} beside ${floor}`);
  const size = { program: await transfer(program), floor: await transfer(floor) };
  const servers = { program: await serve(folderOf(program)), floor: await serve(folderOf(floor)) };
  try {
    const frames = { program: await firstFrames(program, servers.program), floor: await firstFrames(floor, servers.floor) };
    const lat = { program: await latency(program, servers.program, from), floor: await latency(floor, servers.floor, from) };
    const rows = [
      `| Figure | ${program} | ${floor} | Ratio | Target |`,
      '|---|---|---|---|---|',
      `| transfer, gzip, kB (${size.program.files} / ${size.floor.files} files) | ${kB(size.program.gzip)} | ${kB(size.floor.gzip)} | ${ratio(size.program.gzip, size.floor.gzip)} | < 250 kB: ${size.program.gzip < 250000 ? 'met' : '**missed**'} |`,
      `| transfer, plain, kB | ${kB(size.program.plain)} | ${kB(size.floor.plain)} | ${ratio(size.program.plain, size.floor.plain)} |  |`,
    ];
    const cold = median(frames.program.cold);
    rows.push(
      `| page load → first frame, cold browser, ms (${rounds} starts) | ${ms(cold)} (${range(frames.program.cold)}) | ${ms(median(frames.floor.cold))} (${range(frames.floor.cold)}) | ${ratio(cold, median(frames.floor.cold))} | < 1500 ms: ${cold < 1500 ? 'met' : '**missed**'} |`,
      `| page load → first frame, warm browser, ms (${rounds} loads) | ${ms(median(frames.program.warm))} (${range(frames.program.warm)}) | ${ms(median(frames.floor.warm))} (${range(frames.floor.warm)}) | ${ratio(median(frames.program.warm), median(frames.floor.warm))} |  |`,
      `| browser start, ms | ${ms(median(frames.program.starts))} | ${ms(median(frames.floor.starts))} | – |  |`,
    );
    for (const p of [50, 99]) {
      const a = percentile(lat.program.total, p);
      const b = percentile(lat.floor.total, p);
      rows.push(
        `| motion → trace line p${p}, ms (${lat.program.total.length} / ${lat.floor.total.length} motions) | ${a.toFixed(2)} | ${b.toFixed(2)} | ${ratio(a, b)} | ≤ 1.2× floor: ${a <= 1.2 * b ? 'met' : '**missed**'} |`,
      );
    }
    for (const p of [50, 99]) {
      const a = percentile(lat.program.handling, p);
      const b = percentile(lat.floor.handling, p);
      rows.push(`| of which handling p${p}, ms | ${a.toFixed(2)} | ${b.toFixed(2)} | ${ratio(a, b)} |  |`);
    }
    return `### ${program} beside ${floor}\n\n${rows.join('\n')}\n`;
  } finally {
    await servers.program.close();
    await servers.floor.close();
  }
}

const started = Date.now();
const sections = [];
const only = process.argv.indexOf('--only');
for (const pair of pairs)
  if (only < 0 || process.argv[only + 1] === pair.program) sections.push(await benchPair(pair));
console.log(sections.join('\n'));
console.log(`(${rounds} rounds, ${motions} motions per drag; ${((Date.now() - started) / 1000).toFixed(0)} s)`);

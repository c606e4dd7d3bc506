// The web edition's benchmark: each program's page beside its floor page,
// written by hand in plain WebGL (bench/web/floor/: one canvas, no
// Emscripten, no GLUT), which draws the same pictures for the same input
// with the same trace lines.  What the floor costs is what Chromium and
// WebGL cost; the ratio program ÷ floor is what the program's page adds.
// Measured in headless Chromium; prints Markdown tables on standard output,
// which docs/benchmarks.md explains.  Run it through bench/web/run.
//
//   node bench/web/bench.js SITE [--rounds N] [--motions N] [--drags N] [--only PROGRAM]
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { closeBrowser, startBrowser } from '../../tests/web/lib/browser.js';
import { serve } from '../../tests/web/lib/server.js';
import { probe } from './probe.js';

const siteFolder = process.argv[2];
const option = (name, value) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? Number(process.argv[i + 1]) : value;
};
const rounds = option('--rounds', 7);
const motions = option('--motions', 300);
const drags = option('--drags', 5);
const onlyAt = process.argv.indexOf('--only');
const only = onlyAt > 0 ? process.argv[onlyAt + 1] : '';
if (!siteFolder || siteFolder.startsWith('--')) {
  console.error('usage: node bench/web/bench.js SITE [--rounds N] [--motions N] [--drags N] ...');
  process.exit(2);
}
const floorFolder = fileURLToPath(new URL('floor/', import.meta.url));

// Each program beside its floor, where a drag starts (the first knob of a
// viewer, box 1 of tabrin; window pixels from the top-left corner), the
// trace lines of the press, and whether a press may read a pixel back
// (tabrin picks a box by its colour).
const tables = [
  { program: 'gyrolet', floor: 'viewer.html?scene=gyrolet', from: [33, 10], picks: false },
  { program: 'velmora', floor: 'viewer.html?scene=velmora', from: [33, 10], picks: false },
  { program: 'tabrin', floor: 'boxes.html', from: [100, 380], picks: true },
];

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor((sorted.length - 1) / 2)];
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((sorted.length * p) / 100))];
}

async function openPage(browser, url) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(probe);
  await page.goto(url, { waitUntil: 'load' });
  const firstFrame = () => window.benchTimes.firstFrame !== null;
  await page.waitForFunction(firstFrame, { timeout: 30000, polling: 50 });
  return page;
}

// The top-left corner of the page's window (its main canvas) on the page.
const windowCorner = (page) =>
  page.$eval('canvas[data-glut-title]', (canvas) => {
    const box = canvas.getBoundingClientRect();
    return [box.left, box.top];
  });

// Every file a page loaded, and their sizes as sent plain and gzipped.
async function transfer({ folder, path }) {
  const server = await serve(folder);
  const browser = await startBrowser();
  try {
    const page = await openPage(browser, `${server.url}${path}`);
    await page.close();
    const files = [...new Set(server.requests.map((r) => r.split('?')[0]))];
    let plain = 0;
    let gzip = 0;
    for (const file of files) {
      let bytes;
      try {
        bytes = readFileSync(join(folder, file === '/' ? 'index.html' : file));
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
async function firstFrames(url) {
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
// page's own work, without the wait for the page's main thread).
async function latency(url, from) {
  const browser = await startBrowser();
  try {
    const page = await openPage(browser, url);
    const [left, top] = await windowCorner(page);
    const [x, y] = [left + from[0], top + from[1]];
    await page.mouse.move(x, y);
    await page.mouse.down();
    const start = await page.evaluate(() => ({
      moves: window.benchTimes.moves.length,
      lines: window.benchTimes.lines.length,
    }));
    for (let i = 1; i <= motions; ++i) {
      await page.mouse.move(x + (i % 2), y);
      await page.evaluate((n) => window.benchTimes.untilLines(n, 5000), start.lines + i);
    }
    await page.mouse.up();
    const times = await page.evaluate(() => window.benchTimes);
    const moves = times.moves.slice(start.moves, start.moves + motions);
    const lines = times.lines.slice(start.lines, start.lines + motions);
    await page.close();
    const since = (key) => moves.map((m, i) => lines[i] - m[key]).filter(Number.isFinite);
    return { total: since('made'), handling: since('handled') };
  } finally {
    await closeBrowser(browser);
  }
}

// A continuous drag: a press, `motions` one-pixel steps sent as fast as
// the page takes them (each sent when the browser has taken the one
// before) and the release.  Chromium's own metrics of the page's main
// thread (the DevTools protocol's Performance domain: TaskDuration, all
// its tasks, and ScriptDuration, running script, in seconds) are read
// before the press and once the page has traced every motion and drawn
// its last frame.  Wall time runs in the page from just before the press
// to its last draw call.
async function continuousDrag(url, from) {
  const browser = await startBrowser();
  try {
    const page = await openPage(browser, url);
    const cdp = await page.createCDPSession();
    await cdp.send('Performance.enable');
    const metrics = async () => {
      const { metrics: list } = await cdp.send('Performance.getMetrics');
      return Object.fromEntries(list.map(({ name, value }) => [name, value]));
    };
    const [left, top] = await windowCorner(page);
    const [x, y] = [left + from[0], top + from[1]];
    await page.mouse.move(x, y);
    await page.evaluate(() => window.benchTimes.idle(5000));
    const before = await metrics();
    const linesBefore = await page.evaluate(() => {
      window.benchTimes.startDrag();
      return window.benchTimes.lines.length;
    });
    await page.mouse.down();
    for (let i = 1; i <= motions; ++i) await page.mouse.move(x + (i % 2), y);
    await page.mouse.up();
    // the press's line and one for each motion
    const expected = linesBefore + 1 + motions;
    const lines = await page.evaluate((n) => window.benchTimes.untilLines(n, 30000), expected);
    await page.evaluate(() => window.benchTimes.idle(5000));
    const after = await metrics();
    const drawn = await page.evaluate(() => window.benchTimes.endDrag());
    const wall = drawn.lastDraw - drawn.start;
    return {
      traced: Math.min(lines, expected) - linesBefore - 1,
      task: ((after.TaskDuration - before.TaskDuration) * 1000) / motions,
      script: ((after.ScriptDuration - before.ScriptDuration) * 1000) / motions,
      wall: wall / motions,
      fps: drawn.frames / (wall / 1000),
      frames: drawn.frames,
      readPixels: drawn.readPixels,
    };
  } finally {
    await closeBrowser(browser);
  }
}

// `drags` continuous drags of each page, in alternating order.
async function continuousDrags(urls, from) {
  const results = { program: [], floor: [] };
  for (let r = 0; r < drags; ++r) {
    const order = r % 2 ? ['floor', 'program'] : ['program', 'floor'];
    for (const which of order) results[which].push(await continuousDrag(urls[which], from));
  }
  return results;
}

const fixed = (digits) => (value) => value.toFixed(digits);
const kB = (bytes) => (bytes / 1000).toFixed(1);
const ratioOf = (a, b) => (b > 0 ? a / b : NaN);
const ratio = (a, b) => (b > 0 ? `${ratioOf(a, b).toFixed(2)}×` : '–');
const verdict = (met) => (met ? 'met' : '**missed**');

// A row of medians with their range over the drags or starts.
function spreadRow(label, program, floor, format, target) {
  const cell = (values) =>
    `${format(median(values))} (${format(Math.min(...values))}–${format(Math.max(...values))})`;
  const a = median(program);
  const b = median(floor);
  return `| ${label} | ${cell(program)} | ${cell(floor)} | ${ratio(a, b)} | ${target(a, b)} |`;
}

async function benchTable({ program, floor, from, picks }) {
  const pages = {
    program: { folder: siteFolder, path: `${program}.html` },
    floor: { folder: floorFolder, path: floor },
  };
  const floorName = picks ? 'floor (boxes)' : 'floor';
  console.error(`${program} beside ${floorName}`);
  const size = { program: await transfer(pages.program), floor: await transfer(pages.floor) };
  const servers = { program: await serve(siteFolder), floor: await serve(floorFolder) };
  try {
    const urls = {
      program: `${servers.program.url}${pages.program.path}`,
      floor: `${servers.floor.url}${pages.floor.path}`,
    };
    const frames = {
      program: await firstFrames(urls.program),
      floor: await firstFrames(urls.floor),
    };
    const paced = {
      program: await latency(urls.program, from),
      floor: await latency(urls.floor, from),
    };
    const drag = await continuousDrags(urls, from);
    const none = () => '';
    const within = (limit) => (a, b) => `≤ ${limit}× floor: ${verdict(a <= limit * b)}`;
    const rows = [
      `| Figure | ${program} | ${floorName} | Ratio | Target |`,
      '|---|---|---|---|---|',
      `| transfer, gzip, kB (${size.program.files} / ${size.floor.files} files) | ` +
        `${kB(size.program.gzip)} | ${kB(size.floor.gzip)} | ` +
        `${ratio(size.program.gzip, size.floor.gzip)} | ` +
        `< 250 kB: ${verdict(size.program.gzip < 250000)} |`,
      `| transfer, plain, kB | ${kB(size.program.plain)} | ${kB(size.floor.plain)} | ` +
        `${ratio(size.program.plain, size.floor.plain)} |  |`,
      spreadRow(
        `page load → first frame, cold browser, ms (${rounds} starts)`,
        frames.program.cold,
        frames.floor.cold,
        fixed(1),
        (a) => `< 1500 ms: ${verdict(a < 1500)}`,
      ),
      spreadRow(
        `page load → first frame, warm browser, ms (${rounds} loads)`,
        frames.program.warm,
        frames.floor.warm,
        fixed(1),
        none,
      ),
      `| browser start, ms | ${median(frames.program.starts).toFixed(1)} | ` +
        `${median(frames.floor.starts).toFixed(1)} | – |  |`,
    ];
    const counts = `${paced.program.total.length} / ${paced.floor.total.length} motions`;
    for (const p of [50, 99]) {
      const a = percentile(paced.program.total, p);
      const b = percentile(paced.floor.total, p);
      rows.push(
        `| paced motion → trace line p${p}, ms (${counts}) | ${a.toFixed(2)} | ${b.toFixed(2)} | ` +
          `${ratio(a, b)} |  |`,
      );
    }
    for (const p of [50, 99]) {
      const a = percentile(paced.program.handling, p);
      const b = percentile(paced.floor.handling, p);
      rows.push(
        `| of which handling p${p}, ms | ${a.toFixed(2)} | ${b.toFixed(2)} | ${ratio(a, b)} |  |`,
      );
    }

    const of = (which, key) => drag[which].map((d) => d[key]);
    const dragRow = (label, key, digits, target) =>
      spreadRow(label, of('program', key), of('floor', key), fixed(digits), target);
    const total = (which, key) => of(which, key).reduce((sum, n) => sum + n, 0);
    const readsCell = (which) => {
      const [reads, frames] = [total(which, 'readPixels'), total(which, 'frames')];
      return `${(reads / Math.max(1, frames)).toFixed(2)} (${reads} / ${frames})`;
    };
    // a pick reads one pixel at each press, and a drag has one press
    const readsMet = drag.program.every((d) => (picks ? d.readPixels <= 1 : d.readPixels === 0));
    const traced = (which) => `${Math.min(...of(which, 'traced'))} / ${motions}`;
    const allTraced = (which) => of(which, 'traced').every((n) => n === motions);
    rows.push(
      dragRow(
        `continuous drag: main-thread task time per motion, ms (${drags} drags of ${motions})`,
        'task',
        3,
        within(1.5),
      ),
      dragRow('continuous drag: main-thread script time per motion, ms', 'script', 3, none),
      dragRow('continuous drag: wall time per motion, ms', 'wall', 2, within(1.1)),
      dragRow(
        'continuous drag: frames presented per second',
        'fps',
        1,
        (a, b) => `≥ floor ÷ 1.1: ${verdict(a >= b / 1.1)}`,
      ),
      `| continuous drag: readPixels per frame (calls / frames, all drags) | ` +
        `${readsCell('program')} | ` +
        `${readsCell('floor')} | – | ` +
        `${picks ? '≤ 1 per press (its pick)' : '0'}: ${verdict(readsMet)} |`,
      `| continuous drag: motions traced (fewest of ${drags}) | ${traced('program')} | ` +
        `${traced('floor')} | – | all: ${verdict(allTraced('program'))} |`,
    );
    return `### ${program} beside its floor\n\n${rows.join('\n')}\n`;
  } finally {
    await servers.program.close();
    await servers.floor.close();
  }
}

const started = Date.now();
const sections = [];
for (const table of tables) {
  if (!only || only === table.program) sections.push(await benchTable(table));
}
console.log(sections.join('\n'));
const seconds = ((Date.now() - started) / 1000).toFixed(0);
const settings = `${rounds} rounds, ${motions} motions a drag, ${drags} continuous drags`;
console.log(`(${settings}; ${seconds} s)`);

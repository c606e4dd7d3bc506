// What the "This frame" panel costs: a 2,000-motion drag of gyrolet's
// slider 1 in headless Chromium, with the panel open, with it open and four
// edits in force (opened from a link), with it hidden (the frames still
// recorded) and with no recording at all, in alternating rounds; and what
// recording and editing cost one display of gyrolet's scene, timed in the
// program (calltree_scene.cpp).  Prints Markdown tables
// (docs/benchmarks.md explains them).
//   node bench/web/calltree.mjs SITE_FOLDER TEST_SITE_FOLDER [ROUNDS]
// (bench/web/run-calltree builds and runs it)
import { closeBrowser, startBrowser } from '../../tests/web/lib/browser.js';
import { ProgramPage } from '../../tests/web/lib/page.js';
import { serve } from '../../tests/web/lib/server.js';

const [site, testSite, roundsArgument] = process.argv.slice(2);
if (!site || !testSite) {
  console.error('usage: node bench/web/calltree.mjs SITE_FOLDER TEST_SITE_FOLDER [ROUNDS]');
  process.exit(2);
}
const rounds = Number(roundsArgument || 5);
const motions = 2000;
const batch = 25; // motions sent before waiting for them
const knobX = 33; // slider 1's knob at rest, in window pixels
const row = 10;

// Four edits of gyrolet's frame: the first spin's rotation after its
// translation, the large circle scaled by 2, the small ring's push and the
// green ellipse's outline muted.
const editsLink =
  '#edits=1;gyrolet;s1@7.2:glRotatef:glTranslatef;a1@4.0:glScalef:2,2,1;m1@7.0:glPushMatrix;m1@7.5:glBegin';

const conditions = {
  open: 'panel open',
  edited: 'panel open, four edits',
  hidden: 'panel hidden, frames recorded',
  off: 'no recording',
  alternate: 'panel hidden, every other frame recorded',
};

// Sets the page up for a condition before the drag.
async function prepare(page, condition) {
  await page.page.waitForSelector('#calltree .calltree-line', { timeout: 20000 });
  if (condition === 'edited')
    await page.page.waitForFunction(
      () => document.querySelector('#calltree-link').textContent.startsWith('Opened with 4 edits'),
      { timeout: 20000 },
    );
  if (condition !== 'open' && condition !== 'edited') await page.page.click('#calltree-toggle');
  if (condition === 'off') await page.page.evaluate(() => window.glutPage.setRecording(false));
  if (condition === 'alternate')
    await page.page.evaluate(() => (window.benchFrames.alternate = true));
}

const metric = (metrics, name) => metrics.metrics.find((m) => m.name === name).value;

// Runs in the page before its scripts: times the program's frames, the
// animation-frame callbacks that draw (its displays and swaps, the
// recording included; the panel renders after the callback returns).
// With `alternate` set, the program's displays are recorded in every other
// frame only, and the frames with and without are timed apart: the
// machine's load then weighs on both alike.
function timeFrames() {
  const timed = {
    count: 0,
    ms: 0,
    alternate: false,
    on: { count: 0, ms: 0 },
    off: { count: 0, ms: 0 },
  };
  window.benchFrames = timed;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    request((time) => {
      const recording = timed.count % 2 === 0;
      if (timed.alternate) window.glutPage.setRecording(recording);
      const displays = window.glutWeb ? window.glutWeb.frames : 0;
      const start = performance.now();
      try {
        callback(time);
      } finally {
        const ms = performance.now() - start;
        // only callbacks that drew are the program's frames
        if (window.glutWeb && window.glutWeb.frames !== displays) {
          timed.count++;
          timed.ms += ms;
          const bucket = recording ? timed.on : timed.off;
          bucket.count++;
          bucket.ms += ms;
        }
      }
    });
}

async function openPage(browser, url) {
  const tab = await browser.newPage();
  await tab.evaluateOnNewDocument(timeFrames);
  const page = new ProgramPage(tab, url);
  await tab.goto(url, { waitUntil: 'load', timeout: 20000 });
  await page.settle({ firstFrame: true });
  return page;
}

async function drag(browser, url, condition) {
  const page = await openPage(browser, condition === 'edited' ? `${url}${editsLink}` : url);
  try {
    await prepare(page, condition);
    const session = await page.page.createCDPSession();
    await session.send('Performance.enable');
    await page.move(knobX, row);
    await page.press();
    await page.waitForLines(2);
    await page.settle();
    const framesBefore = await page.frames();
    const statsBefore = await page.page.evaluate(() => window.glutPage.callTreeStats());
    const framesTimedBefore = await page.page.evaluate(() =>
      JSON.parse(JSON.stringify(window.benchFrames)),
    );
    const before = await session.send('Performance.getMetrics');
    const start = performance.now();
    // a triangle wave over the track, one pixel a motion, each a new
    // Fraction; sent straight through the DevTools protocol in batches, so
    // that the page, not the protocol's round trips, sets the pace
    const main = await page.box();
    for (let i = 1; i <= motions; i += batch) {
      const sent = [];
      for (let k = i; k < i + batch && k <= motions; k++) {
        const phase = k % 860;
        const x = main.x + knobX + (phase <= 430 ? phase : 860 - phase);
        sent.push(
          session.send('Input.dispatchMouseEvent', {
            type: 'mouseMoved',
            x,
            y: main.y + row,
            button: 'left',
            buttons: 1,
          }),
        );
      }
      await Promise.all(sent);
    }
    await page.waitForLines(2 + motions);
    await page.settle();
    const elapsed = performance.now() - start;
    const after = await session.send('Performance.getMetrics');
    const frames = (await page.frames()) - framesBefore;
    const stats = await page.page.evaluate(() => window.glutPage.callTreeStats());
    const framesTimed = await page.page.evaluate(() =>
      JSON.parse(JSON.stringify(window.benchFrames)),
    );
    await page.moveOnPage(
      main.x + knobX + (motions % 860 <= 430 ? motions % 860 : 860 - (motions % 860)),
      main.y + row,
    );
    await page.release();
    await page.expectNoProblems();
    return {
      elapsed,
      frames,
      script: (metric(after, 'ScriptDuration') - metric(before, 'ScriptDuration')) * 1000,
      task: (metric(after, 'TaskDuration') - metric(before, 'TaskDuration')) * 1000,
      heap: metric(after, 'JSHeapUsedSize') / 1e6,
      frameMs: framesTimed.ms - framesTimedBefore.ms,
      onMs:
        (framesTimed.on.ms - framesTimedBefore.on.ms) /
        (framesTimed.on.count - framesTimedBefore.on.count),
      offMs:
        (framesTimed.off.ms - framesTimedBefore.off.ms) /
        (framesTimed.off.count - framesTimedBefore.off.count),
      renders: stats.renders - statsBefore.renders,
      panelMs: stats.ms - statsBefore.ms,
      lineUpdates: stats.lineUpdates - statsBefore.lineUpdates,
    };
  } finally {
    await page.close();
  }
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const fixed = (value, digits = 1) => value.toFixed(digits);

// The scene page's lines: the time of one scene in displays recorded and
// in displays not, the first two displays left out (a cold start).
async function sceneCosts(browser, url) {
  const tab = await browser.newPage();
  const page = new ProgramPage(tab, url);
  try {
    await tab.goto(url, { waitUntil: 'load', timeout: 20000 });
    await page.waitForLines(60, 60000);
    await page.expectNoProblems();
    const times = { 'recorded 1': [], 'recorded 0': [], 'edited 1': [] };
    for (const line of page.lines.slice(3)) {
      const [kind, recorded, ms] = line.split(' ');
      times[`${kind} ${recorded}`].push(Number(ms));
    }
    return {
      recorded: median(times['recorded 1']),
      plain: median(times['recorded 0']),
      edited: median(times['edited 1']),
    };
  } finally {
    await tab.close();
  }
}

const browser = await startBrowser();
const server = await serve(site);
const testServer = await serve(testSite);
const results = Object.fromEntries(Object.keys(conditions).map((c) => [c, []]));
const scenes = [];
try {
  for (let round = 0; round < rounds; round++)
    scenes.push(await sceneCosts(browser, `${testServer.url}calltree_scene.html`));
  const url = `${server.url}gyrolet.html`;
  await drag(browser, url, 'open'); // a warm browser for every round
  for (let round = 0; round < rounds; round++) {
    // each round in another order, so that no condition always goes first
    const order = Object.keys(conditions);
    for (let k = 0; k < round % order.length; k++) order.push(order.shift());
    for (const condition of order) {
      results[condition].push(await drag(browser, url, condition));
      process.stderr.write('.');
    }
  }
  process.stderr.write('\n');
} finally {
  await closeBrowser(browser);
  await server.close();
  await testServer.close();
}

const of = (condition, field) => median(results[condition].map((r) => r[field]));
const perFrame = (condition, field) => median(results[condition].map((r) => r[field] / r.frames));
console.log(`### A ${motions}-motion drag of gyrolet's slider 1 (median of ${rounds} rounds)\n`);
console.log(
  '| Condition | Drag, s | vs no recording | Displays | Program frames per display, ms | Main-thread script per display, ms | Main-thread tasks per display, ms |',
);
console.log('|---|---|---|---|---|---|---|');
for (const [condition, label] of Object.entries(conditions).filter(([c]) => c !== 'alternate'))
  console.log(
    `| ${label} | ${fixed(of(condition, 'elapsed') / 1000, 2)} | ${fixed(of(condition, 'elapsed') / of('off', 'elapsed'), 3)}x | ` +
      `${fixed(of(condition, 'frames'), 0)} | ${fixed(perFrame(condition, 'frameMs'), 3)} | ${fixed(perFrame(condition, 'script'), 3)} | ${fixed(perFrame(condition, 'task'), 3)} |`,
  );
console.log(
  `\nOpen vs hidden: ${fixed(of('open', 'elapsed') / of('hidden', 'elapsed'), 3)}x the drag time.\n`,
);
console.log('| The panel, open | Per drag | Per display |');
console.log('|---|---|---|');
console.log(
  `| Renders of the tree | ${fixed(of('open', 'renders'), 0)} | ${fixed(perFrame('open', 'renders'), 3)} |`,
);
console.log(
  `| Its own time, ms (performance.now around each render) | ${fixed(of('open', 'panelMs'))} | ${fixed(perFrame('open', 'panelMs'), 3)} |`,
);
console.log(
  `| Line elements changed | ${fixed(of('open', 'lineUpdates'), 0)} | ${fixed(perFrame('open', 'lineUpdates'), 2)} |`,
);
console.log(
  `\nRecording alone (hidden minus no recording): ${fixed(perFrame('hidden', 'frameMs') - perFrame('off', 'frameMs'), 3)} ms of the program's frames per display; ` +
    `in frames that alternate, with recording ${fixed(of('alternate', 'onMs'), 3)} ms and without ${fixed(of('alternate', 'offMs'), 3)} ms ` +
    `a frame (median difference of the rounds ${fixed(median(results.alternate.map((r) => r.onMs - r.offMs)), 3)} ms); ` +
    `the panel on top (open minus hidden): ${fixed(perFrame('open', 'task') - perFrame('hidden', 'task'), 3)} ms of main-thread tasks per display. ` +
    `JS heap after the drag: open ${fixed(of('open', 'heap'))} MB, no recording ${fixed(of('off', 'heap'))} MB.`,
);

const sceneOf = (field) => median(scenes.map((r) => r[field]));
console.log(
  `\n### Recording one display of gyrolet's scene (36 calls, 606 vertices, 24 matrices; median of ${rounds} pages)\n`,
);
console.log("| The scene's calls | ms per scene |");
console.log('|---|---|');
console.log(`| recorded | ${fixed(sceneOf('recorded'), 4)} |`);
console.log(`| not recorded | ${fixed(sceneOf('plain'), 4)} |`);
console.log(`| recorded, with four edits in force | ${fixed(sceneOf('edited'), 4)} |`);
console.log(`| the recording | ${fixed(median(scenes.map((r) => r.recorded - r.plain)), 4)} |`);
console.log(`| the edits | ${fixed(median(scenes.map((r) => r.edited - r.recorded)), 4)} |`);
// The edits must cost a display under a millisecond: in the program's
// frames of the drag, and in the scene timed in the program.
const editBound = 1;
const editCosts = [
  perFrame('edited', 'frameMs') - perFrame('open', 'frameMs'),
  median(scenes.map((r) => r.edited - r.recorded)),
];
console.log(
  `\nThe edits on top of the open panel (edited minus open): ${fixed(editCosts[0], 3)} ms of the program's frames per display; ` +
    `${editCosts.every((ms) => ms < editBound) ? 'under' : 'NOT under'} the bound of ${editBound} ms per display.`,
);
if (!editCosts.every((ms) => ms < editBound)) process.exitCode = 1;

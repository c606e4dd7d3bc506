// A soak of one program's page (PROGRAM): 100,000 random events (a mouse,
// two fingers and a pen on every window, keys, wheel notches, focus
// changes, reshapes of the main window down to a pixel, and now and then a
// lost WebGL context), sent from inside the page a chunk at a time.  After
// every chunk: no exception, no console error or WebGL trouble, every trace
// line of a known form, every slider's Fraction in [0, 1] and the same as
// its ARIA value, its last trace line and its knob's place in the picture,
// and every one of tabrin's boxes in its room.  The page's JavaScript heap
// after all of them is within 10 % of its level after the first 10,000.
//
// The events come from a seeded generator: SOAK_SEED=n replays a run (each
// failure names its seed), SOAK_EVENTS=n sends another number of events.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { boxColours } from './lib/expected.js';
import { useBrowser } from './lib/site.js';
import { checkProgram, sendRandomEvents, watchTraceLines } from './lib/soak.js';
import { kitColours, kitKnob, programTable, traceLineSources } from './lib/vocabulary.js';

const program = process.env.PROGRAM || 'gyrolet';
const events = Number(process.env.SOAK_EVENTS || 100000);
const seed = Number(process.env.SOAK_SEED || Math.floor(Math.random() * 2 ** 32));
const chunk = 500;
const heapAfter = 10000; // events before the heap is first measured
const losses = 5; // lost contexts in a run, spread over it

const site = useBrowser();

// The page's heap after a full collection, in bytes: all that V8 has in
// use (`used`), and of it the JavaScript values themselves (`values`:
// objects, arrays, closures, strings, numbers), from a heap snapshot.  The
// rest is the browser's own and grows for a while before it levels off:
// compiled code as more of the page's functions get hot, and bounded
// buffers of its performance timeline.
const valueTypes = new Set([
  'object',
  'array',
  'closure',
  'string',
  'concatenated string',
  'sliced string',
  'number',
  'regexp',
  'symbol',
  'bigint',
]);
async function heapUsed(cdp) {
  await cdp.send('HeapProfiler.collectGarbage');
  await cdp.send('HeapProfiler.collectGarbage');
  const { usedSize } = await cdp.send('Runtime.getHeapUsage');
  const chunks = [];
  const take = ({ chunk }) => chunks.push(chunk);
  cdp.on('HeapProfiler.addHeapSnapshotChunk', take);
  await cdp.send('HeapProfiler.takeHeapSnapshot', { reportProgress: false });
  cdp.off('HeapProfiler.addHeapSnapshotChunk', take);
  const { snapshot, nodes, strings } = JSON.parse(chunks.join(''));
  const fields = snapshot.meta.node_fields;
  const [type, name, size] = ['type', 'name', 'self_size'].map((f) => fields.indexOf(f));
  const types = snapshot.meta.node_types[type];
  let values = 0;
  for (let i = 0; i < nodes.length; i += fields.length) {
    const kind = types[nodes[i + type]];
    // an array with no name is a table of V8's own, such as a cache it
    // makes full size at a moment of its own (some 64 kB); a JavaScript
    // array's items are "(object elements)"
    if (kind === 'array' && !strings[nodes[i + name]]) continue;
    if (valueTypes.has(kind)) values += nodes[i + size];
  }
  return { used: usedSize, values };
}

// Loses the main window's WebGL context through WebGL's own extension for
// it, and waits until the page has heard; then gives it back.
async function loseContext(page) {
  await page.page.evaluate(() => {
    const gl = document.querySelector('canvas[data-glut-title]').getContext('webgl');
    window.soakLoss = gl.getExtension('WEBGL_lose_context');
    window.soakLoss.loseContext();
  });
  await page.page.waitForFunction(() => !document.getElementById('program-trouble').hidden, {
    timeout: 20000,
  });
}

async function restoreContext(page) {
  await page.page.evaluate(() => window.soakLoss.restoreContext());
  await page.page.waitForFunction(() => document.getElementById('program-trouble').hidden, {
    timeout: 20000,
  });
}

// Chromium's own note of each loss that the soak asked for is no trouble.
const unasked = (problems) => problems.filter((p) => !/loseContext: context lost/.test(p));

test(`${program}: ${events} random events (seed ${seed})`, async () => {
  const page = await site.open(program, { noteTimes: false });
  const cdp = await page.page.createCDPSession();
  const replay = `replay with SOAK_SEED=${seed} PROGRAM=${program}`;
  const { width, height } = programTable[program];
  const colours = { knobFaces: [kitColours.knobFace, kitColours.litKnobFace], boxes: boxColours };
  const sizes = {
    low: Math.floor(Math.min(width, height) / 2),
    high: Math.max(width, height) + 200,
  };
  const chunks = Math.ceil(events / chunk);
  const lossAt = new Set(
    Array.from({ length: losses }, (_, i) => Math.floor(((i + 0.5) * chunks) / losses)),
  );
  const figures = {};
  let state = seed;
  try {
    await page.page.evaluate(watchTraceLines, traceLineSources);
    for (let i = 0, sent = 0; i < chunks; i++) {
      const lose = lossAt.has(i);
      if (lose) await loseContext(page);
      const count = Math.min(chunk, events - sent);
      state = await page.page.evaluate(sendRandomEvents, { seed: state, count, sizes });
      sent += count;
      if (lose) await restoreContext(page);
      const where = `after ${sent} events (${replay})`;
      // settled and checked at one moment, or again after the next timer
      let complaints = null;
      for (let tries = 0; complaints === null; tries++) {
        assert.ok(tries < 1000, `never settled ${where}`);
        await page.settle();
        complaints = await page.page.evaluate(checkProgram, { program, colours, knob: kitKnob });
      }
      assert.deepEqual(complaints, [], where);
      page.problems = unasked(page.problems);
      assert.deepEqual(page.problems, [], where);
      assert.deepEqual(await page.glErrors(), [], where);
      if (sent === heapAfter) {
        figures.heapFirst = await heapUsed(cdp);
        figures.firstAt = Date.now();
      }
      if (sent === 2 * heapAfter) figures.heapSecond = await heapUsed(cdp);
    }
    figures.heapLast = await heapUsed(cdp);
    const rate = ((events - heapAfter) * 1000) / (Date.now() - figures.firstAt);
    const lines = await page.page.evaluate(() => window.soakLines.count);
    const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
    const [first, last] = [figures.heapFirst, figures.heapLast];
    const report =
      `${program}, seed ${seed}: ${events} events, ${lines} trace lines, ` +
      `${Math.round(rate)} events a second after the first ${heapAfter}; JavaScript values ` +
      `${mb(first.values)} after ${heapAfter}, ${mb(figures.heapSecond?.values ?? 0)} after ` +
      `${2 * heapAfter}, ${mb(last.values)} after ${events}; ` +
      `V8's whole heap ${mb(first.used)}, ${mb(last.used)}`;
    console.log(report);
    // the level after the first 10,000 is the higher of the figures at
    // 10,000 and 20,000: the page's bounded stores (the trace panel's last
    // lines, the last frame's calls) hold more or less from one moment to
    // the next, while a leak goes on growing
    const level = Math.max(first.values, figures.heapSecond?.values ?? 0);
    assert.ok(last.values <= level * 1.1, `the heap grew: ${report}`);
  } finally {
    await cdp.detach();
    page.problems = unasked(page.problems);
    await page.finish();
  }
});

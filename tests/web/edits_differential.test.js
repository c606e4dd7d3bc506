// An edit made in the "This frame" panel draws exactly what the program
// draws with that change made to its source.  Each case is a copy of a
// viewer with one change to its source (tests/web/programs), built for the
// web and the desktop, and the same change made as an edit in the
// original's panel: the edited page and the copy's page print the same
// trace lines and show the same pixels through a script, and the edited
// page matches the copy's desktop build as the differential test matches
// a program's two editions.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { runDesktop, runWeb, traceDifference } from './lib/differential.js';
import { chooseLine, clickControl, lineWhere, typeNumbers } from './lib/edits.js';
import { readScript } from './lib/script.js';
import { desktopPath, setting, useBrowser } from './lib/site.js';

const site = useBrowser();
const scripts = fileURLToPath(new URL('scripts', import.meta.url));

const cases = [
  {
    copy: 'gyrolet_swapped',
    script: 'gyrolet-drag.txt',
    change: 'the green ellipse translated before it is rotated',
    // the first spin's rotation moved below its translation
    async edit(page) {
      await chooseLine(page, await lineWhere(page, (line) => line.startsWith('glRotatef')));
      await clickControl(page, 'calltree-move-down', 1);
    },
  },
  {
    copy: 'gyrolet_scaled',
    script: 'gyrolet-drag.txt',
    change: 'the large circle scaled by 2, not 3',
    async edit(page) {
      await chooseLine(page, await lineWhere(page, (line) => line.startsWith('glScalef(3.000')));
      await typeNumbers(page, [2, 2, null], 1);
    },
  },
  {
    copy: 'velmora_unpushed',
    script: 'velmora-drag.txt',
    change: "the first moon's push and pop gone",
    // the push right before the first moon's swing
    async edit(page) {
      const push = await lineWhere(
        page,
        (line, after) => line === 'glPushMatrix' && after[0].startsWith('glRotatef'),
      );
      await chooseLine(page, push);
      await clickControl(page, 'calltree-mute', 1);
    },
  },
];

function samePixels(a, b) {
  if (a.width !== b.width || a.height !== b.height)
    return `${a.width}x${a.height} vs ${b.width}x${b.height}`;
  let differ = 0;
  for (let i = 0; i < a.rgb.length; i++) if (a.rgb[i] !== b.rgb[i]) differ++;
  return differ ? `${differ} colour values differ` : '';
}

for (const c of cases)
  test(`an edit draws what the source with ${c.change} draws`, async () => {
    const script = readScript(join(scripts, c.script));
    const original = await site.pageUrl(script.program);
    const copy = `${(await site.server(setting('WEB_TEST_SITE'))).url}${c.copy}.html`;
    const edited = await runWeb(site.browser, original, script, { prepare: c.edit });
    const written = await runWeb(site.browser, copy, script);
    assert.equal(traceDifference(edited.lines, written.lines), '');
    assert.deepEqual([...edited.pictures.keys()], [...written.pictures.keys()]);
    for (const [name, picture] of edited.pictures)
      assert.equal(samePixels(picture.image, written.pictures.get(name).image), '', name);
    const desktopLines = await runDesktop(script, edited, { path: desktopPath(c.copy) });
    assert.equal(traceDifference(edited.lines, desktopLines), '');
  });

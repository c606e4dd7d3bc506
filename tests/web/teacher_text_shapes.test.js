// Teachers' programs in C that draw GLUT's bitmap text and its shapes
// (tests/web/teacher): each runs on the desktop under Xvfb and on the web
// in Chromium through the same script, and both must print the same trace
// lines (the fonts' measures among them) and show the same pictures,
// a lit scene's as compare.js compares shaded pictures.
import { test } from 'node:test';
import { runDifferential } from './lib/differential.js';
import { parseScript } from './lib/script.js';
import { useBrowser } from './lib/site.js';

const reshape = '# the start: the measures (text only) and the first reshape';
const table = [
  {
    // eight lines of measures, then the reshape
    program: 'teacher_text',
    script: `${reshape}\nprogram teacher_text -> 9\nresize 360 260 -> 1\n`,
  },
  {
    program: 'teacher_shapes',
    script: `${reshape}\nprogram teacher_shapes -> 1\nresize 400 360 -> 1\n`,
    options: { clear: [0, 0, 0] },
  },
  {
    program: 'teacher_lit',
    script: `${reshape}\nprogram teacher_lit -> 1\nresize 400 360 -> 1\n`,
    options: { shaded: true },
  },
  {
    program: 'teacher_teapot',
    script: `${reshape}\nprogram teacher_teapot -> 1\nresize 360 360 -> 1\n`,
    // Mesa raises the highlight's cosine to the shininess its own way, and
    // the lid's edge meets the rim's inside at a slant: up to about 30
    // levels there, where a wrong patch or normal would be a hundred.
    options: { shaded: true, tolerance: 40 },
  },
];

const site = useBrowser();

for (const { program, script, options } of table)
  test(program, async () => {
    const url = await site.pageUrl(program);
    await runDifferential(site.browser, url, parseScript(script, program), {
      compare: options,
    });
  });

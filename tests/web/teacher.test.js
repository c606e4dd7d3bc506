// Small programs as a teacher writes them (teacher/NAME.c), each on one
// part of GLUT, through the differential test: the same steps on the
// desktop program under Xvfb and on its page in Chromium, the same trace
// lines in the same order and the same pictures.  Both run on a clock that
// the test moves on (advance), so that timers and an idle-driven animation
// step the same on both.  A row is a program, its script (the steps of
// lib/script.js, without the program line) and, when the program prints as
// it starts, how many lines; TEACHER=NAME runs one program.
import { test } from 'node:test';
import { runDifferential } from './lib/differential.js';
import { parseScript } from './lib/script.js';
import { setting, useBrowser } from './lib/site.js';

const table = [
  {
    // the bar moves with the clock, and only with it
    program: 'idle',
    script: `
      advance 250 -> 1
      picture at-250
      advance 1000 -> 1
      picture at-1250`,
  },
  {
    // each tick at its own time, however far the clock moves at once
    program: 'timer',
    script: `
      advance 50
      advance 100 -> 1
      picture one
      advance 300 -> 3
      picture four
      advance 1000 -> 1
      picture five`,
  },
  {
    // an entry chosen, then one of a submenu: the press that opens a menu,
    // its release and the press that chooses are the menu's, other presses
    // the program's
    program: 'menu',
    script: `
      move 200 180
      press 0 -> 1
      release 0
      move 60 60
      press 2
      release 2
      item 1 2 3
      press 0 -> 1
      release 0
      picture green
      move 30 30
      press 2
      release 2
      item 1 3 3
      item 2 2 2
      press 0 -> 1
      release 0
      picture yellow`,
  },
  {
    // key up and special up, modifiers, and a held key's repeats ignored
    // (XTest gives no repeats on the desktop: tests/web/glut_calls.test.js
    // has the web's repeats, ignored and reported)
    program: 'keys',
    script: `
      focus 40 30
      key a -> 2
      key Ctrl+b -> 4
      key Alt+c -> 4
      key Left -> 2
      key Shift+F1 -> 4
      down d -> 1
      down d
      down d
      up d -> 1
      down Right -> 1
      down Right
      up Right -> 1`,
  },
  {
    // in and out of the window and its subwindow, which h hides and shows
    program: 'entry',
    start: 2,
    script: `
      move 20 20 -> 1
      move 140 80 -> 2
      move 20 80 -> 2
      move 250 80 -> 1
      focus 20 20 -> 1
      key h -> 1
      picture hidden
      key h -> 1
      picture shown`,
  },
  {
    // the pointer followed with no button held and during a drag
    program: 'motion',
    script: `
      move 20 30 -> 1
      move 60 40 -> 1
      picture hover
      press 0 -> 1
      move 100 90 -> 1
      release 0 -> 1
      move 120 100 -> 1
      picture after`,
  },
  {
    // what glutGet and glutDeviceGet say, before and after a resize
    program: 'query',
    start: 1,
    script: `
      focus 40 30
      advance 40
      key q -> 6
      resize 300 200 -> 1
      key q -> 6`,
  },
];

const site = useBrowser();

for (const row of table) {
  if (process.env.TEACHER && process.env.TEACHER !== row.program) continue;
  const name = `teacher_${row.program}`;
  test(name, async () => {
    const script = parseScript(`program ${name} -> ${row.start ?? 0}\n${row.script}`, name);
    const server = await site.server(setting('WEB_TEST_SITE'));
    await runDifferential(site.browser, `${server.url}${name}.html`, script, {
      clock: true,
      path: setting(`TEACHER_${row.program.toUpperCase()}_PATH`),
      title: `Teacher ${row.program}`,
    });
  });
}

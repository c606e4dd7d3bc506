// The programs under test and where the tests find them.  CTest sets the
// folders (see CMakeLists.txt beside the tests):
//   WEB_SITE        the installed site (cmake --install build-web)
//   WEB_TEST_SITE   the pages of the test-only programs
//   NAME_PATH       each desktop program (TABRIN_PATH, GYROLET_PATH, ...)
//   DESKTOP_REPLAY  the desktop side of the differential test
//   WEB_FAILURES    where pictures of a failed comparison go
import { after, before } from 'node:test';
import { pathToFileURL } from 'node:url';
import { join } from 'node:path';
import { closeBrowser, startBrowser } from './browser.js';
import { ProgramPage } from './page.js';
import { serve } from './server.js';
import { programTable } from './vocabulary.js';

// The table of programs (vocabulary.js), each with the setting that names
// its site folder: the pages of the test and benchmark programs are apart
// from the site.
const testOnly = [
  'twenty_sliders',
  'two_windows',
  'floor',
  'floor_boxes',
  'teacher_text',
  'teacher_shapes',
  'teacher_lit',
  'teacher_teapot',
];
export const programs = Object.fromEntries(
  Object.entries(programTable).map(([name, program]) => [
    name,
    { ...program, site: testOnly.includes(name) ? 'WEB_TEST_SITE' : 'WEB_SITE' },
  ]),
);

export function setting(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set: run the browser tests through CTest`);
  return value;
}

export function desktopPath(program) {
  return setting(`${program.toUpperCase()}_PATH`);
}

export function siteFolder(program) {
  return setting(programs[program].site);
}

// A browser and a server for each site folder, for the tests of one file:
// started before its first test, closed after its last.  `open(program)`
// opens a program's page served over HTTP (`open(program, { clock: true })`
// on a clock the test moves on, lib/clock.js); `openFromDisk(program)` opens
// it as a file.
export function useBrowser(options = {}) {
  const fixture = { browser: null, servers: new Map(), pages: [] };
  before(async () => {
    fixture.browser = await startBrowser(options);
  });
  after(async () => {
    await closeBrowser(fixture.browser);
    for (const server of fixture.servers.values()) await server.close();
  });
  fixture.server = async (folder) => {
    if (!fixture.servers.has(folder)) fixture.servers.set(folder, await serve(folder));
    return fixture.servers.get(folder);
  };
  fixture.pageUrl = async (program) => {
    const server = await fixture.server(siteFolder(program));
    return `${server.url}${program}.html`;
  };
  fixture.open = async (program, options = {}) =>
    ProgramPage.open(fixture.browser, await fixture.pageUrl(program), options);
  fixture.openFromDisk = async (program) =>
    ProgramPage.open(
      fixture.browser,
      pathToFileURL(join(siteFolder(program), `${program}.html`)).href,
    );
  return fixture;
}

// The differential test: every script in scripts/ for the program that
// PROGRAM names (all of them when it is unset) goes through the desktop
// program under Xvfb and through the web program in Chromium, and both
// must print the same trace lines in the same order and show the same
// pictures.
import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { runDifferential } from './lib/differential.js';
import { readScript } from './lib/script.js';
import { useBrowser } from './lib/site.js';

const folder = fileURLToPath(new URL('scripts', import.meta.url));
const scripts = readdirSync(folder)
  .filter((file) => file.endsWith('.txt'))
  .sort()
  .map((file) => readScript(join(folder, file)))
  .filter((script) => !process.env.PROGRAM || script.program === process.env.PROGRAM);
if (!scripts.length) throw new Error(`no script in ${folder} for ${process.env.PROGRAM}`);

const site = useBrowser();

for (const script of scripts)
  test(script.name, async () => {
    await runDifferential(site.browser, await site.pageUrl(script.program), script);
  });

// Debian's Chromium, headless, driven through the DevTools protocol, with
// the flags of vocabulary.js.  Each browser gets a fresh profile folder,
// which goes when the browser closes.
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { chromiumFlags } from './vocabulary.js';

// The browser to drive: CHROMIUM names it, else the first `chromium` (or
// `chromium-browser`) on PATH.
export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const folder of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const path = join(folder, name);
      try {
        accessSync(path, constants.X_OK);
        return path;
      } catch {
        // not in this folder
      }
    }
  }
  throw new Error('no chromium on PATH (tools/install-deps installs it; CHROMIUM names another)');
}

// Starts a headless browser whose pages are `width` x `height` CSS pixels
// at one device pixel each.  Close it with closeBrowser().
export async function startBrowser({ width = 1600, height = 1000, extraFlags = [] } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'web-test-profile-'));
  try {
    const browser = await puppeteer.launch({
      executablePath: chromiumPath(),
      headless: true,
      userDataDir: profile,
      args: [...chromiumFlags(), `--window-size=${width},${height}`, ...extraFlags],
      defaultViewport: { width, height, deviceScaleFactor: 1 },
      timeout: 60000,
      protocolTimeout: 120000,
    });
    browser.profileFolder = profile;
    return browser;
  } catch (error) {
    rmSync(profile, { recursive: true, force: true });
    throw error;
  }
}

export async function closeBrowser(browser) {
  if (!browser) return;
  try {
    await browser.close();
  } finally {
    rmSync(browser.profileFolder, { recursive: true, force: true });
  }
}

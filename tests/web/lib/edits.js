// The "This frame" panel's edits as the tests make them: through the
// page's own controls, with the real pointer and keys, each step waiting
// until the page shows its outcome.
import { treeLines } from './calltree.js';

const bound = 20000;

// The index of the first line of the main window's tree whose text (its
// indented text, as treeLines gives it, trimmed) `match` accepts, given
// the lines after it too.
export async function lineWhere(page, match) {
  const lines = (await treeLines(page)).map((line) => line.trim().replace(/^\[[^\]]*\] /, ''));
  const index = lines.findIndex((line, i) => match(line, lines.slice(i + 1)));
  if (index < 0) throw new Error(`no such line in:\n${lines.join('\n')}`);
  return index;
}

// Clicks line `index` of the main window's tree and waits until the
// editor shows its call.
export async function chooseLine(page, index) {
  await page.page.click(`#calltree .calltree-lines .calltree-line[data-index="${index}"]`);
  await page.page.waitForFunction(
    (n) =>
      !document.querySelector('#calltree-editor').hidden &&
      document.querySelector('#calltree-edit-call').textContent.startsWith(`Line ${n + 1}:`),
    { timeout: bound, polling: 'raf' },
    index,
  );
}

// The panel's edits and whether each fits its frame.
export const editState = (page) => page.page.evaluate(() => window.glutPage.editState());

// Waits until the panel holds `count` edits and the program has drawn
// with them.
export async function waitForEdits(page, count) {
  await page.page.waitForFunction(
    (n) => window.glutPage.editState().edits.length === n,
    { timeout: bound, polling: 'raf' },
    count,
  );
  await page.settle();
}

// Clicks one of the editor's controls (an id) and waits for `count` edits.
export async function clickControl(page, id, count) {
  await page.page.click(`#${id}`);
  await waitForEdits(page, count);
}

// Types `values` into the chosen call's numbers, one after another (a
// number left null stays as it is); waits for `count` edits.
export async function typeNumbers(page, values, count) {
  const inputs = await page.page.$$('#calltree-edit-numbers input');
  for (let i = 0; i < values.length; i++) {
    if (values[i] === null) continue;
    await inputs[i].click({ clickCount: 3 });
    await page.page.keyboard.type(String(values[i]));
  }
  await waitForEdits(page, count);
}

// The words of the edits list, one an edit.
export const listedEdits = (page) =>
  page.page.$$eval('#calltree-edits li', (items) =>
    items.map((item) => item.textContent.replace(/\s+/g, ' ').trim()),
  );

// The marks that the edits put on the main window's lines: {index: words}.
export const lineMarks = (page) =>
  page.page.$$eval('#calltree .calltree-lines:first-of-type .calltree-line[data-edit]', (lines) =>
    Object.fromEntries(lines.map((line) => [line.dataset.index, line.dataset.edit])),
  );

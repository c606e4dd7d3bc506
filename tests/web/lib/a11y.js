// What the tests read of a page's accessibility: axe-core's findings, and the
// accessibility tree that Chromium gives a screen reader.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const axeSource = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

// The rules checked: WCAG 2.1 A and AA, and axe's best practices, among
// them that all content lies in landmarks.
const axeTags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'];

// axe's violations on `page` (a puppeteer page) as one line each: the rule,
// its words and the elements, so that a failure says what to mend.  axe
// goes in as a script of the page's own, so it asks nothing of the network.
export async function axeViolations(page) {
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) {
    await page.addScriptTag({ content: axeSource });
  }
  const violations = await page.evaluate(
    (tags) =>
      window.axe
        .run(document, { runOnly: { type: 'tag', values: tags }, resultTypes: ['violations'] })
        .then((results) =>
          results.violations.map((v) => ({
            id: v.id,
            help: v.help,
            nodes: v.nodes.map((n) => `${n.target.join(' ')}: ${n.failureSummary}`),
          })),
        ),
    axeTags,
  );
  return violations.map((v) => `${v.id} (${v.help}):\n  ${v.nodes.join('\n  ')}`);
}

// Chromium's accessibility tree, only the nodes a screen reader reads.
export function snapshot(page) {
  return page.accessibility.snapshot({ interestingOnly: true });
}

// The nodes of `tree` that `match` accepts, depth first.
export function findNodes(tree, match, found = []) {
  if (!tree) return found;
  if (match(tree)) found.push(tree);
  for (const child of tree.children || []) findNodes(child, match, found);
  return found;
}

// The element that has the keyboard: {window, role, label, id}.
export function focused(page) {
  return page.evaluate(() => {
    const e = document.activeElement;
    return {
      window: e.dataset.glutWindow ? +e.dataset.glutWindow : 0,
      role: e.getAttribute('role'),
      label: e.getAttribute('aria-label'),
      id: e.id,
    };
  });
}

// Stryker's mutation testing of the pages' pure modules against their unit
// tests (tests/web/unit/, node's test runner, whose TAP output Stryker's tap
// runner reads): `tools/mutants js`, which fails below a score of 90 %.
//
// The other modules of web/site are views: they only put the pure modules'
// results on the page (the DOM, a canvas's 2D context, the clipboard) and
// have no unit tests by design; the browser tests (label web) work them on
// real pages, through real input.
export default {
  testRunner: 'tap',
  tap: {
    testFiles: ['tests/web/unit/*.test.js'],
    nodeArgs: ['--test-reporter=tap'],
  },
  mutate: ['web/site/calltree-model.js', 'web/site/calltree-edits.js', 'web/site/page-words.js'],
  coverageAnalysis: 'perTest',
  // The sandbox gets the modules, their tests and package.json (which makes
  // them ES modules), not the build folders.
  ignorePatterns: [
    '/*',
    '!/web',
    '/web/*',
    '!/web/site',
    '!/tests',
    '/tests/*',
    '!/tests/web',
    '/tests/web/*',
    '!/tests/web/unit',
    '!/package.json',
  ],
  tempDirName: 'build-stryker/sandbox',
  cleanTempDir: 'always',
  reporters: ['clear-text', 'progress', 'json'],
  jsonReporter: { fileName: 'build-stryker/mutation.json' },
  thresholds: { high: 95, low: 90, break: 90 },
};

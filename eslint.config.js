// ESLint's rules for the project's JavaScript (tools/lint runs it, and
// Prettier for the layout): the pages' modules, which run in the browser;
// the browser tests, the benchmarks and the tools' scripts, which run on
// node and hand functions to the page; and the browser GLUT's Emscripten
// libraries, plain scripts that Emscripten links into each program.
import js from '@eslint/js';
import globals from 'globals';

export default [
  js.configs.recommended,
  {
    files: ['web/site/**/*.js'],
    languageOptions: { sourceType: 'module', globals: globals.browser },
  },
  {
    files: [
      'tests/web/**/*.js',
      'bench/web/**/*.{js,mjs}',
      'tools/*.mjs',
      'eslint.config.js',
      'stryker.config.mjs',
    ],
    languageOptions: { sourceType: 'module', globals: { ...globals.node, ...globals.browser } },
  },
  {
    // everything is written with const and let only
    files: ['web/**/*.js', 'tests/web/**/*.js', 'bench/web/**/*.{js,mjs}', 'tools/*.mjs'],
    rules: { 'no-var': 'error', 'prefer-const': 'error' },
  },
  {
    // What Emscripten gives a library: its own functions, the program's
    // memory, the libraries' objects (a member `$Name` is the global
    // `Name`) and the program's C functions (an underscore before the C
    // name).
    files: ['web/glut/**/*.js'],
    languageOptions: {
      sourceType: 'script',
      globals: {
        ...globals.browser,
        ...Object.fromEntries(
          [
            'mergeInto',
            'autoAddDeps',
            'LibraryManager',
            'Module',
            'HEAP32',
            'HEAPF32',
            'HEAPF64',
            'HEAPU8',
            'UTF8ToString',
            'GlutWeb',
            'GlutCapture',
            'GlutMenu',
            'GlutScreen',
            'GlutEdits',
            '_glutWebEditApplied',
            '_glutWebEditBuffer',
            '_glutWebSetEdits',
            '_glutWebFrames',
            '_glutWebKey',
            '_glutWebPixels',
            '_glutWebPointer',
            '_glutWebContextLost',
            '_glutWebContextRestored',
            '_glutWebCanvasResized',
            '_glutWebReadErrors',
            '_glutWebReshape',
            '_glutWebSettled',
            '_glutWebIgnoresRepeat',
            '_glutWebMenuChosen',
            '_glutWebOpenMenuByKey',
            '_glutWebPageHidden',
          ].map((name) => [name, 'readonly']),
        ),
      },
    },
  },
];

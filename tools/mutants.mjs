// The hand-made mutants of the C++ (and of the browser GLUT's script), from
// tests/mutants/table.json: each row one realistic fault, written as an
// exact text of a source file and what replaces it, with the CTest tests
// (a -R regex) that must catch it.  Each mutant is applied alone to the
// work tree, built (build/, or build-web/ for web/glut/) and met with its
// tests; the file is restored after it, on an interrupt too, and a run
// that was killed outright restores it at the next start.  Exits non-zero
// when a mutant lived, a row's text is not in its file exactly once (the
// row is stale), a mutant does not build or a row names no test.
//   BUILD_DIR=dir       the desktop build that tools/test made (default build)
//   WEB_BUILD_DIR=dir   the web build that tools/test made (default build-web)
//   ONLY=regex          only the rows whose file or fault matches
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..');
process.chdir(root);
const build = process.env.BUILD_DIR || 'build';
const webBuild = process.env.WEB_BUILD_DIR || 'build-web';
const only = process.env.ONLY ? new RegExp(process.env.ONLY) : null;
const jobs = String(os.availableParallelism());
const work = path.join(build, 'mutants');
const pending = path.join(work, 'restore.json'); // the file a mutant is in, as it was
const log = path.join(work, 'log.txt');

let running = null; // the child process under way
let mutated = null; // {file, text}: the file that holds a mutant, and its own text

function restore() {
  if (!mutated) return;
  fs.writeFileSync(mutated.file, mutated.text);
  fs.rmSync(pending, { force: true });
  mutated = null;
}

function mutate(row, text) {
  mutated = { file: row.file, text };
  fs.writeFileSync(pending, JSON.stringify(mutated));
  fs.writeFileSync(
    row.file,
    text.replace(row.original, () => row.mutant),
  );
}

for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
  process.on(signal, () => {
    running?.kill('SIGTERM');
    restore();
    console.error(`\nmutants: stopped by ${signal}; every file is as it was`);
    process.exit(128 + os.constants.signals[signal]);
  });
}
process.on('exit', restore);

// A command, its output appended to the log; resolves to its exit status.
function run(command, ...args) {
  return new Promise((resolve) => {
    const out = fs.openSync(log, 'a');
    fs.writeSync(out, `\n$ ${command} ${args.join(' ')}\n`);
    running = spawn(command, args, { stdio: ['ignore', out, out] });
    running.on('close', (status) => {
      running = null;
      fs.closeSync(out);
      resolve(status ?? 1);
    });
  });
}

const isWeb = (row) => row.file.startsWith('web/');

// Builds what a row's file goes into; the web edition is installed too, as
// the browser tests read its installed site.
async function buildFor(rows) {
  if ((await run('cmake', '--build', build, '-j', jobs)) !== 0) return false;
  if (!rows.some(isWeb)) return true;
  if ((await run('cmake', '--build', webBuild, '-j', jobs)) !== 0) return false;
  return (await run('cmake', '--install', webBuild)) === 0;
}

const ctest = (regex) =>
  run('ctest', '--test-dir', build, '-j', jobs, '--output-on-failure', '-R', regex);

async function testsNamed(regex) {
  const out = path.join(work, 'names.txt');
  const status = await new Promise((resolve) => {
    const file = fs.openSync(out, 'w');
    const child = spawn('ctest', ['--test-dir', build, '-N', '-R', regex], {
      stdio: ['ignore', file, 'ignore'],
    });
    child.on('close', (code) => {
      fs.closeSync(file);
      resolve(code);
    });
  });
  const match = /Total Tests: (\d+)/.exec(fs.readFileSync(out, 'utf8'));
  return status === 0 && match ? Number(match[1]) : 0;
}

async function main() {
  if (!fs.existsSync(path.join(build, 'CMakeCache.txt'))) {
    console.error(`mutants: no build in ${build}/: run tools/test first`);
    return 2;
  }
  fs.mkdirSync(work, { recursive: true });
  if (fs.existsSync(pending)) {
    mutated = JSON.parse(fs.readFileSync(pending, 'utf8'));
    console.log(`mutants: ${mutated.file} restored from a run that was stopped`);
    restore();
  }
  fs.writeFileSync(log, '');

  const table = JSON.parse(fs.readFileSync('tests/mutants/table.json', 'utf8'));
  const rows = table
    .map((row, index) => ({ ...row, number: index + 1 }))
    .filter((row) => !only || only.test(row.file) || only.test(row.fault));
  if (rows.some(isWeb) && !fs.existsSync(path.join(webBuild, 'CMakeCache.txt'))) {
    console.error(`mutants: no web build in ${webBuild}/: run tools/test first`);
    return 2;
  }
  const results = [];
  const report = (row, result) => {
    results.push(result);
    console.log(
      `${String(row.number).padStart(3)}  ${result.padEnd(14)} ${row.file}: ${row.fault}`,
    );
  };

  // The unmutated tree first: every row's tests must pass on it.
  console.log(`mutants: ${rows.length} rows; building and running their tests unmutated`);
  if (!(await buildFor(rows))) {
    console.error(`mutants: the unmutated tree does not build (${log})`);
    return 1;
  }
  const live = [];
  for (const row of rows) {
    let text = null;
    if (fs.existsSync(row.file)) text = fs.readFileSync(row.file, 'utf8');
    const found = text === null ? 0 : text.split(row.original).length - 1;
    if (found !== 1) report(row, found ? 'STALE (twice)' : 'STALE');
    else if ((await testsNamed(row.tests)) === 0) report(row, 'NAMES NO TEST');
    else live.push({ row, text });
  }
  const all = live.map(({ row }) => `(${row.tests})`).join('|');
  if (live.length && (await ctest(all)) !== 0) {
    console.error(`mutants: the rows' tests fail on the unmutated tree (${log})`);
    return 1;
  }

  for (const { row, text } of live) {
    const started = Date.now();
    mutate(row, text);
    let result;
    if (!(await buildFor([row]))) result = 'DID NOT BUILD';
    else result = (await ctest(row.tests)) === 0 ? 'LIVED' : 'killed';
    restore();
    report(row, `${result} ${Math.round((Date.now() - started) / 1000)} s`);
  }
  // The builds as the tree is, for whatever runs next.
  if (!(await buildFor(rows))) {
    console.error(`mutants: the restored tree does not build (${log})`);
    return 1;
  }
  const failed = results.filter((result) => !result.startsWith('killed')).length;
  const killed = results.length - failed;
  console.log(`mutants: ${killed} killed, ${failed} not (stale, lived or broken); log in ${log}`);
  return failed ? 1 : 0;
}

process.exitCode = await main();

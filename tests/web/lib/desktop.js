// The desktop side of the differential test: a program on its own virtual
// X server, worked through desktop_replay (see desktop_replay.cpp for the
// commands it takes).
import { spawn } from 'node:child_process';
import { createInterface } from 'node:readline';

const bound = 60000; // ms for one command, which has bounds of its own inside

export class DesktopProgram {
  // Starts `program` (a path) whose window is titled `title`; resolves once
  // the window shows.
  static async start(replayPath, program, title) {
    const desktop = new DesktopProgram(replayPath, program, title);
    await desktop.answer('start');
    return desktop;
  }

  constructor(replayPath, program, title) {
    this.lines = []; // trace lines, in the order printed
    this.replies = [];
    this.waiting = null;
    this.errors = '';
    this.child = spawn(replayPath, [program, title], { stdio: ['pipe', 'pipe', 'pipe'] });
    this.child.stderr.on('data', (data) => (this.errors += data));
    this.exited = new Promise((resolve) => this.child.on('exit', resolve));
    this.child.on('exit', (code, signal) =>
      this.deliver(`failed desktop_replay ended (${code ?? signal})`),
    );
    createInterface({ input: this.child.stdout }).on('line', (line) => {
      if (line.startsWith('trace ')) this.lines.push(line.slice(6));
      else this.deliver(line);
    });
  }

  deliver(reply) {
    this.replies.push(reply);
    if (this.waiting) this.waiting();
  }

  // The reply to the last command: the lines it printed (for "windows"),
  // and its end, "ok"; throws on "failed".
  answer(what) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(
        () => reject(new Error(`desktop: no answer to "${what}" in ${bound} ms`)),
        bound,
      );
      const said = [];
      this.waiting = () => {
        while (this.replies.length) {
          const reply = this.replies.shift();
          if (reply === 'ok' || reply.startsWith('failed')) {
            clearTimeout(timer);
            this.waiting = null;
            if (reply === 'ok') resolve(said);
            else
              reject(
                new Error(`desktop: "${what}" ${reply}${this.errors ? `\n${this.errors}` : ''}`),
              );
            return;
          }
          said.push(reply);
        }
      };
      this.waiting();
    });
  }

  command(text) {
    this.child.stdin.write(`${text}\n`);
    return this.answer(text);
  }

  move(x, y) {
    return this.command(`move ${x} ${y}`);
  }

  press(button) {
    return this.command(`press ${button}`);
  }

  release(button) {
    return this.command(`release ${button}`);
  }

  // A key tap: `key` an X keysym name, inside Shift when `modifier` is
  // true, or inside the modifier whose X keysym name it is.
  key(key, modifier) {
    const held = modifier === true ? 'Shift_L' : modifier;
    return this.command(`key ${key}${held ? ` ${held}` : ''}`);
  }

  resize(width, height) {
    return this.command(`resize ${width} ${height}`);
  }

  waitForLines(count) {
    return this.command(`lines ${count}`);
  }

  savePicture(file) {
    return this.command(`picture ${file}`);
  }

  // The main window's subwindows: [{x, y, width, height}] in the order X
  // stacks them.
  async subwindows() {
    const said = await this.command('windows');
    return said.map((line) => {
      const [x, y, width, height] = line.split(' ').slice(1).map(Number);
      return { x, y, width, height };
    });
  }

  async stop() {
    this.child.stdin.end();
    const timer = setTimeout(() => this.child.kill('SIGKILL'), 10000);
    await this.exited;
    clearTimeout(timer);
  }
}

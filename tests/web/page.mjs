// What the browser tests and the measuring script share: the page served on 127.0.0.1 from
// build/web/page, and the game's own answers read through window.sugaryGame.
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const pageDir = join(root, 'build', 'web', 'page');

// Starts tools/web/serve.py on a free port of 127.0.0.1; { url, stop() }.
export async function servePage() {
  if (!existsSync(join(pageDir, 'index.wasm')))
    throw new Error(`no page in ${pageDir}: run bash scripts/web.sh --build-only first`);
  const server = spawn('python3', [join(root, 'tools', 'web', 'serve.py'), '--root', pageDir,
    '--listen', '127.0.0.1', '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const port = await new Promise((resolve, reject) => {
    server.stdout.once('data', (d) => resolve(Number(String(d).trim())));
    server.once('exit', (code) => reject(new Error(`the page server stopped (${code})`)));
  });
  return {
    url: `http://127.0.0.1:${port}/`,
    stop() { server.kill(); },
  };
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export function state(page) { return page.eval('window.sugaryGame && sugaryGame.state()'); }

// Waits until the game reports `predicate(state)`; that state.
export async function waitForState(page, predicate, seconds, what) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  for (;;) {
    last = await state(page);
    if (last && predicate(last)) return last;
    if (Date.now() > end)
      throw new Error(`timed out after ${seconds} s waiting for ${what}; the game says ${JSON.stringify(last)}`);
    await sleep(100);
  }
}

// The page position of the topmost visible node named `name`, waiting for it to appear.
export async function nodeOnPage(page, name, seconds = 10) {
  return page.waitFor(`sugaryGame.node(${JSON.stringify(name)})`, seconds, `a visible node "${name}"`);
}

export async function cellOnPage(page, col, row) {
  return page.eval(`sugaryGame.cell(${col}, ${row})`);
}

// Direction codes of the board: 1 up, 2 down, 3 left, 4 right.
export const neighbour = { 1: [0, 1], 2: [0, -1], 3: [-1, 0], 4: [1, 0] };

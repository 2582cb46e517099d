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

// [SECTION] Level 1 played by touch, as a player would: the tutorial's steps, its swap, then
// the board's own hints. The browser test and the measuring script play it the same way.

// One finger from the centre of a cell to its neighbour in direction `dir`.
export async function swipeCell(page, col, row, dir) {
  const [dc, dr] = neighbour[dir];
  const from = await cellOnPage(page, col, row);
  const to = await cellOnPage(page, col + dc, row + dr);
  if (!from || !to) throw new Error(`cell ${col},${row} or its neighbour towards ${dir} is not on the page`);
  await page.touchSwipe(from, to);
}

async function tapNext(page, pauseMs) {
  const next = await page.eval('sugaryGame.node("onNext")');
  if (next) await page.tap(next);
  await sleep(pauseMs);
}

// Moves the tutorial on (its next button) until a step shows a swap with its hand; that
// step ({ step, hand, waiting }), or null when the tutorial ends first.
export async function tutorialHandStep(page, tries = 10) {
  for (let i = 0; i < tries; i++) {
    const s = await state(page);
    const t = s && s.play && s.play.tutorial;
    if (!t) return null;
    if (t.hand && t.waiting) return t;
    await tapNext(page, 700);
  }
  return null;
}

// The two cells a tutorial step's hand shows ("c,r" twice) and the direction code from the
// first to the second.
export function handSwap(step) {
  const cells = [...step.hand.matchAll(/(\d+),(\d+)/g)].map((m) => [Number(m[1]), Number(m[2])]);
  if (cells.length !== 2) return { cells, dir: 0 };
  const [[c1, r1], [c2, r2]] = cells;
  return { cells, dir: c2 > c1 ? 4 : c2 < c1 ? 3 : r2 > r1 ? 1 : 2 };
}

// The level's state once the player may act again: a hint shown on a still board, a
// tutorial step to move on, or the level over.
export const readyForPlayer = (t) => !t.play || t.play.won || t.play.failed ||
  (t.play.touchable && Boolean(t.play.hint)) || (Boolean(t.play.tutorial) && !t.play.tutorial.waiting);

// Plays up to `swaps` hint swaps by touch (a tutorial step between them is moved on), each
// waited for until the game has taken it, `pauseMs` after each; stops when the level is won
// or failed. The last state.
export async function playHints(page, { swaps = 40, pauseMs = 0, seconds = 60 } = {}) {
  let s = await state(page);
  for (let played = 0; played < swaps;) {
    s = await waitForState(page, readyForPlayer, seconds, 'a board ready for a swap');
    if (!s.play || s.play.won || s.play.failed) return s;
    if ((s.play.tutorial && !s.play.tutorial.waiting) || !s.play.hint) {
      await tapNext(page, 500);
      continue;
    }
    const moves = s.play.moves;
    await swipeCell(page, s.play.hint.col, s.play.hint.row, s.play.hint.dir);
    s = await waitForState(page, (t) => !t.play || t.play.won || t.play.moves < moves, 20, 'the swap to be taken');
    played += 1;
    if (pauseMs) await sleep(pauseMs);
  }
  return s;
}

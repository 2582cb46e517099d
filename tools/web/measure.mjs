// Measures the browser build and prints one JSON object:
//   download_gzip_bytes   every file of build/web/page gzipped (-9), what a first visit fetches
//   map_first_frame_ms    navigation to the first drawn frame of the level map (localhost,
//                         a fresh profile, no throttling); code_ready_ms: of that, until the
//                         files were fetched and compiled and the save read
//   loading               the frames from the game's first to the map's first: first_frame_ms
//                         (since navigation; the game's start-up before it), their count
//                         (the loading scene's 121 and the scene change's first), intervals
//                         and the game's work per frame, and the slowest frame's work
//   frames.{map,cascade,complete}: frame intervals (ms between the browser's animation frames
//                         while the game runs) and the game's own work per frame, with the
//                         CPU slowed 4 times (Emulation.setCPUThrottlingRate) as a weak phone:
//                         the map at rest, the play screen while swaps resolve (level 1's
//                         tutorial swap and the next hint swaps), the level complete dialog
//   goals                 each figure against its goal (4 MB, 3 s, p95 16.7 ms)
// The phone viewport is 412 by 915 at pixel ratio 2.625. Usage (after scripts/web.sh
// --build-only): node tools/web/measure.mjs [--swaps N] [--throttle R]   (N hint swaps
// measured, default 3; R the CPU slow-down, default 4, 1 for none)
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { Browser } from '../../tests/web/cdp.mjs';
import {
  handSwap, pageDir, playHints, readyForPlayer, servePage, sleep, state, swipeCell, tutorialHandStep, waitForState,
} from '../../tests/web/page.mjs';

const args = process.argv.slice(2);
if (args.includes('--help')) {
  const lines = readFileSync(new URL(import.meta.url), 'utf8').split('\n');
  const header = lines.slice(0, lines.findIndex((l) => !l.startsWith('//')));
  console.log(header.map((l) => l.slice(3)).join('\n'));
  process.exit(0);
}
const swapsArg = args.indexOf('--swaps');
const hintSwaps = swapsArg >= 0 ? Number(args[swapsArg + 1]) : 3;
const throttleArg = args.indexOf('--throttle');
const THROTTLE = throttleArg >= 0 ? Number(args[throttleArg + 1]) : 4;
if (!(THROTTLE >= 1) || !(hintSwaps >= 0)) {
  console.error('measure: --throttle needs a rate of 1 or more and --swaps a count of 0 or more');
  process.exit(2);
}

function downloadBytes() {
  let total = 0;
  const files = {};
  for (const name of readdirSync(pageDir)) {
    const bytes = gzipSync(readFileSync(join(pageDir, name)), { level: 9 }).length;
    files[name] = bytes;
    total += bytes;
  }
  return { total, files };
}

function percentile(values, p) {
  if (values.length === 0) return null;
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil(p / 100 * sorted.length) - 1)];
}

function summary(sample) {
  const r = (v) => (v === null ? null : Math.round(v * 10) / 10);
  return {
    frames: sample.intervals.length,
    interval_p50_ms: r(percentile(sample.intervals, 50)),
    interval_p95_ms: r(percentile(sample.intervals, 95)),
    interval_max_ms: r(Math.max(...sample.intervals)),
    work_p95_ms: r(percentile(sample.work, 95)),
  };
}

// Frame intervals and the game's work per frame (Emscripten's hooks around each main-loop
// call), recorded in the page from now on.
const RECORDER = `(() => {
  const rec = window.__rec = { intervals: [], work: [], last: null, t0: 0, on: true };
  Module.preMainLoop = () => { rec.t0 = performance.now(); };
  Module.postMainLoop = () => {
    if (!rec.on) return;
    const now = performance.now();
    rec.work.push(now - rec.t0);
    if (rec.last !== null) rec.intervals.push(rec.t0 - rec.last);
    rec.last = rec.t0;
  };
  return true;
})()`;

// Every animation frame's start and its callbacks' time from the page's first script on (the
// game's frames are its only ones), for the loading scene's figures.
const LOADING_RECORDER = `(() => {
  const frames = window.__loading = [];
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((t) => {
    const start = performance.now();
    callback(t);
    if (frames.length < 2000) frames.push([start, performance.now() - start]);
  });
})()`;

function loadingSummary(frames, mapAt) {
  const before = frames.filter(([start]) => start <= mapAt + 1);
  if (before.length === 0) return null;
  const r = (v) => Math.round(v * 10) / 10;
  const intervals = before.slice(1).map(([start], i) => start - before[i][0]);
  const work = before.map(([, w]) => w);
  return {
    first_frame_ms: Math.round(before[0][0]),
    frames: before.length,
    interval_p50_ms: r(percentile(intervals, 50)),
    interval_p95_ms: r(percentile(intervals, 95)),
    work_p95_ms: r(percentile(work, 95)),
    work_max_ms: r(Math.max(...work)),
  };
}

async function record(page, during) {
  await page.send('Emulation.setCPUThrottlingRate', { rate: THROTTLE });
  await page.eval(RECORDER);
  try {
    await during();
  } finally {
    await page.eval('window.__rec.on = false');
    await page.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  }
  return page.eval('({ intervals: window.__rec.intervals, work: window.__rec.work })');
}

async function main() {
  const server = await servePage();
  const browser = await Browser.launch();
  const out = { viewport: '412x915@2.625', cpu_throttling: THROTTLE };
  try {
    const page = await browser.newPage({ width: 412, height: 915, deviceScaleFactor: 2.625, mobile: true });
    await page.send('Page.addScriptToEvaluateOnNewDocument', { source: LOADING_RECORDER });
    await page.goto(`${server.url}?host=succeed&hostDelay=1`);
    await waitForState(page, (t) => t.scene === 'map', 60, 'the map');
    out.map_first_frame_ms = Math.round(await page.waitFor('sugaryGame.mapShownAt', 10));
    // Of which: the files fetched, compiled and the save read, before the game's first frame.
    out.code_ready_ms = Math.round(await page.eval('sugaryGame.startedAt'));
    out.loading = loadingSummary(await page.eval('window.__loading'), out.map_first_frame_ms);
    await waitForState(page, (t) => t.dialogs.includes('targetLayer.csb'), 15, "level 1's intro");
    await sleep(1500);
    await page.key('Escape', 'Escape', 27);  // the map alone, at rest
    await sleep(1000);
    const map = await record(page, () => sleep(5000));

    // Level 1 from its intro (the map's level button), to its tutorial's swap.
    await page.tap(await page.waitFor('sugaryGame.node("Button_play") || sugaryGame.node("level_1")', 10));
    await sleep(1500);
    if (!(await state(page)).play) await page.tap(await page.waitFor('sugaryGame.node("Button_play")', 10));
    let s = await waitForState(page, (t) => t.play && t.play.tutorial, 30, "level 1's tutorial");
    const handStep = await tutorialHandStep(page);
    if (!handStep) throw new Error("level 1's tutorial shows no swap with its hand");
    const { cells, dir } = handSwap(handStep);
    const cascade = await record(page, async () => {
      s = await state(page);
      const moves = s.play.moves;
      await swipeCell(page, cells[0][0], cells[0][1], dir);
      await waitForState(page, (t) => t.play && t.play.moves < moves, 20, 'the tutorial swap');
      await sleep(500);
      await playHints(page, { swaps: hintSwaps, pauseMs: 300 });
      await waitForState(page, readyForPlayer, 60, 'a settled board');
    });

    // The rest of the level at full speed, then the complete dialog.
    await playHints(page, { swaps: 40 });
    await waitForState(page, (t) => t.dialogs.includes('winLayer.csb'), 90, 'the level complete dialog');
    const complete = await record(page, () => sleep(5000));
    out.frames = { map: summary(map), cascade: summary(cascade), complete: summary(complete) };
  } finally {
    server.stop();
    await browser.close();
  }
  const download = downloadBytes();
  out.download_gzip_bytes = download.total;
  out.download_gzip_files = download.files;
  const p95s = Object.values(out.frames).map((f) => f.interval_p95_ms);
  out.goals = {
    download_at_most_4MB: download.total <= 4 * 1024 * 1024,
    map_within_3s: out.map_first_frame_ms <= 3000,
    p95_frame_at_most_16_7ms: p95s.every((v) => v !== null && v <= 16.7),
  };
  console.log(JSON.stringify(out, null, 2));
}

main().catch((e) => {
  console.error(`measure: ${e.message}`);
  process.exit(1);
});

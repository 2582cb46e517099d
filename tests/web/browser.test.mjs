// The game in headless Chromium, driven as a player on a phone would: the map, level 1 from
// its intro with its tutorial swap played by touch, the level won, a reload that keeps the
// progress, purchases through the page's substitute host, the back key, a hidden page.
// Run: node --test tests/web/   (after bash scripts/web.sh --build-only)
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { Browser } from './cdp.mjs';
import {
  handSwap, nodeOnPage, playHints, root, servePage, sleep, state, swipeCell, tutorialHandStep, waitForState,
} from './page.mjs';

const shots = join(root, 'build', 'web', 'test-shots');
mkdirSync(shots, { recursive: true });
const phone = { width: 412, height: 915, deviceScaleFactor: 2.625, mobile: true };

let server;
let browser;
let page;

async function shot(name) {
  writeFileSync(join(shots, `${name}.png`), await page.screenshot());
}

async function tapNode(name) {
  await page.tap(await nodeOnPage(page, name));
}

async function openMap(query) {
  await page.goto(`${server.url}${query}`);
  return waitForState(page, (s) => s.scene === 'map' && !s.changing, 60, 'the level map');
}

before(async () => {
  server = await servePage();
  browser = await Browser.launch();
  page = await browser.newPage(phone);
});

after(async () => {
  if (server) server.stop();
  if (browser) await browser.close();
});

test('a first start shows the map with level 1 open and its intro', async () => {
  const s = await openMap('?host=succeed&hostDelay=0.5');
  assert.equal(s.player.level, 1);
  await waitForState(page, (t) => t.dialogs.includes('targetLayer.csb'), 15, "level 1's intro");
  await sleep(800);  // the intro's opening
  await shot('phone-map-intro');
  assert.deepEqual(page.errors, []);
});

test("level 1 opens from its intro, its tutorial swap is played by touch and the level is won", async () => {
  const before = await state(page);
  await tapNode('Button_play');
  let s = await waitForState(page, (t) => t.scene === 'play' && t.play && t.play.tutorial, 20, "level 1's tutorial");
  assert.equal(s.play.level, 1);
  await waitForState(page, (t) => t.player.lives === before.player.lives - 1, 10, 'the intro to take a life');
  const movesAtStart = s.play.moves;

  // The tutorial's steps: next, until a step demonstrates a swap with its hand.
  const handStep = await tutorialHandStep(page);
  assert.ok(handStep, 'a tutorial step shows a swap with its hand');
  await shot('phone-tutorial-swap');
  const { cells, dir } = handSwap(handStep);
  assert.equal(cells.length, 2, `the hand shows two cells (${handStep.hand})`);
  await swipeCell(page, cells[0][0], cells[0][1], dir);
  await waitForState(page, (t) => t.play && t.play.moves === movesAtStart - 1, 10, 'the tutorial swap to be played');
  await waitForState(page, (t) => !t.play || !t.play.tutorial || t.play.tutorial.step !== handStep.step, 10,
    'the tutorial to move on after its swap');

  // The rest with the board's own hints, each by touch, until the targets are met.
  await playHints(page, { swaps: 40 });
  s = await waitForState(page, (t) => t.dialogs.includes('winLayer.csb') && t.play && t.play.won, 90,
    'the level complete dialog');
  assert.ok(s.player.stars[0] >= 1, 'level 1 has its stars');
  // The stars, the count-up, then the buttons pop in.
  await sleep(6000);
  await shot('phone-level-complete');
});

test('the level complete dialog pays, and a reload keeps level 2 and the coins', async () => {
  const saved = await page.eval('sugaryGame.save.landed');
  // A 200-coin video offer may slide over the dialog with a close button of its own: the
  // topmost Button_close is then the offer's, and the dialog's map button comes next.
  let onMap = null;
  for (let i = 0; i < 3 && !onMap; i++) {
    await tapNode('Button_close');
    onMap = await waitForState(page, (t) => t.scene === 'map' && !t.changing, 15, 'the map').catch(() => null);
  }
  assert.ok(onMap, "the complete dialog's map button leads to the map");
  assert.equal(onMap.player.level, 2, 'the map unlocks level 2');
  await page.waitFor(`sugaryGame.save.landed > ${saved}`, 10, 'the save to land in IndexedDB');
  assert.ok(onMap.player.coins > 888, `the level paid coins (${onMap.player.coins})`);
  await page.reload();
  const back = await waitForState(page, (t) => t.scene === 'map' && !t.changing, 60, 'the map after a reload');
  assert.equal(back.player.level, 2, 'level 2 is still unlocked');
  assert.equal(back.player.coins, onMap.player.coins, 'the coins are kept');
  assert.equal(back.player.stars[0], onMap.player.stars[0], "level 1's stars are kept");
  await sleep(1500);
  await shot('phone-map-after-reload');
});

// The biggest pack through the map's coin button; the coins after the host's answer.
// Closes with the back key, top first, the dialogs that open by themselves on the map.
async function closeDialogs(on = page) {
  await sleep(1500);
  for (let i = 0; i < 5; i++) {
    if ((await state(on)).dialogs.length === 0) return;
    await on.key('Escape', 'Escape', 27);
    await sleep(700);
  }
  assert.deepEqual((await state(on)).dialogs, [], 'the back key closes every dialog');
}

async function buyBiggestPack(query) {
  const s = await openMap(query);
  await closeDialogs();
  await tapNode('onAddCoin');
  await waitForState(page, (t) => t.dialogs.includes('shopLayer.csb'), 10, 'the coin shop');
  await sleep(700);
  await tapNode('Button_6');
  await sleep(300);
  await shot(`phone-shop-${new URLSearchParams(query).get('host')}`);
  const answerText = await page.waitFor('sugaryHost.answers.find((a) => a.includes("BuyCallBack"))', 10,
    "the host's answer to the purchase");
  await sleep(500);
  const answer = JSON.parse(answerText);
  const buy = await page.eval('sugaryHost.messages.find((m) => m.calling_method_params && m.calling_method_params.type === "Buy")');
  return { before: s.player.coins, after: (await state(page)).player.coins, answer, buy };
}

test('a purchase the host refuses (?host=fail) grants nothing, and one it accepts grants the pack', async () => {
  const refused = await buyBiggestPack('?host=fail&hostDelay=0.2');
  assert.equal(refused.buy.calling_method_params.eventcode, '1005', 'the request names the biggest pack');
  assert.equal(refused.answer.calling_method_params.BuyCallBack.resultCode, 0);
  assert.equal(refused.after, refused.before, 'no coins for a refused purchase');

  // Answers come late enough that the shop's own video check (which brings a video panel
  // over the shop when a video is ready) has not come back before the pack is chosen.
  const accepted = await buyBiggestPack('?host=succeed&hostDelay=4');
  assert.equal(accepted.answer.calling_method_params.BuyCallBack.resultCode, 1);
  assert.equal(accepted.after, accepted.before + 201000, 'the biggest pack grants 201000 coins');
  await page.reload();
  const back = await waitForState(page, (t) => t.scene === 'map', 60, 'the map after a reload');
  assert.equal(back.player.coins, accepted.after, 'the bought coins survive a reload');
});

test("Escape and the browser's Back close the top dialog as the phone's back key does", async () => {
  await openMap('?host=succeed');
  for (const [how, press] of [['Escape', () => page.key('Escape', 'Escape', 27)], ['Back', () => page.eval('history.back()')]]) {
    await closeDialogs();
    await tapNode('onAddCoin');
    await waitForState(page, (t) => t.dialogs.includes('shopLayer.csb'), 10, 'the coin shop');
    await sleep(500);
    await press();
    await waitForState(page, (t) => !t.dialogs.includes('shopLayer.csb'), 10, `${how} to close the coin shop`);
    assert.equal((await state(page)).scene, 'map', `${how} leaves the map in place`);
  }
});

test('a second finger is ignored: the first one\'s tap opens the coin shop, wherever the second goes', async () => {
  await closeDialogs();
  const shop = await nodeOnPage(page, 'onAddCoin');
  const elsewhere = { x: 206, y: 560 };  // the middle of the map
  const finger = (p, id) => ({ x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1 });
  const touch = (type, points) => page.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  await touch('touchStart', [finger(shop, 1)]);
  await touch('touchStart', [finger(shop, 1), finger(elsewhere, 2)]);
  await touch('touchMove', [finger(shop, 1), finger({ x: 206, y: 700 }, 2)]);
  await touch('touchEnd', [finger(shop, 1)]);  // the second finger lifts first
  await touch('touchEnd', []);
  await waitForState(page, (t) => t.dialogs.includes('shopLayer.csb'), 10, "the first finger's tap to open the shop");
  await page.key('Escape', 'Escape', 27);
  await waitForState(page, (t) => t.dialogs.length === 0, 10, 'the shop to close');
});

test('a hidden page stops the game and its sound until it is shown again', async () => {
  const hide = (hidden) => page.eval(`Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => '${hidden ? 'hidden' : 'visible'}' }); document.dispatchEvent(new Event('visibilitychange')); true`);
  await hide(true);
  const a = await state(page);
  await sleep(1000);
  const b = await state(page);
  assert.equal(b.frames, a.frames, 'no game frame while hidden');
  const audio = await page.eval('Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"');
  assert.notEqual(audio, 'running', 'the sound is stopped while hidden');
  await hide(false);
  await sleep(500);
  const c = await state(page);
  assert.ok(c.frames > b.frames, 'the game plays on when shown');
});

test('a desktop window shows the same screen fitted and centred', async () => {
  const desktop = await browser.newPage({ width: 1280, height: 800, deviceScaleFactor: 1 });
  await desktop.goto(`${server.url}?host=succeed`);
  await waitForState(desktop, (t) => t.scene === 'map' && !t.changing, 60, 'the map on a desktop');
  await sleep(1500);
  const box = await desktop.eval('(() => { const r = canvas.getBoundingClientRect(); return { x: r.x, y: r.y, w: r.width, h: r.height, pw: canvas.width, ph: canvas.height }; })()');
  assert.ok(Math.abs(box.w / box.h - 512 / 911) < 0.01, 'the screen keeps its shape');
  assert.ok(Math.abs(box.y) < 1 && Math.abs(box.x * 2 + box.w - 1280) < 2, 'bars at the sides, centred');
  assert.equal(box.ph, Math.round(box.h), 'one canvas pixel per device pixel');
  writeFileSync(join(shots, 'desktop-map.png'), await desktop.screenshot());
  // A mouse click opens the coin shop too.
  await closeDialogs(desktop);
  await desktop.click(await desktop.waitFor('sugaryGame.node("onAddCoin")', 10));
  await waitForState(desktop, (t) => t.dialogs.includes('shopLayer.csb'), 10, 'the coin shop from a click');
  await sleep(800);
  writeFileSync(join(shots, 'desktop-shop.png'), await desktop.screenshot());
  assert.deepEqual(desktop.errors, []);
});

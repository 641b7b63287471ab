// The browser game as a phone player meets it, in Debian's Chromium: the menu drawn, a touch
// hold driving the car (a second finger does not end it), the race standing still and silent
// while the tab is hidden, a race to the results screen, the coins kept across a reload, a
// second tab that says it does not save, an offline start after the first visit, sound running
// after a tap, and no error in the console on the way.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { openBrowser } from './chromium.mjs';
import { decodePng, pixel } from './png.mjs';

// Canvas points (720 x 1280 units; the phone's screenshot is drawn at that size) of what is checked.
const kSolo = { x: 360, y: 580 };
const kEmpty = { x: 360, y: 440 };  // between the menu's subtitle and its buttons
const kTrack = { x: 360, y: 950 };
const kBar = { y: 29, from: 142, to: 578 };  // the race's progress bar ("You"): its green share
const kNextRace = { x: 360, y: 940 };

const toCss = (p) => ({ x: p.x / 2, y: p.y / 2 });

async function started(page) {
  await page.waitForFunction(() => window.crashwayStarted === true, null, { timeout: 60000 });
}

async function picture(page) {
  return decodePng(await page.screenshot());
}

const isOrange = ([r, g, b]) => r > 200 && g > 100 && g < 180 && b < 80;
const isGreen = ([r, g, b]) => g > 150 && r < 140 && b < 140;

// How far along the progress bar the player's green share reaches, 0 to 1; null with no bar.
function barFill(shot) {
  const [r, g, b] = pixel(shot, kBar.to - 2, kBar.y);
  const barThere = isGreen([r, g, b]) || (Math.abs(r - 92) < 20 && Math.abs(g - 107) < 20 && Math.abs(b - 123) < 20);
  if (!barThere) return null;
  let x = kBar.from;
  while (x < kBar.to && isGreen(pixel(shot, x, kBar.y))) x += 2;
  return (x - kBar.from) / (kBar.to - kBar.from);
}

async function until(what, check, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) assert.fail(`${what} within ${seconds} s`);
    await new Promise((r) => setTimeout(r, 250));
  }
}

// Fingers on the screen, as the browser's touch events (DevTools protocol): each call gives the
// fingers down now, and the browser presses or lifts those that changed.
function fingers(cdp) {
  const down = new Map();
  const send = (type) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [...down.entries()].map(([id, p]) => ({ id, ...toCss(p) })),
  });
  return {
    async press(id, point) {
      down.set(id, point);
      await send('touchStart');
    },
    async lift(id) {
      down.delete(id);
      await send(down.size === 0 ? 'touchEnd' : 'touchMove');
    },
    async tap(id, point) {
      await this.press(id, point);
      await new Promise((r) => setTimeout(r, 80));
      await this.lift(id);
    },
  };
}

// Headless Chromium never hides its tab: the page is told so as a browser tells it.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

async function savedCoins(page) {
  const bytes = await page.evaluate(() => Array.from(FS.readFile('/save/progress.db')));
  const dir = mkdtempSync(path.join(os.tmpdir(), 'crashway-save-'));
  try {
    const file = path.join(dir, 'progress.db');
    writeFileSync(file, Buffer.from(bytes));
    const read = spawnSync('python3', ['-c',
      'import sqlite3, sys; row = sqlite3.connect(sys.argv[1]).execute("SELECT value FROM progress WHERE key = \'Coins\'").fetchone(); print(row[0] if row else -1)',
      file], { encoding: 'utf8' });
    assert.equal(read.status, 0, read.stderr);
    return Number(read.stdout.trim());
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

describe('the game page in Chromium', () => {
  let browser, page, cdp, touch;
  const problems = [];
  const logs = [];
  const watch = (p) => {
    p.on('console', (m) => {
      logs.push(m.text());
      if (m.type() === 'error') problems.push(`console: ${m.text()}`);
    });
    p.on('pageerror', (e) => problems.push(`page: ${e.message}`));
  };
  const logged = (text) => logs.some((line) => line.includes(text));

  before(async () => {
    browser = await openBrowser();
    page = await browser.context.newPage();
    watch(page);
    cdp = await browser.context.newCDPSession(page);
    touch = fingers(cdp);
    await page.goto(browser.url);
    await started(page);
  });
  after(async () => browser && browser.close());

  it('draws the start menu', async () => {
    const shot = await until('the Solo button drawn', async () => {
      const s = await picture(page);
      return isOrange(pixel(s, kSolo.x, kSolo.y)) ? s : null;
    }, 10);
    assert.equal(shot.width, 720, 'the canvas fills the phone at its pixel ratio');
    const [r, g, b] = pixel(shot, kEmpty.x, kEmpty.y);
    assert.ok(r < 60 && g < 60 && b < 80, `the menu's dark ground, got ${[r, g, b]}`);
  });

  it('runs the sound once the screen is tapped', async () => {
    // Headless Chromium lets sound start unasked; a phone's browser holds it until a touch, so
    // the sound is held here as it would be there.
    await page.evaluate(() => Module.SDL2.audioContext.suspend());
    assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'suspended');
    await touch.tap(1, kEmpty);
    await until('the audio context running', () => page.evaluate(() => Module.SDL2.audioContext.state === 'running'), 5);
  });

  it('drives the car forward while a finger holds the track, a second finger notwithstanding', async () => {
    const coinsBefore = await savedCoins(page);
    await touch.tap(1, kSolo);
    await until('the race screen', async () => barFill(await picture(page)) !== null, 20);
    await new Promise((r) => setTimeout(r, 4000));  // the countdown
    assert.equal(barFill(await picture(page)), 0, 'the car stands while nothing holds it');
    // A press while the countdown still runs on a slow machine is pressed again, as a player would.
    await touch.press(1, kTrack);
    let pressedAt = Date.now();
    const moved = await until('the car moving', async () => {
      const fill = barFill(await picture(page));
      if (fill > 0.02) return fill;
      if (Date.now() - pressedAt > 3000) {
        await touch.lift(1);
        await touch.press(1, kTrack);
        pressedAt = Date.now();
      }
      return null;
    }, 30);
    await touch.tap(2, { x: 600, y: 700 });  // a second finger comes and goes; the first still holds
    await new Promise((r) => setTimeout(r, 1500));
    const later = barFill(await picture(page));
    assert.ok(later > moved, `the car drove on after the second finger left (${moved} -> ${later})`);

    // The tab hidden, as a phone going to its home screen: the race stands still and is silent.
    await setHidden(page, true);
    const hidden = barFill(await picture(page));
    await new Promise((r) => setTimeout(r, 1000));
    assert.equal(barFill(await picture(page)), hidden, 'the race stood still while hidden');
    assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'suspended', 'silent while hidden');
    await setHidden(page, false);
    await until('the race going on', async () => barFill(await picture(page)) > hidden, 5);
    await until('the sound back', () => page.evaluate(() => Module.SDL2.audioContext.state === 'running'), 5);

    await until('the results screen', () => logged('Player Crashe:'), 90);
    await touch.lift(1);
    const results = await until('the Next race button drawn', async () => {
      const s = await picture(page);
      return isGreen(pixel(s, kNextRace.x, kNextRace.y)) ? s : null;
    }, 10);
    assert.ok(results);
    assert.ok(await savedCoins(page) > coinsBefore, 'the race paid coins');
  });

  it('keeps the coins earned across a reload', async () => {
    const before = await savedCoins(page);
    await until('the save written to the browser storage', () => page.evaluate(() => window.crashwaySavesWritten > 0), 10);
    await new Promise((r) => setTimeout(r, 500));
    await page.reload();
    await started(page);
    assert.equal(await savedCoins(page), before, 'the coins read back after the reload');
  });

  it('lets a second tab play without saving, and says so', async () => {
    const second = await browser.context.newPage();
    watch(second);
    await second.goto(browser.url);
    await started(second);
    assert.equal(await second.isVisible('#notice'), true);
    assert.match(await second.textContent('#notice'), /another tab/);
    assert.ok(logged('saves nothing'), 'the game itself plays without saving');
    await second.close();
  });

  it('starts again with the network gone after one visit', async () => {
    await until('the offline copy made', () => page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      const cache = await caches.open('crashway-v1');
      return !!(await cache.match('crashway.data')) && !!navigator.serviceWorker.controller;
    }), 20);
    browser.stopServer();
    await browser.context.setOffline(true);
    await page.reload();
    await started(page);
    await until('the menu drawn offline', async () => isOrange(pixel(await picture(page), kSolo.x, kSolo.y)), 10);
    await browser.context.setOffline(false);
  });

  it('wrote no error to the console', () => {
    assert.deepEqual(problems, []);
  });
});

describe('the game page where it cannot run', () => {
  let browser;
  before(async () => {
    browser = await openBrowser({ serviceWorkers: 'block' });
  });
  after(async () => browser && browser.close());

  it('says so when the browser has no WebGL 2', async () => {
    const page = await browser.context.newPage();
    await page.addInitScript(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
      };
    });
    await page.goto(browser.url);
    await page.waitForSelector('#problem:not([hidden])', { timeout: 10000 });
    assert.match(await page.textContent('#problem-text'), /WebGL 2/);
    await page.close();
  });

  it('says what is wrong when the game cannot start', async () => {
    const page = await browser.context.newPage();
    // Every JSON file of the packed content broken: the scene cannot load.
    await page.route('**/crashway.data', async (route) => {
      const body = Buffer.from(await (await route.fetch()).body());
      for (let i = 0; i < body.length; i++) if (body[i] === 0x7b) body[i] = 0x78;
      await route.fulfill({ body, contentType: 'application/octet-stream' });
    });
    await page.goto(browser.url);
    await page.waitForSelector('#problem:not([hidden])', { timeout: 30000 });
    assert.match(await page.textContent('#problem-text'), /could not start: .*scene\.json/);
    await page.close();
  });

  it('says so when the game cannot be downloaded', async () => {
    const page = await browser.context.newPage();
    await page.route('**/crashway.js', (route) => route.abort());
    await page.goto(browser.url);
    await page.waitForSelector('#problem:not([hidden])', { timeout: 10000 });
    assert.match(await page.textContent('#problem-text'), /could not be loaded/);
    await page.close();
  });
});

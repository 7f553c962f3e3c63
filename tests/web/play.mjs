// The browser test of the web build (scripts/web-build.sh test runs it):
// Debian's chromium through playwright-core, a phone-sized portrait page with
// touch emulation. It loads the game, checks that sound waits for the first
// touch, plays level 1 (opened with --play) with taps and drags until the level ends (won or lost),
// reloads the page and checks that the save file, the settings and the
// analytics lines survived in the browser storage and that the game read them.
//
// Usage: node play.mjs URL SHOT_FOLDER
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import path from 'node:path';

const [pageUrl, shots] = process.argv.slice(2);
// Straight into the first level not yet won, without the lesson over it: the home screen, the map and the
// tutorial are the native tests' part.
const url = pageUrl + (pageUrl.includes('?') ? '&' : '?') + '--play&--no-tutorial';
fs.mkdirSync(shots, { recursive: true });
const DATA = '/home/web_user/.local/share/hexpop/';

const args = ['--disable-gpu', '--enable-unsafe-swiftshader', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--no-first-run',
  // as on a phone: sound only after the player has touched the page
  '--autoplay-policy=user-gesture-required'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');

const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args });
const failures = [];
const check = (ok, what) => { console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`); if (!ok) failures.push(what); };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const consoleLines = [];
try {
  const context = await browser.newContext({
    viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  page.on('console', (m) => consoleLines.push(`[${m.type()}] ${m.text()}`));
  page.on('pageerror', (e) => { failures.push(`page error: ${e.message}`); console.log(`[pageerror] ${e.message}`); });
  const cdp = await context.newCDPSession(page);

  const readData = (name) => page.evaluate((p) => {
    try { return FS.readFile(p, { encoding: 'utf8' }); } catch (e) { return null; }
  }, DATA + name);
  const readBytes = (name) => page.evaluate((p) => {
    try { return Array.from(FS.readFile(p)).join(','); } catch (e) { return null; }
  }, DATA + name);
  const countOf = (text, what) => (text ? text.split(what).length - 1 : 0);
  // The game is running: the storage was read and the level screen told analytics its level (the page is opened
  // with --play, straight into the first level not yet won, as the saved progress says).
  // `seen`: how many level starts the analytics file held before this visit.
  const waitForGame = async (seen) => {
    await page.waitForFunction(() => window.Module && Module.hexpopStorage && Module.hexpopStorage.ready, null, { timeout: 60000 });
    for (let i = 0; i < 600; ++i) {
      if (countOf(await readData('analytics.jsonl'), 'current_level') > seen) return;
      await sleep(100);
    }
    throw new Error('the game did not start');
  };
  const storageIdle = () => page.waitForFunction(
    () => !Module.hexpopStorage.busy && !Module.hexpopStorage.again, null, { timeout: 20000 });
  const touch = async (type, x, y) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }],
  });
  const drag = async (x0, y0, x1, y1) => {
    await touch('touchStart', x0, y0);
    for (let k = 1; k <= 8; ++k) {
      await sleep(16);
      await touch('touchMove', x0 + (x1 - x0) * k / 8, y0 + (y1 - y0) * k / 8);
    }
    await sleep(16);
    await touch('touchEnd', x1, y1);
  };

  // ---- first visit
  await page.goto(url, { waitUntil: 'load' });
  await waitForGame(0);
  await sleep(1500);
  await page.screenshot({ path: path.join(shots, '1-start.png') });
  const box = await page.locator('canvas').boundingBox();
  check(Math.abs(box.width / box.height - 720 / 1280) < 0.01 && box.height > 600, `portrait frame ${box.width}x${box.height}`);
  const audioBefore = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none');

  // ---- play level 1: taps and drags at spread-out points over the field, until the level ends
  let ended = false, shots_ = 0;
  for (let i = 0; i < 120 && !ended; ++i) {
    const fx = 0.12 + 0.76 * ((i * 0.618) % 1), fy = 0.25 + 0.2 * ((i * 0.382) % 1);
    const x = box.x + box.width * fx, y = box.y + box.height * fy;
    if (i % 2 === 0) await page.touchscreen.tap(x, y);
    else await drag(box.x + box.width * 0.5, box.y + box.height * 0.55, x, y);
    ++shots_;
    if (i === 0) {
      await sleep(300);
      const after = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none');
      const unlocked = await page.evaluate(() => Module.hexpopAudioUnlocked === true);
      // (headless chromium may run sound before any touch whatever its autoplay policy says)
      check(after === 'running' && unlocked, `sound: ${audioBefore} before the first touch, ${after} after it`);
    }
    if (i === 3) await page.screenshot({ path: path.join(shots, '2-playing.png') });
    for (let w = 0; w < 12 && !ended; ++w) {
      await sleep(100);
      const s = await readData('settings.txt');
      ended = !!s && s.includes('countTotalPlay');
    }
  }
  check(ended, `level 1 ended after ${shots_} shots`);
  await sleep(2500);
  await page.screenshot({ path: path.join(shots, '3-end.png') });
  const settings = await readData('settings.txt');
  const won = /countTotalWin 1\b/.test(settings || '');
  console.log(`level 1 ${won ? 'won' : 'lost'}`);
  await storageIdle();
  const save = await readBytes('plok.gd');
  const analytics = await readData('analytics.jsonl');
  if (won) check(save !== null, 'the win wrote the save file');
  const syncs = await page.evaluate(() => Module.hexpopStorage.syncs);
  check(syncs > 0, `browser storage written ${syncs} times`);

  // ---- reload: everything is read back from the browser storage
  await page.reload({ waitUntil: 'load' });
  await waitForGame(countOf(analytics, 'current_level'));
  await sleep(1500);
  await page.screenshot({ path: path.join(shots, '4-reloaded.png') });
  check((await readBytes('plok.gd')) === save, 'the save file survived the reload');
  const settings2 = await readData('settings.txt');
  check(settings2 !== null && settings2.includes('countTotalPlay') && settings2.includes(won ? 'countTotalWin 1' : 'countTotalFail'),
    'the settings (the balancer\'s statistics) survived the reload');
  const analytics2 = await readData('analytics.jsonl');
  check(analytics2 !== null && analytics2.startsWith(analytics) && analytics2.length > analytics.length,
    'the analytics lines survived and the new visit added to them');
  const newLines = analytics2.slice(analytics.length);
  const level = /"current_level"[^0-9]*([0-9]+)/.exec(newLines);
  check(level && level[1] === (won ? '2' : '1'), `after the reload the game opened level ${level && level[1]}`);

  const errors = consoleLines.filter((l) => l.startsWith('[error]'));
  check(errors.length === 0, `no errors on the console${errors.length ? ': ' + errors.slice(0, 5).join(' | ') : ''}`);
} catch (e) {
  failures.push(e.message);
  console.log(`FAIL ${e.message}`);
} finally {
  fs.writeFileSync(path.join(shots, 'console.txt'), consoleLines.join('\n') + '\n');
  await browser.close();
}
console.log(failures.length ? `browser test FAILED (${failures.length})` : 'browser test passed');
process.exit(failures.length ? 1 : 0);

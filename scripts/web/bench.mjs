// The browser game against the native one, in one run (make bench-web):
// - the frame time of the same race (docs/screens/menus.txt: a race against two opponents,
//   the player driving) in headless Chromium (WebGL 2 on SwiftShader) and in the native
//   offscreen window (Mesa's software renderer), both at 720 x 1280, timed by --bench-frames;
// - the time from the page's navigation to its first drawn frame, served from 127.0.0.1;
// - the download: each file of build/web/ raw and gzipped.
//   node scripts/web/bench.mjs [--frames N] [--screenshot FILE]
// FILE: a picture of the race in the browser, taken once the timed frames are done.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import { openBrowser, pageDir } from '../../tests/web/browser/chromium.mjs';

const root = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : fallback;
};
const frames = Number(option('--frames', '300'));
const screenshot = option('--screenshot', '');
const scriptFile = path.join(root, 'docs', 'screens', 'menus.txt');
const nativeProgram = path.join(root, process.env.BUILD || 'build', 'release', 'src', 'crashway');
const kGoals = { frameRatio: 2, firstFrameMs: 3000, gzippedBytes: 4 * 1024 * 1024 };

const meanOf = (line) => Number(/mean ([\d.]+) ms/.exec(line)[1]);

function nativeFrame() {
  const scratch = mkdtempSync(path.join(os.tmpdir(), 'crashway-bench-'));
  try {
    const out = execFileSync(nativeProgram, ['--prefs', path.join(scratch, 'bench.db'), '--seed', '1',
      '--script', scriptFile, '--bench-frames', String(frames)], {
      encoding: 'utf8', env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' },
    });
    return out.split('\n').find((l) => l.startsWith('bench:'));
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
}

async function browserRun() {
  const browser = await openBrowser({ serviceWorkers: 'block' });
  try {
    const page = await browser.context.newPage();
    let report = '';
    page.on('console', (m) => { if (m.text().startsWith('bench:')) report = m.text(); });
    await page.addInitScript(([script, n]) => { window.crashwayBench = { script, frames: n }; },
      [readFileSync(scriptFile, 'utf8'), frames]);
    await page.goto(browser.url);
    await page.waitForFunction(() => window.crashwayFirstFrameMs !== undefined, null, { timeout: 60000 });
    const firstFrameMs = await page.evaluate(() => window.crashwayFirstFrameMs);
    const end = Date.now() + 300000;
    while (!report && Date.now() < end) await page.waitForTimeout(250);
    if (!report) throw new Error('the browser never printed its bench line');
    if (screenshot) await page.screenshot({ path: screenshot });
    return { report, firstFrameMs };
  } finally {
    await browser.close();
  }
}

function sizes() {
  return readdirSync(pageDir).sort().map((name) => {
    const bytes = readFileSync(path.join(pageDir, name));
    return { name, raw: bytes.length, gzipped: zlib.gzipSync(bytes, { level: 9 }).length };
  });
}

const mb = (n) => (n / 1024 / 1024).toFixed(2) + ' MB';
const native = nativeFrame();
const web = await browserRun();
const ratio = meanOf(web.report) / meanOf(native);
console.log(`native  ${native}`);
console.log(`browser ${web.report}`);
console.log(`browser frame / native frame: ${ratio.toFixed(2)} (goal <= ${kGoals.frameRatio})`);
console.log(`page load to first drawn frame: ${Math.round(web.firstFrameMs)} ms (goal <= ${kGoals.firstFrameMs})`);
const files = sizes();
for (const f of files) console.log(`  ${f.name.padEnd(22)} ${mb(f.raw).padStart(9)} raw ${mb(f.gzipped).padStart(9)} gzipped`);
const total = files.reduce((t, f) => ({ raw: t.raw + f.raw, gzipped: t.gzipped + f.gzipped }), { raw: 0, gzipped: 0 });
console.log(`download: ${mb(total.raw)} raw, ${mb(total.gzipped)} gzipped (goal <= ${mb(kGoals.gzippedBytes)} gzipped)`);

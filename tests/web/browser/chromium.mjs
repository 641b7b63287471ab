// Debian's Chromium, started by playwright-core over the DevTools protocol (never a browser of
// playwright's own), drawing WebGL 2 with SwiftShader; the game page served from build/web/.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { startServer } from '../../../scripts/web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const pageDir = process.env.CRASHWAY_PAGE_DIR || path.join(here, '..', '..', '..', 'build', 'web');

// CHROMIUM names the browser, else the chromium found on PATH.
export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

export const kFlags = [
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
  '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
];

// A phone held upright: 360 x 640 CSS pixels at a device pixel ratio of 2, touch screen.
export const kPhone = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

// The served page and a browser with a profile of its own (kept across reloads, so the save
// folder and the offline copy persist as on a phone). stopServer() takes the page off the
// network; close() ends both. `options` go to the browser context (serviceWorkers: 'block').
export async function openBrowser(options = {}) {
  const { server, url } = await startServer(pageDir, 0);
  const profile = mkdtempSync(path.join(os.tmpdir(), 'crashway-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(), headless: true, args: kFlags, ...kPhone, ...options,
  });
  const stopServer = () => {
    server.close();
    server.closeAllConnections();
  };
  return {
    url,
    context,
    stopServer,
    async close() {
      await context.close();
      stopServer();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

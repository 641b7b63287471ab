// The page around the game: checks WebGL 2, shows the loading bar, keeps the save folder in
// IndexedDB, lets only one tab save, resumes sound on the first touch, pauses and mutes while
// the tab is hidden, and offers full screen. The game itself is crashway.js / crashway.wasm.
'use strict';

(function () {
  const SAVE_DIR = '/save';
  const SAVE_LOCK = 'crashway-save';
  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');

  function showProblem(text) {
    $('loading').hidden = true;
    $('fullscreen').hidden = true;
    $('problem-text').textContent = text;
    $('problem').hidden = false;
  }

  function showNotice(text) {
    $('notice').textContent = text;
    $('notice').hidden = false;
  }

  function setProgress(fraction, text) {
    const percent = Math.round(Math.max(0, Math.min(1, fraction)) * 100);
    $('loading-fill').style.width = percent + '%';
    $('loading').setAttribute('aria-valuenow', String(percent));
    if (text) $('loading-text').textContent = text;
  }

  function hasWebGL2() {
    try {
      return !!document.createElement('canvas').getContext('webgl2');
    } catch (e) {
      return false;
    }
  }

  // The context menu, pinch zoom and double-tap zoom never reach the page; the game reads
  // touches itself (each finger on its own, so a second finger does not end a hold).
  for (const type of ['contextmenu', 'gesturestart', 'dblclick']) {
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });
  }
  document.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });

  // Only one tab saves: the first to hold the lock. Another plays without saving, as a second
  // running copy of the desktop game does. Resolves true when this tab saves.
  function takeSaveLock() {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise((resolve) => {
      navigator.locks
        .request(SAVE_LOCK, { ifAvailable: true }, (lock) => {
          resolve(lock !== null);
          return lock ? new Promise(() => {}) : undefined;  // held while the tab lives
        })
        .catch(() => resolve(true));
    });
  }

  // Writes the save folder back to IndexedDB; a save arriving while one is written is written
  // right after it, so the last one always lands.
  const saver = { busy: false, again: false, enabled: false };
  function writeSaves() {
    if (!saver.enabled) return;
    if (saver.busy) {
      saver.again = true;
      return;
    }
    saver.busy = true;
    FS.syncfs(false, (err) => {
      saver.busy = false;
      if (err) console.warn('crashway: the save could not be written to the browser storage: ' + err);
      window.crashwaySavesWritten = (window.crashwaySavesWritten || 0) + 1;
      if (saver.again) {
        saver.again = false;
        writeSaves();
      }
    });
  }

  function audioContext() {
    return typeof Module !== 'undefined' && Module.SDL2 && Module.SDL2.audioContext;
  }

  // Browsers start sound only after a touch, a click or a key.
  function resumeSound() {
    const ctx = audioContext();
    if (ctx && ctx.state === 'suspended' && !document.hidden) ctx.resume();
  }
  for (const type of ['touchend', 'pointerdown', 'keydown']) {
    document.addEventListener(type, resumeSound, { capture: true });
  }

  // A hidden tab is a phone gone to its home screen: the game stands still and is silent.
  document.addEventListener('visibilitychange', () => {
    if (typeof Module === 'undefined' || !Module.pauseMainLoop) return;
    const ctx = audioContext();
    if (document.hidden) {
      Module.pauseMainLoop();
      if (ctx) ctx.suspend();
    } else {
      Module.resumeMainLoop();
      if (ctx) ctx.resume();
    }
  });

  function setUpFullscreen() {
    const button = $('fullscreen');
    const root = document.documentElement;
    if (!root.requestFullscreen) return;
    const update = () => { button.hidden = !!document.fullscreenElement; };
    button.addEventListener('click', () => {
      root.requestFullscreen({ navigationUI: 'hide' })
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('portrait'))
        .catch(() => {});
    });
    document.addEventListener('fullscreenchange', update);
    update();
  }

  // scripts/web/bench.mjs sets window.crashwayBench = {script, frames} before the page runs:
  // the game plays that script and times that many frames, as --bench-frames does natively.
  function gameArguments() {
    const args = ['--scene', '/content/scene.json', '--prefs', SAVE_DIR + '/progress.db'];
    const bench = window.crashwayBench;
    if (bench) args.push('--seed', '1', '--script', '/bench/script.txt', '--bench-frames', String(bench.frames));
    return args;
  }

  const gameErrors = [];

  function start(saves) {
    window.Module = {
      canvas,
      arguments: gameArguments(),
      // The page tells the game whether another tab holds the save (engine/prefs reads it).
      crashwaySaveHeldElsewhere: !saves,
      preRun: [() => {
        if (window.crashwayBench) {
          FS.mkdir('/bench');
          FS.writeFile('/bench/script.txt', window.crashwayBench.script);
        }
        FS.mkdir(SAVE_DIR);
        FS.mount(IDBFS, {}, SAVE_DIR);
        addRunDependency('crashway-save-folder');
        FS.syncfs(true, (err) => {
          if (err) console.warn('crashway: the browser storage could not be read: ' + err);
          saver.enabled = saves;
          removeRunDependency('crashway-save-folder');
        });
      }],
      // Called by the game after each save it wrote into the save folder.
      crashwaySaved: writeSaves,
      setStatus(text) {
        const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
        if (m) setProgress(Number(m[1]) / Number(m[2]), 'Loading…');
      },
      onRuntimeInitialized() {
        setProgress(1, 'Starting…');
      },
      postRun: [() => {
        // The game hands its frames to the page unless it could not start (a broken content
        // file, no drawing context): then it has said why on its error output.
        if (typeof Browser !== 'undefined' && Browser.mainLoop && !Browser.mainLoop.func) {
          showProblem('The game could not start: ' + (gameErrors.join(' ') || 'it ended at once') + '.');
          return;
        }
        $('loading').hidden = true;
        setUpFullscreen();
        canvas.focus();
        window.crashwayStarted = true;
        // The game's loop draws its first frame in the next animation frame, before this one.
        requestAnimationFrame(() => { window.crashwayFirstFrameMs = performance.now(); });
      }],
      print(text) { console.log(text); },
      printErr(text) {
        gameErrors.push(text);
        console.warn(text);
      },
      onAbort(what) {
        showProblem('The game stopped with an error (' + what + '). Reload the page to try again.');
      },
    };
    if (!saves) showNotice('The game is open in another tab: progress here is not saved');
    const script = document.createElement('script');
    script.src = 'crashway.js';
    script.async = true;
    script.onerror = () => showProblem('The game could not be loaded. Check the connection and reload the page.');
    document.body.appendChild(script);
  }

  window.addEventListener('error', (e) => {
    if (!window.crashwayStarted) showProblem('The game could not start: ' + (e.message || 'an unknown error') + '.');
  });

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('crashway: no offline copy: ' + e));
  }

  if (!hasWebGL2()) {
    showProblem('This browser cannot draw the game: it needs WebGL 2, which is missing or switched off.');
    return;
  }
  setProgress(0, 'Loading…');
  takeSaveLock().then(start);
})();

// The page around the game: the loading bar while the files arrive, the 512 by 911 screen
// fitted into the viewport, the first finger (or the mouse) as the touch, Escape and the
// browser's Back as the back key, the game paused while the page is hidden, and the save
// folder kept in IndexedDB. window.sugaryGame is what the host and the browser test call.
'use strict';

(function () {
  const DESIGN_W = 512;
  const DESIGN_H = 911;
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const loadingFill = document.getElementById('loading-fill');
  const loadingStatus = document.getElementById('loading-status');
  let running = false;

  // [SECTION] Fitting the screen: one scale, as large as fits; bars at the sides or top.
  function fit() {
    const vw = window.innerWidth;
    const vh = window.innerHeight;
    const scale = Math.min(vw / DESIGN_W, vh / DESIGN_H);
    canvas.style.width = `${Math.floor(DESIGN_W * scale)}px`;
    canvas.style.height = `${Math.floor(DESIGN_H * scale)}px`;
  }
  window.addEventListener('resize', fit);
  fit();

  // [SECTION] Loading bar, fed by the loader's status lines ("Downloading data... (a/b)").
  function setProgress(fraction, text) {
    const percent = Math.round(Math.min(Math.max(fraction, 0), 1) * 100);
    loadingFill.style.width = `${percent}%`;
    loading.setAttribute('aria-valuenow', String(percent));
    if (text) loadingStatus.textContent = text;
  }
  function setStatus(text) {
    if (running) return;
    const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m) setProgress(Number(m[1]) / Number(m[2]), 'Loading the game\u2026');
    else if (text) loadingStatus.textContent = text.replace(/\.\.\./, '\u2026');
  }
  function fail(text) {
    loading.hidden = false;
    loading.classList.add('failed');
    loadingStatus.textContent = text;
  }

  // [SECTION] The save: a folder on IndexedDB, read in before the game starts.
  const save = {
    busy: false,
    again: false,
    landed: 0,  // copies the browser has confirmed (the browser test reads it)
    persist() {
      if (save.busy) { save.again = true; return; }
      save.busy = true;
      Module.FS.syncfs(false, (err) => {
        save.busy = false;
        if (save.again) { save.again = false; save.persist(); return; }
        if (err) console.warn('sugary: the browser did not keep the save', err);
        else save.landed += 1;
        Module._sugary_save_landed(err ? 0 : 1);
      });
    },
  };
  function mountSave() {
    const FS = Module.FS;
    FS.mkdir('/save');
    FS.mount(FS.filesystems.IDBFS, {}, '/save');
    Module.addRunDependency('sugary-save');
    FS.syncfs(true, (err) => {
      if (err) console.warn('sugary: the saved game could not be read from the browser', err);
      Module.removeRunDependency('sugary-save');
    });
  }

  // [SECTION] While the code compiles. The game's code starts compiling as soon as its
  // loader has run, on threads of the browser's own; meanwhile this page's thread unpacks
  // the packed files as they arrive and reads the save from IndexedDB. Run at the loader's
  // preInit: by default the loader does both only once the code is ready. (Making the WebGL
  // and audio contexts here too was tried: it made the first frame later, not sooner.)
  function whileCompiling() {
    mountSave();
    // The packed files, queued by the loader for after the code: unpacked as they arrive.
    const queued = Module.preRun || [];
    Module.preRun = [];
    for (const step of [].concat(queued)) step();
  }

  // [SECTION] Touch: the first pointer down is the one touch until it ends; others are ignored.
  let activePointer = null;
  function canvasPixels(e) {
    const r = canvas.getBoundingClientRect();
    return [Math.round((e.clientX - r.left) * canvas.width / r.width),
      Math.round((e.clientY - r.top) * canvas.height / r.height)];
  }
  function pointer(kind, e) {
    if (!running) return;
    const [x, y] = canvasPixels(e);
    Module._sugary_pointer(kind, x, y);
  }
  canvas.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    if (activePointer !== null || (e.pointerType === 'mouse' && e.button !== 0)) return;
    activePointer = e.pointerId;
    try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* a synthetic pointer */ }
    pointer(0, e);
  });
  canvas.addEventListener('pointermove', (e) => {
    if (e.pointerId === activePointer) pointer(1, e);
  });
  canvas.addEventListener('pointerup', (e) => {
    if (e.pointerId !== activePointer) return;
    activePointer = null;
    pointer(2, e);
  });
  canvas.addEventListener('pointercancel', (e) => {
    if (e.pointerId !== activePointer) return;
    activePointer = null;
    if (running) Module._sugary_pointer(3, 0, 0);
  });

  // [SECTION] The back key: Escape, and the browser's Back through one history entry of ours.
  window.addEventListener('keydown', (e) => {
    if (e.key === 'Escape') e.preventDefault();
  });
  window.addEventListener('keyup', (e) => {
    if (e.key === 'Escape' && running) { e.preventDefault(); Module._sugary_back(); }
  });
  function armBack() {
    if (!history.state || history.state.sugary !== 'game') history.pushState({ sugary: 'game' }, '');
  }
  window.addEventListener('popstate', () => {
    if (!running) return;
    Module._sugary_back();
    armBack();  // so the next Back comes to the game too
  });

  // [SECTION] Hidden page: the game and its sound stop until the page is shown again.
  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }
  function visibilityChanged() {
    if (!running) return;
    const hidden = document.visibilityState === 'hidden';
    Module._sugary_visibility(hidden ? 1 : 0);
    const ctx = audioContext();
    if (ctx) { if (hidden) ctx.suspend(); else ctx.resume(); }
  }
  document.addEventListener('visibilitychange', visibilityChanged);
  // Sound may start only after a touch or a key: browsers hold the audio until then.
  function unlockAudio() {
    const ctx = audioContext();
    if (ctx && ctx.state === 'suspended' && document.visibilityState !== 'hidden') ctx.resume();
  }
  window.addEventListener('pointerdown', unlockAudio, true);
  window.addEventListener('keydown', unlockAudio, true);

  // [SECTION] What the host and the browser test call.
  function parsed(ptr) {
    return JSON.parse(Module.UTF8ToString(ptr));
  }
  window.sugaryGame = {
    answer(text) { if (running) Module.ccall('sugary_host_answer', null, ['string'], [String(text)]); },
    state() { return running ? parsed(Module._sugary_probe_state()) : null; },
    // Where a named node or a board cell is, in page (CSS) pixels.
    node(name) { return running ? sugaryGame.toPage(Module.ccall('sugary_probe_node', 'number', ['string'], [name])) : null; },
    cell(col, row) { return running ? sugaryGame.toPage(Module._sugary_probe_cell(col, row)) : null; },
    toPage(ptr) {
      const p = parsed(ptr);
      if (!p) return null;
      const r = canvas.getBoundingClientRect();
      return { x: r.left + p.x / DESIGN_W * r.width, y: r.top + (1 - p.y / DESIGN_H) * r.height };
    },
    save,
    startedAt: null,   // ms since navigation when the game's code was ready to run
    mapShownAt: null,  // ms since navigation of the map's first frame
    get running() { return running; },
  };

  window.Module = {
    canvas,
    preInit: [whileCompiling],
    setStatus,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    sugarySave: save,
    // One outgoing host message to window.sugaryHost; 1 delivered, 0 no host or it failed.
    sugaryHostReceive(text) {
      const host = window.sugaryHost;
      if (!host || typeof host.receive !== 'function') return 0;
      try {
        host.receive(text);
      } catch (e) {
        console.error('sugary: sugaryHost.receive failed', e);
        return 0;
      }
      return 1;
    },
    onRuntimeInitialized() {
      window.sugaryGame.startedAt = performance.now();
      running = true;
      loading.hidden = true;
      armBack();
      canvas.focus();
    },
    onMapShown() { window.sugaryGame.mapShownAt = performance.now(); },
    onAbort(what) { running = false; fail(`The game stopped: ${what}`); },
  };
  if (typeof WebAssembly !== 'object') fail('This browser has no WebAssembly.');
  window.addEventListener('error', (e) => { if (!running) fail(`The game could not load: ${e.message}`); });
})();

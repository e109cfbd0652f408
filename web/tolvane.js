// The browser host's page side: loads tolvane.wasm, shows its virtual screen
// in the canvas at a whole-number scale, and hands it the page's mouse,
// keyboard and clipboard as the desktop host does. The module waits for
// input in one import, wait_event; Asyncify unwinds it there and this script
// rewinds it when an event comes.
"use strict";

(function () {
  const SCREEN = { width: 640, height: 480 };
  const EVENT = { MouseMove: 0, MouseDown: 1, MouseUp: 2, MouseWheel: 3, KeyDown: 4, KeyUp: 5, Char: 6, Close: 7 };
  const WIRE_FIELDS = 9; // host::WireEvent: type x y button wheel key ch mods time
  const ASYNCIFY_STACK = 1 << 20;
  const BELL_MS = 80;
  const PASTE_WAIT_MS = 100;

  const canvas = document.getElementById("screen");
  const status = document.getElementById("status");
  const context = canvas.getContext("2d");
  const image = context.createImageData(SCREEN.width, SCREEN.height);
  const imageWords = new Uint32Array(image.data.buffer);

  // --- Windows-1252 ---------------------------------------------------------

  // Code points of bytes 0x80..0x9F; the five undefined bytes keep their own.
  const HIGH = [
    0x20ac, 0x81, 0x201a, 0x192, 0x201e, 0x2026, 0x2020, 0x2021, 0x2c6, 0x2030, 0x160, 0x2039, 0x152, 0x8d, 0x17d,
    0x8f, 0x90, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014, 0x2dc, 0x2122, 0x161, 0x203a, 0x153, 0x9d,
    0x17e, 0x178,
  ];

  function byteOf(codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xa0 && codePoint <= 0xff)) return codePoint;
    const i = HIGH.indexOf(codePoint);
    return i < 0 ? -1 : 0x80 + i;
  }

  function toCp1252(text) {
    const bytes = [];
    for (const ch of text) {
      const b = byteOf(ch.codePointAt(0));
      if (b >= 0) bytes.push(b);
    }
    return Uint8Array.from(bytes);
  }

  function fromCp1252(bytes) {
    let text = "";
    for (const b of bytes) text += String.fromCodePoint(b >= 0x80 && b < 0xa0 ? HIGH[b - 0x80] : b);
    return text;
  }

  // --- keys -------------------------------------------------------------------

  const VK = {
    Backspace: 0x08, Tab: 0x09, Clear: 0x0c, Enter: 0x0d, Shift: 0x10, Control: 0x11, Alt: 0x12, Escape: 0x1b,
    " ": 0x20, PageUp: 0x21, PageDown: 0x22, End: 0x23, Home: 0x24, ArrowLeft: 0x25, ArrowUp: 0x26,
    ArrowRight: 0x27, ArrowDown: 0x28, Insert: 0x2d, Delete: 0x2e,
  };
  const VK_BY_CODE = {
    Semicolon: 0xba, Equal: 0xbb, Comma: 0xbc, Minus: 0xbd, Period: 0xbe, Slash: 0xbf, Backquote: 0xc0,
    BracketLeft: 0xdb, Backslash: 0xdc, BracketRight: 0xdd, Quote: 0xde,
    NumpadMultiply: 0x6a, NumpadAdd: 0x6b, NumpadSubtract: 0x6d, NumpadDivide: 0x6f, NumpadEnter: 0x0d,
  };

  // The virtual-key code of a key, 0 when the program has none for it. Letters
  // and digits follow the layout where it has Latin ones, else their place
  // on the keyboard, as Windows does.
  function virtualKey(e) {
    if (e.code.startsWith("Numpad")) {
      if (/^[0-9]$/.test(e.key)) return 0x60 + Number(e.key);
      if (e.code === "NumpadDecimal" && e.key !== "Delete") return 0x6e;
      if (VK_BY_CODE[e.code]) return VK_BY_CODE[e.code];
    }
    if (/^[a-zA-Z]$/.test(e.key)) return e.key.toUpperCase().charCodeAt(0);
    if (/^[0-9]$/.test(e.key) && e.code.startsWith("Digit")) return e.key.charCodeAt(0);
    const f = /^F([1-9]|1[0-2])$/.exec(e.key);
    if (f) return 0x70 + Number(f[1]) - 1;
    if (VK[e.key]) return VK[e.key];
    if (VK_BY_CODE[e.code]) return VK_BY_CODE[e.code];
    const place = /^(?:Key([A-Z])|Digit([0-9]))$/.exec(e.code);
    if (place) return (place[1] || place[2]).charCodeAt(0);
    return 0;
  }

  function modifiers(e) {
    return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
  }

  // Keys the browser would act on itself; the program gets them instead.
  function keepFromBrowser(e, key) {
    if (key === VK.Tab || key === VK.Enter || key === VK.Escape || key === VK.Backspace) return true;
    if (key >= 0x70 && key <= 0x7b) return true; // F1..F12
    if (key >= VK.PageUp && key <= VK.ArrowDown) return true;
    if (key === VK[" "] || key === VK.Alt) return true;
    if (e.altKey) return true;
    return false;
  }

  // --- the clipboard ------------------------------------------------------------

  // The program's own copies land here and in the system clipboard; a paste
  // takes the text the browser's paste event brings.
  let clipboard = "";

  function copyToSystem(text) {
    clipboard = text;
    if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(text).catch(() => {});
  }

  // --- the module -------------------------------------------------------------------

  let exports = null;
  let helpFile = new Uint8Array(0);
  const queue = [];
  let state = "running"; // running | waiting | rewinding | ended
  let asyncifyData = 0;
  let wire = 0; // where the waiting call wants its event
  let waitTimer = 0;
  let wakeResult = 0; // what wait_event returns once rewound
  let bellTimer = 0;
  let firstPaintMs = null; // since the page began to load
  const started = performance.now();
  const now = () => Math.floor(performance.now() - started) >>> 0;

  function memory() {
    return exports.memory.buffer;
  }

  function writeEvent(ptr, event) {
    const view = new Int32Array(memory(), ptr, WIRE_FIELDS);
    view.set([event.type, event.x, event.y, event.button, event.wheel, event.key, event.ch, event.mods, event.time]);
  }

  const tolvaneImports = {
    wait_event(ptr, timeoutMs) {
      if (state === "rewinding") {
        exports.asyncify_stop_rewind();
        state = "running";
        if (wakeResult) writeEvent(ptr, queue.shift());
        return wakeResult;
      }
      if (queue.length > 0) {
        writeEvent(ptr, queue.shift());
        return 1;
      }
      if (timeoutMs === 0) return 0;
      wire = ptr;
      if (timeoutMs > 0) waitTimer = setTimeout(() => wake(0), timeoutMs);
      new Int32Array(memory(), asyncifyData, 2).set([asyncifyData + 8, asyncifyData + 8 + ASYNCIFY_STACK]);
      exports.asyncify_start_unwind(asyncifyData);
      state = "unwinding";
      return 0;
    },
    present(ptr, width, height) {
      if (width !== SCREEN.width || height !== SCREEN.height) return;
      const pixels = new Uint32Array(memory(), ptr, width * height);
      for (let i = 0; i < pixels.length; i++) {
        const p = pixels[i]; // 0x00RRGGBB
        imageWords[i] = 0xff000000 | ((p & 0xff) << 16) | (p & 0xff00) | ((p >>> 16) & 0xff);
      }
      context.putImageData(image, 0, 0);
      if (firstPaintMs === null) firstPaintMs = performance.now();
    },
    now,
    clipboard_length() {
      return toCp1252(clipboard).length;
    },
    clipboard_read(ptr, length) {
      new Uint8Array(memory(), ptr, length).set(toCp1252(clipboard).subarray(0, length));
    },
    clipboard_write(ptr, length) {
      copyToSystem(fromCp1252(new Uint8Array(memory(), ptr, length).slice()));
    },
    beep() {
      canvas.style.filter = "invert(1)";
      clearTimeout(bellTimer);
      bellTimer = setTimeout(() => (canvas.style.filter = ""), BELL_MS);
    },
  };

  // Runs the module until it waits or ends.
  function enter() {
    let code;
    try {
      code = exports.tolvane_run(SCREEN.width, SCREEN.height);
    } catch (error) {
      state = "ended";
      status.textContent = "Tolvane stopped with an error (" + error.message + "). Reload the page to start it again.";
      notifyIdle();
      throw error;
    }
    if (state === "unwinding") {
      exports.asyncify_stop_unwind();
      state = "waiting";
      notifyIdle();
      return;
    }
    state = "ended";
    status.textContent = "Tolvane has ended" + (code ? " (status " + code + ")" : "") + ". Reload the page to start it again.";
    notifyIdle();
  }

  function wake(result) {
    if (state !== "waiting") return;
    clearTimeout(waitTimer);
    wakeResult = result;
    state = "rewinding";
    exports.asyncify_start_rewind(asyncifyData);
    enter();
  }

  function post(event) {
    if (state === "ended") return;
    queue.push(Object.assign({ x: 0, y: 0, button: 0, wheel: 0, key: 0, ch: 0, mods: 0, time: now() }, event));
    if (state === "waiting") wake(1);
  }

  // --- tests and tools may wait for the program to be idle ------------------------

  let idleWaiters = [];
  function notifyIdle() {
    if (queue.length > 0 && state === "waiting") return;
    const waiters = idleWaiters;
    idleWaiters = [];
    for (const resolve of waiters) resolve(state);
  }
  function whenIdle() {
    if ((state === "waiting" && queue.length === 0) || state === "ended") return Promise.resolve(state);
    return new Promise((resolve) => idleWaiters.push(resolve));
  }

  // --- WASI, just enough for the help file ------------------------------------------

  const WASI_ERRNO = { SUCCESS: 0, BADF: 8, INVAL: 28, NOENT: 44, NOSYS: 52 };
  const PREOPEN_FD = 3;
  const PREOPEN_DIR = "/tolvane";
  const HELP_NAME = "TOLVANE.HLP";
  const files = new Map(); // fd -> { bytes, position }
  let nextFd = PREOPEN_FD + 1;
  const textDecoder = new TextDecoder();

  function view() {
    return new DataView(memory());
  }

  const wasi = {
    args_get: () => WASI_ERRNO.SUCCESS,
    args_sizes_get(countPtr, sizePtr) {
      view().setUint32(countPtr, 0, true);
      view().setUint32(sizePtr, 0, true);
      return WASI_ERRNO.SUCCESS;
    },
    environ_get: () => WASI_ERRNO.SUCCESS,
    environ_sizes_get(countPtr, sizePtr) {
      view().setUint32(countPtr, 0, true);
      view().setUint32(sizePtr, 0, true);
      return WASI_ERRNO.SUCCESS;
    },
    fd_prestat_get(fd, ptr) {
      if (fd !== PREOPEN_FD) return WASI_ERRNO.BADF;
      view().setUint8(ptr, 0); // a directory
      view().setUint32(ptr + 4, PREOPEN_DIR.length, true);
      return WASI_ERRNO.SUCCESS;
    },
    fd_prestat_dir_name(fd, ptr, length) {
      if (fd !== PREOPEN_FD) return WASI_ERRNO.BADF;
      new Uint8Array(memory(), ptr, length).set(new TextEncoder().encode(PREOPEN_DIR).subarray(0, length));
      return WASI_ERRNO.SUCCESS;
    },
    path_open(dirFd, _lookup, pathPtr, pathLength, _oflags, _rightsBase, _rightsInheriting, _fdflags, fdPtr) {
      if (dirFd !== PREOPEN_FD) return WASI_ERRNO.BADF;
      const path = textDecoder.decode(new Uint8Array(memory(), pathPtr, pathLength));
      if (path.toUpperCase() !== HELP_NAME || helpFile.length === 0) return WASI_ERRNO.NOENT;
      const fd = nextFd++;
      files.set(fd, { bytes: helpFile, position: 0 });
      view().setUint32(fdPtr, fd, true);
      return WASI_ERRNO.SUCCESS;
    },
    fd_read(fd, iovs, iovsLength, readPtr) {
      const file = files.get(fd);
      if (!file) return WASI_ERRNO.BADF;
      let total = 0;
      for (let i = 0; i < iovsLength; i++) {
        const buf = view().getUint32(iovs + i * 8, true);
        const len = view().getUint32(iovs + i * 8 + 4, true);
        const chunk = file.bytes.subarray(file.position, file.position + len);
        new Uint8Array(memory(), buf, chunk.length).set(chunk);
        file.position += chunk.length;
        total += chunk.length;
        if (chunk.length < len) break;
      }
      view().setUint32(readPtr, total, true);
      return WASI_ERRNO.SUCCESS;
    },
    fd_seek(fd, offset, whence, resultPtr) {
      const file = files.get(fd);
      if (!file) return WASI_ERRNO.BADF;
      const base = [0, file.position, file.bytes.length][whence];
      const position = base === undefined ? -1 : base + Number(offset);
      if (position < 0) return WASI_ERRNO.INVAL;
      file.position = position;
      view().setBigUint64(resultPtr, BigInt(position), true);
      return WASI_ERRNO.SUCCESS;
    },
    fd_close(fd) {
      return files.delete(fd) ? WASI_ERRNO.SUCCESS : WASI_ERRNO.BADF;
    },
    fd_fdstat_get(fd, ptr) {
      const isFile = files.has(fd);
      if (!isFile && fd > PREOPEN_FD) return WASI_ERRNO.BADF;
      // filetype: 4 regular file, 3 directory, 2 character device
      view().setUint8(ptr, isFile ? 4 : fd === PREOPEN_FD ? 3 : 2);
      view().setUint16(ptr + 2, 0, true);
      view().setBigUint64(ptr + 8, 0xffffffffn, true);
      view().setBigUint64(ptr + 16, 0xffffffffn, true);
      return WASI_ERRNO.SUCCESS;
    },
    fd_fdstat_set_flags: () => WASI_ERRNO.SUCCESS,
    fd_write(fd, iovs, iovsLength, writtenPtr) {
      let text = "";
      let total = 0;
      for (let i = 0; i < iovsLength; i++) {
        const buf = view().getUint32(iovs + i * 8, true);
        const len = view().getUint32(iovs + i * 8 + 4, true);
        text += textDecoder.decode(new Uint8Array(memory(), buf, len));
        total += len;
      }
      if (fd === 1 || fd === 2) console.log(text);
      view().setUint32(writtenPtr, total, true);
      return fd === 1 || fd === 2 ? WASI_ERRNO.SUCCESS : WASI_ERRNO.BADF;
    },
    proc_exit(code) {
      throw new Error("tolvane.wasm exited with status " + code);
    },
  };
  const wasiImports = new Proxy(wasi, { get: (target, name) => target[name] || (() => WASI_ERRNO.NOSYS) });

  // --- input from the page ----------------------------------------------------------

  let scale = 1;

  function fitScale() {
    const asked = Number(new URLSearchParams(location.search).get("scale"));
    const room = Math.floor(Math.min(window.innerWidth / SCREEN.width, (window.innerHeight - 8) / SCREEN.height));
    scale = Number.isInteger(asked) && asked >= 1 && asked <= 16 ? asked : Math.max(1, room);
    canvas.style.width = SCREEN.width * scale + "px";
    canvas.style.height = SCREEN.height * scale + "px";
  }

  function mouse(type, e, extra) {
    const rect = canvas.getBoundingClientRect();
    const x = Math.min(SCREEN.width - 1, Math.max(0, Math.floor((e.clientX - rect.left) / scale)));
    const y = Math.min(SCREEN.height - 1, Math.max(0, Math.floor((e.clientY - rect.top) / scale)));
    post(Object.assign({ type, x, y, mods: modifiers(e) }, extra));
  }

  function listen() {
    canvas.addEventListener("mousemove", (e) => mouse(EVENT.MouseMove, e));
    canvas.addEventListener("mousedown", (e) => {
      if (e.button !== 0 && e.button !== 2) return;
      canvas.focus();
      e.preventDefault();
      mouse(EVENT.MouseDown, e, { button: e.button === 0 ? 0 : 1 });
    });
    // The button may come up outside the canvas, as a drag ends.
    window.addEventListener("mouseup", (e) => {
      if (e.button !== 0 && e.button !== 2) return;
      mouse(EVENT.MouseUp, e, { button: e.button === 0 ? 0 : 1 });
    });
    canvas.addEventListener("contextmenu", (e) => e.preventDefault());
    canvas.addEventListener(
      "wheel",
      (e) => {
        e.preventDefault();
        if (e.deltaY !== 0) mouse(EVENT.MouseWheel, e, { wheel: e.deltaY < 0 ? 1 : -1 });
      },
      { passive: false }
    );

    let heldPaste = null; // the keystroke of a paste, until the paste event brings the text
    canvas.addEventListener("keydown", (e) => {
      const key = virtualKey(e);
      if (key === 0) return;
      const event = { type: EVENT.KeyDown, key, mods: modifiers(e) };
      const isPaste = (e.ctrlKey && key === 0x56) || (e.shiftKey && key === VK.Insert);
      if (isPaste) {
        // Let the browser fire its paste event, which alone may read the clipboard.
        heldPaste = event;
        setTimeout(() => releasePaste(), PASTE_WAIT_MS);
        return;
      }
      if (keepFromBrowser(e, key) || e.ctrlKey) e.preventDefault();
      post(event);
      // Typed text; with Ctrl or Alt Windows types nothing (AltGr aside).
      const altGr = e.getModifierState("AltGraph");
      if ([...e.key].length === 1 && (altGr || (!e.ctrlKey && !e.altKey))) {
        e.preventDefault();
        const ch = byteOf(e.key.codePointAt(0));
        if (ch >= 0x20 && ch !== 0x7f) post({ type: EVENT.Char, ch, mods: modifiers(e) });
      }
    });
    canvas.addEventListener("keyup", (e) => {
      const key = virtualKey(e);
      if (key === 0) return;
      e.preventDefault();
      post({ type: EVENT.KeyUp, key, mods: modifiers(e) });
    });
    function releasePaste() {
      if (heldPaste) post(heldPaste);
      heldPaste = null;
    }
    document.addEventListener("paste", (e) => {
      e.preventDefault();
      clipboard = e.clipboardData ? e.clipboardData.getData("text/plain") : clipboard;
      releasePaste();
    });
    window.addEventListener("resize", fitScale);
  }

  // --- start --------------------------------------------------------------------------

  async function fetchHelp() {
    try {
      const response = await fetch(HELP_NAME);
      if (response.ok) return new Uint8Array(await response.arrayBuffer());
    } catch (_) {
      // Help shows its own message when the file is not there.
    }
    return new Uint8Array(0);
  }

  async function start() {
    if (typeof WebAssembly !== "object") {
      status.textContent =
        "This browser cannot run WebAssembly, which Tolvane needs. Use a current Firefox, Chrome, Edge or Safari, " +
        "or turn WebAssembly back on if it was switched off.";
      return;
    }
    fitScale();
    const [module, help] = await Promise.all([
      fetch("tolvane.wasm").then((r) => {
        if (!r.ok) throw new Error("tolvane.wasm: " + r.status + " " + r.statusText);
        return r.arrayBuffer();
      }),
      fetchHelp(),
    ]);
    helpFile = help;
    const instance = await WebAssembly.instantiate(module, {
      tolvane: tolvaneImports,
      wasi_snapshot_preview1: wasiImports,
    });
    exports = instance.instance.exports;
    exports._initialize();
    asyncifyData = exports.malloc(ASYNCIFY_STACK + 8);
    status.textContent = "";
    canvas.hidden = false;
    listen();
    canvas.focus();
    enter();
  }

  window.tolvane = {
    started: start().catch((error) => {
      status.textContent = "Tolvane could not start: " + error.message;
      throw error;
    }),
    whenIdle,
    get state() {
      return state;
    },
    get firstPaintMs() {
      return firstPaintMs;
    },
  };
})();

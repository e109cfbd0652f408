// The browser host's page side: loads tolvane.wasm, shows its virtual screen
// in the canvas scaled to fit the window, and hands it the page's pointer,
// keyboard, touch and clipboard as the desktop host does. Over the canvas
// lies an accessible view of the program's windows, made from the state the
// runner's dump gives, for screen readers and for the on-screen keyboard.
// The module waits for input in one import, wait_event; Asyncify unwinds it
// there and this script rewinds it when an event comes.
"use strict";

(function () {
  const SCREEN = { width: 640, height: 480 };
  const EVENT = { MouseMove: 0, MouseDown: 1, MouseUp: 2, MouseWheel: 3, KeyDown: 4, KeyUp: 5, Char: 6, Close: 7 };
  const WIRE_FIELDS = 9; // host::WireEvent: type x y button wheel key ch mods time
  const ASYNCIFY_STACK = 1 << 20;
  const BELL_MS = 80;
  const PASTE_WAIT_MS = 100;
  const LONG_PRESS_MS = 600; // a finger held this long on a box copies it
  const SAID_MS = 2500; // how long the page shows what a long press did

  const canvas = document.getElementById("screen");
  const stage = document.getElementById("stage");
  const view = document.getElementById("view");
  const announcer = document.getElementById("announce");
  const notice = document.getElementById("notice");
  const status = document.getElementById("status");
  const insecure = document.getElementById("insecure");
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
  let copyWatcher = null; // told how the program's next copy went, while a long press waits for it

  function copyToSystem(text) {
    clipboard = text;
    const written =
      navigator.clipboard && navigator.clipboard.writeText
        ? navigator.clipboard.writeText(text)
        : Promise.reject(new Error("no system clipboard"));
    written.catch(() => {});
    if (copyWatcher) copyWatcher(written);
    copyWatcher = null;
  }

  // Says something for a moment, on the page and to a screen reader.
  let noticeTimer = 0;
  function say(text) {
    notice.textContent = text;
    notice.hidden = false;
    announcer.textContent = text;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => (notice.hidden = true), SAID_MS);
  }

  // --- the module -------------------------------------------------------------------

  const utf8 = new TextDecoder();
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
    wants_state() {
      return queue.length === 0 ? 1 : 0;
    },
    state(ptr, length) {
      showState(utf8.decode(new Uint8Array(memory(), ptr, length)));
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

  function memoryView() {
    return new DataView(memory());
  }

  const wasi = {
    args_get: () => WASI_ERRNO.SUCCESS,
    args_sizes_get(countPtr, sizePtr) {
      memoryView().setUint32(countPtr, 0, true);
      memoryView().setUint32(sizePtr, 0, true);
      return WASI_ERRNO.SUCCESS;
    },
    environ_get: () => WASI_ERRNO.SUCCESS,
    environ_sizes_get(countPtr, sizePtr) {
      memoryView().setUint32(countPtr, 0, true);
      memoryView().setUint32(sizePtr, 0, true);
      return WASI_ERRNO.SUCCESS;
    },
    fd_prestat_get(fd, ptr) {
      if (fd !== PREOPEN_FD) return WASI_ERRNO.BADF;
      memoryView().setUint8(ptr, 0); // a directory
      memoryView().setUint32(ptr + 4, PREOPEN_DIR.length, true);
      return WASI_ERRNO.SUCCESS;
    },
    fd_prestat_dir_name(fd, ptr, length) {
      if (fd !== PREOPEN_FD) return WASI_ERRNO.BADF;
      new Uint8Array(memory(), ptr, length).set(new TextEncoder().encode(PREOPEN_DIR).subarray(0, length));
      return WASI_ERRNO.SUCCESS;
    },
    path_open(dirFd, _lookup, pathPtr, pathLength, _oflags, _rightsBase, _rightsInheriting, _fdflags, fdPtr) {
      if (dirFd !== PREOPEN_FD) return WASI_ERRNO.BADF;
      const path = utf8.decode(new Uint8Array(memory(), pathPtr, pathLength));
      if (path.toUpperCase() !== HELP_NAME || helpFile.length === 0) return WASI_ERRNO.NOENT;
      const fd = nextFd++;
      files.set(fd, { bytes: helpFile, position: 0 });
      memoryView().setUint32(fdPtr, fd, true);
      return WASI_ERRNO.SUCCESS;
    },
    fd_read(fd, iovs, iovsLength, readPtr) {
      const file = files.get(fd);
      if (!file) return WASI_ERRNO.BADF;
      let total = 0;
      for (let i = 0; i < iovsLength; i++) {
        const buf = memoryView().getUint32(iovs + i * 8, true);
        const len = memoryView().getUint32(iovs + i * 8 + 4, true);
        const chunk = file.bytes.subarray(file.position, file.position + len);
        new Uint8Array(memory(), buf, chunk.length).set(chunk);
        file.position += chunk.length;
        total += chunk.length;
        if (chunk.length < len) break;
      }
      memoryView().setUint32(readPtr, total, true);
      return WASI_ERRNO.SUCCESS;
    },
    fd_seek(fd, offset, whence, resultPtr) {
      const file = files.get(fd);
      if (!file) return WASI_ERRNO.BADF;
      const base = [0, file.position, file.bytes.length][whence];
      const position = base === undefined ? -1 : base + Number(offset);
      if (position < 0) return WASI_ERRNO.INVAL;
      file.position = position;
      memoryView().setBigUint64(resultPtr, BigInt(position), true);
      return WASI_ERRNO.SUCCESS;
    },
    fd_close(fd) {
      return files.delete(fd) ? WASI_ERRNO.SUCCESS : WASI_ERRNO.BADF;
    },
    fd_fdstat_get(fd, ptr) {
      const isFile = files.has(fd);
      if (!isFile && fd > PREOPEN_FD) return WASI_ERRNO.BADF;
      // filetype: 4 regular file, 3 directory, 2 character device
      memoryView().setUint8(ptr, isFile ? 4 : fd === PREOPEN_FD ? 3 : 2);
      memoryView().setUint16(ptr + 2, 0, true);
      memoryView().setBigUint64(ptr + 8, 0xffffffffn, true);
      memoryView().setBigUint64(ptr + 16, 0xffffffffn, true);
      return WASI_ERRNO.SUCCESS;
    },
    fd_fdstat_set_flags: () => WASI_ERRNO.SUCCESS,
    fd_write(fd, iovs, iovsLength, writtenPtr) {
      let text = "";
      let total = 0;
      for (let i = 0; i < iovsLength; i++) {
        const buf = memoryView().getUint32(iovs + i * 8, true);
        const len = memoryView().getUint32(iovs + i * 8 + 4, true);
        text += utf8.decode(new Uint8Array(memory(), buf, len));
        total += len;
      }
      if (fd === 1 || fd === 2) console.log(text);
      memoryView().setUint32(writtenPtr, total, true);
      return fd === 1 || fd === 2 ? WASI_ERRNO.SUCCESS : WASI_ERRNO.BADF;
    },
    proc_exit(code) {
      throw new Error("tolvane.wasm exited with status " + code);
    },
  };
  const wasiImports = new Proxy(wasi, { get: (target, name) => target[name] || (() => WASI_ERRNO.NOSYS) });

  // --- the accessible view ------------------------------------------------------------

  // At each wait the module hands over its windows as the runner's dump
  // writes them. Each window becomes a dialog named by its caption, each
  // control the element a screen reader knows, placed over its picture; the
  // element of the program's focused control holds the page's focus.
  let lastState = "";
  let windows = []; // the dump's windows, the top of the Z order first
  let windowViews = new Map(); // key -> { element, signature, data, update }
  let nextId = 0;
  let focusKey = null;
  let movingFocus = false; // the page itself is moving the focus
  let composing = false; // an input method is composing in an edit field
  let shownOnce = false;
  let mainKey = null; // the window the program showed first: its main screen

  const elementId = () => "tv" + nextId++;
  const plain = (text) => text.replace(/&(.)/g, "$1").replace(/\r?\n|\r/g, " ").trim();
  const isText = (c) => (c.class === "STATIC" || c.class === "BorStatic") && c.visible && plain(c.text) !== "";
  const isRadio = (c) => c.class === "BorRadio";

  function place(element, rect, origin) {
    element.style.left = (rect[0] - origin[0]) * scale + "px";
    element.style.top = (rect[1] - origin[1]) * scale + "px";
    element.style.width = Math.max(0, rect[2] - rect[0]) * scale + "px";
    element.style.height = Math.max(0, rect[3] - rect[1]) * scale + "px";
  }

  function gap(a, b) {
    const dx = Math.max(0, a[0] - b[2], b[0] - a[2]);
    const dy = Math.max(0, a[1] - b[3], b[1] - a[3]);
    return Math.hypot(dx, dy);
  }

  function union(rects) {
    return [
      Math.min(...rects.map((r) => r[0])), Math.min(...rects.map((r) => r[1])),
      Math.max(...rects.map((r) => r[2])), Math.max(...rects.map((r) => r[3])),
    ];
  }

  // The texts that name a control: the text beside it on its row, else the
  // nearest one, with the lines that continue it below at the same left edge.
  function labelFinder(controls) {
    const texts = controls.map((c, i) => i).filter((i) => isText(controls[i]));
    const used = new Set();
    const free = () => texts.filter((i) => !used.has(i));
    const rectOf = (i) => controls[i].rect;
    function continued(first) {
      const lines = [first];
      for (;;) {
        const last = rectOf(lines[lines.length - 1]);
        const next = free().find(
          (i) => !lines.includes(i) && Math.abs(rectOf(i)[0] - last[0]) <= 3 && rectOf(i)[1] >= last[3] - 2 &&
            rectOf(i)[1] - last[3] <= 4
        );
        if (next === undefined) return lines;
        lines.push(next);
      }
    }
    return function labelFor(rect) {
      const byGap = (list) => list.sort((a, b) => gap(rect, rectOf(a)) - gap(rect, rectOf(b)) || rectOf(a)[1] - rectOf(b)[1]);
      const row = byGap(free().filter((i) => rectOf(i)[1] < rect[3] && rectOf(i)[3] > rect[1]));
      const first = row.length ? row[0] : byGap(free())[0];
      if (first === undefined) return [];
      const lines = continued(first);
      for (const i of lines) used.add(i);
      return lines;
    };
  }

  // The lines a window painted: its text calls by row, left to right.
  function paintedLines(texts) {
    const rows = new Map();
    for (const t of texts) {
      const text = t.text.trim();
      if (text === "") continue;
      if (!rows.has(t.y)) rows.set(t.y, []);
      rows.get(t.y).push({ x: t.x, text });
    }
    return [...rows.keys()]
      .sort((a, b) => a - b)
      .map((y) => rows.get(y).sort((a, b) => a.x - b.x).map((p) => p.text).join(" ").replace(/\s+/g, " "));
  }

  // What the view's structure depends on: a window whose controls change in
  // kind or number is made anew, else brought up to date in place.
  const signature = (w) => w.controls.map((c) => c.class + ":" + c.id + ":" + (isText(c) ? "t" : "")).join(",");

  // Presses the left button at the centre of a control, as a click there.
  function clickControl(rect) {
    const x = rect[0] + Math.floor((rect[2] - rect[0]) / 2);
    const y = rect[1] + Math.floor((rect[3] - rect[1]) / 2);
    post({ type: EVENT.MouseDown, x, y, button: 0 });
    post({ type: EVENT.MouseUp, x, y, button: 0 });
  }

  function makeWindowView(w) {
    const dialog = document.createElement("div");
    dialog.setAttribute("role", "dialog");
    dialog.tabIndex = -1;
    const updaters = [];
    const data = { window: w };
    const controlOf = (i) => data.window.controls[i];
    const labelFor = labelFinder(w.controls);
    const textIds = new Map(); // control index -> element id of a text
    const labelIds = (lines) => lines.map((i) => textIds.get(i) || textIds.set(i, elementId()).get(i)).join(" ");
    const elements = new Array(w.controls.length).fill(null);

    // Edit fields first, so that the text beside each goes to it before a
    // group of buttons takes the nearest text left.
    const editLabels = new Map();
    w.controls.forEach((c, i) => {
      if (c.class === "EDIT") editLabels.set(i, labelFor(c.rect));
    });

    let i = 0;
    while (i < w.controls.length) {
      const c = w.controls[i];
      if (isRadio(c)) {
        // A run of radio buttons in the template's order is one group.
        let end = i;
        while (end < w.controls.length && isRadio(w.controls[end])) end++;
        const members = [];
        for (let k = i; k < end; k++) members.push(k);
        const group = document.createElement("div");
        group.setAttribute("role", "radiogroup");
        const lines = labelFor(union(members.map((k) => w.controls[k].rect)));
        if (lines.length) group.setAttribute("aria-labelledby", labelIds(lines));
        else group.setAttribute("aria-label", plain(w.title));
        const name = elementId();
        for (const k of members) {
          const label = document.createElement("label");
          label.className = "control";
          const radio = document.createElement("input");
          radio.type = "radio";
          radio.name = name;
          label.append(radio, document.createTextNode(plain(w.controls[k].text)));
          // The program checks it (or not), and the view follows the
          // program before the click is over.
          radio.addEventListener("click", () => clickControl(controlOf(k).rect));
          group.append(label);
          elements[k] = radio;
          updaters.push(() => {
            const ck = controlOf(k);
            place(label, ck.rect, data.window.rect);
            label.hidden = !ck.visible;
            radio.checked = ck.checked;
            radio.disabled = !ck.enabled;
          });
        }
        dialog.append(group);
        i = end;
        continue;
      }
      const k = i++;
      let element = null;
      if (c.class === "BUTTON") {
        element = document.createElement("button");
        element.type = "button";
        element.addEventListener("click", () => clickControl(controlOf(k).rect));
        updaters.push(() => {
          element.textContent = plain(controlOf(k).text);
          element.disabled = !controlOf(k).enabled;
        });
      } else if (c.class === "EDIT") {
        element = document.createElement("input");
        element.type = "text";
        element.inputMode = "decimal";
        element.autocomplete = "off";
        element.spellcheck = false;
        element.setAttribute("autocapitalize", "off");
        element.setAttribute("autocorrect", "off");
        const lines = editLabels.get(k);
        if (lines.length) element.setAttribute("aria-labelledby", labelIds(lines));
        else element.setAttribute("aria-label", plain(w.title));
        element.addEventListener("focus", () => {
          // Focus that a screen reader moved here: the program's own focus
          // comes with a click at the end of the field.
          if (movingFocus || controlOf(k).focus) return;
          const r = controlOf(k).rect;
          const x = Math.max(r[0], r[2] - 3);
          const y = r[1] + Math.floor((r[3] - r[1]) / 2);
          post({ type: EVENT.MouseDown, x, y, button: 0 });
          post({ type: EVENT.MouseUp, x, y, button: 0 });
        });
        updaters.push(() => {
          const ck = controlOf(k);
          element.readOnly = !ck.enabled;
          if (composing && document.activeElement === element) return;
          if (element.value !== ck.text) element.value = ck.text;
          if (document.activeElement === element) element.setSelectionRange(ck.text.length, ck.text.length);
        });
      } else if (c.class === "LISTBOX") {
        element = document.createElement("ul");
        element.setAttribute("role", "listbox");
        element.tabIndex = -1;
        const lines = labelFor(c.rect);
        if (lines.length) element.setAttribute("aria-labelledby", labelIds(lines));
        else element.setAttribute("aria-label", plain(w.title));
        let itemsShown = null;
        updaters.push(() => {
          const ck = controlOf(k);
          const items = ck.items.join("\n");
          if (items !== itemsShown) {
            itemsShown = items;
            const options = ck.items.map((item, n) => {
              const option = document.createElement("li");
              option.setAttribute("role", "option");
              option.id = element.id + "-" + n;
              option.textContent = plain(item);
              // The list's blank lines, as screen readers say them.
              if (option.textContent === "") option.setAttribute("aria-label", "blank");
              return option;
            });
            element.replaceChildren(...options);
          }
          [...element.children].forEach((option, n) => option.setAttribute("aria-selected", String(n === ck.selected)));
          if (ck.selected >= 0) element.setAttribute("aria-activedescendant", element.id + "-" + ck.selected);
          else element.removeAttribute("aria-activedescendant");
        });
      } else if (isText(c)) {
        element = document.createElement("p");
        updaters.push(() => (element.textContent = plain(controlOf(k).text)));
      }
      if (!element) continue;
      element.classList.add("control");
      element.id = element.id || elementId();
      elements[k] = element;
      updaters.push(() => {
        place(element, controlOf(k).rect, data.window.rect);
        element.hidden = !controlOf(k).visible;
      });
      dialog.append(element);
    }
    // Texts that name controls get the ids the names refer to.
    for (const [k, id] of textIds) if (elements[k]) elements[k].id = id;

    const lines = document.createElement("div");
    lines.className = "lines";
    dialog.append(lines);
    let linesShown = "";
    updaters.push(() => {
      const shown = paintedLines(data.window.text);
      if (shown.join("\n") !== linesShown) {
        linesShown = shown.join("\n");
        lines.replaceChildren(...shown.map((text) => Object.assign(document.createElement("p"), { textContent: text })));
      }
      place(lines, data.window.client, data.window.rect);
    });

    function update(current) {
      data.window = current;
      dialog.setAttribute("aria-label", plain(current.title) || "Tolvane");
      dialog.inert = !current.enabled;
      dialog.hidden = current.minimized;
      place(dialog, current.rect, [0, 0]);
      for (const u of updaters) u();
    }
    update(w);
    return { element: dialog, elements, signature: signature(w), data, update, lines: () => linesShown };
  }

  const windowKey = (w, seen) => {
    const base = (w.template || "") + "|" + w.title;
    const n = (seen.get(base) || 0) + 1;
    seen.set(base, n);
    return base + "|" + n;
  };

  function showState(json) {
    if (json === lastState) return;
    lastState = json;
    windows = JSON.parse(json).windows;
    const seen = new Map();
    const keys = windows.map((w) => windowKey(w, seen));
    if (mainKey === null && keys.length) mainKey = keys[keys.length - 1];
    const opened = [];
    const next = new Map();
    windows.forEach((w, n) => {
      let v = windowViews.get(keys[n]);
      if (v && v.signature === signature(w)) {
        v.update(w);
      } else {
        if (v) v.element.remove();
        v = makeWindowView(w);
        if (!windowViews.has(keys[n])) opened.push(v);
      }
      next.set(keys[n], v);
    });
    for (const [key, v] of windowViews) if (!next.has(key)) v.element.remove();
    windowViews = next;
    // The bottom window first, so that reading goes from the main screen to
    // the box on top.
    const order = keys.slice().reverse().map((key) => next.get(key).element);
    order.forEach((element, n) => {
      if (view.children[n] !== element) view.insertBefore(element, view.children[n] || null);
    });
    if (shownOnce) {
      for (const v of opened) {
        if (!v.data.window.active) continue;
        const words = [plain(v.data.window.title), ...v.lines().split("\n")];
        announcer.textContent = words.filter((t) => t !== "").join(". ");
      }
    }
    shownOnce = true;
    followFocus(false);
    followBox();
  }

  // Gives the page's focus to the element of the program's focused control
  // (the active window itself when no control of it has the focus), when
  // that control changed or when asked to.
  function followFocus(always) {
    const n = windows.findIndex((w) => w.active);
    if (n < 0) return;
    const seen = new Map();
    const keys = windows.map((w) => windowKey(w, seen));
    const v = windowViews.get(keys[n]);
    const focused = windows[n].controls.findIndex((c) => c.focus);
    const target = (focused >= 0 && v.elements[focused]) || v.element;
    const key = keys[n] + "#" + focused;
    const lost = !view.contains(document.activeElement);
    if (!always && !lost && key === focusKey) return;
    focusKey = key;
    if (document.activeElement === target) return;
    movingFocus = true;
    target.focus({ preventScroll: true });
    movingFocus = false;
    if (target instanceof HTMLInputElement && target.type === "text") target.setSelectionRange(target.value.length, target.value.length);
  }

  // --- input from the page ----------------------------------------------------------

  const DOUBLE_TAP_MS = 500; // the platform's double-click time
  const DOUBLE_TAP_SLOP = 24; // CSS pixels a finger may stray between two taps

  const BOX_MARGIN = 6; // screen pixels shown around a box the page follows
  const HOLD_MS = 150; // a finger held this long presses without moving
  const MAX_SHOWN = 8; // CSS pixels a screen pixel may take when pinched

  let scale = 1;
  let asked = false; // the address chose the scale
  let pressed = false; // a pointer is down on the screen: the view holds still
  let shownRect = null; // the screen rectangle the page shows, [l, t, r, b]

  // The largest whole scale that fits, with crisp pixels; below one, the
  // scale that fits, smoothed. A ?scale=N in the address asks for N.
  function fitScale() {
    const n = Number(new URLSearchParams(location.search).get("scale"));
    const height = window.innerHeight - (insecure.hidden ? 0 : insecure.offsetHeight);
    const room = Math.min(window.innerWidth / SCREEN.width, height / SCREEN.height);
    asked = Number.isInteger(n) && n >= 1 && n <= 16;
    if (asked) scale = n;
    else scale = room >= 1 ? Math.floor(room) : room;
    stage.style.width = canvas.style.width = SCREEN.width * scale + "px";
    stage.style.height = canvas.style.height = SCREEN.height * scale + "px";
    for (const v of windowViews.values()) v.update(v.data.window);
    shownRect = null;
    followBox();
  }

  // Where the whole screen shows smaller than its own pixels (a phone), the
  // page shows the active window, with its frame and a small margin, as
  // large as the viewport allows, and the whole screen again once the main
  // screen (the window the program showed first) or a window as large as
  // the screen is active. The screen's
  // pixels stay the platform's: the stage is only scaled and moved, and the
  // pointer finds its point through the same transform. While a pointer is
  // down the view holds still, so that a dragged box moves under the finger.
  function boxToFollow() {
    if (asked || scale >= 1) return null;
    const seen = new Map();
    const keys = windows.map((x) => windowKey(x, seen));
    const n = windows.findIndex((x) => x.active && !x.minimized);
    if (n < 0 || keys[n] === mainKey) return null;
    const w = windows[n];
    const r = [Math.max(0, w.rect[0]), Math.max(0, w.rect[1]), Math.min(SCREEN.width, w.rect[2]), Math.min(SCREEN.height, w.rect[3])];
    if (r[2] - r[0] >= SCREEN.width && r[3] - r[1] >= SCREEN.height) return null;
    if (r[2] <= r[0] || r[3] <= r[1]) return null;
    return [r[0] - BOX_MARGIN, r[1] - BOX_MARGIN, r[2] + BOX_MARGIN, r[3] + BOX_MARGIN];
  }

  // The stage's transform that shows rect (screen pixels) centred and as
  // large as fits, the screen kept over the whole viewport where it can be.
  function transformFor(rect) {
    const vw = window.innerWidth, vh = window.innerHeight;
    const shown = Math.max(scale, Math.min(vw / (rect[2] - rect[0]), vh / (rect[3] - rect[1])));
    const zoom = shown / scale;
    // The stage sits centred in the page before it is transformed.
    const left = (vw - SCREEN.width * scale) / 2, top = (vh - SCREEN.height * scale) / 2;
    const place = (view, from, side, centre) => {
      let at = view / 2 - centre * shown; // the screen's left or top edge in the viewport
      const size = side * shown;
      if (size >= view) at = Math.min(0, Math.max(view - size, at));
      else at = (view - size) / 2;
      return at - from;
    };
    const x = place(vw, left, SCREEN.width, (rect[0] + rect[2]) / 2);
    const y = place(vh, top, SCREEN.height, (rect[1] + rect[3]) / 2);
    return { zoom, shown, x, y };
  }

  // The stage's transform: moved by x, y CSS pixels, then scaled by zoom.
  let view_ = { x: 0, y: 0, zoom: 1 };

  function setView(v) {
    view_ = v;
    stage.style.transform = v.zoom === 1 && v.x === 0 && v.y === 0 ? "" : "translate(" + v.x + "px, " + v.y + "px) scale(" + v.zoom + ")";
    // Square pixels where each takes a whole number of CSS pixels or at
    // least two of the display's; smoothed where fewer would make them uneven.
    const shown = scale * v.zoom;
    canvas.classList.toggle("crisp", Number.isInteger(shown) || shown * (window.devicePixelRatio || 1) >= 2);
  }

  // A view moved no further than keeps the screen over the viewport, or
  // centred where it is smaller than the viewport.
  function kept(v) {
    const left = (window.innerWidth - SCREEN.width * scale) / 2, top = (window.innerHeight - SCREEN.height * scale) / 2;
    const along = (at, from, side, room) => {
      const size = side * scale * v.zoom;
      const edge = from + at; // the screen's edge in the viewport
      const placed = size >= room ? Math.min(0, Math.max(room - size, edge)) : (room - size) / 2;
      return placed - from;
    };
    return { zoom: v.zoom, x: along(v.x, left, SCREEN.width, window.innerWidth), y: along(v.y, top, SCREEN.height, window.innerHeight) };
  }

  function followBox() {
    if (pressed) return;
    const rect = boxToFollow();
    const key = rect ? rect.join(",") : "";
    if (shownRect !== null && key === shownRect) return;
    shownRect = key;
    if (rect) {
      const t = transformFor(rect);
      setView({ x: t.x, y: t.y, zoom: t.zoom });
    } else {
      setView({ x: 0, y: 0, zoom: 1 });
    }
  }

  function screenPoint(e) {
    const rect = canvas.getBoundingClientRect();
    return {
      x: Math.min(SCREEN.width - 1, Math.max(0, Math.floor(((e.clientX - rect.left) * SCREEN.width) / rect.width))),
      y: Math.min(SCREEN.height - 1, Math.max(0, Math.floor(((e.clientY - rect.top) * SCREEN.height) / rect.height))),
    };
  }

  function postKey(key, mods = 0) {
    post({ type: EVENT.KeyDown, key, mods });
    post({ type: EVENT.KeyUp, key, mods });
  }

  // Ctrl+C to the active window, as a long press asks; what the program
  // copies, if anything, is said on the page.
  function copyActiveWindow(title) {
    const name = plain(title) || "Tolvane";
    copyWatcher = (written) =>
      written.then(
        () => say("Copied " + name),
        () => say("The browser did not let the page copy " + name)
      );
    post({ type: EVENT.KeyDown, key: VK.Control, mods: 2 });
    postKey(0x43, 2);
    post({ type: EVENT.KeyUp, key: VK.Control });
    whenIdle().then(() => (copyWatcher = null)); // a window with nothing to copy copies nothing
  }

  // A long press counts on a window's own area and its texts, not on the
  // controls a finger works.
  const PRESSED_CONTROLS = new Set(["BUTTON", "EDIT", "LISTBOX", "BorRadio"]);
  const inside = (rect, p) => p.x >= rect[0] && p.x < rect[2] && p.y >= rect[1] && p.y < rect[3];
  function longPressWindow(point) {
    const w = windows.find((x) => x.active);
    if (!w || !inside(w.client, point)) return null;
    if (w.controls.some((c) => c.visible && PRESSED_CONTROLS.has(c.class) && inside(c.rect, point))) return null;
    return w;
  }

  // The page's fields take decimal numbers (their keypad is inputmode
  // decimal, which offers "," in a decimal-comma locale): a comma typed into
  // a field arrives as the point the program reads.
  const COMMA = 0x2c;
  const POINT = 0x2e;
  function editFocused() {
    const w = windows.find((x) => x.active);
    const c = w && w.controls.find((x) => x.focus);
    return Boolean(c) && c.class === "EDIT";
  }
  const typedChar = (ch) => (ch === COMMA && editFocused() ? POINT : ch);

  // Text from an on-screen keyboard or an input method, as the runner types.
  function postText(text) {
    for (const b of toCp1252(text)) if (b >= 0x20 && b !== 0x7f) post({ type: EVENT.Char, ch: typedChar(b) });
  }

  function listen() {
    // Mouse, pen and touch alike: the first pointer is the left button (or
    // the right one), held until it comes up, wherever that is.
    //
    // A finger's press reaches the program only once it is surely not the
    // first of a pinch: when it lifts (a tap), moves (a drag) or stays down
    // for HOLD_MS. A second finger before then makes the two a pinch, which
    // zooms and pans the page's view and gives the program nothing.
    let down = null; // { pointerId, button, point, moved, posted, mods }
    let lastTap = null; // { time, clientX, clientY, point }
    let longPress = 0; // the timer of a finger held on a window
    let holdTimer = 0;
    let pinch = null; // { fingers: Map pointerId -> {x, y}, from: {distance, mid, view} }
    function press() {
      clearTimeout(holdTimer);
      if (!down || down.posted) return;
      down.posted = true;
      post({ type: EVENT.MouseDown, ...down.point, button: down.button, mods: down.mods });
    }
    function startPinch(e) {
      clearTimeout(holdTimer);
      clearTimeout(longPress);
      const fingers = new Map([[down.pointerId, { x: down.clientX, y: down.clientY }], [e.pointerId, { x: e.clientX, y: e.clientY }]]);
      down = null;
      lastTap = null; // not a tap to double
      canvas.setPointerCapture(e.pointerId);
      stage.style.transition = "none";
      pinch = { fingers, from: null };
      pinch.from = pinchShape();
    }
    function pinchShape() {
      const [a, b] = [...pinch.fingers.values()];
      return { distance: Math.max(1, Math.hypot(a.x - b.x, a.y - b.y)), mid: { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 }, view: { ...view_ } };
    }
    function movePinch() {
      const now = pinchShape();
      const from = pinch.from;
      const zoom = Math.min(MAX_SHOWN / scale, Math.max(1, (from.view.zoom * now.distance) / from.distance));
      // The point of the stage under the fingers' first midpoint stays under their midpoint.
      const left = (window.innerWidth - SCREEN.width * scale) / 2, top = (window.innerHeight - SCREEN.height * scale) / 2;
      const px = (from.mid.x - left - from.view.x) / from.view.zoom, py = (from.mid.y - top - from.view.y) / from.view.zoom;
      setView(kept({ zoom, x: now.mid.x - left - px * zoom, y: now.mid.y - top - py * zoom }));
    }
    function endPinch(e) {
      if (!pinch || !pinch.fingers.has(e.pointerId)) return false;
      pinch.fingers.delete(e.pointerId);
      // The finger left behind does nothing until it lifts too.
      if (pinch.fingers.size === 0) {
        pinch = null;
        pressed = false;
        stage.style.transition = "";
      }
      return true;
    }
    canvas.addEventListener("pointerdown", (e) => {
      if (e.pointerType === "touch" && !e.isPrimary) {
        e.preventDefault();
        if (down && !down.posted && !pinch) startPinch(e);
        return;
      }
      if (down || pinch || !e.isPrimary || (e.button !== 0 && e.button !== 2)) return;
      e.preventDefault();
      pressed = true;
      canvas.setPointerCapture(e.pointerId);
      let point = screenPoint(e);
      if (e.pointerType === "touch") {
        // A finger lands a few pixels off the first tap: the second tap of a
        // double tap goes where the first went, so that it double-clicks.
        const t = performance.now();
        const near = lastTap && Math.hypot(e.clientX - lastTap.clientX, e.clientY - lastTap.clientY) <= DOUBLE_TAP_SLOP;
        if (near && t - lastTap.time <= DOUBLE_TAP_MS) point = lastTap.point;
        lastTap = { time: t, clientX: e.clientX, clientY: e.clientY, point };
      }
      down = {
        pointerId: e.pointerId, button: e.button === 0 ? 0 : 1, point, moved: false, posted: false, mods: modifiers(e),
        clientX: e.clientX, clientY: e.clientY,
      };
      if (e.pointerType === "touch") holdTimer = setTimeout(press, HOLD_MS);
      else press();
      const copyable = e.pointerType === "touch" && down.button === 0 ? longPressWindow(point) : null;
      if (copyable) {
        const held = down;
        longPress = setTimeout(() => {
          if (down === held && !held.moved) copyActiveWindow(copyable.title);
        }, LONG_PRESS_MS);
      }
    });
    canvas.addEventListener("pointermove", (e) => {
      if (pinch) {
        if (!pinch.fingers.has(e.pointerId)) return;
        pinch.fingers.set(e.pointerId, { x: e.clientX, y: e.clientY });
        if (pinch.fingers.size === 2) movePinch();
        return;
      }
      if (!e.isPrimary || (e.pointerType === "touch" && !down)) return;
      const point = screenPoint(e);
      // A finger that has hardly moved still taps where it landed.
      if (down && e.pointerType === "touch" && !down.moved && Math.hypot(point.x - down.point.x, point.y - down.point.y) < 3) return;
      if (down) {
        press();
        down.moved = true;
      }
      clearTimeout(longPress);
      post({ type: EVENT.MouseMove, ...point, mods: modifiers(e) });
    });
    function release(e, cancelled) {
      if (endPinch(e)) return;
      if (!down || e.pointerId !== down.pointerId) return;
      // A press cancelled before it reached the program never happened.
      if (cancelled && !down.posted) {
        clearTimeout(holdTimer);
        down = null;
        pressed = false;
        return;
      }
      press();
      const point = cancelled || !down.moved ? down.point : screenPoint(e);
      post({ type: EVENT.MouseUp, ...point, button: down.button, mods: modifiers(e) });
      down = null;
      clearTimeout(longPress);
      pressed = false;
      followBox();
      // The click may have focused an edit field: its text input takes the
      // focus here, while the tap is still going on, so that the on-screen
      // keyboard comes up.
      followFocus(true);
    }
    canvas.addEventListener("pointerup", (e) => release(e, false));
    canvas.addEventListener("pointercancel", (e) => release(e, true));
    canvas.addEventListener("contextmenu", (e) => e.preventDefault());
    canvas.addEventListener(
      "wheel",
      (e) => {
        e.preventDefault();
        if (e.deltaY !== 0) post({ type: EVENT.MouseWheel, ...screenPoint(e), wheel: e.deltaY < 0 ? 1 : -1, mods: modifiers(e) });
      },
      { passive: false }
    );

    // Keys go to the program wherever the page's focus is in it.
    let heldPaste = null; // the keystroke of a paste, until the paste event brings the text
    window.addEventListener("keydown", (e) => {
      if (e.isComposing) return;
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
        if (ch >= 0x20 && ch !== 0x7f) post({ type: EVENT.Char, ch: typedChar(ch), mods: modifiers(e) });
      }
    });
    window.addEventListener("keyup", (e) => {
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

    // What an on-screen keyboard types in an edit field's text input, which
    // keeps the field's own text: the program edits, the view follows.
    const isEdit = (target) => target instanceof HTMLInputElement && target.type === "text";
    view.addEventListener("beforeinput", (e) => {
      if (!isEdit(e.target)) return;
      switch (e.inputType) {
        case "insertText":
          postText(e.data || "");
          break;
        case "insertLineBreak":
        case "insertParagraph":
          postKey(VK.Enter);
          break;
        case "deleteContentBackward":
          postKey(VK.Backspace);
          break;
        case "deleteContentForward":
          postKey(VK.Delete);
          break;
        case "insertCompositionText":
        case "deleteCompositionText":
        case "insertFromComposition":
          return; // the text comes whole when the composition ends
      }
      e.preventDefault();
    });
    view.addEventListener("compositionstart", (e) => {
      if (isEdit(e.target)) composing = true;
    });
    view.addEventListener("compositionend", (e) => {
      if (!isEdit(e.target)) return;
      composing = false;
      postText(e.data || "");
      // The composed text stood in the input until now; the field's own
      // text comes back.
      const v = [...windowViews.values()].find((w) => w.elements.includes(e.target));
      if (v) v.update(v.data.window);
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

  // Once it runs, the page keeps its files for starting with no network.
  // Browsers give service workers to secure pages only: an insecure one
  // (plain http from another computer) says so above the screen, until its
  // OK is pressed.
  function keepForOffline() {
    if (!window.isSecureContext) {
      insecure.hidden = false;
      insecure.querySelector("button").addEventListener("click", () => {
        insecure.hidden = true;
        fitScale();
      });
      return;
    }
    if (!("serviceWorker" in navigator)) return;
    navigator.serviceWorker.register("sw.js").catch((error) => console.log("Tolvane works online only: " + error.message));
  }

  async function start() {
    if (typeof WebAssembly !== "object") {
      status.textContent =
        "This browser cannot run WebAssembly, which Tolvane needs. Use a current Firefox, Chrome, Edge or Safari, " +
        "or turn WebAssembly back on if it was switched off.";
      return;
    }
    fitScale();
    const imports = { tolvane: tolvaneImports, wasi_snapshot_preview1: wasiImports };
    const response = fetch("tolvane.wasm").then((r) => {
      if (!r.ok) throw new Error("tolvane.wasm: " + r.status + " " + r.statusText);
      return r;
    });
    // The module compiles while it arrives, where the browser can do that.
    const [instance, help] = await Promise.all([
      WebAssembly.instantiateStreaming
        ? WebAssembly.instantiateStreaming(response, imports)
        : response.then((r) => r.arrayBuffer()).then((bytes) => WebAssembly.instantiate(bytes, imports)),
      fetchHelp(),
    ]);
    helpFile = help;
    exports = instance.instance.exports;
    keepForOffline();
    exports._initialize();
    asyncifyData = exports.malloc(ASYNCIFY_STACK + 8);
    status.textContent = "";
    stage.hidden = false;
    fitScale();
    listen();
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

// The page of one program: the desktop program's window, 800 x 600 pixels
// scaled to the browser's window, with its panel in HTML and its box on a
// canvas, run by the program's model core (core_api.js over the WebAssembly
// module TavirCore). What the page does, as the desktop's frame loop:
//
//   pointer press anywhere in the window   the button under it, then the panel's refresh
//   every frame, 30 a second               pan (right button held, pointer), steps, draw
//
// window.tavir lets a test read the page: tavir.ready, tavir.frames,
// tavir.core (the core's calls), tavir.scale, tavir.onFrame (called after
// every frame).
"use strict";

(function () {
  const windowX = 800;
  const windowY = 600;
  const panelWidth = windowX - windowY;
  const framePeriod = 1000 / 30;
  // The desktop's bead: a circle of radius 9 drawn with 30 points, and an
  // outline 2 pixels thick outside it.
  const beadRadius = 9;
  const beadPoints = 30;
  const outlineThickness = 2;

  const stage = document.getElementById("stage");
  const canvas = document.getElementById("view");
  const panel = document.getElementById("panel");
  const notice = document.getElementById("notice");
  const seedLine = document.getElementById("seedline");
  const context = canvas.getContext("2d", { alpha: false });
  const tavir = { ready: false, frames: 0, scale: 1, onFrame: null, core: null, problem: "" };
  window.tavir = tavir;

  function ShowNotice(text) {
    notice.textContent = text;
    notice.hidden = false;
  }

  // --- Scaling: the whole window fits the browser's, centred.
  let scale = 1;
  function Fit() {
    const width = document.documentElement.clientWidth || window.innerWidth;
    const height = document.documentElement.clientHeight || window.innerHeight;
    scale = Math.min(width / windowX, height / windowY);
    if (!(scale > 0)) scale = 1;
    const left = Math.max(0, (width - windowX * scale) / 2);
    const top = Math.max(0, (height - windowY * scale) / 2);
    stage.style.transform = "translate(" + left + "px," + top + "px) scale(" + scale + ")";
    tavir.scale = scale;
    // The canvas is drawn at the screen's resolution, not stretched.
    const pixels = Math.max(1, Math.round(windowY * scale * (window.devicePixelRatio || 1)));
    if (canvas.width !== pixels) {
      canvas.width = pixels;
      canvas.height = pixels;
    }
  }

  // --- The polygon of a bead of radius r, as the desktop's 30 points.
  function Polygon(r) {
    const points = [];
    for (let i = 0; i < beadPoints; ++i) {
      const angle = (i * 2 * Math.PI) / beadPoints - Math.PI / 2;
      points.push([Math.cos(angle) * r, Math.sin(angle) * r]);
    }
    return points;
  }
  const fillPolygon = Polygon(beadRadius);
  // The outline's outer edge lies `outlineThickness` outside each side.
  const outlinePolygon = Polygon(
    (beadRadius * Math.cos(Math.PI / beadPoints) + outlineThickness) / Math.cos(Math.PI / beadPoints)
  );
  function TracePolygon(points, x, y) {
    context.moveTo(x + points[0][0], y + points[0][1]);
    for (let i = 1; i < points.length; ++i) context.lineTo(x + points[i][0], y + points[i][1]);
    context.closePath();
  }
  function ColorText(rgb) {
    return "#" + (rgb >>> 0).toString(16).padStart(6, "0");
  }

  // --- Drawing, in window pixels: white, the beads in order (later beads
  // over earlier ones), then the black separator at the panel's edge.
  function Draw(core) {
    const k = canvas.width / windowY;
    context.setTransform(k, 0, 0, k, -panelWidth * k, 0);
    context.fillStyle = "#ffffff";
    context.fillRect(panelWidth, 0, windowY, windowY);
    const beads = core.beads();
    for (let i = 0; i < beads.count; ++i) {
      const x = beads.centres[2 * i];
      const y = beads.centres[2 * i + 1];
      context.beginPath();
      TracePolygon(outlinePolygon, x, y);
      context.fillStyle = "#000000";
      context.fill();
      context.beginPath();
      TracePolygon(fillPolygon, x, y);
      context.fillStyle = ColorText(beads.fills[i]);
      context.fill();
    }
    context.fillStyle = "#000000";
    context.fillRect(panelWidth, 0, 2, windowY);
  }

  // --- The panel: one element per control of the core's panel.
  const elements = new Map(); // "button:ID" or "label:ID" -> element
  function Place(element, left, top) {
    element.style.left = left + "px";
    element.style.top = top + "px";
  }
  function BuildPanel(core) {
    const layout = core.panel();
    for (const b of layout.buttons) {
      const button = document.createElement("button");
      button.type = "button";
      button.className = "button";
      button.id = b.id;
      const caption = document.createElement("span");
      caption.style.fontSize = Math.trunc(b.height - 2) + "px";
      caption.textContent = b.caption;
      button.appendChild(caption);
      button.style.height = b.height + "px";
      panel.appendChild(button);
      if (b.fitted) {
        // Fitted to the caption with 2 pixels on each side, centred on the point.
        const width = caption.getBoundingClientRect().width / scale + 4;
        button.style.width = width + "px";
        Place(button, b.left - width / 2, b.top - b.height / 2);
      } else {
        button.style.width = b.width + "px";
        Place(button, b.left, b.top);
      }
      elements.set("button:" + b.id, button);
    }
    for (const l of layout.labels) {
      const label = document.createElement("div");
      label.className = "label";
      label.id = l.id;
      label.style.fontSize = l.size + "px";
      label.style.color = ColorText(l.color);
      label.textContent = l.text;
      Place(label, l.x, l.y);
      // A label placed over the view (the warning) sits on the stage.
      (l.x >= panelWidth ? stage : panel).appendChild(label);
      elements.set("label:" + l.id, label);
    }
    SyncPanel(core, layout);
  }
  // Writes into the page what the core's panel holds now.
  function SyncPanel(core, layout) {
    layout = layout || core.panel();
    for (const b of layout.buttons) {
      const button = elements.get("button:" + b.id);
      const caption = button.firstChild;
      if (caption.textContent !== b.caption) caption.textContent = b.caption;
      const display = b.visible ? "" : "none";
      if (button.style.display !== display) button.style.display = display;
    }
    for (const l of layout.labels) {
      const label = elements.get("label:" + l.id);
      if (label.textContent !== l.text) label.textContent = l.text;
      const display = l.visible ? "" : "none";
      if (label.style.display !== display) label.style.display = display;
    }
  }

  // --- The pointer, in window pixels, as the desktop reads the mouse.
  const pointer = { x: 0, y: 0, rightHeld: false };
  function Track(event) {
    const box = stage.getBoundingClientRect();
    pointer.x = Math.floor((event.clientX - box.left) / scale);
    pointer.y = Math.floor((event.clientY - box.top) / scale);
    // The right button's own presses and releases say whether it is held;
    // any event with no button held says it is not.
    if (event.button === 2)
      pointer.rightHeld = event.type === "pointerdown" || (event.type === "pointermove" && (event.buttons & 2) !== 0);
    else if (event.buttons === 0) pointer.rightHeld = false;
  }

  // Every press in the window, with any button, as a mouse press on the
  // desktop: the button under it, if any, then the refresh. A button worked
  // from the keyboard (Enter or Space) is pressed too.
  function BindInput(core) {
    const buttonOf = (event) => (event.target.closest ? event.target.closest(".button") : null);
    stage.addEventListener("pointerdown", (event) => {
      Track(event);
      const button = buttonOf(event);
      if (event.button === 2) stage.setPointerCapture(event.pointerId);
      core.press(button ? button.id : "");
      SyncPanel(core);
      if (event.target !== notice) event.preventDefault();
    });
    stage.addEventListener("click", (event) => {
      const button = buttonOf(event);
      if (button && event.detail === 0) {
        core.press(button.id);
        SyncPanel(core);
      }
    });
    notice.addEventListener("click", () => {
      notice.hidden = true;
    });
    for (const kind of ["pointermove", "pointerup"]) document.addEventListener(kind, Track);
    document.addEventListener("pointercancel", () => {
      pointer.rightHeld = false;
    });
    stage.addEventListener("contextmenu", (event) => event.preventDefault());
    window.addEventListener("resize", () => {
      Fit();
      Draw(core);
    });
  }

  // One frame every 30th of a second at most, as the desktop's limit: a
  // frame late by more than a period is not caught up. (A timer, not the
  // display's refresh, so the run goes on in a tab in the background, as the
  // desktop's does behind other windows, if slower.)
  function StartFrames(core, seed) {
    let due = performance.now();
    function Frame() {
      core.frame(pointer.rightHeld, pointer.x, pointer.y);
      Draw(core);
      SyncPanel(core);
      if (seed) seedLine.textContent = "seed " + seed + " \u00b7 world " + core.fingerprint();
      tavir.frames += 1;
      if (tavir.onFrame) tavir.onFrame();
    }
    function Tick() {
      Frame();
      const now = performance.now();
      due = now - due > framePeriod ? now + framePeriod : due + framePeriod;
      setTimeout(Tick, Math.max(0, due - now));
    }
    setTimeout(Tick, framePeriod);
  }

  // --- Initialisation, then the frames.
  function Run(core, seedText) {
    tavir.core = core;
    const problem = core.start(seedText);
    tavir.problem = problem;
    document.title = core.title();
    Fit();
    BuildPanel(core);
    if (problem) ShowNotice(problem);
    const seed = core.seed();
    if (seed) seedLine.hidden = false;
    BindInput(core);
    Draw(core);
    tavir.ready = true;
    // ?run=1: "Run" pressed as the page opens (a link that starts the run).
    if (query.get("run") === "1") {
      core.press("btnGO");
      SyncPanel(core);
    }
    StartFrames(core, seed);
  }

  function Base64Bytes(text) {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  const query = new URLSearchParams(window.location.search);
  const seedText = query.has("seed") ? query.get("seed") : null;
  const options = {};
  if (window.tavirWasmBase64) options.wasmBinary = Base64Bytes(window.tavirWasmBase64);
  const program = stage.getAttribute("data-program");
  const fontReady = document.fonts ? document.fonts.load('18px "TAVIR Panel"').catch(() => null) : Promise.resolve();
  fontReady
    .then(() => TavirCore(options))
    .then(
      (module) => Run(TavirPageCore(module), seedText),
      () => {
        tavir.problem = "no module";
        ShowNotice(
          window.location.protocol === "file:"
            ? "This copy of the page needs a web server, which sends it its module (" + program + ".wasm). " +
                "Opened from a file, use the single-file page " + program + ".html of web/dist/ instead."
            : "The page's module (" + program + ".wasm) could not be loaded from the server."
        );
      }
    );
})();

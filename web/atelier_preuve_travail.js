// The workshop's proof, off the page's thread: the solver and the game's engine in wasm, on the game's data.
// Messages in: { texte, niveau } or { lien, niveau }; out: { pret } once loaded, then { resultat } for each level asked for.
'use strict';
// The engine draws each frame of the plans it plays into a picture nobody sees. The browser's SDL looks for
// the page's document, the canvas's style and audio elements, which a worker has not: it finds stand-ins.
const image = new OffscreenCanvas(64, 48);
image.style = { removeProperty: () => {}, setProperty: () => {} };
image.getBoundingClientRect = () => ({ left: 0, top: 0, width: 64, height: 48 });
image.addEventListener = () => {};
image.removeEventListener = () => {};
self.window = self;
self.document = {
  addEventListener: () => {}, removeEventListener: () => {}, getElementById: () => null, querySelector: () => null,
  createElement: () => ({ style: {}, getContext: () => null, addEventListener: () => {} }),
  body: { appendChild: () => {} }, documentElement: { style: {} },
};
// The sounds the engine plays go nowhere, as with the desktop solver's dummy sound driver.
self.Audio = class {
  constructor() { Object.assign(this, { paused: true, currentTime: 0, volume: 1, loop: false }); }
  play() { return Promise.resolve(); }
  pause() {}
  addEventListener() {}
  removeEventListener() {}
  cloneNode() { return new Audio(); }
};
self.Module = {
  canvas: image,
  doNotCaptureKeyboard: true,
  noAudioDecoding: true,
  locateFile: (nom) => (nom === 'atelier-preuve.data' ? 'virelune.data' : nom),
  print: () => {},
  printErr: () => {},
  onRuntimeInitialized: () => postMessage({ pret: true }),
  onAbort: (raison) => postMessage({ resultat: { gagne: false, raison: `la preuve s'est arrêtée : ${raison}` } }),
};
// The later levels and the trap's files come in before the program starts, as the game's own package.
importScripts('virelune-suite.js', 'atelier-preuve.js');
self.onmessage = (e) => {
  const reponse = e.data.lien !== undefined
    ? Module.ccall('preuve_lien', 'string', ['string', 'number'], [e.data.lien, e.data.niveau])
    : Module.ccall('preuve_resoudre', 'string', ['string', 'number'], [e.data.texte, e.data.niveau]);
  postMessage({ resultat: JSON.parse(reponse) });
};

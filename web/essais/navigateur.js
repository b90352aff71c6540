// Headless Chromium driven over the DevTools protocol on a pipe, and a static file server on 127.0.0.1.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.css': 'text/css',
  '.webmanifest': 'application/manifest+json',
};

// Each file compressed once, as a host that compresses serves it; kept by path and modification time.
const compresses = new Map();
function Compresse(fichier) {
  const cle = `${fichier} ${fs.statSync(fichier).mtimeMs}`;
  if (!compresses.has(cle)) compresses.set(cle, zlib.gzipSync(fs.readFileSync(fichier), { level: 9 }));
  return compresses.get(cle);
}

// Serves the files of each folder under its prefix (a request for / gives index.html); resolves with the
// base address once listening on 127.0.0.1, on the given port or a free one. options.gzip compresses every
// answer for a browser that accepts it.
function Servir(dossiers, port = 0, options = {}) {
  const serveur = http.createServer((requete, reponse) => {
    let chemin;
    try {
      chemin = decodeURIComponent(new URL('http://127.0.0.1' + requete.url).pathname);
    } catch (e) {
      // A path no address can be made of (a stray %): refused, and the server goes on.
      reponse.writeHead(400);
      reponse.end();
      return;
    }
    for (const [prefixe, dossier] of Object.entries(dossiers)) {
      if (!chemin.startsWith(prefixe)) continue;
      let relatif = chemin.slice(prefixe.length) || 'index.html';
      if (relatif.endsWith('/')) relatif += 'index.html';
      const fichier = path.resolve(dossier, relatif);
      if (!fichier.startsWith(path.resolve(dossier) + path.sep) || !fs.existsSync(fichier)) break;
      const entetes = { 'Content-Type': TYPES[path.extname(fichier)] || 'application/octet-stream',
                        'Cache-Control': 'no-store' };
      if (options.gzip && /\bgzip\b/.test(requete.headers['accept-encoding'] || '')) {
        reponse.writeHead(200, { ...entetes, 'Content-Encoding': 'gzip' });
        reponse.end(Compresse(fichier));
        return;
      }
      reponse.writeHead(200, entetes);
      fs.createReadStream(fichier).pipe(reponse);
      return;
    }
    reponse.writeHead(404);
    reponse.end();
  });
  return new Promise((resoudre) => {
    serveur.listen(port, '127.0.0.1', () => {
      resoudre({ adresse: `http://127.0.0.1:${serveur.address().port}`, fermer: () => serveur.close() });
    });
  });
}

class Navigateur {
  // options.webgl false starts Chromium with no GPU and no software GL, so pages get no WebGL;
  // options.sansLimite true lets pages draw as many frames as they can, not one per display refresh.
  constructor(options = {}) {
    this.profil = fs.mkdtempSync(path.join(os.tmpdir(), 'virelune-chromium-'));
    const arguments_ = [
      '--headless=new', '--remote-debugging-pipe', `--user-data-dir=${this.profil}`, '--hide-scrollbars',
      '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-extensions', '--disable-default-apps', '--mute-audio', '--window-size=800,700',
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
      '--disable-backgrounding-occluded-windows',
      // Pages may start sounds without a gesture: the tests watch every sound the game and its replay tool
      // start, and a player's browser refusing them before the first key is the page's to live with.
      '--autoplay-policy=no-user-gesture-required',
    ];
    if (options.webgl === false) {
      arguments_.push('--disable-gpu', '--disable-software-rasterizer', '--disable-3d-apis');
    } else {
      arguments_.push('--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader');
    }
    if (options.sansLimite) arguments_.push('--disable-gpu-vsync', '--disable-frame-rate-limit');
    if (process.getuid && process.getuid() === 0) arguments_.push('--no-sandbox');
    this.processus = spawn('chromium', arguments_, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    this.processus.on('error', (e) => { this.journalChromium += `chromium : ${e.message}\n`; });
    this.journalChromium = '';
    // Chromium's own complaints about the missing D-Bus and sound card are noise here.
    this.processus.stderr.on('data', (d) => {
      const utiles = String(d).split('\n').filter((l) => l && !/ALSA|dbus|alsa_util/.test(l)).join('\n');
      if (utiles) this.journalChromium = (this.journalChromium + utiles + '\n').slice(-20000);
    });
    this.suivant = 1;
    this.attentes = new Map();
    this.ecouteurs = [];
    this.tampon = Buffer.alloc(0);
    this.processus.stdio[4].on('data', (morceau) => this.Recevoir(morceau));
    this.fini = new Promise((r) => this.processus.on('exit', r));
  }

  Recevoir(morceau) {
    this.tampon = Buffer.concat([this.tampon, morceau]);
    let fin;
    while ((fin = this.tampon.indexOf(0)) >= 0) {
      const message = JSON.parse(this.tampon.subarray(0, fin).toString('utf8'));
      this.tampon = this.tampon.subarray(fin + 1);
      if (message.id !== undefined && this.attentes.has(message.id)) {
        const { resoudre, rejeter, methode } = this.attentes.get(message.id);
        this.attentes.delete(message.id);
        if (message.error) rejeter(new Error(`${methode} : ${message.error.message}`));
        else resoudre(message.result);
      } else if (message.method) {
        for (const ecouteur of this.ecouteurs) ecouteur(message);
      }
    }
  }

  Envoyer(methode, params = {}, session) {
    const id = this.suivant++;
    const message = { id, method: methode, params };
    if (session) message.sessionId = session;
    this.processus.stdio[3].write(JSON.stringify(message) + '\0');
    return new Promise((resoudre, rejeter) => this.attentes.set(id, { resoudre, rejeter, methode }));
  }

  // preparer(page), when given, runs before the page loads: device emulation, scripts run before the page's.
  async OuvrirPage(adresse, preparer) {
    const { targetId } = await this.Envoyer('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.Envoyer('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, sessionId);
    await page.Preparer();
    if (preparer) await preparer(page);
    await page.Aller(adresse);
    return page;
  }

  async Fermer() {
    try {
      await Promise.race([this.Envoyer('Browser.close'), new Promise((r) => setTimeout(r, 5000))]);
    } catch (e) { /* already gone */ }
    const delai = setTimeout(() => this.processus.kill('SIGKILL'), 10000);
    await this.fini;
    clearTimeout(delai);
    // Chromium's helpers may still be writing their last files as it exits: what they leave, the system's
    // temporary folder keeps.
    try {
      fs.rmSync(this.profil, { recursive: true, force: true });
    } catch (e) { /* left for the system */ }
  }
}

// What the browser prints when a GL call fails.
const ERREUR_GL = /WebGL: |GL_INVALID|INVALID_(ENUM|VALUE|OPERATION|FRAMEBUFFER_OPERATION)|OUT_OF_MEMORY|CONTEXT_LOST/;

// One tab: its console, its uncaught exceptions, and the calls the tests make on it.
class Page {
  constructor(navigateur, session) {
    this.navigateur = navigateur;
    this.session = session;
    this.console = [];    // every console line, as 'type: text'
    this.exceptions = []; // uncaught exceptions and GL errors the page reported
    navigateur.ecouteurs.push((m) => {
      if (m.sessionId !== session) return;
      if (m.method === 'Runtime.consoleAPICalled') {
        const texte = m.params.args.map((a) => (a.value !== undefined ? a.value : a.description)).join(' ');
        this.console.push(`${m.params.type}: ${texte}`);
        if (ERREUR_GL.test(texte)) this.exceptions.push(texte);
      } else if (m.method === 'Runtime.exceptionThrown') {
        const d = m.params.exceptionDetails;
        this.exceptions.push((d.exception && d.exception.description) || d.text);
      } else if (m.method === 'Log.entryAdded') {
        const texte = m.params.entry.text;
        this.console.push(`${m.params.entry.level}: ${texte}`);
        // The GL driver's performance notes come as errors too, but report no fault.
        if ((m.params.entry.level === 'error' && !/GL Driver Message \(OpenGL, Performance/.test(texte)) ||
            ERREUR_GL.test(texte)) this.exceptions.push(texte);
      }
    });
  }

  Envoyer(methode, params) { return this.navigateur.Envoyer(methode, params, this.session); }

  async Preparer() {
    await this.Envoyer('Runtime.enable');
    await this.Envoyer('Log.enable');
    await this.Envoyer('Page.enable');
    await this.Envoyer('Emulation.setDeviceMetricsOverride',
                       { width: 800, height: 700, deviceScaleFactor: 1, mobile: false });
  }

  async Aller(adresse) {
    const charge = new Promise((resoudre) => {
      const ecouteur = (m) => {
        if (m.sessionId === this.session && m.method === 'Page.loadEventFired') resoudre();
      };
      this.navigateur.ecouteurs.push(ecouteur);
    });
    await this.Envoyer('Page.navigate', { url: adresse });
    await charge;
  }

  async Evaluer(expression) {
    const r = await this.Envoyer('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) {
      throw new Error(`${expression} : ${(r.exceptionDetails.exception || {}).description || r.exceptionDetails.text}`);
    }
    return r.result.value;
  }

  // Polls the expression until it is true; fails with the message after delai milliseconds.
  async Attendre(expression, delai, message) {
    const debut = Date.now();
    for (;;) {
      if (await this.Evaluer(expression)) return;
      if (Date.now() - debut > delai) throw new Error(`${message} (attendu ${delai} ms : ${expression})`);
      await new Promise((r) => setTimeout(r, 20));
    }
  }

  // A real key event of the browser: down, then up when appui is 'press'.
  async Touche(nom, type) {
    const t = TOUCHES[nom];
    if (!t) throw new Error(`touche inconnue : ${nom}`);
    const commun = { key: t.key, code: t.code, windowsVirtualKeyCode: t.vk, nativeVirtualKeyCode: t.vk,
                     location: t.location || 0 };
    if (type === 'down' || type === 'press') {
      await this.Envoyer('Input.dispatchKeyEvent', { type: t.texte ? 'keyDown' : 'rawKeyDown', text: t.texte, ...commun });
    }
    if (type === 'up' || type === 'press') await this.Envoyer('Input.dispatchKeyEvent', { type: 'keyUp', ...commun });
  }

  // The page as shown, 800 x 600 from its top left corner of the canvas; a PNG buffer.
  async Capturer(selecteur = 'canvas') {
    const boite = await this.Evaluer(`(() => { const r = document.querySelector('${selecteur}').getBoundingClientRect();
      return { x: r.left + scrollX, y: r.top + scrollY, width: r.width, height: r.height }; })()`);
    const { data } = await this.Envoyer('Page.captureScreenshot', { format: 'png', clip: { ...boite, scale: 1 } });
    return Buffer.from(data, 'base64');
  }
}

// The keys of the game's scripts, as the browser names them.
const TOUCHES = {
  up: { key: 'ArrowUp', code: 'ArrowUp', vk: 38 }, down: { key: 'ArrowDown', code: 'ArrowDown', vk: 40 },
  left: { key: 'ArrowLeft', code: 'ArrowLeft', vk: 37 }, right: { key: 'ArrowRight', code: 'ArrowRight', vk: 39 },
  space: { key: ' ', code: 'Space', vk: 32, texte: ' ' }, return: { key: 'Enter', code: 'Enter', vk: 13, texte: '\r' },
  escape: { key: 'Escape', code: 'Escape', vk: 27 }, rshift: { key: 'Shift', code: 'ShiftRight', vk: 16, location: 2 },
};
for (const lettre of 'abcdefghijklmnopqrstuvwxyz') {
  TOUCHES[lettre] = { key: lettre, code: `Key${lettre.toUpperCase()}`, vk: lettre.toUpperCase().charCodeAt(0), texte: lettre };
}

module.exports = { Navigateur, Servir, TOUCHES };

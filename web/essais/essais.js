// Browser tests of the web build: the game played with real keys, the replay tool against the desktop's,
// the same frames as the desktop, and the page without WebGL.
// node web/essais/essais.js WEB_BUILD_FOLDER DESKTOP_BUILD_FOLDER [TEST_NAME...]
// The desktop tools need an X server (run under xvfb-run); exit code 0 when every test passes.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { Navigateur, Servir } = require('./navigateur');

const RACINE = path.resolve(__dirname, '..', '..');
const [dossierWeb, dossierBureau] = process.argv.slice(2, 4).map((d) => path.resolve(d || ''));
const choisis = process.argv.slice(4);
const NIVEAUX = [1, 2, 3, 4, 5, 6];
const PAS = 10;  // simulated milliseconds per frame, on both sides
const DELAI_PAGE = 60000;  // ms: loading a page and its 2 MB of data on a loaded machine
const temporaire = fs.mkdtempSync(path.join(os.tmpdir(), 'virelune-web-'));

function Verifier(condition, message) {
  if (!condition) throw new Error(message);
}

// ---- The desktop side ----

function Bureau(outil, arguments_) {
  return execFileSync(path.join(dossierBureau, outil), arguments_, {
    cwd: RACINE, encoding: 'utf8', env: { ...process.env, LIBGL_ALWAYS_SOFTWARE: '1', SDL_AUDIODRIVER: 'dummy' },
    stdio: ['ignore', 'pipe', 'pipe'], timeout: 300000,
  });
}

const plans = new Map();
// The solver's plan of a shipped level, as text.
function Plan(niveau) {
  if (!plans.has(niveau)) {
    plans.set(niveau, Bureau('virelune-solve', ['--level', String(niveau), `data/niveaux/niveau${niveau}.lvl`]));
  }
  return plans.get(niveau);
}

function Fichier(nom, texte) {
  const chemin = path.join(temporaire, nom);
  fs.writeFileSync(chemin, texte);
  return chemin;
}

// virelune-replay's JSON line, and with capture the last frame saved as a PNG.
function RejeuBureau(niveau, plan, capture) {
  const arguments_ = ['--level', String(niveau)];
  if (capture) arguments_.push('--screenshot', capture + '.bmp');
  arguments_.push(`data/niveaux/niveau${niveau}.lvl`, Fichier(`plan-${niveau}.txt`, plan));
  const json = Bureau('virelune-replay', arguments_).trim();
  if (capture) execFileSync('convert', [capture + '.bmp', capture]);
  return json;
}

// The events of a plan: { ms, type: 'down'|'up'|'press'|'end', touche }.
function Evenements(plan) {
  return plan.split('\n').map((l) => l.trim()).filter((l) => l && !l.startsWith('#')).map((l) => {
    const [ms, type, touche] = l.split(/\s+/);
    return { ms: Number(ms), type, touche };
  });
}

// ---- The browser side ----

async function AvecPage(options, adresse, corps) {
  const serveur = await Servir({ '/essais/': path.join(dossierWeb, 'essais'), '/': path.join(dossierWeb, 'site') });
  const navigateur = new Navigateur(options);
  try {
    const page = await navigateur.OuvrirPage(serveur.adresse + adresse);
    await corps(page);
  } catch (e) {
    if (navigateur.journalChromium) e.message += `\n--- fin du journal de Chromium ---\n${navigateur.journalChromium.slice(-3000)}`;
    throw e;
  } finally {
    await navigateur.Fermer();
    serveur.fermer();
  }
}

async function RejeuWeb(page, niveau, plan) {
  await page.Attendre('window.vireluneRejeuPret === true', DELAI_PAGE, 'le rejeu web ne démarre pas');
  return (await page.Evaluer(`lancerRejeu(${niveau}, ${JSON.stringify(plan)})`)).trim();
}

function SansErreur(page) {
  Verifier(page.exceptions.length === 0, `erreurs dans la console :\n  ${page.exceptions.join('\n  ')}`);
}

// The game page on simulated time: grants time up to ms (the passes before it run) and waits for them.
class Partie {
  constructor(page) { this.page = page; }
  async Etat() { return JSON.parse(await this.page.Evaluer('UTF8ToString(Module._virelune_etat())')); }
  async Jusqua(ms) {
    const etat = await this.Etat();
    if (ms > etat.prochaine + etat.credit) await this.page.Evaluer(`Module._virelune_avancer(${ms - etat.prochaine - etat.credit})`);
    await this.page.Attendre(`JSON.parse(UTF8ToString(Module._virelune_etat())).prochaine >= ${ms}`, DELAI_PAGE,
                             `le jeu n'atteint pas ${ms} ms simulées`);
  }
  // The plan's events from the page's simulated time debut on, until the stop event or the plan's end;
  // returns the time of the pass after the last one played.
  async Jouer(plan, debut, arret = () => false) {
    for (const e of Evenements(plan)) {
      await this.Jusqua(debut + e.ms);
      if (e.type === 'end' || (await arret(await this.Etat()))) return debut + e.ms;
      await this.page.Touche(e.touche, e.type);
    }
    return (await this.Etat()).prochaine;
  }
}

async function OuvrirPartie(page) {
  await page.Attendre("typeof Module !== 'undefined' && Module.calledRun === true", DELAI_PAGE, 'le jeu ne démarre pas');
  return new Partie(page);
}

// ---- The tests ----

const essais = {
  // Real key events through the page: the menu closes, the fly-over ends, a key is taken and shown, the
  // music starts, and the quit key ends the run with code 0; the ball is where the desktop's would be.
  async jeu() {
    await AvecPage({}, '/?horloge=simulee&passes=4', async (page) => {
      const partie = await OuvrirPartie(page);
      let etat = await partie.Etat();
      Verifier(etat.menu === true && etat.survol !== 0, `au départ : menu et survol attendus, ${JSON.stringify(etat)}`);
      const evenements = Evenements(Plan(1));
      await partie.Jouer(Plan(1), 0, (e) => e.prochaine > 0 && (etat = e).prochaine >= 20);
      etat = await partie.Etat();
      Verifier(etat.menu === false && etat.survol === 0, `après deux fois entrée : ni menu ni survol, ${JSON.stringify(etat)}`);
      const fin = await partie.Jouer(Plan(1), 0, (e) => e.clesPrises > 0);
      etat = await partie.Etat();
      Verifier(etat.clesPrises === 1 && etat.clesAffichees === 1, `une clé prise et affichée attendue : ${JSON.stringify(etat)}`);
      const prefixe = evenements.filter((e) => e.ms < fin).map((e) => `${e.ms} ${e.type} ${e.touche}`).join('\n') +
                      `\n${fin - PAS} end\n`;
      const bureau = JSON.parse(RejeuBureau(1, prefixe));
      Verifier(JSON.stringify(bureau.position) === JSON.stringify(etat.position) && bureau.nbClesPrises === etat.clesPrises,
               `la balle du bureau à ${fin - PAS} ms : ${JSON.stringify(bureau)}, celle de la page : ${JSON.stringify(etat)}`);
      await page.Touche('m', 'press');
      await partie.Jusqua(fin + 2 * PAS);
      etat = await partie.Etat();
      Verifier(etat.musique === true, `la touche m doit lancer la musique : ${JSON.stringify(etat)}`);
      Verifier(await page.Evaluer('!!(SDL.music && SDL.music.audio && !SDL.music.audio.paused)'),
               'la musique ne joue pas dans le navigateur');
      // The engine is gone once the game quits: time is granted without reading the state any more.
      await page.Touche('x', 'press');
      await page.Evaluer(`Module._virelune_avancer(${4 * PAS})`);
      await page.Attendre('window.vireluneCodeDeSortie !== undefined', 10000, 'la touche x ne termine pas le jeu');
      Verifier(await page.Evaluer('window.vireluneCodeDeSortie') === 0, 'code de sortie non nul');
      SansErreur(page);
    });
  },

  // Every level from the menu to the sixth, won with the solver's plans, and back to the first.
  async tour() {
    await AvecPage({}, '/?horloge=simulee&passes=16', async (page) => {
      const partie = await OuvrirPartie(page);
      let debut = 0;
      for (const niveau of NIVEAUX) {
        const etat = await partie.Etat();
        Verifier(etat.niveau === niveau, `niveau ${niveau} attendu : ${JSON.stringify(etat)}`);
        const fin = await partie.Jouer(Plan(niveau), debut);
        const gagne = await partie.Etat();
        Verifier(gagne.gagne === true, `niveau ${niveau} pas gagné avec son plan : ${JSON.stringify(gagne)}`);
        // Return goes on to the next level, which then starts in that same pass, as a replay's engine at 0.
        await page.Touche('return', 'press');
        debut = fin;
      }
      await partie.Jusqua(debut + PAS);
      const etat = await partie.Etat();
      Verifier(etat.niveau === 1 && etat.menu === true, `retour au niveau 1 et à son menu attendu : ${JSON.stringify(etat)}`);
      SansErreur(page);
    });
  },

  // The replay tool built for the page ends each shipped level's plan in the desktop's end state.
  async rejeu() {
    for (const niveau of NIVEAUX) {
      const bureau = RejeuBureau(niveau, Plan(niveau));
      await AvecPage({}, '/essais/rejeu.html', async (page) => {
        const web = await RejeuWeb(page, niveau, Plan(niveau));
        Verifier(web === bureau, `niveau ${niveau} :\n  bureau ${bureau}\n  web    ${web}`);
        Verifier(JSON.parse(web).gagne === true, `niveau ${niveau} : le plan ne gagne pas`);
        SansErreur(page);
      });
    }
  },

  // The same frames: the menu, the opening fly-over and play on level 1 at the same simulated times. The
  // two sides rasterise with different software renderers (Mesa's llvmpipe, SwiftShader) and the browser
  // stores pictures premultiplied, so edges, filtering and translucent texels differ by a few levels: a
  // pixel counts as different past 10% on a channel, and at most 2% of them may. The three frames differ
  // by 0.7 to 1.3%; the exit's ring left out or the light taken as directional gave 3.4%, a wrong view
  // or texture far more.
  async images() {
    const moments = {
      menu: '500 end\n',
      survol: '0 press return\n1500 end\n',
      jeu: '0 press return\n10 press return\n20 press up\n190 press up\n1000 end\n',
    };
    for (const [nom, plan] of Object.entries(moments)) {
      const bureau = path.join(temporaire, `bureau-${nom}.png`);
      const web = path.join(temporaire, `web-${nom}.png`);
      RejeuBureau(1, plan, bureau);
      await AvecPage({}, '/essais/rejeu.html', async (page) => {
        await RejeuWeb(page, 1, plan);
        fs.writeFileSync(web, await page.Capturer());
        SansErreur(page);
      });
      const part = Differents(bureau, web);
      console.log(`  ${nom} : ${(100 * part).toFixed(2)} % de pixels différents`);
      Verifier(part <= 0.02, `${nom} : ${(100 * part).toFixed(2)} % de pixels différents (${bureau}, ${web})`);
    }
  },

  // Without WebGL the page says so instead of staying black, and does not load the game.
  async sansWebGL() {
    await AvecPage({ webgl: false }, '/', async (page) => {
      await page.Attendre('window.vireluneSansWebGL === true', DELAI_PAGE, "la page n'a pas vu l'absence de WebGL");
      const message = await page.Evaluer(`(() => { const m = document.getElementById('message');
        return getComputedStyle(m).display !== 'none' ? m.textContent : ''; })()`);
      Verifier(/WebGL/.test(message), `message attendu, affiché : « ${message} »`);
      Verifier(await page.Evaluer("typeof Module === 'undefined'"), 'le jeu a été chargé sans WebGL');
    });
  },
};

// Share of the pixels that differ by more than 10% on some channel (ImageMagick's fuzz).
function Differents(a, b) {
  let sortie;
  try {
    sortie = execFileSync('compare', ['-metric', 'AE', '-fuzz', '10%', a, b, 'null:'], { encoding: 'utf8', stdio: 'pipe' });
  } catch (e) {
    sortie = String(e.stderr);
    if (e.status !== 1) throw new Error(`compare : ${sortie}`);
  }
  const taille = execFileSync('identify', ['-format', '%w %h', a], { encoding: 'utf8' }).split(' ').map(Number);
  return Number(sortie.trim().split(/\s/)[0]) / (taille[0] * taille[1]);
}

(async () => {
  let echecs = 0;
  for (const [nom, essai] of Object.entries(essais)) {
    if (choisis.length && !choisis.includes(nom)) continue;
    const debut = Date.now();
    try {
      await essai();
      console.log(`ok     ${nom} (${((Date.now() - debut) / 1000).toFixed(1)} s)`);
    } catch (e) {
      ++echecs;
      console.log(`ÉCHEC  ${nom} (${((Date.now() - debut) / 1000).toFixed(1)} s) : ${e.stack || e}`);
    }
  }
  if (echecs === 0) fs.rmSync(temporaire, { recursive: true, force: true });
  process.exit(echecs === 0 ? 0 : 1);
})();

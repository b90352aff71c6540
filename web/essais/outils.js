// What the browser tests and the benchmark share: the desktop tools, the plans, pages on a local server
// and the game page played on simulated time.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { Navigateur, Servir } = require('./navigateur');

const RACINE = path.resolve(__dirname, '..', '..');
const PAS = 10;  // simulated milliseconds per frame, on both sides
const DELAI_PAGE = 60000;  // ms: loading a page and its 2 MB of data on a loaded machine
// The web and desktop build folders, and a temporary folder for the files the runs exchange.
const dossiers = { web: '', bureau: '', temporaire: '' };

function Configurer(dossierWeb, dossierBureau) {
  dossiers.web = path.resolve(dossierWeb);
  dossiers.bureau = path.resolve(dossierBureau);
  dossiers.temporaire = fs.mkdtempSync(path.join(os.tmpdir(), 'virelune-web-'));
}

function Verifier(condition, message) {
  if (!condition) throw new Error(message);
}

// ---- The desktop side ----

function Bureau(outil, arguments_) {
  return execFileSync(path.join(dossiers.bureau, outil), arguments_, {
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
  const chemin = path.join(dossiers.temporaire, nom);
  fs.writeFileSync(chemin, texte);
  return chemin;
}

// virelune-replay's JSON line, and with capture the last frame saved as a PNG; on the shipped level, or on the
// level whose text autre.texte gives, at the tool's frame step or at autre.pas milliseconds.
function RejeuBureau(niveau, plan, capture, autre = {}) {
  const arguments_ = ['--level', String(niveau)];
  if (autre.pas) arguments_.push('--step', String(autre.pas));
  if (capture) arguments_.push('--screenshot', capture + '.bmp');
  const fichier = autre.texte === undefined ? `data/niveaux/niveau${niveau}.lvl` : Fichier('niveau.lvl', autre.texte);
  arguments_.push(fichier, Fichier(`plan-${niveau}.txt`, plan));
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

// options.preparer(page) runs before the page loads; options.site serves another folder as the site, and
// corps receives the browser and the server's address as well.
async function AvecPage(options, adresse, corps) {
  const serveur = await Servir({ '/essais/': path.join(dossiers.web, 'essais'),
                                 '/': options.site || path.join(dossiers.web, 'site') });
  const navigateur = new Navigateur(options);
  try {
    const page = await navigateur.OuvrirPage(serveur.adresse + adresse, options.preparer);
    await corps(page, navigateur, serveur.adresse);
  } catch (e) {
    if (navigateur.journalChromium) e.message += `\n--- fin du journal de Chromium ---\n${navigateur.journalChromium.slice(-3000)}`;
    throw e;
  } finally {
    await navigateur.Fermer();
    serveur.fermer();
  }
}

// The same in the replay page, with the same choice of level and frame step.
async function RejeuWeb(page, niveau, plan, autre = {}) {
  await page.Attendre('window.vireluneRejeuPret === true', DELAI_PAGE, 'le rejeu web ne démarre pas');
  return (await page.Evaluer(`lancerRejeu(${niveau}, ${JSON.stringify(plan)}, ${JSON.stringify(autre)})`)).trim();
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
  // returns the time of the pass after the last one played. Each key goes through appuyer(touche, type),
  // real key events by default.
  async Jouer(plan, debut, arret = () => false, appuyer = (touche, type) => this.page.Touche(touche, type)) {
    for (const e of Evenements(plan)) {
      await this.Jusqua(debut + e.ms);
      if (e.type === 'end' || (await arret(await this.Etat()))) return debut + e.ms;
      await appuyer(e.touche, e.type);
    }
    return (await this.Etat()).prochaine;
  }
}

// The bytes of the built site's files named, as first fetched and gzipped at level 9; of the web build under
// test unless another build's folder is given.
function Telechargement(noms, dossier = dossiers.web) {
  let brut = 0;
  let gzip = 0;
  for (const nom of noms) {
    const contenu = fs.readFileSync(path.join(dossier, 'site', nom));
    brut += contenu.length;
    gzip += zlib.gzipSync(contenu, { level: 9 }).length;
  }
  return { brut, gzip };
}

// Frames the page draws per second of real time over duree milliseconds, from its frame counter.
async function ImagesParSeconde(page, duree) {
  const avant = await page.Evaluer('[window.vireluneImages || 0, performance.now()]');
  await new Promise((r) => setTimeout(r, duree));
  const apres = await page.Evaluer('[window.vireluneImages || 0, performance.now()]');
  return (apres[0] - avant[0]) * 1000 / (apres[1] - avant[1]);
}

// Each level played with its plan up to the win, then measured on the frames that follow, one pass per
// display frame: the whole level and its message, as the player sees it once the exit is reached.
// mesure(niveau, ips) hears each level's figure; returns the slowest.
async function MesurerLesNiveaux(page, duree, mesure) {
  const partie = await OuvrirPartie(page);
  let debut = 0;
  let pire = Infinity;
  for (let niveau = 1; niveau <= 6; ++niveau) {
    await partie.Jouer(Plan(niveau), debut);
    Verifier((await partie.Etat()).gagne, `niveau ${niveau} pas gagné`);
    await page.Evaluer('Module._virelune_passes_par_image(1); Module._virelune_avancer(1e9)');
    const ips = await ImagesParSeconde(page, duree);
    pire = Math.min(pire, ips);
    mesure(niveau, ips);
    // The game held at its next pass, where return starts the next level and its plan.
    await page.Evaluer('Module._virelune_suspendre(); Module._virelune_passes_par_image(16)');
    debut = (await partie.Etat()).prochaine;
    await page.Touche('return', 'press');
  }
  return pire;
}

// The game page once its engine is set up (the page sets it up over several frames after the runtime starts).
async function OuvrirPartie(page) {
  await page.Attendre("typeof Module !== 'undefined' && Module.calledRun === true && " +
                      "JSON.parse(UTF8ToString(Module._virelune_etat())).niveau !== undefined",
                      DELAI_PAGE, 'le jeu ne démarre pas');
  return new Partie(page);
}

module.exports = {
  PAS, DELAI_PAGE, dossiers, Configurer, Verifier, Bureau, Plan, RejeuBureau, Evenements, AvecPage, RejeuWeb,
  SansErreur, Partie, OuvrirPartie, Telechargement, ImagesParSeconde, MesurerLesNiveaux,
};

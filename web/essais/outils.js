// What the browser tests and the benchmark share: the desktop tools, the plans, pages on a local server
// and the game page played on simulated time.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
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

async function OuvrirPartie(page) {
  await page.Attendre("typeof Module !== 'undefined' && Module.calledRun === true", DELAI_PAGE, 'le jeu ne démarre pas');
  return new Partie(page);
}

module.exports = {
  PAS, DELAI_PAGE, dossiers, Configurer, Verifier, Bureau, Plan, RejeuBureau, Evenements, AvecPage, RejeuWeb,
  SansErreur, Partie, OuvrirPartie,
};

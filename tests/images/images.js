// The picture tests: frames of the real engine at the moments of moments.js, compared in small tiles.
//
//   node tests/images/images.js verifier BUILD [NAME...]   Linux frames against the committed references
//   node tests/images/images.js refaire BUILD [NAME...]    remakes the references from the Linux engine
//   node tests/images/images.js ecrire FOLDER              the moments' levels and scripts, for another platform:
//                                                          FOLDER/NAME.lvl, FOLDER/NAME.txt and one line
//                                                          "NAME NUMBER STEP LEVEL" each in FOLDER/moments.txt
//   node tests/images/images.js comparer FOLDER A B        FOLDER/A_NAME.bmp against FOLDER/B_NAME.bmp
//
// verifier and refaire need an X display; they run virelune-replay from BUILD. Exit code 1 when a frame
// differs beyond its limit, 2 on a bad command line or a frame that cannot be made or read.
'use strict';
const { execFile } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const tuiles = require('../support/tuiles');
const { MOMENTS } = require('./moments');

const RACINE = path.resolve(__dirname, '..', '..');
const REFERENCES = path.join(__dirname, 'reference');
const PAS = 10;  // ms a frame unless the moment says otherwise
// The references keep 4 bits a channel (each channel rounded to a multiple of 17, so within 8 of the
// frame, under the comparison's threshold of 25): 80 to 90 KB a frame instead of 300 to 500.
const PAS_REFERENCE = 17;

// The limits on the worst 16 x 16 tile's share of differing pixels (a channel off by more than a tenth).
// The same engine on the same renderer draws the same frame: the Linux frames have matched their
// references pixel for pixel (0 %); the limit leaves room for another processor's rounding in Mesa's
// software renderer, and stays far under what one missing object does (the exit's star left untextured
// changes 60 % or more of the tiles it covers).
const LIMITE_LINUX = 0.1;
// Windows draws through Wine's OpenGL on the same Mesa renderer: its frames have matched the Linux ones but
// for one pixel of the burst's particles (0.4 % of one tile); the same limit as on Linux.
const LIMITE_WINDOWS = 0.1;

function Echouer(message) {
  console.error(message);
  process.exit(2);
}

// The moments named on the command line (all without names), each checked to exist.
function Choisis(noms) {
  if (noms.length === 0) return MOMENTS;
  return noms.map((nom) => MOMENTS.find((m) => m.nom === nom) || Echouer(`moment inconnu : ${nom}`));
}

function EstUnFichier(niveau) {
  return !niveau.includes('\n');
}

// Writes the moment's script, and its level when it is a text, into the folder; returns the level's path
// as the replay tool is given it (a shipped level's stays relative to the game's folder).
function EcrireMoment(moment, dossier) {
  fs.writeFileSync(path.join(dossier, `${moment.nom}.txt`), moment.script);
  if (EstUnFichier(moment.niveau)) return moment.niveau;
  fs.writeFileSync(path.join(dossier, `${moment.nom}.lvl`), moment.niveau);
  return path.join(dossier, `${moment.nom}.lvl`);
}

// The Linux frame of a moment, as the replay tool saves it.
function Rejouer(build, moment, dossier) {
  const niveau = EcrireMoment(moment, dossier);
  const capture = path.join(dossier, `${moment.nom}.bmp`);
  const arguments_ = ['--level', String(moment.numero), '--step', String(moment.pas || PAS), '--screenshot', capture,
                      niveau, path.join(dossier, `${moment.nom}.txt`)];
  return new Promise((resolve, reject) => {
    execFile(path.join(build, 'virelune-replay'), arguments_, {
      cwd: RACINE, timeout: 120000, env: { ...process.env, LIBGL_ALWAYS_SOFTWARE: '1', SDL_AUDIODRIVER: 'dummy' },
    }, (erreur, sortie, erreurs) => {
      if (erreur) reject(new Error(`${moment.nom} : virelune-replay a échoué : ${erreurs || erreur.message}`));
      else resolve(capture);
    });
  });
}

// Each frame's comparison; a map of what differs is left beside a frame over its limit.
function Juger(nom, a, b, limite, carte) {
  const r = tuiles.Comparer(tuiles.LireImage(a), tuiles.LireImage(b));
  const trop = r.pire.part > limite;
  console.log(`  ${trop ? 'ÉCHEC ' : ''}${nom} : ${tuiles.Resume(r)}, ${r.tuilesDifferentes} tuile(s) touchée(s)` +
              (trop ? `, au-delà de ${(100 * limite).toFixed(0)} % (${a} ; ${b} ; carte ${carte})` : ''));
  if (trop) fs.writeFileSync(carte, tuiles.EcrirePng(tuiles.Carte(tuiles.LireImage(a), tuiles.LireImage(b))));
  return !trop;
}

async function Verifier(build, moments) {
  const dossier = fs.mkdtempSync(path.join(os.tmpdir(), 'virelune-images-'));
  const captures = await Promise.all(moments.map((m) => Rejouer(build, m, dossier)));
  let bons = 0;
  moments.forEach((m, i) => {
    const reference = path.join(REFERENCES, `${m.nom}.png`);
    if (!fs.existsSync(reference)) Echouer(`${m.nom} : pas d'image de référence (${reference}) : node ${path.relative(RACINE, __filename)} refaire`);
    if (Juger(m.nom, captures[i], reference, LIMITE_LINUX, path.join(dossier, `${m.nom}-carte.png`))) bons++;
  });
  if (bons === moments.length) fs.rmSync(dossier, { recursive: true, force: true });
  return bons === moments.length;
}

async function Refaire(build, moments) {
  const dossier = fs.mkdtempSync(path.join(os.tmpdir(), 'virelune-images-'));
  const captures = await Promise.all(moments.map((m) => Rejouer(build, m, dossier)));
  fs.mkdirSync(REFERENCES, { recursive: true });
  moments.forEach((m, i) => {
    const reference = path.join(REFERENCES, `${m.nom}.png`);
    const image = tuiles.LireImage(captures[i]);
    image.pixels = image.pixels.map((v) => Math.round(v / PAS_REFERENCE) * PAS_REFERENCE);
    fs.writeFileSync(reference, tuiles.EcrirePng(image));
    console.log(`  ${path.relative(RACINE, reference)} (${(fs.statSync(reference).size / 1024).toFixed(0)} ko)`);
  });
  fs.rmSync(dossier, { recursive: true, force: true });
}

function Ecrire(dossier) {
  fs.mkdirSync(dossier, { recursive: true });
  const lignes = MOMENTS.map((m) => {
    const niveau = EcrireMoment(m, dossier);
    return `${m.nom} ${m.numero} ${m.pas || PAS} ${EstUnFichier(m.niveau) ? niveau : path.basename(niveau)}\n`;
  });
  fs.writeFileSync(path.join(dossier, 'moments.txt'), lignes.join(''));
}

function Comparer(dossier, a, b) {
  let bons = 0;
  for (const m of MOMENTS) {
    const [fa, fb] = [a, b].map((p) => path.join(dossier, `${p}_${m.nom}.bmp`));
    if (Juger(m.nom, fa, fb, LIMITE_WINDOWS, path.join(dossier, `${m.nom}-carte.png`))) bons++;
  }
  return bons === MOMENTS.length;
}

async function Principal([commande, ...reste]) {
  try {
    if (commande === 'verifier' && reste.length >= 1) return (await Verifier(path.resolve(reste[0]), Choisis(reste.slice(1)))) ? 0 : 1;
    if (commande === 'refaire' && reste.length >= 1) return (await Refaire(path.resolve(reste[0]), Choisis(reste.slice(1))), 0);
    if (commande === 'ecrire' && reste.length === 1) return (Ecrire(path.resolve(reste[0])), 0);
    if (commande === 'comparer' && reste.length === 3) return Comparer(path.resolve(reste[0]), reste[1], reste[2]) ? 0 : 1;
  } catch (e) {
    Echouer(e.message);
  }
  Echouer('usage : images.js verifier|refaire BUILD [NOM...] | ecrire DOSSIER | comparer DOSSIER A B');
  return 2;
}

Principal(process.argv.slice(2)).then((code) => { process.exitCode = code; });

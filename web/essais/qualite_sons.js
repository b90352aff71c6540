// How far the web build's Ogg effects sound from the WAV files they are made of: each pair decoded by sox,
// cut in 46 ms frames, each frame's spectrum in third-octave bands; the figure is the mean difference of the
// band levels in dB, weighted by each band's A-weighted power (what the ear hears most counts most; bands
// more than 60 dB under the frame's loudest are left out, unheard). About 1 dB is the smallest change of
// level a listener notices. node web/essais/qualite_sons.js WEB_BUILD_FOLDER
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');

const RACINE = path.resolve(__dirname, '..', '..');
const FREQUENCE = 44100;  // Hz, the effects' rate
const TRAME = 2048;       // samples per frame (46 ms), a power of two for the transform
const PAS = TRAME / 2;
const DYNAMIQUE_DB = 60;  // bands this far under the frame's loudest are not heard under it
const SEUIL_PERCEPTIBLE_DB = 1;

// Mono 16-bit samples at FREQUENCE, as numbers in -1..1, whatever the file's own format.
function Echantillons(fichier) {
  const brut = execFileSync('sox', [fichier, '-t', 'raw', '-e', 'signed', '-b', '16', '-c', '1', '-r',
                                    String(FREQUENCE), '-'], { maxBuffer: 1 << 28 });
  const valeurs = new Float64Array(brut.length / 2);
  for (let i = 0; i < valeurs.length; ++i) valeurs[i] = brut.readInt16LE(2 * i) / 32768;
  return valeurs;
}

// Power spectrum of one frame (Hann window), bins 0 to TRAME / 2, by an in-place radix-2 transform.
function Spectre(signal, debut) {
  const re = new Float64Array(TRAME);
  const im = new Float64Array(TRAME);
  for (let i = 0; i < TRAME; ++i) {
    const x = debut + i < signal.length ? signal[debut + i] : 0;
    re[i] = x * (0.5 - 0.5 * Math.cos((2 * Math.PI * i) / (TRAME - 1)));
  }
  for (let i = 1, j = 0; i < TRAME; ++i) {
    let bit = TRAME >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) {
      [re[i], re[j]] = [re[j], re[i]];
      [im[i], im[j]] = [im[j], im[i]];
    }
  }
  for (let longueur = 2; longueur <= TRAME; longueur <<= 1) {
    const angle = (-2 * Math.PI) / longueur;
    for (let i = 0; i < TRAME; i += longueur) {
      for (let k = 0; k < longueur / 2; ++k) {
        const c = Math.cos(angle * k);
        const s = Math.sin(angle * k);
        const a = i + k;
        const b = a + longueur / 2;
        const tr = re[b] * c - im[b] * s;
        const ti = re[b] * s + im[b] * c;
        re[b] = re[a] - tr;
        im[b] = im[a] - ti;
        re[a] += tr;
        im[a] += ti;
      }
    }
  }
  const puissance = new Float64Array(TRAME / 2 + 1);
  for (let k = 0; k <= TRAME / 2; ++k) puissance[k] = re[k] * re[k] + im[k] * im[k];
  return puissance;
}

// The third-octave bands from 25 Hz to 20 kHz: their bins and their A-weighting as a power factor.
const BANDES = [];
for (let n = -16; n <= 13; ++n) {
  const centre = 1000 * Math.pow(2, n / 3);
  const premier = Math.max(1, Math.round((centre * Math.pow(2, -1 / 6) * TRAME) / FREQUENCE));
  const dernier = Math.min(TRAME / 2, Math.round((centre * Math.pow(2, 1 / 6) * TRAME) / FREQUENCE));
  if (dernier < premier) continue;
  const f2 = centre * centre;
  const ra = (12194 ** 2 * f2 * f2) / ((f2 + 20.6 ** 2) * Math.sqrt((f2 + 107.7 ** 2) * (f2 + 737.9 ** 2)) * (f2 + 12194 ** 2));
  BANDES.push({ premier, dernier, ponderation: (ra / 0.7943) ** 2 });  // 0.7943: A(1 kHz) = 0 dB
}

const Niveau = (puissance, bande) => {
  let somme = 0;
  for (let k = bande.premier; k <= bande.dernier; ++k) somme += puissance[k];
  return somme;
};
const Db = (p) => 10 * Math.log10(p + 1e-20);

// The weighted mean band-level difference of the copy from the original, in dB.
function Ecart(original, copie) {
  let somme = 0;
  let poids = 0;
  for (let debut = 0; debut + PAS < original.length; debut += PAS) {
    const a = Spectre(original, debut);
    const b = Spectre(copie, debut);
    const niveaux = BANDES.map((bande) => [Niveau(a, bande) * bande.ponderation, Niveau(b, bande) * bande.ponderation]);
    const plusFort = Math.max(...niveaux.map(([p]) => p));
    for (const [pa, pb] of niveaux) {
      if (plusFort === 0 || Db(pa) < Db(plusFort) - DYNAMIQUE_DB) continue;
      somme += pa * Math.abs(Db(pb) - Db(pa));
      poids += pa;
    }
  }
  return poids > 0 ? somme / poids : 0;
}

const dossierWeb = process.argv[2];
if (!dossierWeb) {
  console.error('usage : node web/essais/qualite_sons.js DOSSIER_WEB');
  process.exit(2);
}
const resultats = {};
for (const nom of fs.readdirSync(path.join(RACINE, 'data', 'sons')).filter((n) => n.endsWith('.wav')).sort()) {
  const wav = path.join(RACINE, 'data', 'sons', nom);
  const ogg = path.join(path.resolve(dossierWeb), 'sons_ogg', nom.replace(/\.wav$/, '.ogg'));
  const ecart = Ecart(Echantillons(wav), Echantillons(ogg));
  resultats[nom.replace(/\.wav$/, '')] = { ecart_db: ecart, wav_octets: fs.statSync(wav).size, ogg_octets: fs.statSync(ogg).size };
  console.log(`${nom} : ${ecart.toFixed(2)} dB, ${fs.statSync(wav).size} -> ${fs.statSync(ogg).size} octets`);
}
const pire = Math.max(...Object.values(resultats).map((r) => r.ecart_db));
const wav = Object.values(resultats).reduce((s, r) => s + r.wav_octets, 0);
const ogg = Object.values(resultats).reduce((s, r) => s + r.ogg_octets, 0);
console.log(`pire écart ${pire.toFixed(2)} dB (perceptible vers ${SEUIL_PERCEPTIBLE_DB} dB) ; ${wav} octets en WAV, ${ogg} en Ogg`);
console.log(JSON.stringify({ pire_ecart_db: pire, wav_octets: wav, ogg_octets: ogg, effets: resultats }));

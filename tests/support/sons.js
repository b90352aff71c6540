// Checks what the audio output wrote during a paced replay: each effect heard from its block, nothing else.
//
// virelune-replay --sounds writes where each effect the game played lands in the output (its journal);
// SDL's disk driver writes the output itself (SDL_AUDIODRIVER=disk, SDL_DISKAUDIOFILE), 16-bit stereo.
// The output is rebuilt from the journal and the effects' own WAV files, and compared sample by sample:
// an effect asked for but not mixed, mixed elsewhere, cut short or replaced by another, and any sound
// where the journal has none (silence is silence) each show. Node's own modules only.
//
//   node tests/support/sons.js [--racine DOSSIER] [--attendus CODE,CODE...] JOURNAL SORTIE.raw
//
// prints one line per effect and a summary, and exits with 0, 1 when the output differs, 2 when a file
// cannot be read. --racine is the game's folder the effects' paths start from (the repository by
// default); --attendus the effect codes the replay must play, in order.
'use strict';
const fs = require('fs');
const path = require('path');

// The mixer's converters may round each effect's samples to within one step: SDL 2 (under sdl12-compat)
// turns a mono effect into stereo through floats, x * 32767 / 32768 cut towards zero, where SDL 1.2
// copies the samples. Where n effects sound together the output may thus be n steps off (2 measured with
// three); silence stays exactly 0 on both.
const ECART_ECHANTILLON = 1;
// SDL_mixer's channels, as the game leaves them (MIX_CHANNELS).
const CANAUX_MELANGEUR = 8;
// How many milliseconds of an effect must be heard for it to count as started (its first 10 ms).
const DEBUT_MS = 10;

class SonIllisible extends Error {}

function Exiger(condition, message) {
  if (!condition) throw new SonIllisible(message);
}

// The journal: { frequence, bloc, debut, rythme, seul, evenements: [{ type, ms, code, image, fichier }] }.
function LireJournal(texte) {
  const journal = { evenements: [] };
  for (const [numero, ligne] of texte.split('\n').entries()) {
    if (ligne === '' || ligne.startsWith('#')) continue;
    const champs = ligne.split(' ');
    const nombre = (i) => {
      const v = Number(champs[i]);
      Exiger(Number.isSafeInteger(v) && v >= 0, `journal, ligne ${numero + 1} : nombre attendu, lu « ${champs[i]} »`);
      return v;
    };
    switch (champs[0]) {
      case 'frequence': case 'bloc': case 'debut': case 'seul': journal[champs[0]] = nombre(1); break;
      case 'rythme': journal.rythme = champs[1]; break;
      case 'son': journal.evenements.push({ type: 'son', ms: nombre(1), code: nombre(2), image: nombre(3), fichier: champs[4] }); break;
      case 'coupure': case 'musique': journal.evenements.push({ type: champs[0], ms: nombre(1), image: nombre(2) }); break;
      default: throw new SonIllisible(`journal, ligne ${numero + 1} : « ${ligne} »`);
    }
  }
  for (const champ of ['frequence', 'bloc', 'debut', 'rythme', 'seul']) Exiger(journal[champ] !== undefined, `journal sans « ${champ} »`);
  Exiger(journal.bloc > 0 && journal.frequence > 0, 'journal sans sortie audio ouverte');
  return journal;
}

// A PCM WAV's samples as 16-bit stereo frames (Int16Array, left then right), as the mixer holds them.
function LireWav(fichier, frequence) {
  const octets = fs.readFileSync(fichier);
  Exiger(octets.length >= 12 && octets.toString('latin1', 0, 4) === 'RIFF' && octets.toString('latin1', 8, 12) === 'WAVE', `${fichier} : pas un WAV`);
  let format = null;
  let donnees = null;
  for (let p = 12; p + 8 <= octets.length;) {
    const nom = octets.toString('latin1', p, p + 4), taille = octets.readUInt32LE(p + 4);
    Exiger(p + 8 + taille <= octets.length, `${fichier} : WAV tronqué`);
    if (nom === 'fmt ') format = octets.subarray(p + 8, p + 8 + taille);
    if (nom === 'data') donnees = octets.subarray(p + 8, p + 8 + taille);
    p += 8 + taille + (taille & 1);
  }
  Exiger(format !== null && format.length >= 16 && donnees !== null, `${fichier} : WAV sans format ou sans données`);
  const canaux = format.readUInt16LE(2), taux = format.readUInt32LE(4), bits = format.readUInt16LE(14);
  Exiger(format.readUInt16LE(0) === 1 && bits === 16 && (canaux === 1 || canaux === 2),
         `${fichier} : ${bits} bits, ${canaux} canaux : seul le PCM 16 bits mono ou stéréo est lu`);
  Exiger(taux === frequence, `${fichier} : ${taux} Hz, la sortie est à ${frequence} Hz`);
  const images = Math.floor(donnees.length / (2 * canaux));
  const stereo = new Int16Array(2 * images);
  for (let i = 0; i < images; i++) {
    stereo[2 * i] = donnees.readInt16LE(2 * canaux * i);
    stereo[2 * i + 1] = donnees.readInt16LE(2 * canaux * i + 2 * (canaux - 1));
  }
  return stereo;
}

// The effects as heard: each from its start to its end or to the first cut logged after it.
function Effets(journal, racine) {
  const fichiers = new Map();
  const effets = [];
  for (const e of journal.evenements) {
    if (e.type === 'son') {
      if (!fichiers.has(e.fichier)) fichiers.set(e.fichier, LireWav(path.join(racine, e.fichier), journal.frequence));
      const echantillons = fichiers.get(e.fichier);
      effets.push({ ...e, echantillons, fin: e.image + echantillons.length / 2 });
    } else if (e.type === 'coupure') {
      for (const effet of effets) effet.fin = Math.min(effet.fin, Math.max(effet.image, e.image));
    }
  }
  return effets;
}

// The block where a frame's sounds must be heard, from its simulated time alone.
function ImageAttendue(journal, ms) {
  return journal.debut + Math.floor((ms * journal.frequence) / 1000 / journal.bloc) * journal.bloc;
}

// The output's latency: SDL opens a device paused and writes silent blocks until the mixer, once set up,
// lets it play, so the recording may start with whole blocks the mixer never filled (0 or 1 measured, a
// block being 93 ms). It is the one shift that makes the output match, found by trying each; more than this
// many blocks is a fault of its own.
const LATENCE_MAX = 3;  // blocks

// The number of samples that differ from the rebuilt output, and the first, with the output read `decalage`
// sample frames later than the journal says.
function Differences(attendu, sonnants, sortie, images, decalage) {
  let differences = 0, premiere = -1, ecartMax = 0;
  for (let i = 0; i < 2 * images; i++) {
    const octet = 2 * (i + 2 * decalage);
    const lu = octet + 2 <= sortie.length ? sortie.readInt16LE(octet) : 0;
    const voulu = attendu[i];
    const ecart = Math.abs(lu - voulu);
    ecartMax = Math.max(ecartMax, ecart);
    if (ecart > ECART_ECHANTILLON * sonnants[i]) {
      differences++;
      if (premiere < 0) premiere = i >> 1;
    }
  }
  return { differences, premiere, ecartMax };
}

function Verifier(journal, sortie, options = {}) {
  const racine = options.racine || path.resolve(__dirname, '..', '..');
  const erreurs = [];
  Exiger(journal.rythme === 'tenu', 'le rejeu a perdu le rythme de la sortie audio');
  Exiger(sortie.length % 4 === 0, `sortie de ${sortie.length} octets : pas des images stéréo 16 bits`);
  const effets = Effets(journal, racine);
  const musique = journal.evenements.find((e) => e.type === 'musique');
  // The music is not rebuilt: the output is checked up to where it starts.
  const images = Math.min(sortie.length / 4, musique ? musique.image : Infinity);
  const attendu = new Int32Array(2 * images);
  const sonnants = new Uint8Array(2 * images);  // effects sounding at each sample
  // The mixer adds the channels one by one, lowest first, each sum clipped to 16 bits; an effect takes the
  // lowest channel free when it starts.
  const canaux = [];
  for (const effet of effets) {
    let canal = canaux.findIndex((fin) => fin <= effet.image);
    if (canal < 0) canal = canaux.push(0) - 1;
    canaux[canal] = effet.fin;
    effet.canal = canal;
  }
  Exiger(canaux.length <= CANAUX_MELANGEUR, `${canaux.length} effets à la fois : le mélangeur n'a que ${CANAUX_MELANGEUR} canaux`);
  for (let canal = 0; canal < canaux.length; canal++) {
    for (const effet of effets.filter((e) => e.canal === canal)) {
      for (let i = 2 * effet.image; i < 2 * Math.min(effet.fin, images); i++) {
        attendu[i] = Math.max(-32768, Math.min(32767, attendu[i] + effet.echantillons[i - 2 * effet.image]));
        sonnants[i]++;
      }
    }
  }
  let latence = 0, comparaison = null;
  for (let blocs = 0; blocs <= LATENCE_MAX; blocs++) {
    const essai = Differences(attendu, sonnants, sortie, images - blocs * journal.bloc, blocs * journal.bloc);
    if (comparaison === null || essai.differences < comparaison.differences) [latence, comparaison] = [blocs, essai];
    if (essai.differences === 0) break;
  }
  const decalage = latence * journal.bloc;
  if (comparaison.differences > 0) {
    const premiere = comparaison.premiere;
    const ms = (((premiere - journal.debut) * 1000) / journal.frequence).toFixed(0);
    const sonnant = effets.filter((e) => e.image <= premiere && premiere < e.fin).map((e) => `${e.code} (${path.basename(e.fichier)})`);
    erreurs.push(`${comparaison.differences} échantillons diffèrent de ce que le journal annonce (au mieux, ${latence} bloc(s) ` +
                 `de latence), le premier à ${ms} ms simulées ; y sonnent : ${sonnant.length ? sonnant.join(', ') : 'rien (silence attendu)'}`);
  }
  // Each effect starts in the block of its frame (a block late at most, when the replay fell behind and the
  // mixer went on alone, which the journal counts) and is heard over its first milliseconds.
  const lignes = [];
  const lu = (i) => (4 * (i + decalage) + 4 <= sortie.length ? Math.max(Math.abs(sortie.readInt16LE(4 * (i + decalage))), Math.abs(sortie.readInt16LE(4 * (i + decalage) + 2))) : 0);
  for (const effet of effets) {
    const voulu = ImageAttendue(journal, effet.ms);
    const retard = effet.image - voulu;
    let crete = 0;
    const finDebut = Math.min(effet.fin, images, effet.image + Math.round((DEBUT_MS * journal.frequence) / 1000));
    for (let i = effet.image; i < finDebut; i++) crete = Math.max(crete, lu(i));
    const entendu = ((effet.image - journal.debut) * 1000) / journal.frequence;
    lignes.push(`  son ${effet.code} (${path.basename(effet.fichier)}) joué à ${effet.ms} ms, entendu à ${entendu.toFixed(1)} ms, ` +
                `crête ${crete} sur ses ${DEBUT_MS} premières ms`);
    if (retard < 0 || retard > (journal.seul > 0 ? journal.bloc : 0)) {
      erreurs.push(`son ${effet.code} joué à ${effet.ms} ms entendu à l'image ${effet.image}, attendu à ${voulu}`);
    }
    if (effet.fin > effet.image && crete === 0) erreurs.push(`son ${effet.code} joué à ${effet.ms} ms : rien ne s'entend`);
  }
  if (options.attendus) {
    const joues = effets.map((e) => e.code).join(',');
    if (joues !== options.attendus.join(',')) erreurs.push(`sons joués ${joues || 'aucun'}, attendus ${options.attendus.join(',')}`);
  }
  return { erreurs, lignes, effets: effets.length, images, ecartMax: comparaison.ecartMax, latence, seul: journal.seul,
           frequence: journal.frequence };
}

if (require.main === module) {
  const arguments_ = process.argv.slice(2);
  const options = {};
  const fichiers = [];
  for (let i = 0; i < arguments_.length; i++) {
    if (arguments_[i] === '--racine') options.racine = arguments_[++i];
    else if (arguments_[i] === '--attendus') options.attendus = (arguments_[++i] || '').split(',').filter((c) => c !== '').map(Number);
    else fichiers.push(arguments_[i]);
  }
  try {
    Exiger(fichiers.length === 2, 'usage : sons.js [--racine DOSSIER] [--attendus CODE,CODE...] JOURNAL SORTIE.raw');
    const resultat = Verifier(LireJournal(fs.readFileSync(fichiers[0], 'utf8')), fs.readFileSync(fichiers[1]), options);
    console.log(resultat.lignes.join('\n'));
    console.log(`  ${resultat.effets} effets sur ${(resultat.images / resultat.frequence).toFixed(2)} s de sortie, ` +
                `écart ${resultat.ecartMax} au plus, latence ${resultat.latence} bloc(s), ` +
                `${resultat.seul} bloc(s) mélangé(s) sans le rejeu`);
    for (const e of resultat.erreurs) console.log(`ÉCHEC : ${e}`);
    process.exitCode = resultat.erreurs.length ? 1 : 0;
  } catch (e) {
    console.error(e instanceof SonIllisible || e.code === 'ENOENT' ? e.message : e.stack);
    process.exitCode = 2;
  }
}

module.exports = { ECART_ECHANTILLON, LireJournal, LireWav, Verifier, SonIllisible };

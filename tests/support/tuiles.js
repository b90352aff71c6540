// Compares two frames of the game in small tiles: reads PNG and BMP screenshots, finds the worst tile.
//
// A frame where one small object is missing (the exit's star, a key's sparks) differs from the right one
// by well under 1 % of its pixels, which a whole-frame share cannot tell from two renderers' filtering;
// within the 16 x 16 tile that held the object it is a large share. Node's own modules only.
//
//   node tests/support/tuiles.js [--tuile PX] [--seuil N] [--max-tuile PART] [--max-image PART] A B
//
// prints one JSON line (the comparison below) and exits with 0, 1 when a limit is exceeded, 2 when a
// file cannot be read or the two frames differ in size.
'use strict';
const fs = require('fs');
const zlib = require('zlib');

const TUILE = 16;  // px: a tile's side; at 800 x 600, 50 x 37.5 tiles
const SEUIL = 25;  // 0..255: a channel differs beyond this (a tenth of its range, as the earlier checks)

// A frame: { largeur, hauteur, pixels } with pixels RGBA, 4 bytes a pixel, rows from the top.
function Image(largeur, hauteur, pixels) {
  if (pixels === undefined) pixels = Buffer.alloc(largeur * hauteur * 4, 255);
  return { largeur, hauteur, pixels };
}

class ImageIllisible extends Error {}

function Exiger(condition, message) {
  if (!condition) throw new ImageIllisible(message);
}

// ---- PNG ----

const SIGNATURE_PNG = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
// Channels per pixel of each PNG colour type: grey, RGB, palette, grey + alpha, RGBA.
const CANAUX_PNG = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 };
const CRC_TABLE = (() => {
  const table = new Int32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c;
  }
  return table;
})();

function Crc32(octets) {
  let c = -1;
  for (const o of octets) c = CRC_TABLE[(c ^ o) & 0xff] ^ (c >>> 8);
  return (c ^ -1) >>> 0;
}

// The chunks of a PNG file, each checked against its CRC: [{ type, donnees }].
function MorceauxPng(fichier) {
  Exiger(fichier.length >= 8 && fichier.subarray(0, 8).equals(SIGNATURE_PNG), 'pas une image PNG');
  const morceaux = [];
  let position = 8;
  while (position < fichier.length) {
    Exiger(position + 12 <= fichier.length, 'PNG tronqué');
    const longueur = fichier.readUInt32BE(position);
    Exiger(longueur <= fichier.length - position - 12, 'PNG tronqué');
    const typeEtDonnees = fichier.subarray(position + 4, position + 8 + longueur);
    Exiger(Crc32(typeEtDonnees) === fichier.readUInt32BE(position + 8 + longueur), 'PNG abîmé (CRC)');
    const type = typeEtDonnees.subarray(0, 4).toString('latin1');
    morceaux.push({ type, donnees: typeEtDonnees.subarray(4) });
    position += 12 + longueur;
    if (type === 'IEND') return morceaux;
  }
  throw new ImageIllisible('PNG sans fin (IEND)');
}

function Paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes the five row filters in place; rows are 1 filter byte then octetsParLigne bytes.
function Defiltrer(brut, hauteur, octetsParLigne, octetsParPixel) {
  const lignes = Buffer.alloc(hauteur * octetsParLigne);
  for (let y = 0; y < hauteur; y++) {
    const filtre = brut[y * (octetsParLigne + 1)];
    const source = brut.subarray(y * (octetsParLigne + 1) + 1, (y + 1) * (octetsParLigne + 1));
    const ligne = lignes.subarray(y * octetsParLigne, (y + 1) * octetsParLigne);
    const dessus = y > 0 ? lignes.subarray((y - 1) * octetsParLigne, y * octetsParLigne) : Buffer.alloc(octetsParLigne);
    Exiger(filtre <= 4, `PNG abîmé (filtre ${filtre})`);
    for (let i = 0; i < octetsParLigne; i++) {
      const a = i >= octetsParPixel ? ligne[i - octetsParPixel] : 0;
      const b = dessus[i];
      const c = i >= octetsParPixel ? dessus[i - octetsParPixel] : 0;
      const predit = [0, a, b, (a + b) >> 1, Paeth(a, b, c)][filtre];
      ligne[i] = (source[i] + predit) & 0xff;
    }
  }
  return lignes;
}

// Sample n of a row at the given bit depth (1, 2, 4, 8 or 16; 16 keeps its high byte).
function Echantillon(ligne, n, profondeur) {
  if (profondeur === 8) return ligne[n];
  if (profondeur === 16) return ligne[2 * n];
  const parOctet = 8 / profondeur;
  const decalage = 8 - profondeur * (1 + (n % parOctet));
  return (ligne[Math.floor(n / parOctet)] >> decalage) & ((1 << profondeur) - 1);
}

function LirePng(fichier) {
  const morceaux = MorceauxPng(fichier);
  Exiger(morceaux[0].type === 'IHDR' && morceaux[0].donnees.length === 13, 'PNG sans en-tête');
  const en = morceaux[0].donnees;
  const largeur = en.readUInt32BE(0), hauteur = en.readUInt32BE(4);
  const [profondeur, type, , , entrelace] = en.subarray(8, 13);
  const canaux = CANAUX_PNG[type];
  Exiger(canaux !== undefined && [1, 2, 4, 8, 16].includes(profondeur), `PNG de type ${type} en ${profondeur} bits`);
  Exiger((type === 0 || type === 3) || profondeur >= 8, `PNG de type ${type} en ${profondeur} bits`);
  Exiger(type !== 3 || profondeur <= 8, 'PNG à palette en 16 bits');
  Exiger(entrelace === 0, 'PNG entrelacé : non lu');
  Exiger(largeur > 0 && hauteur > 0 && largeur * hauteur <= 1 << 26, `PNG de ${largeur} x ${hauteur}`);
  const palette = morceaux.find((m) => m.type === 'PLTE');
  const transparence = morceaux.find((m) => m.type === 'tRNS');
  Exiger(type !== 3 || palette !== undefined, 'PNG à palette sans palette');
  let brut;
  try {
    brut = zlib.inflateSync(Buffer.concat(morceaux.filter((m) => m.type === 'IDAT').map((m) => m.donnees)));
  } catch (e) {
    throw new ImageIllisible(`PNG abîmé (${e.message})`);
  }
  const bitsParPixel = canaux * profondeur;
  const octetsParLigne = Math.ceil((largeur * bitsParPixel) / 8);
  Exiger(brut.length === hauteur * (octetsParLigne + 1), 'PNG abîmé (taille des données)');
  const lignes = Defiltrer(brut, hauteur, octetsParLigne, Math.max(1, bitsParPixel >> 3));
  const image = Image(largeur, hauteur);
  const echelle = profondeur < 8 && type === 0 ? 255 / ((1 << profondeur) - 1) : 1;
  for (let y = 0; y < hauteur; y++) {
    const ligne = lignes.subarray(y * octetsParLigne, (y + 1) * octetsParLigne);
    for (let x = 0; x < largeur; x++) {
      const e = (c) => Echantillon(ligne, x * canaux + c, profondeur);
      const sortie = (y * largeur + x) * 4;
      let rgba;
      if (type === 3) {
        const i = e(0);
        Exiger(3 * i + 2 < palette.donnees.length, 'PNG abîmé (indice hors de la palette)');
        const alpha = transparence !== undefined && i < transparence.donnees.length ? transparence.donnees[i] : 255;
        rgba = [palette.donnees[3 * i], palette.donnees[3 * i + 1], palette.donnees[3 * i + 2], alpha];
      } else if (type === 0 || type === 4) {
        const gris = Math.round(e(0) * echelle);
        rgba = [gris, gris, gris, type === 4 ? e(1) : 255];
      } else {
        rgba = [e(0), e(1), e(2), type === 6 ? e(3) : 255];
      }
      image.pixels.set(rgba, sortie);
    }
  }
  return image;
}

// The frame as an 8-bit RGBA PNG, for reference frames and the maps of what differs.
function EcrirePng(image) {
  const { largeur, hauteur, pixels } = image;
  const brut = Buffer.alloc(hauteur * (largeur * 4 + 1));
  for (let y = 0; y < hauteur; y++) pixels.copy(brut, y * (largeur * 4 + 1) + 1, y * largeur * 4, (y + 1) * largeur * 4);
  const morceau = (type, donnees) => {
    const typeEtDonnees = Buffer.concat([Buffer.from(type, 'latin1'), donnees]);
    const bout = Buffer.alloc(4);
    const longueur = Buffer.alloc(4);
    longueur.writeUInt32BE(donnees.length);
    bout.writeUInt32BE(Crc32(typeEtDonnees));
    return Buffer.concat([longueur, typeEtDonnees, bout]);
  };
  const en = Buffer.alloc(13);
  en.writeUInt32BE(largeur, 0);
  en.writeUInt32BE(hauteur, 4);
  en.set([8, 6, 0, 0, 0], 8);
  return Buffer.concat([SIGNATURE_PNG, morceau('IHDR', en), morceau('IDAT', zlib.deflateSync(brut, { level: 9 })),
                        morceau('IEND', Buffer.alloc(0))]);
}

// ---- BMP ----

// Uncompressed 24- and 32-bit BMPs (BI_RGB, or BI_BITFIELDS with the usual masks), either row order.
function LireBmp(fichier) {
  Exiger(fichier.length >= 54 && fichier.toString('latin1', 0, 2) === 'BM', 'pas une image BMP');
  const debutPixels = fichier.readUInt32LE(10);
  const tailleEnTete = fichier.readUInt32LE(14);
  Exiger(tailleEnTete >= 40 && 14 + tailleEnTete <= fichier.length, 'BMP abîmé (en-tête)');
  const largeur = fichier.readInt32LE(18), hauteurSignee = fichier.readInt32LE(22);
  const bits = fichier.readUInt16LE(28), compression = fichier.readUInt32LE(30);
  const hauteur = Math.abs(hauteurSignee);
  Exiger(bits === 24 || bits === 32, `BMP en ${bits} bits : non lu`);
  Exiger(compression === 0 || (compression === 3 && bits === 32), `BMP compressé (${compression}) : non lu`);
  Exiger(largeur > 0 && hauteur > 0 && largeur * hauteur <= 1 << 26, `BMP de ${largeur} x ${hauteur}`);
  let decalages = [16, 8, 0, 24];  // bit offsets of red, green, blue, alpha in a 32-bit pixel
  if (compression === 3) {
    Exiger(fichier.length >= 66, 'BMP abîmé (masques)');
    const masques = [0, 4, 8].map((d) => fichier.readUInt32LE(54 + d));
    decalages = masques.map((m) => [0, 8, 16, 24].find((d) => m === (0xff << d) >>> 0));
    Exiger(decalages.every((d) => d !== undefined), 'BMP aux masques inhabituels : non lu');
    decalages.push(null);
  }
  const octetsParLigne = Math.ceil((largeur * bits) / 32) * 4;
  Exiger(debutPixels + octetsParLigne * hauteur <= fichier.length, 'BMP tronqué');
  const image = Image(largeur, hauteur);
  for (let y = 0; y < hauteur; y++) {
    const ligneFichier = hauteurSignee > 0 ? hauteur - 1 - y : y;
    for (let x = 0; x < largeur; x++) {
      const source = debutPixels + ligneFichier * octetsParLigne + (x * bits) / 8;
      const sortie = (y * largeur + x) * 4;
      if (bits === 24) {
        image.pixels.set([fichier[source + 2], fichier[source + 1], fichier[source]], sortie);
      } else {
        const valeur = fichier.readUInt32LE(source);
        // An alpha byte is left opaque: SDL writes 32-bit frames with alpha 0 that still show.
        image.pixels.set(decalages.slice(0, 3).map((d) => (valeur >>> d) & 0xff), sortie);
      }
    }
  }
  return image;
}

// ---- Reading either ----

function LireImage(fichierOuChemin) {
  const fichier = Buffer.isBuffer(fichierOuChemin) ? fichierOuChemin : fs.readFileSync(fichierOuChemin);
  if (fichier.length >= 2 && fichier.toString('latin1', 0, 2) === 'BM') return LireBmp(fichier);
  return LirePng(fichier);
}

// ---- Comparing ----

// Whether pixel i differs by more than seuil on one of its red, green and blue channels. Alpha is left
// out: a screenshot is opaque whatever its file says.
function PixelDifferent(a, b, i, seuil) {
  for (let c = 0; c < 3; c++) if (Math.abs(a[4 * i + c] - b[4 * i + c]) > seuil) return true;
  return false;
}

// Compares two frames of the same size. The result: the whole frame's share of differing pixels (part),
// the worst tile (pire: its top left corner x, y in px from the top left, its size and share), how many
// tiles differ at all, and the tile side and threshold used. Edge tiles are smaller and counted over
// their own pixels. Frames of other sizes are refused: a frame cropped or scaled is a fault of its own.
function Comparer(a, b, options = {}) {
  const tuile = options.tuile || TUILE;
  const seuil = options.seuil === undefined ? SEUIL : options.seuil;
  if (a.largeur !== b.largeur || a.hauteur !== b.hauteur) {
    throw new ImageIllisible(`tailles différentes : ${a.largeur} x ${a.hauteur} et ${b.largeur} x ${b.hauteur}`);
  }
  const colonnes = Math.ceil(a.largeur / tuile), rangees = Math.ceil(a.hauteur / tuile);
  const compte = new Uint32Array(colonnes * rangees);
  let total = 0;
  for (let y = 0; y < a.hauteur; y++) {
    for (let x = 0; x < a.largeur; x++) {
      if (!PixelDifferent(a.pixels, b.pixels, y * a.largeur + x, seuil)) continue;
      compte[Math.floor(y / tuile) * colonnes + Math.floor(x / tuile)]++;
      total++;
    }
  }
  let pire = { x: 0, y: 0, largeur: Math.min(tuile, a.largeur), hauteur: Math.min(tuile, a.hauteur), part: 0 };
  let tuilesDifferentes = 0;
  for (let r = 0; r < rangees; r++) {
    for (let c = 0; c < colonnes; c++) {
      const n = compte[r * colonnes + c];
      if (n === 0) continue;
      tuilesDifferentes++;
      const largeur = Math.min(tuile, a.largeur - c * tuile), hauteur = Math.min(tuile, a.hauteur - r * tuile);
      const part = n / (largeur * hauteur);
      if (part > pire.part) pire = { x: c * tuile, y: r * tuile, largeur, hauteur, part };
    }
  }
  return { largeur: a.largeur, hauteur: a.hauteur, tuile, seuil, part: total / (a.largeur * a.hauteur), pire,
           tuilesDifferentes };
}

// The comparison in one line for a test's message: "pire tuile 43.8 % en (320, 240), image 0.12 %".
function Resume(resultat) {
  const { pire, part } = resultat;
  return `pire tuile ${(100 * pire.part).toFixed(1)} % en (${pire.x}, ${pire.y}), image ${(100 * part).toFixed(2)} %`;
}

// A map of what differs, for a person: frame b dimmed, the differing pixels red.
function Carte(a, b, seuil = SEUIL) {
  const carte = Image(a.largeur, a.hauteur);
  for (let i = 0; i < a.largeur * a.hauteur; i++) {
    const rouge = PixelDifferent(a.pixels, b.pixels, i, seuil);
    for (let c = 0; c < 3; c++) carte.pixels[4 * i + c] = rouge ? [255, 0, 0][c] : b.pixels[4 * i + c] >> 2;
  }
  return carte;
}

// ---- Command line ----

function LigneDeCommande(arguments_) {
  const options = {};
  const limites = {};
  const fichiers = [];
  let carte = null;
  for (let i = 0; i < arguments_.length; i++) {
    const nombre = () => {
      const v = Number(arguments_[++i]);
      if (!Number.isFinite(v) || v < 0) throw new ImageIllisible(`${arguments_[i - 1]} : nombre attendu`);
      return v;
    };
    if (arguments_[i] === '--tuile') options.tuile = Math.max(1, Math.floor(nombre()));
    else if (arguments_[i] === '--seuil') options.seuil = nombre();
    else if (arguments_[i] === '--max-tuile') limites.tuile = nombre();
    else if (arguments_[i] === '--max-image') limites.image = nombre();
    else if (arguments_[i] === '--carte') carte = arguments_[++i];
    else fichiers.push(arguments_[i]);
  }
  if (fichiers.length !== 2 || carte === undefined) {
    throw new ImageIllisible('usage : tuiles.js [--tuile PX] [--seuil N] [--max-tuile PART] [--max-image PART] ' +
                             '[--carte CARTE.png] A B');
  }
  const [a, b] = fichiers.map((f) => {
    try {
      return LireImage(f);
    } catch (e) {
      throw new ImageIllisible(`${f} : ${e.message}`);
    }
  });
  const resultat = Comparer(a, b, options);
  if (carte) fs.writeFileSync(carte, EcrirePng(Carte(a, b, resultat.seuil)));
  const depasse = (limites.tuile !== undefined && resultat.pire.part > limites.tuile) ||
                  (limites.image !== undefined && resultat.part > limites.image);
  return { resultat, depasse };
}

if (require.main === module) {
  try {
    const { resultat, depasse } = LigneDeCommande(process.argv.slice(2));
    console.log(JSON.stringify(resultat));
    process.exitCode = depasse ? 1 : 0;
  } catch (e) {
    console.error(e instanceof ImageIllisible ? e.message : e.stack);
    process.exitCode = 2;
  }
}

module.exports = { TUILE, SEUIL, Image, ImageIllisible, LirePng, LireBmp, LireImage, EcrirePng, Comparer, Resume, Carte };

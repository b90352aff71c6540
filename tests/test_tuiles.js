// Checks the tile comparison of frames: its PNG and BMP readers and the worst tile it reports.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const tuiles = require('./support/tuiles');

let echecs = 0;
function Verifier(condition, message) {
  if (condition) return;
  console.error(`ÉCHEC : ${message}`);
  echecs++;
}

// A frame of the given size filled with one colour, and a copy with a rectangle painted over.
function Uni(largeur, hauteur, couleur = [40, 90, 160]) {
  const image = tuiles.Image(largeur, hauteur);
  for (let i = 0; i < largeur * hauteur; i++) image.pixels.set([...couleur, 255], 4 * i);
  return image;
}

function Peint(image, x0, y0, largeur, hauteur, couleur) {
  const copie = tuiles.Image(image.largeur, image.hauteur, Buffer.from(image.pixels));
  for (let y = y0; y < y0 + hauteur; y++) for (let x = x0; x < x0 + largeur; x++) copie.pixels.set(couleur, 4 * (y * image.largeur + x));
  return copie;
}

// A frame where every pixel differs from its neighbours, so that each PNG row filter has work to do.
function Bariole(largeur, hauteur) {
  const image = tuiles.Image(largeur, hauteur);
  for (let y = 0; y < hauteur; y++) {
    for (let x = 0; x < largeur; x++) image.pixels.set([(x * 37 + y * 11) & 255, (x * y + 7) & 255, (x ^ (y * 5)) & 255, 255 - x], 4 * (y * largeur + x));
  }
  return image;
}

// ---- Comparisons ----

const base = Uni(64, 48);
const comparaisons = [
  // name, frame b, expected worst tile corner and share, expected whole-frame share
  { nom: 'identiques', b: base, pire: { x: 0, y: 0, part: 0 }, part: 0 },
  { nom: 'une tuile changée au quart', b: Peint(base, 36, 20, 8, 8, [255, 255, 0, 255]), pire: { x: 32, y: 16, part: 0.25 }, part: 64 / 3072 },
  { nom: 'un pixel sous le seuil', b: Peint(base, 5, 5, 1, 1, [40 + tuiles.SEUIL, 90 - tuiles.SEUIL, 160, 255]), pire: { x: 0, y: 0, part: 0 }, part: 0 },
  { nom: 'un pixel au-dessus du seuil', b: Peint(base, 5, 5, 1, 1, [40 + tuiles.SEUIL + 1, 90, 160, 255]), pire: { x: 0, y: 0, part: 1 / 256 }, part: 1 / 3072 },
  { nom: "l'alpha seul change", b: Peint(base, 0, 0, 64, 48, [40, 90, 160, 0]), pire: { x: 0, y: 0, part: 0 }, part: 0 },
  // A spot across four tiles counts in each; the worst is the one it covers most.
  { nom: 'à cheval sur quatre tuiles', b: Peint(base, 14, 14, 6, 6, [0, 0, 0, 255]), pire: { x: 16, y: 16, part: 16 / 256 }, part: 36 / 3072 },
];
for (const { nom, b, pire, part } of comparaisons) {
  const r = tuiles.Comparer(base, b);
  Verifier(r.pire.x === pire.x && r.pire.y === pire.y && Math.abs(r.pire.part - pire.part) < 1e-9,
           `${nom} : pire tuile ${JSON.stringify(r.pire)}, attendu ${JSON.stringify(pire)}`);
  Verifier(Math.abs(r.part - part) < 1e-9, `${nom} : part de l'image ${r.part}, attendu ${part}`);
}

// An object under 1 % of the frame is the greater part of its tile.
{
  const r = tuiles.Comparer(Uni(800, 600), Peint(Uni(800, 600), 402, 306, 12, 10, [255, 255, 255, 255]));
  Verifier(r.part < 0.001 && Math.abs(r.pire.part - 120 / 256) < 1e-9 && r.pire.x === 400 && r.pire.y === 304,
           `petit objet à 800 x 600 : ${tuiles.Resume(r)}`);
}

// The tile side is a parameter; an edge tile is counted over its own pixels (here 20 x 8 px).
{
  const r = tuiles.Comparer(Uni(20, 20), Peint(Uni(20, 20), 0, 12, 4, 8, [0, 0, 0, 255]), { tuile: 12 });
  Verifier(r.pire.x === 0 && r.pire.y === 12 && r.pire.hauteur === 8 && Math.abs(r.pire.part - 32 / 96) < 1e-9,
           `tuile de 12 en bord d'image : ${JSON.stringify(r.pire)}`);
  Verifier(r.tuilesDifferentes === 1, `tuiles différentes : ${r.tuilesDifferentes}`);
}
// The threshold is a parameter too.
Verifier(tuiles.Comparer(base, Peint(base, 0, 0, 1, 1, [50, 90, 160, 255]), { seuil: 5 }).part > 0, 'seuil de 5 ignoré');

// Frames of different sizes are refused.
for (const [l, h] of [[64, 47], [63, 48], [48, 64]]) {
  let refuse = false;
  try {
    tuiles.Comparer(base, Uni(l, h));
  } catch (e) {
    refuse = e instanceof tuiles.ImageIllisible && /tailles différentes/.test(e.message);
  }
  Verifier(refuse, `${l} x ${h} comparée à 64 x 48 sans refus`);
}

// ---- Readers ----

function Crc32(octets) {
  let c = -1;
  for (const o of octets) {
    c ^= o;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  }
  return (c ^ -1) >>> 0;
}

function Morceau(type, donnees) {
  const t = Buffer.concat([Buffer.from(type, 'latin1'), donnees]);
  const l = Buffer.alloc(4), c = Buffer.alloc(4);
  l.writeUInt32BE(donnees.length);
  c.writeUInt32BE(Crc32(t));
  return Buffer.concat([l, t, c]);
}

// An 8-bit PNG of colour type 2 (RGB) or 6 (RGBA), row y filtered with filtres[y % filtres.length], its
// data split over two IDAT chunks as encoders do for large frames.
function Png(image, type, filtres) {
  const canaux = type === 6 ? 4 : 3, ligne = image.largeur * canaux;
  const brut = Buffer.alloc(image.hauteur * (ligne + 1));
  let precedente = Buffer.alloc(ligne);
  for (let y = 0; y < image.hauteur; y++) {
    const l = Buffer.alloc(ligne);
    for (let x = 0; x < image.largeur; x++) for (let c = 0; c < canaux; c++) l[x * canaux + c] = image.pixels[4 * (y * image.largeur + x) + c];
    const filtre = filtres[y % filtres.length];
    brut[y * (ligne + 1)] = filtre;
    for (let i = 0; i < ligne; i++) {
      const a = i >= canaux ? l[i - canaux] : 0, b = precedente[i], c = i >= canaux ? precedente[i - canaux] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      brut[y * (ligne + 1) + 1 + i] = (l[i] - [0, a, b, (a + b) >> 1, paeth][filtre]) & 255;
    }
    precedente = l;
  }
  const en = Buffer.alloc(13);
  en.writeUInt32BE(image.largeur, 0);
  en.writeUInt32BE(image.hauteur, 4);
  en.set([8, type, 0, 0, 0], 8);
  const donnees = zlib.deflateSync(brut);
  const moitie = donnees.length >> 1;
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), Morceau('IHDR', en),
                        Morceau('IDAT', donnees.subarray(0, moitie)), Morceau('IDAT', donnees.subarray(moitie)), Morceau('IEND', Buffer.alloc(0))]);
}

// A BMP as SDL_SaveBMP writes it: 24-bit BGR rows from the bottom padded to 4 bytes, or 32-bit BGRA.
function Bmp(image, bits, deHautEnBas = false) {
  const ligne = Math.ceil((image.largeur * bits) / 32) * 4;
  const fichier = Buffer.alloc(54 + ligne * image.hauteur);
  fichier.write('BM', 0, 'latin1');
  fichier.writeUInt32LE(fichier.length, 2);
  fichier.writeUInt32LE(54, 10);
  fichier.writeUInt32LE(40, 14);
  fichier.writeInt32LE(image.largeur, 18);
  fichier.writeInt32LE(deHautEnBas ? -image.hauteur : image.hauteur, 22);
  fichier.writeUInt16LE(1, 26);
  fichier.writeUInt16LE(bits, 28);
  for (let y = 0; y < image.hauteur; y++) {
    const rangee = deHautEnBas ? y : image.hauteur - 1 - y;
    for (let x = 0; x < image.largeur; x++) {
      const [r, g, b] = image.pixels.subarray(4 * (y * image.largeur + x));
      fichier.set(bits === 24 ? [b, g, r] : [b, g, r, 0], 54 + rangee * ligne + (x * bits) / 8);
    }
  }
  return fichier;
}

// Whether two frames hold the same red, green and blue everywhere (and, with alpha, the same alpha).
function Memes(a, b, alpha) {
  if (a.largeur !== b.largeur || a.hauteur !== b.hauteur) return false;
  for (let i = 0; i < a.pixels.length; i++) if ((alpha || i % 4 !== 3) && a.pixels[i] !== b.pixels[i]) return false;
  return true;
}

const bariole = Bariole(13, 7);  // odd width: BMP rows padded, PNG filters across a ragged row
const lectures = [
  ...[0, 1, 2, 3, 4].map((f) => ({ nom: `PNG RGB, filtre ${f}`, fichier: Png(bariole, 2, [f]), alpha: false })),
  ...[0, 1, 2, 3, 4].map((f) => ({ nom: `PNG RGBA, filtre ${f}`, fichier: Png(bariole, 6, [f]), alpha: true })),
  { nom: 'PNG RGBA, les cinq filtres mêlés', fichier: Png(bariole, 6, [4, 0, 3, 1, 2]), alpha: true },
  { nom: 'BMP 24 bits', fichier: Bmp(bariole, 24), alpha: false },
  { nom: 'BMP 32 bits', fichier: Bmp(bariole, 32), alpha: false },
  { nom: 'BMP de haut en bas', fichier: Bmp(bariole, 24, true), alpha: false },
  { nom: 'PNG écrit par le module', fichier: tuiles.EcrirePng(bariole), alpha: true },
];
for (const { nom, fichier, alpha } of lectures) {
  let image = null;
  try {
    image = tuiles.LireImage(fichier);
  } catch (e) {
    Verifier(false, `${nom} : ${e.message}`);
    continue;
  }
  Verifier(Memes(image, bariole, alpha), `${nom} : pixels lus autrement qu'écrits`);
}

// Damaged files are refused with a reason, never read as some frame.
const png = Png(bariole, 6, [4]), bmp = Bmp(bariole, 24);
const abime = (fichier, position, octet) => {
  const copie = Buffer.from(fichier);
  copie[position] = octet;
  return copie;
};
const fauxFiltre = (() => {  // a row filter 7 in a chunk whose CRC is right
  const en = Buffer.alloc(13);
  en.writeUInt32BE(1, 0);
  en.writeUInt32BE(1, 4);
  en.set([8, 2, 0, 0, 0], 8);
  return Buffer.concat([png.subarray(0, 8), Morceau('IHDR', en), Morceau('IDAT', zlib.deflateSync(Buffer.from([7, 1, 2, 3]))), Morceau('IEND', Buffer.alloc(0))]);
})();
const refus = [
  { nom: 'PNG tronqué', fichier: png.subarray(0, png.length - 20) },
  { nom: 'PNG au CRC faux', fichier: abime(png, 40, png[40] ^ 0x55) },
  { nom: 'PNG sans signature', fichier: abime(png, 1, 0x51) },
  { nom: 'PNG au filtre inconnu', fichier: fauxFiltre },
  { nom: 'BMP tronqué', fichier: bmp.subarray(0, bmp.length - 1) },
  { nom: 'BMP en 8 bits', fichier: abime(bmp, 28, 8) },
  { nom: 'BMP de largeur nulle', fichier: Buffer.concat([bmp.subarray(0, 18), Buffer.alloc(4), bmp.subarray(22)]) },
  { nom: 'fichier vide', fichier: Buffer.alloc(0) },
  { nom: 'texte', fichier: Buffer.from('pas une image\n') },
];
for (const { nom, fichier } of refus) {
  let raison = null;
  try {
    tuiles.LireImage(fichier);
  } catch (e) {
    raison = e instanceof tuiles.ImageIllisible ? e.message : `exception imprévue : ${e.stack}`;
  }
  Verifier(raison !== null && !raison.startsWith('exception'), `${nom} : ${raison === null ? 'lu sans refus' : raison}`);
}

// ---- Files as ImageMagick writes them, and the command line ----

const dossier = fs.mkdtempSync(path.join(os.tmpdir(), 'tuiles-'));
try {
  const capture = path.join(__dirname, '..', 'docs', 'captures', 'niveau1.png');
  const reference = tuiles.LireImage(capture);
  // ImageMagick's own encodings of a game frame: RGB, palette, grey; each read as ImageMagick reads it.
  for (const [nom, options] of [['RGB', ['-alpha', 'off']], ['palette', ['-colors', '200', 'PNG8:']], ['gris', ['-colorspace', 'Gray']]]) {
    const png = path.join(dossier, `${nom}.png`), bmp = path.join(dossier, `${nom}.bmp`);
    const sortie = options[options.length - 1] === 'PNG8:' ? `PNG8:${png}` : png;
    execFileSync('convert', [capture, ...options.filter((o) => o !== 'PNG8:'), sortie]);
    execFileSync('convert', [png, '-alpha', 'off', '-type', 'TrueColor', `BMP3:${bmp}`]);
    const r = tuiles.Comparer(tuiles.LireImage(png), tuiles.LireImage(bmp), { seuil: 0 });
    Verifier(r.part === 0, `PNG ${nom} d'ImageMagick lu autrement que son BMP : ${tuiles.Resume(r)}`);
  }
  const changee = path.join(dossier, 'changee.png');
  fs.writeFileSync(changee, tuiles.EcrirePng(Peint(reference, 100, 100, 10, 10, [255, 0, 255, 255])));
  const petite = path.join(dossier, 'petite.png');
  fs.writeFileSync(petite, tuiles.EcrirePng(Uni(640, 479)));
  const ligne = (...arguments_) => {
    try {
      return { code: 0, sortie: execFileSync('node', [path.join(__dirname, 'support', 'tuiles.js'), ...arguments_], { encoding: 'utf8', stdio: 'pipe' }) };
    } catch (e) {
      return { code: e.status, sortie: e.stdout };
    }
  };
  const commandes = [
    { arguments_: [capture, capture, '--max-tuile', '0'], code: 0 },
    { arguments_: [capture, changee], code: 0 },
    { arguments_: ['--max-tuile', '0.3', capture, changee], code: 1 },
    { arguments_: ['--max-tuile', '0.5', '--max-image', '0.001', capture, changee], code: 0 },
    { arguments_: ['--max-image', '0.0002', capture, changee], code: 1 },
    { arguments_: [capture, path.join(dossier, 'absent.png')], code: 2 },
    { arguments_: [capture], code: 2 },
    { arguments_: [capture, petite], code: 2 },
  ];
  for (const { arguments_, code } of commandes) {
    const r = ligne(...arguments_);
    Verifier(r.code === code, `tuiles.js ${arguments_.map((a) => path.basename(a)).join(' ')} : code ${r.code}, attendu ${code}`);
  }
  const { sortie } = ligne('--tuile', '20', capture, changee);
  const json = JSON.parse(sortie);
  Verifier(json.tuile === 20 && json.pire.x === 100 && json.pire.y === 100 && json.pire.part === 0.25,
           `ligne de commande, tuile de 20 : ${sortie.trim()}`);
} finally {
  fs.rmSync(dossier, { recursive: true, force: true });
}

if (echecs > 0) {
  console.error(`${echecs} échec(s)`);
  process.exit(1);
}
console.log('tuiles : tout concorde');

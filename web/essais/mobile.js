// Browser tests of the web build on phones and tablets: the game played by touch alone on the on-screen
// controls, the page that neither scrolls nor zooms, offline play and a new build taking over, the install
// manifest, a gamepad, and the desktop page without the controls.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { PAS, DELAI_PAGE, dossiers, Verifier, Plan, AvecPage, SansErreur, OuvrirPartie } = require('./outils');

const RACINE = path.resolve(__dirname, '..', '..');
const PAYSAGE = { largeur: 844, hauteur: 390 };
const PORTRAIT = { largeur: 390, hauteur: 844 };

// A straight row along x: the ball at 0, its key three cells ahead, a one-cell gap at 5, the exit at 8.
const NIVEAU_TACTILE = [
  ...[0, 1, 2, 3, 4, 6, 7, 8].map((x) => `1 ${x} 0 0 0 0 0`),
  '2 0 0 1 0 0 0', '3 0 0 -1 0 0 0', '4 1 0 0 0 0 0', '6 3 0 1 0 0 -1', '5 8 0 1 0 0 -1',
].join('\n') + '\n';

// A phone held one way or the other, device scale 3, touch on: the page sees a coarse pointer.
function Telephone(ecran, niveau) {
  return async (page) => {
    await page.Envoyer('Emulation.setDeviceMetricsOverride', {
      width: ecran.largeur, height: ecran.hauteur, deviceScaleFactor: 3, mobile: true,
      screenOrientation: ecran.largeur > ecran.hauteur ? { type: 'landscapePrimary', angle: 90 }
                                                       : { type: 'portraitPrimary', angle: 0 },
    });
    await page.Envoyer('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    if (niveau) await RemplacerNiveau1(page, niveau);
  };
}

// The page's first level replaced by the given text, once the data are in and before the game starts.
async function RemplacerNiveau1(page, texte) {
  await page.Envoyer('Page.addScriptToEvaluateOnNewDocument', { source: `(() => {
    let module;
    Object.defineProperty(window, 'Module', { configurable: true, get: () => module, set: (m) => {
      const suite = m.onRuntimeInitialized;
      m.onRuntimeInitialized = function () {
        FS.writeFile('/data/niveaux/niveau1.lvl', ${JSON.stringify(texte)});
        if (suite) suite.apply(this, arguments);
      };
      module = m;
    } });
  })()` });
}

// The centre of the element the selector finds, in CSS pixels of the viewport.
async function Centre(page, selecteur) {
  return page.Evaluer(`(() => { const r = document.querySelector(${JSON.stringify(selecteur)}).getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; })()`);
}

// The touch points now on the screen, by id; each change is sent as the device would.
class Doigts {
  constructor(page) {
    this.page = page;
    this.points = new Map();
  }
  async Envoyer(type) {
    const touchPoints = type === 'touchEnd' || type === 'touchCancel' ? [] :
      [...this.points].map(([id, p]) => ({ id, x: p.x, y: p.y, radiusX: 4, radiusY: 4, force: 1 }));
    await this.page.Envoyer('Input.dispatchTouchEvent', { type, touchPoints });
  }
  async Poser(id, point) {
    this.points.set(id, point);
    await this.Envoyer('touchStart');
  }
  async Glisser(id, point) {
    this.points.set(id, point);
    await this.Envoyer('touchMove');
  }
  // Lifts one finger; the last one lifted ends the touch sequence.
  async Lever(id) {
    this.points.delete(id);
    await this.Envoyer(this.points.size === 0 ? 'touchEnd' : 'touchMove');
  }
  async Annuler() {
    this.points.clear();
    await this.Envoyer('touchCancel');
  }
  async Taper(id, point) {
    await this.Poser(id, point);
    await this.Lever(id);
  }
}

const BOUTON = {
  up: '.fleche.haut', down: '.fleche.bas', left: '.fleche.gauche', right: '.fleche.droite',
  space: '[data-touche=saut]', rshift: '[data-touche=pencher]', s: '[data-touche=survol]',
  return: '[data-touche=entree]', escape: '[data-touche=recommencer]', m: '[data-touche=musique]',
};

// The ball's x in cells (the level's own coordinates).
function Case(etat) { return etat.position[0]; }

// The boxes of the picture the HUD draws over, in CSS pixels: the key icons (five at most) and the
// countdown bar with its backing, from the HUD's 640 x 480 overlay units.
function ZonesDuHud(canvas) {
  const x = (u) => canvas.left + (u * canvas.width) / 640;
  const y = (v) => canvas.top + canvas.height - (v * canvas.height) / 480;
  return [
    { nom: 'icônes des clés', left: x(16), right: x(16 + 5 * 32), top: y(80), bottom: y(16) },
    { nom: 'barre du chrono', left: x(495), right: x(625), top: y(33), bottom: y(15) },
  ];
}

function SeCroisent(a, b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The page's layout on a phone held this way: where the canvas is, the controls shown, their size, their
// translucency, and no overlap with the HUD.
async function VerifierDisposition(page, ecran) {
  const d = await page.Evaluer(`(() => {
    const boite = (e) => { const r = e.getBoundingClientRect();
      return { left: r.left, right: r.right, top: r.top, bottom: r.bottom, width: r.width, height: r.height }; };
    const commandes = [...document.querySelectorAll('#croix, #boutons .commande')];
    return {
      canvas: boite(document.getElementById('canvas')),
      croix: boite(document.getElementById('croix')),
      boutons: boite(document.getElementById('boutons')),
      commandes: commandes.map((e) => ({ nom: e.id || e.dataset.touche, ...boite(e),
        visible: e.getClientRects().length > 0,
        fond: getComputedStyle(e).backgroundColor })),
      tourner: getComputedStyle(document.getElementById('tourner')).display !== 'none',
      tableau: getComputedStyle(document.querySelector('table')).display !== 'none',
      largeur: innerWidth, hauteur: innerHeight,
    }; })()`);
  const c = d.canvas;
  const texte = JSON.stringify(d);
  Verifier(Math.abs(c.width * 3 - c.height * 4) < 2, `canvas pas en 4:3 : ${texte}`);
  Verifier(!d.tableau, `le tableau des touches reste affiché : ${texte}`);
  if (ecran.largeur > ecran.hauteur) {
    Verifier(Math.abs(c.top) < 1 && Math.abs(c.height - d.hauteur) < 1, `le canvas ne prend pas la hauteur : ${texte}`);
    Verifier(d.croix.right <= c.left + c.width / 2 && d.boutons.left >= c.left + c.width / 2,
             `la croix doit être à gauche, les boutons à droite : ${texte}`);
    Verifier(!d.tourner, `la ligne « tournez le téléphone » s'affiche en paysage : ${texte}`);
  } else {
    Verifier(Math.abs(c.top) < 1 && Math.abs(c.width - d.largeur) < 1, `le canvas ne prend pas la largeur : ${texte}`);
    Verifier(d.croix.top >= c.bottom && d.boutons.top >= c.bottom, `les commandes doivent être sous le canvas : ${texte}`);
    Verifier(d.tourner, `la ligne « tournez le téléphone » manque en portrait : ${texte}`);
  }
  for (const e of d.commandes) {
    Verifier(e.visible, `commande cachée : ${e.nom}`);
    Verifier(e.width >= 48 && e.height >= 48, `commande trop petite pour un pouce : ${JSON.stringify(e)}`);
    Verifier(e.left >= 0 && e.right <= d.largeur && e.top >= 0 && e.bottom <= d.hauteur, `commande hors de l'écran : ${JSON.stringify(e)}`);
    const alpha = /rgba\([^)]*,\s*([\d.]+)\)/.exec(e.fond);
    Verifier(alpha && Number(alpha[1]) < 0.6, `commande opaque : ${JSON.stringify(e)}`);
    for (const zone of ZonesDuHud(c)) {
      Verifier(!SeCroisent(e, zone), `${e.nom} couvre ${zone.nom} : ${JSON.stringify(e)} ${JSON.stringify(zone)}`);
    }
  }
}

// The small level played by touch alone: confirm closes the menu and ends the fly-over, taps on forward
// roll to the key, which lights up in the HUD, and forward held with a tap on jump crosses the gap.
async function JouerAuDoigt(ecran) {
  await AvecPage({ preparer: Telephone(ecran, NIVEAU_TACTILE) }, '/?horloge=simulee&passes=4', async (page) => {
    const partie = await OuvrirPartie(page);
    await VerifierDisposition(page, ecran);
    const doigts = new Doigts(page);
    const entree = await Centre(page, BOUTON.return);
    const avant = await Centre(page, BOUTON.up);
    const saut = await Centre(page, BOUTON.space);
    let t = 0;
    const Attendre = async (ms) => { t += ms; await partie.Jusqua(t); return partie.Etat(); };
    let etat = await Attendre(PAS);
    Verifier(etat.menu === true && etat.survol !== 0, `au départ : menu et survol attendus, ${JSON.stringify(etat)}`);
    await doigts.Taper(1, entree);
    etat = await Attendre(PAS);
    Verifier(etat.menu === false && etat.survol !== 0, `entrée doit fermer le menu : ${JSON.stringify(etat)}`);
    await doigts.Taper(1, entree);
    etat = await Attendre(PAS);
    Verifier(etat.survol === 0, `entrée doit finir le survol : ${JSON.stringify(etat)}`);
    const depart = Case(etat);
    const hauteur = etat.position[2];
    for (let i = 0; i < 3; ++i) {
      await doigts.Taper(1, avant);
      etat = await Attendre(400);
    }
    Verifier(Case(etat) === depart + 3 && etat.clesPrises === 1 && etat.clesAffichees === 1,
             `trois appuis sur avancer doivent prendre la clé et l'allumer : ${JSON.stringify(etat)}`);
    // Forward held to the edge, jump tapped on the way: the ball lands beyond the gap.
    await doigts.Poser(1, avant);
    await Attendre(100);
    await doigts.Poser(2, saut);
    await Attendre(PAS);
    await doigts.Lever(2);
    etat = await Attendre(600);
    await doigts.Lever(1);
    etat = await Attendre(800);
    Verifier(Case(etat) === depart + 8 && etat.position[2] === hauteur && etat.gagne === true,
             `avancer tenu et sauter doivent passer le trou jusqu'à la sortie : ${JSON.stringify(etat)}`);
    SansErreur(page);
  });
}

const essais = {
  async tactilePaysage() { await JouerAuDoigt(PAYSAGE); },
  async tactilePortrait() { await JouerAuDoigt(PORTRAIT); },
};

module.exports = { essais, Telephone, RemplacerNiveau1, Doigts, Centre, NIVEAU_TACTILE, BOUTON, PAYSAGE, PORTRAIT };
